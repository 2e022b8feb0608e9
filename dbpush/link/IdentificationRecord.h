// The 267-byte identification record a CPU sends in message 290.
//
// OFFSET SIZE FIELD
//      0   15 regime name
//     15    8 regime version
//     23   15 boot name
//     38    8 boot version
//     46    8 device type
//     54   10 registration number
//     64   30 plant
//     94   30 site
//    124   15 creation date
//    139    2 (unused)
//    141    8 configuration version
//    149   30 author
//    179   30 company
//    209   24 file name
//    233    1 capability flags: bit 0 memory expansion, bit 1 backup CPU, bit 2 automation
//    234    2 configuration CRC, low byte first
//    236    2 automation CRC, low byte first
//    238   14 regime code
//    252   14 boot code
//    266    1 master flag: 1 master, anything else slave
// Texts are Windows-1252, zero-padded, not terminated when full.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace dbpush {

class IdentificationRecord
{
public:
    static constexpr std::size_t kSize = 267;

    struct TextField
    {
        const char *name;
        std::size_t offset;
        std::size_t width;
    };
    // The text fields in record order.
    static const std::vector<TextField> &textFields();

    IdentificationRecord() { m_bytes.fill(0); }
    // The first 267 bytes of a message's data; a shorter message leaves the rest zero.
    static IdentificationRecord fromData(std::span<const std::uint8_t> data);

    bool isAllZero() const;
    // A text field as UTF-8, up to its first zero byte.
    std::string text(const char *name) const;
    std::uint8_t capabilities() const { return m_bytes[233]; }
    bool hasMemoryExpansion() const { return capabilities() & 0x01; }
    bool supportsBackupCpu() const { return capabilities() & 0x02; }
    bool supportsAutomation() const { return capabilities() & 0x04; }
    std::uint16_t configurationCrc() const;
    std::uint16_t automationCrc() const;
    std::uint8_t masterFlag() const { return m_bytes[266]; }
    void clearMasterFlag() { m_bytes[266] = 0; }
    const std::array<std::uint8_t, kSize> &bytes() const { return m_bytes; }

private:
    std::array<std::uint8_t, kSize> m_bytes;
};

} // namespace dbpush
