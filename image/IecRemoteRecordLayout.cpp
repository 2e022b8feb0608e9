#include "image/IecRemoteRecordLayout.h"

#include "image/LayoutFieldIo.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include <string>

namespace image {
namespace {

using layout_io::FieldReader;
using layout_io::FieldWriter;

// The record from offset 2.
template <class Io, class Remote> void walkRemote(Io &io, Remote &r)
{
    io.u16(r.line, "remote line");
    io.u16(r.number, "remote number");
    io.u32(r.alarmPoint, "remote alarm point");
    io.u8(r.alarmWtt, "remote alarm WTT");
    io.u8(r.redundant, "remote redundancy");
    io.u8(r.kind, "remote kind");
    io.u8(r.described, "remote description mark");
    io.u16(r.partLength, "remote part length");
    io.u32(r.address, "LINK_ADDR");
    io.u32(r.redundantAddress, "REM_IP_ADDR_REDUNDANT");
    io.u32(r.reconnect, "TMO_RECONN");
    io.u16(r.commAddr, "COMM_ADDR");
    io.u16(r.redundantCommAddr, "COMM_ADDR_REDUNDANT");
    io.u32(r.callCommand, "call command");
    io.u32(r.callAlarm, "call-alarm point");
    io.u32(r.description, "description index");
    for (auto &c : r.commands)
        io.u16(c, "supervision command");
    io.u16(r.scanPoint, "scan-state point");
    io.u16(r.testPoint, "test point");
    io.u8(r.scanWtt, "scan-state WTT");
    io.u8(r.testWtt, "test WTT");
    io.u8(r.callAlarmWtt, "call-alarm WTT");
    io.u8(r.cycle, "CYCLE_TC_TEST");
    io.spare(1);
    io.u8(r.index, "RTU_INDX");
    io.text(r.telephone, 21, "TELEPHON_NUMBER");
    io.u8(r.flags, "response flags");
    io.spare(IecRemoteRecordLayout::kPartArea - 70);
}

} // namespace

void IecRemoteRecordLayout::Write(platform::ByteWriter &out, const IecRemoteRecordFields &r)
{
    out.u16be(kSize);
    FieldWriter io(out);
    walkRemote(io, r);
}

IecRemoteRecordFields IecRemoteRecordLayout::Read(platform::ByteReader &in,
                                                  const std::string &what)
{
    const std::string field = what + " record length";
    const std::uint16_t length = layout_io::lengthAtLeast(in, kSize, field.c_str());
    platform::ByteReader rec = in.sub(length - 2u, what + " record");
    IecRemoteRecordFields r;
    FieldReader io(rec);
    walkRemote(io, r);
    return r;
}

} // namespace image
