// Images put together by hand, section by section, in the file order of the read-back.
#pragma once

#include "platform/bytes/ByteWriter.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace rebuild_test {

using Bytes = std::vector<std::uint8_t>;

inline void be16(Bytes &b, std::size_t at, std::uint32_t v)
{
    b.at(at) = std::uint8_t(v >> 8);
    b.at(at + 1) = std::uint8_t(v);
}
inline void be32(Bytes &b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.at(at + i) = std::uint8_t(v >> (24 - 8 * i));
}
inline void put(Bytes &b, std::size_t at, const std::string &s)
{
    std::memcpy(b.data() + at, s.data(), s.size());
}

struct HandImage
{
    Bytes general = Bytes(7395, 0);
    std::vector<Bytes> cells;
    Bytes pointTables;       // directory entries with their records
    std::uint16_t pointEntries = 0;
    Bytes blobs;             // the framed blobs after the size word
    std::uint16_t blobCount = 0;
    Bytes logic = Bytes(485188, 0);
    Bytes iec61850;
    std::uint32_t addressRows = 0;
    Bytes addressTable;      // 9 columns
    Bytes datasets;
    Bytes program;
    std::uint32_t equations = 0;
    std::uint16_t frontEndCount = 0;
    Bytes frontEnds;
    Bytes crc = {0xDE, 0xAD};

    HandImage() { put(general, 212, "24.01"); }

    void distributed(int cellCount)
    {
        general[4405] = 1;
        general[4406] = std::uint8_t(cellCount);
    }
    // A table of count records of size bytes, each filled with its 1-based number.
    void pointTable(std::uint8_t code, std::uint16_t size, std::uint16_t count)
    {
        platform::ByteWriter w;
        w.u8(code).u16be(size).u16be(count);
        for (std::uint16_t i = 0; i < count; ++i)
            for (std::uint16_t k = 0; k < size; ++k)
                w.u8(std::uint8_t(i + 1));
        pointTables.insert(pointTables.end(), w.data().begin(), w.data().end());
        ++pointEntries;
    }

    Bytes bytes() const
    {
        Bytes g = general;
        be16(g, 221, pointEntries);
        be16(g, 225, blobCount);
        be32(g, 5473, addressRows);
        be32(g, 5550, std::uint32_t(datasets.size()));
        be32(g, 5991, std::uint32_t(program.size()));
        be32(g, 5995, equations);
        be16(g, 6096, frontEndCount);
        platform::ByteWriter w;
        w.bytes(g);
        for (const Bytes &c : cells)
            w.bytes(c);
        w.bytes(pointTables);
        w.u16be(std::uint16_t(blobs.size())).bytes(blobs);
        w.bytes(logic);
        w.u32be(std::uint32_t(iec61850.size())).bytes(iec61850);
        w.bytes(addressTable);
        w.bytes(datasets);
        w.bytes(program);
        w.bytes(frontEnds);
        w.bytes(crc);
        return w.take();
    }
};

} // namespace rebuild_test
