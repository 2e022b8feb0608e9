// CRC-16/ARC of the configuration image (reflected polynomial 0xA001, initial 0, no final XOR).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace image {

class CCrc16
{
public:
    void Reset() { m_value = 0; }
    static std::uint16_t UpdateByte(std::uint16_t crc, std::uint8_t byte);
    // Folds in all but the last two bytes of the range: callers pass the data followed by the
    // two-byte slot that receives the CRC. A range shorter than two bytes is refused.
    void Update(std::span<const std::uint8_t> bufferWithSlot);
    // Folds in every byte of data.
    void UpdateData(std::span<const std::uint8_t> data);
    std::uint16_t GetValue() const { return m_value; }

private:
    std::uint16_t m_value = 0;
};

} // namespace image
