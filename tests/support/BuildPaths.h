// The build folder and its staged tree, found from the running test program (tests live in
// <build>/tests-bin, fuzz programs in <build>/fuzz). Found at run time rather than built in, so
// no compiled file holds an absolute path and a compiler cache serves clones in other folders.
#pragma once

#include <filesystem>
#include <string>

namespace support {

inline std::string binaryDir()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().string();
}

inline std::string stageDir()
{
    return binaryDir() + "/stage";
}

} // namespace support
