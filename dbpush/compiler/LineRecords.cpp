#include "dbpush/compiler/LineRecords.h"

#include "dbpush/compiler/FieldCodec.h"
#include "dbpush/compiler/GeneralBlock.h"
#include "dbpush/compiler/PlantProblems.h"

#include "plant/LineTypes.h"
#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace dbpush {
namespace {

// The catalogue's TYPEs of the centre lines (PROTOCOLS.TYPE).
constexpr int k101SlaveType = 1, k104SlaveType = 2, kGprsType = 16;

constexpr CentreLineKind kCentreLineKinds[] = {
    {k101SlaveType, 0, "COMP_PROT101S"},
    {kGprsType, 1, "COMP_PROT104GPRS"},
    {k104SlaveType, 2, "COMP_PROT104S"},
};

const CentreLineKind &centreLine(int lineType)
{
    for (const CentreLineKind &k : kCentreLineKinds)
        if (k.type == lineType)
            return k;
    throw platform::Error("line type " + std::to_string(lineType) + " has no centre-line record");
}

// The writes of the walks below, each field at its own offset; the bytes no field names stay.
class RecordWriter
{
public:
    static constexpr bool kReads = false;

    explicit RecordWriter(std::span<std::uint8_t> record) : m_bytes(record) {}

    void u8(std::size_t at, std::uint8_t v, std::string_view field) { put(at, w().u8(v), field); }
    void u8(std::size_t at, const std::optional<std::uint8_t> &v, std::string_view field)
    {
        if (v)
            u8(at, *v, field);
    }
    void be16(std::size_t at, std::uint16_t v, std::string_view field)
    {
        put(at, w().u16be(v), field);
    }
    void be32(std::size_t at, std::uint32_t v, std::string_view field)
    {
        put(at, w().u32be(v), field);
    }
    void ipv4(std::size_t at, const Ipv4 &v, std::string_view field)
    {
        put(at, w().bytes(v), field);
    }
    // A text that ends within its field (endedText) and one that may fill it (fixedText).
    void endedText(std::size_t at, const std::string &v, std::size_t width, std::string_view field)
    {
        put(at, w().fixedText(v, width), field);
    }
    void fixedText(std::size_t at, const std::string &v, std::size_t width, std::string_view field)
    {
        put(at, w().fixedText(v, width), field);
    }

private:
    platform::ByteWriter &w()
    {
        m_field = platform::ByteWriter();
        return m_field;
    }
    void put(std::size_t at, const platform::ByteWriter &field, std::string_view name)
    {
        const std::size_t width = field.pos();
        if (at > m_bytes.size() || width > m_bytes.size() - at)
            throw platform::Error("line record field " + std::string(name) + " at " +
                                  std::to_string(at) + " does not fit the record");
        std::copy(field.data().begin(), field.data().end(), m_bytes.begin() + at);
    }

    std::span<std::uint8_t> m_bytes;
    platform::ByteWriter m_field;
};

// The reads of the walks below, each refusing a field past the end of the record.
class RecordReader
{
public:
    static constexpr bool kReads = true;

    explicit RecordReader(LineRecordBytes record) : m_bytes(record) {}

    void u8(std::size_t at, std::uint8_t &v, std::string_view field)
    {
        v = reader(at, 1, field).u8(field);
    }
    void u8(std::size_t at, std::optional<std::uint8_t> &v, std::string_view field)
    {
        v = reader(at, 1, field).u8(field);
    }
    void be16(std::size_t at, std::uint16_t &v, std::string_view field)
    {
        v = reader(at, 2, field).u16be(field);
    }
    void be32(std::size_t at, std::uint32_t &v, std::string_view field)
    {
        v = reader(at, 4, field).u32be(field);
    }
    void ipv4(std::size_t at, Ipv4 &v, std::string_view field)
    {
        const std::vector<std::uint8_t> b = reader(at, 4, field).bytes(4, field);
        std::copy(b.begin(), b.end(), v.begin());
    }
    void endedText(std::size_t at, std::string &v, std::size_t width, std::string_view field)
    {
        v = reader(at, width, field).endedText(width, field);
    }
    void fixedText(std::size_t at, std::string &v, std::size_t width, std::string_view field)
    {
        v = reader(at, width, field).fixedText(width, field);
    }

private:
    platform::ByteReader reader(std::size_t at, std::size_t width, std::string_view field) const
    {
        if (at > m_bytes.size() || m_bytes.size() - at < width)
            throw platform::FormatError(at, std::string(field),
                                        "passes the end of the line record");
        return platform::ByteReader(m_bytes.subspan(at, width), at);
    }

