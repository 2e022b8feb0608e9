// The oscillography descriptions of one compile and their records at the end of the image
// (one record each, image/OscDescriptionLayout.h).
#pragma once

#include "dbpush/boards/OscDescription.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class ByteReader;
class ByteWriter;
} // namespace platform

namespace dbpush {

class PlantProblems;

// What the rebuild keeps of the records it read, by description index.
struct OscReadBack
{
    std::map<std::uint32_t, std::string> names;
    std::map<std::uint32_t, std::array<bool, 128>> restStates;
    std::map<std::uint32_t, image::OscDescription> records;
};

class OscDescriptions
{
public:
    static constexpr std::size_t kMaxChannels = image::OscDescriptionLayout::kMaxChannels;

    std::uint32_t count() const { return static_cast<std::uint32_t>(m_items.size()); }
    image::OscDescription *find(int lineId, int deviceAddress);
    // Adds d under its key and gives it the next index; a key already present keeps its
    // description, whose index is returned.
    int add(image::OscDescription d);

    // Reports every description whose channels do not fit their count bytes.
    void Check(PlantProblems &problems) const;
    void Write(platform::ByteWriter &out) const;

    // Reads count records and keeps what the board restores need; a record that does not fit
    // what remains throws FormatError.
    static void Read(platform::ByteReader &in, std::uint32_t count, OscReadBack &back);

private:
    std::map<std::pair<int, int>, image::OscDescription> m_items;
};

} // namespace dbpush
