// One build of the image file as the download and build commands run it: load, compile, write
// the image and its CRC, with each step in the compile log.
#pragma once

#include <cstdint>
#include <string>

namespace dbpush {

class CRtuConfDb;

struct ImageBuildResult
{
    bool ok = false;
    std::uint16_t crc = 0;
    std::string imagePath;
};

// Runs the build on an open plant. Every compile message is written to the compile log; a
// run with messages is refused (message 155). A refused run closes the plant (command state
// 0); a good one leaves it open and loaded.
ImageBuildResult BuildImageFile(CRtuConfDb &db, bool withHeader);

} // namespace dbpush
