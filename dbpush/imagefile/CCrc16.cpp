// CRC-16/ARC with the 256-entry table built once from the reflected polynomial.
#include "dbpush/imagefile/CCrc16.h"

#include "platform/bytes/ByteOrder.h"
#include "platform/core/Error.h"

#include <array>

namespace dbpush {
namespace {

constexpr std::array<std::uint16_t, 256> makeTable()
{
    std::array<std::uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned crc = i;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xA001u : crc >> 1;
        table[i] = static_cast<std::uint16_t>(crc);
    }
    return table;
}

constexpr auto kTable = makeTable();

} // namespace

std::uint16_t CCrc16::UpdateByte(std::uint16_t crc, std::uint8_t byte)
{
    return static_cast<std::uint16_t>(platform::highByte(crc) ^
                                      kTable[platform::lowByte(crc) ^ byte]);
}

void CCrc16::Update(std::span<const std::uint8_t> bufferWithSlot)
{
    if (bufferWithSlot.size() < 2)
        throw platform::Error("CRC update needs room for the two-byte checksum slot");
    UpdateData(bufferWithSlot.first(bufferWithSlot.size() - 2));
}

void CCrc16::UpdateData(std::span<const std::uint8_t> data)
{
    // The table step in place, on a local value: no call per byte.
    std::uint16_t crc = m_value;
    for (const std::uint8_t b : data)
        crc = static_cast<std::uint16_t>(platform::highByte(crc) ^
                                         kTable[platform::lowByte(crc) ^ b]);
    m_value = crc;
}

} // namespace dbpush
