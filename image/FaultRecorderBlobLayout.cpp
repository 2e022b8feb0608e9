#include "image/FaultRecorderBlobLayout.h"

#include "image/LayoutFieldIo.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"

#include <bit>

namespace image {
namespace {

using layout_io::FieldReader;
using layout_io::FieldWriter;
using platform::ByteReader;
using platform::ByteWriter;

// Each record's layout, field by field in offset order: one walk for both directions (Io is
// FieldWriter with const fields, or FieldReader). The data length and the channel counts sit
// between the parameters and are the vectors'.

// Parameters from offset 12 to the channel counts.
template <class Io, class Fields> void walkSupply(Io &io, Fields &f)
{
    io.u8(f.interfaceType, "INTF_TYPE");
    io.u16(f.auxVolts, "AUX_VOLTAGE");
}

// Parameters from offset 17.
template <class Io, class Fields> void walkTiming(Io &io, Fields &f)
{
    io.u16(f.activationPoint, "activation command");
    io.u16(f.tPre, "T_PRE");
    io.u16(f.tPost, "T_POST");
    io.u16(f.tMax, "T_MAX");
    io.u8(f.remoteTriggers, "remote triggers");
    io.spare(1, "fault-recorder spare");
}

template <class Io, class Digital> void walkDigital(Io &io, Digital &d)
{
    io.text(d.description, FaultRecorderBlobLayout::kDescriptionWidth, "DESCR");
    io.u16(d.position, "POS");
    io.u8(d.restInverted, "REST_STATE");
    io.u8(d.bumpFilter, "BUMP_FILT");
    io.spare(3, "digital spare");
    io.u8(d.trigger, "digital trigger");
}

// Analog record up to its ratio, which the card reads in its own byte order.
template <class Io, class Analog> void walkAnalog(Io &io, Analog &a)
{
    io.text(a.description, FaultRecorderBlobLayout::kDescriptionWidth, "DESCR");
    io.u16(a.position, "POS");
    io.u8(a.flags, "analog flags");
    io.u16(a.range, "range code");
    io.u16(a.thresholdLow, "TRESH_LOW");
    io.u16(a.thresholdHigh, "TRESH_HI");
    io.u8(a.trigger, "analog trigger");
}

} // namespace

std::vector<std::uint8_t> FaultRecorderBlobLayout::Write(const FaultRecorderBlobFields &f)
{
    ByteWriter out;
    FieldWriter io(out);
    io.text(f.comtradeName, kNameWidth, "COMTRADE_FILE_NAME");
    out.u32be(static_cast<std::uint32_t>(kParamsSize + kDigitalSize * f.digital.size() +
                                         kAnalogSize * f.analog.size()));
    walkSupply(io, f);
    out.u8(static_cast<std::uint8_t>(f.digital.size()));
    out.u8(static_cast<std::uint8_t>(f.analog.size()));
    walkTiming(io, f);
    for (const FaultRecorderBlobFields::Digital &d : f.digital)
        walkDigital(io, d);
    for (const FaultRecorderBlobFields::Analog &a : f.analog) {
        walkAnalog(io, a);
        out.u32le(std::bit_cast<std::uint32_t>(a.inverseRatio));
    }
    return out.take();
}

FaultRecorderBlobFields FaultRecorderBlobLayout::Read(std::span<const std::uint8_t> blob,
                                                      std::size_t baseOffset)
{
    ByteReader in(blob, baseOffset);
    FieldReader io(in);
    FaultRecorderBlobFields f;
    io.text(f.comtradeName, kNameWidth, "COMTRADE_FILE_NAME");
    in.u32be("fault-recorder length");
    walkSupply(io, f);
    const std::uint8_t digital = in.u8("digital channel count");
    const std::uint8_t analog = in.u8("analog channel count");
    walkTiming(io, f);

    in.checkCount(digital, kDigitalSize, "digital channels");
    for (std::uint8_t i = 0; i < digital; ++i) {
        ByteReader rec = in.sub(kDigitalSize, "digital channel");
        FieldReader r(rec);
        walkDigital(r, f.digital.emplace_back());
    }
    in.checkCount(analog, kAnalogSize, "analog channels");
    for (std::uint8_t i = 0; i < analog; ++i) {
        ByteReader rec = in.sub(kAnalogSize, "analog channel");
        FieldReader r(rec);
        FaultRecorderBlobFields::Analog &a = f.analog.emplace_back();
        walkAnalog(r, a);
        a.inverseRatio = std::bit_cast<float>(rec.u32le("RATIO"));
    }
    return f;
}

} // namespace image