    LineRecordBytes m_bytes;
};

// The IEC 101 slave's record (the layout in LineRecords.h); Line is LineRecord101, const for
// the write. The read takes the kind byte apart from the walk (LineRecordKind).
template <class Io, class Line> void walk101(Io &io, Line &l)
{
    if constexpr (!Io::kReads)
        io.u8(0, centreLine(k101SlaveType).recordKind, "line kind");
    io.u8(1, l.port, "PORT");
    io.u8(2, l.linkProt, "LINK_PROT");
    io.u8(3, l.linkAddrLen, "LINK_ADDR_LEN");
    io.be16(4, l.linkAddr, "LINK_ADDR");
    io.u8(6, l.objAddrLen, "OBJ_ADDR_LEN");
    io.be16(7, l.comAddrAsdu, "COM_ADDR_ASDU");
    std::uint8_t lengthAndPreamble = static_cast<std::uint8_t>(l.comAddrLen | (l.pream ? 0x80 : 0));
    io.u8(9, lengthAndPreamble, "COM_ADDR_LEN");
    constexpr std::uint8_t kDialUp = 0x82;
    std::uint8_t lineType = l.dialUp ? kDialUp : 0;
    io.u8(10, lineType, "line type");
    if constexpr (Io::kReads) {
        l.comAddrLen = lengthAndPreamble & 0x7F;
        l.pream = (lengthAndPreamble & 0x80) != 0;
        l.dialUp = lineType == kDialUp;
    }
    if (l.dialUp) {
        constexpr std::size_t kPhones = 12, kPhoneWidth = 41, kMaxPhones = 3;
        std::uint8_t phones = static_cast<std::uint8_t>(l.phones.size());
        if (!Io::kReads && phones > kMaxPhones)
            throw platform::Error("a dial-up line record holds at most 3 telephone numbers");
        io.u8(11, phones, "telephone numbers");
        if constexpr (Io::kReads)
            l.phones.resize(std::min<std::size_t>(phones, kMaxPhones));
        for (std::size_t n = 0; n < l.phones.size(); ++n)
            io.endedText(kPhones + kPhoneWidth * n, l.phones[n], kPhoneWidth, "telephone number");
    }
    // The rebuild reads the dial-up settings of any record.
    if (!Io::kReads && !l.dialUp)
        return;
    io.be16(135, l.tmoRetrySpont, "TMO_RETRY_SPONT");
    io.be16(137, l.numRetrySpont, "NUM_RETRY_SPONT");
    io.endedText(139, l.modemInitStr, 64, "MODEM_INIT_STR");
    io.endedText(203, l.modemDialStr, 64, "MODEM_DIAL_STR");
    io.u8(267, l.hangModem, "HANG_MODEM");
    io.u8(268, l.tmoSpontCall, "TMO_SPONT_CALL");
    io.be32(269, l.tmoHangUp, "TMO_HANGH_UP");
    io.u8(273, l.abilProcSic, "ABIL_PROC_SIC");
    io.fixedText(274, l.passwdProcSic, 8, "PASSWD_PROC_SIC");
}

// The IEC 104 records, slave and GPRS: bytes 0-50, then the GPRS part.
template <class Io, class Line> void walk104(Io &io, Line &l)
{
    if constexpr (!Io::kReads)
        io.u8(0, centreLine(l.gprs ? kGprsType : k104SlaveType).recordKind, "line kind");
    io.u8(1, l.portCode, "port kind");
    io.be16(2, l.comAddrLen, "COM_ADDR_LEN");
    io.be16(4, l.objAddrLen, "OBJ_ADDR_LEN");
    if constexpr (!Io::kReads)
        io.be16(6, 0, "reserved");
    io.be16(8, l.origAddUsed, "ORIG_ADD_USED");
    for (std::size_t n = 0; n < l.remoteAddresses.size(); ++n)
        io.ipv4(10 + 4 * n, l.remoteAddresses[n], "IPv4 address");
    io.be32(22, l.commAddr, "COMM_ADDR");
    std::uint8_t gprsMark = l.gprs ? 1 : 0;
    io.u8(26, gprsMark, "GPRS mark");
    if constexpr (Io::kReads)
        l.gprs = l.gprs || gprsMark != 0;
    const char *const timers[] = {"T0", "T1", "T2", "T3", "K", "W"};
    for (std::size_t t = 0; t < l.timers.size(); ++t)
        io.be32(27 + 4 * t, l.timers[t], timers[t]);
    if (!l.gprs)
        return;
    io.u8(51, l.ipRem1Assigned, "IP_REM_1_ASSIGNED");
    io.u8(52, l.ipStdbyAssigned, "IP_STDBY_ASSIGNED");
    if constexpr (!Io::kReads)
        io.u8(54, 1, "GPRS mark");
    io.endedText(55, l.modemConnStr, 64, "MODEM_CONN_STR");
    io.endedText(247, l.modemInitStr, 64, "MODEM_INIT_STR");
    io.endedText(375, l.modemHngUpStr, 64, "MODEM_HNG_UP_STR");
    io.be32(439, l.asynMaskMap, "ASYN_MASK_MAP");
    io.be32(443, l.lcpMask, "LCP_MASK");
    io.be32(447, l.ipcpMask, "IPCP_MASK");
}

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

std::array<std::uint32_t, 6> timersOf(const IecTimers &t)
{
    return {u32(t.t0), u32(t.t1), u32(t.t2), u32(t.t3), u32(t.k), u32(t.w)};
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

std::span<std::uint8_t> lineBytes(GeneralBlockFields &fields, int index)
{
    return fields.centres.at(static_cast<std::size_t>(index)).line;
}

// The GPRS record of a row; none when a text does not fit (reported).
std::optional<LineRecord104> gprsRecord(PlantProblems &problems, int index, const Line104Gprs &l)
{
    const char *const kTable = centreLine(kGprsType).table;
    const std::string row = rowName("PORT", index);
    bool fits = problems.textFits(kTable, row, "MODEM_CONN_STR", l.modemConnStr, 63);
    fits = problems.textFits(kTable, row, "MODEM_INIT_STR", l.modemInitStr, 63) && fits;
    fits = problems.textFits(kTable, row, "MODEM_HNG_UP_STR", l.modemHngUpStr, 63) && fits;
    if (!fits)
        return std::nullopt;
    LineRecord104 r;
    r.gprs = true;
    r.portCode = l.port == 0 || l.port == 1 ? low8(l.port) : 2;
    r.comAddrLen = low16(l.comAddrLen);
    r.objAddrLen = low16(l.objAddrLen);
    r.origAddUsed = l.origAddUsed ? 1 : 0;
    if (!l.ipRem1Assigned)
        r.remoteAddresses[0] = ipv4OrZero(l.remIpAddr1);
    if (!l.ipStdbyAssigned && l.standbyProt)
        r.remoteAddresses[1] = ipv4OrZero(l.stndbyIpAddr);
    r.commAddr = u32(l.commAddr);
    r.timers = timersOf(l.timers);
    r.ipRem1Assigned = l.ipRem1Assigned ? 1 : 0;
    r.ipStdbyAssigned = l.ipStdbyAssigned ? 1 : 0;
    r.modemConnStr = l.modemConnStr;
    r.modemInitStr = l.modemInitStr;
    r.modemHngUpStr = l.modemHngUpStr;
    r.asynMaskMap = u32(l.asynMaskMap);
    r.lcpMask = u32(l.lcpMask);
    r.ipcpMask = u32(l.ipcpMask);
    return r;
}

// The 101 record of a row; none when a dial-up text does not fit (reported).
std::optional<LineRecord101> record101(PlantProblems &problems, int index, const Line101Slave &l)
{
    const char *const kTable = centreLine(k101SlaveType).table;
    const std::string row = rowName("PORT", index);
    LineRecord101 r;
    r.dialUp = l.lineType == 1;
    if (r.dialUp) {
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
            return std::nullopt;
        for (const std::string &number : l.numTel)
            if (!number.empty())
                r.phones.push_back(number);
        r.tmoRetrySpont = low16(l.tmoRetrySpont);
        r.numRetrySpont = low16(l.numRetrySpont);
        r.modemInitStr = l.modemInitStr;
        r.modemDialStr = l.modemDialStr;
        r.hangModem = low8(l.hangModem);
        r.tmoSpontCall = low8(l.tmoSpontCall);
        r.tmoHangUp = u32(l.tmoHangUp);
        r.abilProcSic = l.abilProcSic ? 1 : 0;
        r.passwdProcSic = l.passwdProcSic;
    }
    r.port = low8(l.port);
    if (l.linkProt == 0 || l.linkProt == 1)
        r.linkProt = low8(l.linkProt);
    r.linkAddrLen = low8(l.linkAddrLen);
    r.linkAddr = low16(l.linkAddr);
    r.objAddrLen = low8(l.objAddrLen);
    r.comAddrAsdu = low16(l.comAddrAsdu);
    r.comAddrLen = low8(l.comAddrLen) & 0x7F;
    r.pream = l.pream || (low8(l.comAddrLen) & 0x80) != 0;
    return r;
}

LineRecord104 slave104Record(const Line104Slave &l, int portCode)
{
    LineRecord104 r;
    r.portCode = low8(portCode);
    r.comAddrLen = low16(l.comAddrLen);
    r.objAddrLen = low16(l.objAddrLen);
    r.origAddUsed = 1;
    for (std::size_t n = 0; n < l.remIpAddr.size(); ++n)
        r.remoteAddresses[n] = ipv4OrZero(l.remIpAddr[n]);
    r.commAddr = u32(l.commAddr);
    r.timers = timersOf(l.timers);
    return r;
}

// 104 slave PORT -> port code; 2 (no serial port) for values without one.
int portCode104(int port)
{
    static constexpr int kCodes[] = {0, 1, 3, 4, 5};
    return port >= 0 && port <= 4 ? kCodes[port] : 2;
}

std::string typeName(int lineType)
{
    const plant::LineType *t = plant::FindLineType(lineType);
    return t ? t->name : "line type " + std::to_string(lineType);
}

// Port 0 and 1 are the CPU's serial ports A and B; centres 0-5 are A-F.
std::string letterOr(int value, int letters)
{
    return value >= 0 && value < letters ? std::string(1, static_cast<char>('A' + value))
                                         : std::to_string(value);
}

// Lines that fall on one record, named as the hub lists them: the writers keep only the last,
// and the image would lose the others without a word. Each later line is named beside the
// first, so every message fits its line of the list.
void reportSharedRecords(PlantProblems &problems, const LineRecordsInput &in)
{
    std::map<int, std::vector<std::string>> on;
    const auto add = [&on](int index, std::string name) {
        if (index >= 0 && index <= 7)
            on[index].push_back(std::move(name));
    };
    for (const Line104Gprs &l : in.gprs)
        add(l.port, typeName(kGprsType) + " (port " + letterOr(l.port, 2) +
                        (l.centrBind >= 0 ? ", centre " + letterOr(l.centrBind, 6) : "") + ")");
    for (const Line101Slave &l : in.slave101)
        add(l.port, typeName(k101SlaveType) + " (port " + letterOr(l.port, 2) + ")");
    for (const Line104Slave &l : in.slave104)
        add(l.centrBind, typeName(k104SlaveType) + " (centre " + letterOr(l.centrBind, 6) + ")");
    for (const auto &[index, names] : on)
        for (std::size_t n = 1; n < names.size(); ++n)
            problems.message(names.front() + " and " + names[n] + " share line record " +
                             std::to_string(index) + " of the image");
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
        if (const std::optional<LineRecord104> r = gprsRecord(problems, index, *line))
            WriteLine104(lineBytes(fields, index), *r);
        if (line->port == 0 || line->port == 1)
            writeSerial(fields, index, line->baud, line->data, line->parity, line->stop, 0, 0, 3, 0,
                        0);
    }
    for (const auto &[index, line] :
         byIndex(in.slave101, problems, centreLine(k101SlaveType).table, "PORT", &Line101Slave::port)) {
        if (const std::optional<LineRecord101> r = record101(problems, index, *line))
            WriteLine101(lineBytes(fields, index), *r);
        writeSerial(fields, index, line->baud, 8, line->parity, line->stop, line->nRetry,
                    line->txTout, line->fixCarr ? 131 : 3, line->rtsTx, line->txRts);
    }
    const auto slaves =
        byIndex(in.slave104, problems, centreLine(k104SlaveType).table, "CENTR_BIND", &Line104Slave::centrBind);
    for (const auto &[index, line] : slaves)
        WriteLine104(lineBytes(fields, index), slave104Record(*line, portCode104(line->port)));
    for (const auto &[index, line] : slaves) {
        if (portCode104(line->port) != 2)
            writeSerial(fields, index, line->baud, 8, line->parity, line->stop, 0, 0, 3, 0, 0);
    }
    reportSharedRecords(problems, in);
}

std::uint8_t LineRecordKind(LineRecordBytes record)
{
    std::uint8_t kind = 0;
    RecordReader(record).u8(0, kind, "line kind");
    return kind;
}

void WriteLine101(std::span<std::uint8_t> record, const LineRecord101 &line)
{
    RecordWriter io(record);
    walk101(io, line);
}

LineRecord101 ReadLine101(LineRecordBytes record)
{
    LineRecord101 l;
    RecordReader io(record);
    walk101(io, l);
    return l;
}

void WriteLine104(std::span<std::uint8_t> record, const LineRecord104 &line)
{
    RecordWriter io(record);
    walk104(io, line);
}

LineRecord104 ReadLine104(LineRecordBytes record)
{
    LineRecord104 l;
    // The compile marks a GPRS line with its kind as well as with byte 26.
    l.gprs = LineRecordKind(record) == centreLine(kGprsType).recordKind;
    RecordReader io(record);
    walk104(io, l);
    return l;
}

} // namespace dbpush
