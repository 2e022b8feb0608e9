#include "image/OscDescriptionLayout.h"

#include "image/LayoutFieldIo.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include <algorithm>
#include <string_view>

namespace image {
namespace {

using layout_io::FieldReader;
using layout_io::FieldWriter;
using platform::ByteReader;
using platform::ByteWriter;
using OscLayout = OscDescriptionLayout;

constexpr std::uint8_t kChannelNames = 1;
constexpr std::uint8_t kFactors = 2;
// The two factor entries of a kind-2 record.
constexpr std::size_t kFactorEntries = 2;

// A one-byte flag and a factor, as each direction holds them.
void flag(FieldWriter &io, bool v, std::string_view field)
{
    io.u8(v ? 1 : 0, field);
}
void flag(FieldReader &io, bool &v, std::string_view field)
{
    std::uint8_t b = 0;
    io.u8(b, field);
    v = b != 0;
}
void factor(FieldWriter &io, double v, std::string_view field)
{
    io.f32(static_cast<float>(v), field);
}
void factor(FieldReader &io, double &v, std::string_view field)
{
    float f = 0;
    io.f32(f, field);
    v = f;
}

// Each part's layout in offset order: one walk for both directions (Io is FieldWriter with
// const fields, or FieldReader).
template <class Io, class Channel> void walkChannel(Io &io, Channel &c)
{
    io.text(c.name, OscLayout::kChannelNameWidth, "oscillography channel name");
    flag(io, c.rest, "oscillography rest flag");
}

template <class Io, class Name, class Factors>
void walkFactorEntry(Io &io, Name &name, Factors &factors)
{
    io.text(name, OscLayout::kChannelNameWidth, "oscillography analog name");
    for (auto &f : factors)
        factor(io, f, "oscillography factor");
}

} // namespace

void OscDescriptionLayout::Write(ByteWriter &out, const OscDescription &d)
{
    FieldWriter io(out);
    const std::size_t dig = std::min(d.digital.size(), kMaxChannels);
    const std::size_t ana =
        d.kind == kChannelNames ? std::min(d.analog.size(), kMaxChannels) : kFactorEntries;
    const std::size_t size = kHeadSize + kChannelSize * dig +
                             (d.kind == kChannelNames ? kChannelNameWidth : kFactorEntrySize) * ana;
    io.text(d.name, kNameWidth, "oscillography name");
    out.u8(static_cast<std::uint8_t>(d.kind));
    out.u32be(static_cast<std::uint32_t>(size));
    out.u8(static_cast<std::uint8_t>(dig));
    out.u8(static_cast<std::uint8_t>(ana));
    for (std::size_t i = 0; i < dig; ++i)
        walkChannel(io, d.digital[i]);
    if (d.kind == kChannelNames) {
        for (std::size_t i = 0; i < ana; ++i)
            io.text(d.analog[i], kChannelNameWidth, "oscillography analog name");
        return;
    }
    const std::string current = "Current", voltage = "Voltage";
    walkFactorEntry(io, current, d.currentFactors);
    walkFactorEntry(io, voltage, d.voltageFactors);
}

OscDescription OscDescriptionLayout::Read(ByteReader &in)
{
    FieldReader io(in);
    OscDescription d;
    io.text(d.name, kNameWidth, "oscillography name");
    const std::uint8_t type = in.u8("oscillography record type");
    in.u32be("oscillography record size");
    const std::uint8_t dig = in.u8("oscillography digital count");
    const std::uint8_t ana = in.u8("oscillography analog count");
    if (type != kChannelNames && type != kFactors)
        throw platform::FormatError(in.offset(), "oscillography record type",
                                    "unknown type " + std::to_string(type));
    d.kind = type;
    in.checkCount(dig, kChannelSize, "oscillography digital channels");
    for (std::size_t c = 0; c < dig; ++c)
        walkChannel(io, d.digital.emplace_back());
    if (type == kChannelNames) {
        in.checkCount(ana, kChannelNameWidth, "oscillography analog names");
        for (std::size_t a = 0; a < ana; ++a)
            io.text(d.analog.emplace_back(), kChannelNameWidth, "oscillography analog name");
        return d;
    }
    in.checkCount(ana, kFactorEntrySize, "oscillography factor entries");
    for (std::size_t a = 0; a < ana; ++a) {
        std::string name;
        std::array<double, 4> unused{};
        walkFactorEntry(io, name, a == 0 ? d.currentFactors : a == 1 ? d.voltageFactors : unused);
    }
    return d;
}

} // namespace image
