#include "dbpush/compiler/ImageHeader.h"

#include "dbpush/compiler/FieldCodec.h"
#include "dbpush/compiler/PlantProblems.h"

#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

namespace dbpush {

bool ImageHeader::Build(const CsvStamp &s, const std::string &plantName, PlantProblems &problems,
                        std::vector<std::uint8_t> &out)
{
    const std::string shortName = plantName.substr(0, plantName.find(' '));
    const std::size_t l = cp1252Length(s.name);
    const std::size_t w = cp1252Length(shortName);
    if (!s.name.empty() && 18 + 2 * l + w > kSize) {
        problems.report("Parametri_Generali", "first row",
                        "CSV_Name and the plant name do not fit the 256-byte image header");
        return false;
    }
    platform::ByteWriter h;
    h.u16le(static_cast<std::uint16_t>((s.second * 1000) & 0xFFFF));
    h.u8(static_cast<std::uint8_t>(s.minute & 0x3F));
    h.u8(static_cast<std::uint8_t>(s.hour & 0x1F));
    h.u8(static_cast<std::uint8_t>(s.day & 0x1F));
    h.u8(static_cast<std::uint8_t>(s.month & 0x0F));
    h.u8(static_cast<std::uint8_t>((s.year % 100) & 0x7F));
    h.fixedText(";", 1);
    if (!s.name.empty()) {
        h.fixedText(s.name, l).fixedText(";", 1).fixedText(s.name, l).fixedText(";", 1);
        h.fixedText(shortName, w).fixedText(" - VRNO;", 8);
    }
    h.zeros(kSize - h.pos());
    if (h.pos() != kSize)
        throw platform::Error("image header is not 256 bytes");
    out = h.take();
    return true;
}

} // namespace dbpush
