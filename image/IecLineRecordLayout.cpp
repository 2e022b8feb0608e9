#include "image/IecLineRecordLayout.h"

#include "image/LayoutFieldIo.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include <string>

namespace image {
namespace {

using layout_io::FieldReader;
using layout_io::FieldWriter;

// The parameter block, all 256 bytes.
template <class Io, class Line> void walkParams(Io &io, Line &l)
{
    io.u16(l.baud, "BAUD");
    io.u8(l.stop, "STOP");
    io.u8(l.parity, "PARITY");
    io.u8(l.port, "LINE_Elkan");
    io.u8(l.interfaceCode, "interface code");
    io.u8(l.linkAddrLen, "LINK_ADDR_LEN");
    io.u8(l.dirBit, "DIR_BIT");
    io.u8(l.comAddrLen, "COM_ADDR_LEN");
    io.u8(l.origAddrUsed, "ORIG_ADDR_USED");
    io.u8(l.causeLen, "CAUSE_LEN");
    io.u8(l.objAddrLen, "OBJ_ADDR_LEN");
    io.u8(l.nRetry, "N_RETRY");
    io.u8(l.pollCycle, "POLL_CYCLE");
    io.u8(l.modemType, "MODEM_TYPE");
    io.u8(l.pream, "PREAM");
    io.u8(l.txTout, "TX_TOUT");
    io.u8(l.rtsTx, "RTS_TX");
    io.u8(l.txRts, "TX_RTS");
    io.u8(l.recallRetry, "RECALL_RETRY");
    io.u8(l.delayCall, "DELAY_CALL");
    io.u8(l.tmaxConn, "TMAX_CONN");
    io.u8(l.hangupTmo, "HANGUP_TMO");
    io.text(l.initStr, 49, "INIT_STR");
    io.text(l.dialStr, 17, "DIAL_STR");
    io.u8(l.hangupMode, "HANGUP_MODE");
    io.u8(l.securityProc, "SECURITY_PROC");
    io.spare(8);
    io.text(l.password, 8, "PASSWORD");
    io.u8(l.diagCallCycle, "DIAG_CALL_CYCLE");
    io.spare(1);
    io.u8(l.statusWtt, "line-status WTT");
    io.u8(l.dcdPresent, "DCD_PRESENT");
    io.spare(1);
    io.u16(l.statusPoint, "line-status point");
    io.spare(2);
    io.u32(l.cardIp, "card IP address");
    io.u32(l.partnerIp, "partner IP address");
    io.u32(l.netMask, "net mask");
    io.u32(l.netMaskCopy, "net mask copy");
    io.u32(l.gateway, "default gateway");
    io.u32(l.gatewayCopy, "default gateway copy");
    for (auto &t : l.timers)
        io.u16(t, "T0 T1 T2 T3 K W");
    io.u16(l.giActTermTmo, "GI_ACT_TERM_TMO");
    io.u8(l.recallDelay, "RECALL_DELAY");
    io.u8(l.tmaxCall, "TMAX_CALL");
    io.u8(l.doubleCard, "double card");
    io.spare(IecLineRecordLayout::kParams - 157);
}

} // namespace

void IecLineRecordLayout::Write(platform::ByteWriter &out, const IecLineRecordFields &f)
{
    out.u16be(kSize).u16be(f.number).u16be(f.kind).u16be(f.link).u16be(kParams);
    FieldWriter io(out);
    walkParams(io, f);
}

IecLineRecordFields IecLineRecordLayout::Read(platform::ByteReader &in)
{
    const std::uint16_t length = layout_io::lengthAtLeast(in, kSize, "line record length");
    platform::ByteReader rec = in.sub(length - 2u, "line record");
    IecLineRecordFields f;
    f.number = rec.u16be("line number");
    f.kind = rec.u16be("line kind");
    f.link = rec.u16be("link code");
    rec.u16be("line parameter length");
    platform::ByteReader params = rec.sub(kParams, "line parameters");
    FieldReader io(params);
    walkParams(io, f);
    return f;
}

} // namespace image
