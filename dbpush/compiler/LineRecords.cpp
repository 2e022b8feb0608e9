#include "dbpush/compiler/LineRecords.h"

#include "dbpush/compiler/FieldCodec.h"
#include "dbpush/compiler/GeneralBlock.h"
#include "dbpush/compiler/PlantProblems.h"

#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include <algorithm>

namespace dbpush {
namespace {

// The catalogue's TYPEs of the centre lines (PROTOCOLS.TYPE).
constexpr int k101SlaveType = 1, k104SlaveType = 2, kGprsType = 16;

constexpr CentreLineKind kCentreLineKinds[] = {
    {k101SlaveType, 0, "COMP_PROT101S"},
    {kGprsType, 1, "COMP_PROT104GPRS"},
    {k104SlaveType, 2, "COMP_PROT104S"},
};

// The line record of one centre, written by its own offsets.
class LineRecord
{
public:
    explicit LineRecord(GeneralBlockFields &fields, int index)
        : m_bytes(fields.centres.at(static_cast<std::size_t>(index)).line)
    {}

    void put(std::size_t offset, const platform::ByteWriter &field, std::size_t width)
    {
        if (field.pos() != width || offset > m_bytes.size() || width > m_bytes.size() - offset)
            throw platform::Error("line record field at " + std::to_string(offset) +
                                  " does not fit the record");
        std::copy(field.data().begin(), field.data().end(), m_bytes.begin() + offset);
    }
    void putU8(std::size_t offset, std::uint8_t v)
    {
        platform::ByteWriter w;
        w.u8(v);
        put(offset, w, 1);
    }
    void putIpv4(std::size_t offset, const Ipv4 &ip)
    {
        platform::ByteWriter w;
        w.bytes(ip);
        put(offset, w, 4);
    }
    void putText(std::size_t offset, std::string_view utf8, std::size_t width)
    {
        platform::ByteWriter w;
        w.fixedText(utf8, width);
        put(offset, w, width);
    }

private:
    std::array<std::uint8_t, GeneralBlock::kLineRecordSize> &m_bytes;
};

std::uint8_t low8(int v)
{
    return static_cast<std::uint8_t>(v & 0xFF);
}

std::uint16_t low16(int v)
{
    return static_cast<std::uint16_t>(v & 0xFFFF);
}

std::uint32_t u32(int v)
{
    return static_cast<std::uint32_t>(v);
}

const CentreLineKind &centreLine(int lineType)
{
    for (const CentreLineKind &k : kCentreLineKinds)
        if (k.type == lineType)
            return k;
    throw platform::Error("line type " + std::to_string(lineType) + " has no centre-line record");
}

std::string rowName(const char *column, int index)
{
    return std::string("row with ") + column + " = " + std::to_string(index);
}

// Parity as the RTU numbers it: none 2, odd 0, even 1.
bool parityCode(int parity, std::uint16_t &code)
{
    switch (parity) {
    case 0:
        code = 2;
        return true;
    case 1:
        code = 0;
        return true;
    case 2:
        code = 1;
        return true;
    default:
        return false;
    }
}

template <typename Line>
std::map<int, const Line *> byIndex(const std::vector<Line> &rows, PlantProblems &problems,
                                    const char *table, const char *column, int Line::*indexField)
{
    std::map<int, const Line *> lines;
    for (const Line &row : rows) {
        const int index = row.*indexField;
        if (!problems.indexInRange(table, rowName(column, index), column, index, 0, 7))
            continue;
        lines.emplace(index, &row); // the first row of an index wins
    }
    return lines;
}

void writeTimers(platform::ByteWriter &w, const IecTimers &t)
{
    w.u32be(u32(t.t0)).u32be(u32(t.t1)).u32be(u32(t.t2)).u32be(u32(t.t3));
    w.u32be(u32(t.k)).u32be(u32(t.w));
}

void writeSerial(GeneralBlockFields &fields, int index, int baud, int dataBits, int parity,
                 int stop, int nRetry, int txTout, std::uint8_t lineFlags, int rtsTx, int txRts)
{
    GeneralBlockFields::SerialLine &s = fields.serialLines.at(static_cast<std::size_t>(index));
    s.baud = low16(baud);
    s.dataBits = low16(dataBits);
    std::uint16_t code = 0;
    if (parityCode(parity, code))
        s.parity = code;
    s.stopBits = low16(stop);
    s.retries = low8(nRetry);
    s.transmitTimeout = low16(txTout);
    s.flags = lineFlags;
    s.rtsDelay = low8(rtsTx / 50);
    s.transmitDelay = low8(txRts / 50);
}

void writeGprs(GeneralBlockFields &fields, PlantProblems &problems, int index, const Line104Gprs &l)
{
    const char *const kTable = centreLine(kGprsType).table;
    const std::string row = rowName("PORT", index);
    bool fits = problems.textFits(kTable, row, "MODEM_CONN_STR", l.modemConnStr, 63);
    fits = problems.textFits(kTable, row, "MODEM_INIT_STR", l.modemInitStr, 63) && fits;
    fits = problems.textFits(kTable, row, "MODEM_HNG_UP_STR", l.modemHngUpStr, 63) && fits;
    if (!fits)
        return;
    LineRecord record(fields, index);
    const bool serialPort = l.port == 0 || l.port == 1;
    platform::ByteWriter head;
    head.u8(centreLine(kGprsType).recordKind).u8(serialPort ? low8(l.port) : 2);
    head.u16be(low16(l.comAddrLen)).u16be(low16(l.objAddrLen)).u16be(0);
    head.u16be(l.origAddUsed ? 1 : 0);
    record.put(0, head, 10);
    if (!l.ipRem1Assigned)
        record.putIpv4(10, ipv4OrZero(l.remIpAddr1));
    if (!l.ipStdbyAssigned && l.standbyProt)
        record.putIpv4(14, ipv4OrZero(l.stndbyIpAddr));
    platform::ByteWriter body;
    body.u32be(0).u32be(u32(l.commAddr)).u8(1);
    writeTimers(body, l.timers);
    body.u8(l.ipRem1Assigned ? 1 : 0).u8(l.ipStdbyAssigned ? 1 : 0);
    record.put(18, body, 35);
    record.putU8(54, 1);
    record.putText(55, l.modemConnStr, 64);
    record.putText(247, l.modemInitStr, 64);
    record.putText(375, l.modemHngUpStr, 64);
    platform::ByteWriter masks;
    masks.u32be(u32(l.asynMaskMap)).u32be(u32(l.lcpMask)).u32be(u32(l.ipcpMask));
    record.put(439, masks, 12);
}

void write101(GeneralBlockFields &fields, PlantProblems &problems, int index, const Line101Slave &l)
{
    const char *const kTable = centreLine(k101SlaveType).table;
    const std::string row = rowName("PORT", index);
    const bool dialUp = l.lineType == 1;
    if (dialUp) {
        bool fits = true;
        for (std::size_t i = 0; i < 3; ++i)
            fits =
                problems.textFits(kTable, row, "NUMTEL" + std::to_string(i + 1), l.numTel[i], 40) &&
                fits;
        fits = problems.textFits(kTable, row, "MODEM_INIT_STR", l.modemInitStr, 63) && fits;
        fits = problems.textFits(kTable, row, "MODEM_DIAL_STR", l.modemDialStr, 63) && fits;
        if (cp1252Length(l.passwdProcSic) > 8) {
            problems.report(kTable, row,
                            "PASSWD_PROC_SIC is longer than the field of 8 characters");
            fits = false;
        }
        if (!fits)
            return;
    }
    LineRecord record(fields, index);
    record.putU8(0, centreLine(k101SlaveType).recordKind);
    record.putU8(1, low8(l.port));
    if (l.linkProt == 0 || l.linkProt == 1)
        record.putU8(2, low8(l.linkProt));
    platform::ByteWriter w;
    w.u8(low8(l.linkAddrLen)).u16be(low16(l.linkAddr)).u8(low8(l.objAddrLen));
    w.u16be(low16(l.comAddrAsdu))
        .u8(static_cast<std::uint8_t>(low8(l.comAddrLen) | (l.pream ? 0x80 : 0)));
    w.u8(dialUp ? 0x82 : 0);
    record.put(3, w, 8);
    if (!dialUp)
        return;
    platform::ByteWriter phones;
    std::uint8_t written = 0;
    for (const std::string &number : l.numTel) {
        if (number.empty())
            continue;
        phones.fixedText(number, 41);
        ++written;
    }
    record.putU8(11, written);
    if (written > 0)
        record.put(12, phones, 41u * written);
    platform::ByteWriter d;
    d.u16be(low16(l.tmoRetrySpont)).u16be(low16(l.numRetrySpont));
    d.fixedText(l.modemInitStr, 64).fixedText(l.modemDialStr, 64);
    d.u8(low8(l.hangModem)).u8(low8(l.tmoSpontCall)).u32be(u32(l.tmoHangUp));
    d.u8(l.abilProcSic ? 1 : 0).fixedText(l.passwdProcSic, 8);
    record.put(135, d, 147);
}

void write104Slave(GeneralBlockFields &fields, int index, const Line104Slave &l, int portCode)
{
    LineRecord record(fields, index);
    platform::ByteWriter w;
    w.u8(centreLine(k104SlaveType).recordKind).u8(low8(portCode));
    w.u16be(low16(l.comAddrLen)).u16be(low16(l.objAddrLen)).u16be(0).u16be(1);
    for (const std::string &ip : l.remIpAddr)
        w.bytes(ipv4OrZero(ip));
    w.u32be(u32(l.commAddr)).u8(0);
    writeTimers(w, l.timers);
    record.put(0, w, 51);
}

// 104 slave PORT -> port code; 2 (no serial port) for values without one.
int portCode104(int port)
{
    static constexpr int kCodes[] = {0, 1, 3, 4, 5};
    return port >= 0 && port <= 4 ? kCodes[port] : 2;
}

} // namespace

std::span<const CentreLineKind> CentreLineKinds()
{
    return kCentreLineKinds;
}

void WriteCentreProtocolRecords(GeneralBlockFields &fields, PlantProblems &problems,
                                const LineRecordsInput &in)
{
    for (const auto &[index, line] :
         byIndex(in.gprs, problems, centreLine(kGprsType).table, "PORT", &Line104Gprs::port)) {
        writeGprs(fields, problems, index, *line);
        if (line->port == 0 || line->port == 1)
            writeSerial(fields, index, line->baud, line->data, line->parity, line->stop, 0, 0, 3, 0,
                        0);
    }
    for (const auto &[index, line] :
         byIndex(in.slave101, problems, centreLine(k101SlaveType).table, "PORT", &Line101Slave::port)) {
        write101(fields, problems, index, *line);
        writeSerial(fields, index, line->baud, 8, line->parity, line->stop, line->nRetry,
                    line->txTout, line->fixCarr ? 131 : 3, line->rtsTx, line->txRts);
    }
    const auto slaves =
        byIndex(in.slave104, problems, centreLine(k104SlaveType).table, "CENTR_BIND", &Line104Slave::centrBind);
    for (const auto &[index, line] : slaves)
        write104Slave(fields, index, *line, portCode104(line->port));
    for (const auto &[index, line] : slaves) {
        if (portCode104(line->port) != 2)
            writeSerial(fields, index, line->baud, 8, line->parity, line->stop, 0, 0, 3, 0, 0);
    }
}

} // namespace dbpush
