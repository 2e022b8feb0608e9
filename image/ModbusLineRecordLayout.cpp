#include "image/ModbusLineRecordLayout.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"

namespace image {
namespace {

void writeLineHead(platform::ByteWriter &out, std::uint16_t number, std::uint16_t kind)
{
    out.u16be(ModbusLineRecordLayout::kSize).u16be(number).u16be(kind);
    out.u16be(ModbusLineRecordLayout::kParams);
}

} // namespace

void ModbusLineRecordLayout::WriteSerial(platform::ByteWriter &out, std::uint16_t number,
                                         std::uint16_t kind, const ModbusSerialLineFields &f)
{
    writeLineHead(out, number, kind);
    const std::size_t base = out.pos();
    out.i8(f.port).u8(0).u16be(f.baud).i8(f.data).i8(f.stop).i8(f.parity).u8(f.interfaceCode);
    out.i8(f.endCh).i8(f.tmoCh).i8(f.portante).i8(f.preamble).u16be(f.rtsTx).u16be(f.txRts);
    out.i8(f.tmoRx).i8(f.retry).i8(f.tmoRetry).u8(f.tipoSlave).u16be(f.poll);
    for (std::uint16_t w : f.words)
        out.u16be(w);
    out.u8(f.pollMis).u8(0).u8(f.backup);
    out.zeros(base + kParams - out.pos());
}

void ModbusLineRecordLayout::WriteTcp(platform::ByteWriter &out, std::uint16_t number,
                                      const ModbusTcpLineFields &f)
{
    writeLineHead(out, number, kTcpKind);
    const std::size_t base = out.pos();
    out.u32be(f.cardIp).u32be(f.companionIp).u32be(f.netMask).u32be(f.gateway);
    out.i8(f.tmoRx).i8(f.retry).u8(f.tmoRetry).u8(0).u16be(f.poll);
    out.zeros(base + kParams - out.pos());
}

ModbusSerialLineFields ModbusLineRecordLayout::ReadSerial(platform::ByteReader &in)
{
    ModbusSerialLineFields f;
    f.port = in.i8("LINE_Elkan");
    in.u8("spare");
    f.baud = in.u16be("BAUD");
    f.data = in.i8("DATA");
    f.stop = in.i8("STOP");
    f.parity = in.i8("PARITY");
    f.interfaceCode = in.u8("interface code");
    f.endCh = in.i8("END_CH");
    f.tmoCh = in.i8("TMO_CH");
    f.portante = in.i8("PORTANTE");
    f.preamble = in.i8("PREAMBLE");
    f.rtsTx = in.u16be("RTS_TX");
    f.txRts = in.u16be("TX_RTS");
    f.tmoRx = in.i8("TMO_RX");
    f.retry = in.i8("RETRY");
    f.tmoRetry = in.i8("TMO_RETRY");
    f.tipoSlave = in.u8("TIPO_SLAVE");
    f.poll = in.u16be("POLL");
    for (std::uint16_t &w : f.words)
        w = in.u16be("event buffer word");
    f.pollMis = in.u8("POLL_MIS");
    in.u8("spare");
    f.backup = in.u8("BACKUP");
    return f;
}

ModbusTcpLineFields ModbusLineRecordLayout::ReadTcp(platform::ByteReader &in)
{
    ModbusTcpLineFields f;
    f.cardIp = in.u32be("card IP address");
    f.companionIp = in.u32be("companion IP address");
    f.netMask = in.u32be("net mask");
    f.gateway = in.u32be("default gateway");
    f.tmoRx = in.i8("TMO_RX");
    f.retry = in.i8("RETRY");
    f.tmoRetry = in.u8("TMO_RETRY");
    in.u8("spare");
    f.poll = in.u16be("POLL");
    return f;
}

} // namespace image
