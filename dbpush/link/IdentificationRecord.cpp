// Reading the identification record of a CPU.
#include "dbpush/link/IdentificationRecord.h"

#include "platform/bytes/ByteReader.h"
#include "platform/core/Error.h"

#include <algorithm>
#include <cstring>

namespace dbpush {

const std::vector<IdentificationRecord::TextField> &IdentificationRecord::textFields()
{
    static const std::vector<TextField> fields = {
        {"regime name", 0, 15},     {"regime version", 15, 8},
        {"boot name", 23, 15},      {"boot version", 38, 8},
        {"device type", 46, 8},     {"registration number", 54, 10},
        {"plant", 64, 30},          {"site", 94, 30},
        {"creation date", 124, 15}, {"configuration version", 141, 8},
        {"author", 149, 30},        {"company", 179, 30},
        {"file name", 209, 24},     {"regime code", 238, 14},
        {"boot code", 252, 14},
    };
    return fields;
}

IdentificationRecord IdentificationRecord::fromData(std::span<const std::uint8_t> data)
{
    IdentificationRecord r;
    const std::size_t n = std::min(data.size(), kSize);
    std::copy_n(data.begin(), n, r.m_bytes.begin());
    return r;
}

bool IdentificationRecord::isAllZero() const
{
    return std::all_of(m_bytes.begin(), m_bytes.end(), [](std::uint8_t b) { return b == 0; });
}

std::string IdentificationRecord::text(const char *name) const
{
    for (const TextField &f : textFields()) {
        if (std::strcmp(f.name, name) == 0) {
            platform::ByteReader r(
                std::span<const std::uint8_t>(m_bytes).subspan(f.offset, f.width));
            return r.fixedText(f.width, f.name);
        }
    }
    throw platform::Error(std::string("identification record has no field ") + name);
}

std::uint16_t IdentificationRecord::configurationCrc() const
{
    platform::ByteReader r(std::span<const std::uint8_t>(m_bytes).subspan(234, 2));
    return r.u16le("configuration crc");
}

std::uint16_t IdentificationRecord::automationCrc() const
{
    platform::ByteReader r(std::span<const std::uint8_t>(m_bytes).subspan(236, 2));
    return r.u16le("automation crc");
}

} // namespace dbpush
