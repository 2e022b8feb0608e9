// CRC-16/ARC with the 256-entry table built once from the reflected polynomial.
#include "image/CCrc16.h"

#include "platform/bytes/ByteOrder.h"
#include "platform/core/Error.h"

#include <array>

namespace image {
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

// kSlices[k][x]: the step of byte x followed by k zero bytes. Eight bytes then take eight
// independent look-ups instead of a chain of eight steps; images run to megabytes.
constexpr std::array<std::array<std::uint16_t, 256>, 8> makeSlices()
{
    std::array<std::array<std::uint16_t, 256>, 8> slices{};
    slices[0] = kTable;
    for (std::size_t k = 1; k < slices.size(); ++k)
        for (unsigned i = 0; i < 256; ++i) {
            const std::uint16_t prev = slices[k - 1][i];
            slices[k][i] = static_cast<std::uint16_t>((prev >> 8) ^ kTable[prev & 0xFFu]);
        }
    return slices;
}

constexpr auto kSlices = makeSlices();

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
    std::size_t i = 0;
    for (; i + 8 <= data.size(); i += 8) {
        const std::uint8_t *b = data.data() + i;
        crc = static_cast<std::uint16_t>(
            kSlices[7][platform::lowByte(crc) ^ b[0]] ^ kSlices[6][platform::highByte(crc) ^ b[1]] ^
            kSlices[5][b[2]] ^ kSlices[4][b[3]] ^ kSlices[3][b[4]] ^ kSlices[2][b[5]] ^
            kSlices[1][b[6]] ^ kSlices[0][b[7]]);
    }
    for (; i < data.size(); ++i)
        crc = static_cast<std::uint16_t>(platform::highByte(crc) ^
                                         kTable[platform::lowByte(crc) ^ data[i]]);
    m_value = crc;
}

} // namespace image
