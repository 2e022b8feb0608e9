#include "dbpush/compiler/LineRecords.h"

#include "dbpush/compiler/FieldCodec.h"
#include "dbpush/compiler/GeneralBlock.h"
#include "dbpush/compiler/PlantProblems.h"

#include "platform/bytes/ByteReader.h"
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

namespace {

platform::ByteReader fieldAt(LineRecordBytes record, std::size_t offset, std::size_t width,
                             std::string_view field)
{
    if (offset > record.size() || record.size() - offset < width)
        throw platform::FormatError(offset, std::string(field), "passes the end of the line record");
    return platform::ByteReader(record.subspan(offset, width), offset);
}

std::uint8_t u8At(LineRecordBytes r, std::size_t offset, std::string_view field)
{
    return fieldAt(r, offset, 1, field).u8(field);
}

std::uint16_t be16At(LineRecordBytes r, std::size_t offset, std::string_view field)
{
    return fieldAt(r, offset, 2, field).u16be(field);
}

std::uint32_t be32At(LineRecordBytes r, std::size_t offset, std::string_view field)
{
    return fieldAt(r, offset, 4, field).u32be(field);
}

// A zero-terminated text of at most width - 1 characters: one that fills its field is longer
// than its column.
std::string endedTextAt(LineRecordBytes r, std::size_t offset, std::size_t width,
                        std::string_view field)
{
    return fieldAt(r, offset, width, field).endedText(width, field);
}

} // namespace

std::uint8_t LineRecordKind(LineRecordBytes record)
{
    return u8At(record, 0, "line kind");
}

LineRecord101 ReadLine101(LineRecordBytes r)
{
    LineRecord101 l;
    l.linkProt = u8At(r, 2, "LINK_PROT");
    l.linkAddrLen = u8At(r, 3, "LINK_ADDR_LEN");
    l.linkAddr = be16At(r, 4, "LINK_ADDR");
    l.objAddrLen = u8At(r, 6, "OBJ_ADDR_LEN");
    l.comAddrAsdu = be16At(r, 7, "COM_ADDR_ASDU");
    l.pream = (u8At(r, 9, "COM_ADDR_LEN") & 0x80) != 0;
    l.dialUp = u8At(r, 10, "line type") == 0x82;
    if (l.dialUp) {
        const int numbers = u8At(r, 11, "telephone numbers");
        for (int n = 0; n < 3 && n < numbers; ++n)
            l.phones.push_back(endedTextAt(r, 12 + 41 * static_cast<std::size_t>(n), 41,
                                           "telephone number"));
    }
    l.tmoRetrySpont = be16At(r, 135, "TMO_RETRY_SPONT");
    l.numRetrySpont = be16At(r, 137, "NUM_RETRY_SPONT");
    l.modemInitStr = endedTextAt(r, 139, 64, "MODEM_INIT_STR");
    l.modemDialStr = endedTextAt(r, 203, 64, "MODEM_DIAL_STR");
    l.hangModem = u8At(r, 267, "HANG_MODEM");
    l.tmoSpontCall = u8At(r, 268, "TMO_SPONT_CALL");
    l.tmoHangUp = be32At(r, 269, "TMO_HANGH_UP");
    l.abilProcSic = u8At(r, 273, "ABIL_PROC_SIC");
    l.passwdProcSic = fieldAt(r, 274, 8, "PASSWD_PROC_SIC").fixedText(8, "PASSWD_PROC_SIC");
    return l;
}

LineRecord104 ReadLine104(LineRecordBytes r)
{
    LineRecord104 l;
    const std::uint8_t kind = LineRecordKind(r);
    l.portCode = u8At(r, 1, "port kind");
    l.comAddrLen = be16At(r, 2, "COM_ADDR_LEN");
    l.objAddrLen = be16At(r, 4, "OBJ_ADDR_LEN");
    for (std::size_t n = 0; n < l.remoteAddresses.size(); ++n) {
        const std::vector<std::uint8_t> ip = fieldAt(r, 10 + 4 * n, 4, "IPv4 address").bytes(4, "IPv4 address");
        std::copy(ip.begin(), ip.end(), l.remoteAddresses[n].begin());
    }
    l.commAddr = be32At(r, 22, "COMM_ADDR");
    // The compile marks a GPRS line with its kind as well as with byte 26.
    l.gprs = u8At(r, 26, "GPRS mark") != 0 || kind == centreLine(kGprsType).recordKind;
    const char *const timers[] = {"T0", "T1", "T2", "T3", "K", "W"};
    for (std::size_t t = 0; t < l.timers.size(); ++t)
        l.timers[t] = be32At(r, 27 + 4 * t, timers[t]);
    if (!l.gprs)
        return l;
    l.ipRem1Assigned = u8At(r, 51, "IP_REM_1_ASSIGNED");
    l.ipStdbyAssigned = u8At(r, 52, "IP_STDBY_ASSIGNED");
    l.modemInitStr = endedTextAt(r, 247, 64, "MODEM_INIT_STR");
    l.modemConnStr = endedTextAt(r, 55, 64, "MODEM_CONN_STR");
    l.modemHngUpStr = endedTextAt(r, 375, 64, "MODEM_HNG_UP_STR");
    l.asynMaskMap = be32At(r, 439, "ASYN_MASK_MAP");
    l.lcpMask = be32At(r, 443, "LCP_MASK");
    l.ipcpMask = be32At(r, 447, "IPCP_MASK");
    return l;
}

} // namespace dbpush
