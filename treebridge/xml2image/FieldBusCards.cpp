// The field-bus serial cards: IEC 1107 meters, Modbus DCS, standard Modbus and BRIX/BRAX. Their
// line records differ only in where the same fields sit, so one reader fills them: through a
// layout per card, or into the IEC 1107 blob's fields, which the image's layout writes; record
// sizes are the image's.
#include "treebridge/xml2image/SerialCards.h"

#include "image/BoardBlob.h"
#include "image/BrixBlobLayout.h"
#include "image/GenericBoardBlockLayout.h"
#include "image/Iec1107BlobLayout.h"
#include "image/MarluxBlobLayout.h"
#include "image/ModbusDcsBlobLayout.h"
#include "image/ModbusBlobLayout.h"
#include "image/ModbusLineRecordLayout.h"

#include "platform/bytes/ByteWriter.h"

#include <type_traits>

namespace treebridge {
namespace {

std::uint32_t decimal(std::string_view v)
{
    return static_cast<std::uint32_t>(ToInt(v));
}

// A line's settings as the XML names them.
// clang-format off
enum class LineField {
    Port, Baud, StopBits, Parity, Interface, EndChar, CharIdle, RxTx, TxRx, RxTimeout, Retries,
    Polling, StatusWord, SpEvents, DpEvents, RceEvents, SendSeq, ReTx, MeasPolling, Count
};
// clang-format on

// Where the reader puts the settings it finds, in the order it finds them.
class LineSink
{
public:
    virtual void put(LineField f, std::uint32_t v) = 0;
    // A line ends its messages by a character or by idle time: what it holds so far.
    virtual bool hasEndChar() const = 0;
    virtual bool hasCharIdle() const = 0;

protected:
    ~LineSink() = default;
};

// The serial parameters of an IEC 1107 line, a standard Modbus line record or the Modbus line
// body of a Modbus DCS line (the blobs' fields share their names); the settings a record has
// no place for are dropped.
template <class Line> class SerialLineSink final : public LineSink
{
public:
    explicit SerialLineSink(Line &l) : m_l(l) {}
    void put(LineField f, std::uint32_t v) override
    {
        const auto byte = static_cast<std::int8_t>(v & 0xFF);
        const auto word = static_cast<std::uint16_t>(v);
        // clang-format off
        switch (f) {
        case LineField::Port: m_l.port = byte; break;
        case LineField::Baud: m_l.baud = word; break;
        case LineField::StopBits: m_l.stop = byte; break;
        case LineField::Parity: m_l.parity = byte; break;
        case LineField::Interface: putInterface(v); break;
        case LineField::EndChar: m_l.endCh = byte; break;
        case LineField::CharIdle: m_l.tmoCh = byte; break;
        case LineField::RxTx: m_l.rtsTx = static_cast<decltype(m_l.rtsTx)>(word); break;
        case LineField::TxRx: m_l.txRts = static_cast<decltype(m_l.txRts)>(word); break;
        case LineField::RxTimeout: m_l.tmoRx = byte; break;
        case LineField::Retries: m_l.retry = byte; break;
        case LineField::Polling: m_l.poll = word; break;
        default: putWord(f, word); break;
        }
        // clang-format on
    }
    bool hasEndChar() const override { return m_l.endCh != 0; }
    bool hasCharIdle() const override { return m_l.tmoCh != 0; }

private:
    static constexpr bool kDcs = std::is_same_v<Line, image::MarluxBlobFields::Line>;

    // The DCS body keeps the interface as SER_TYPE.
    void putInterface(std::uint32_t v)
    {
        if constexpr (kDcs)
            m_l.serType = static_cast<std::int8_t>(v & 0xFF);
        else
            m_l.interfaceCode = static_cast<std::uint8_t>(v & 0xFF);
    }

    // The Modbus record's STATUS_WORD and TMO_SEND; the DCS body's words and POLL_MIS.
    void putWord(LineField f, std::uint16_t word)
    {
        if constexpr (std::is_same_v<Line, image::ModbusSerialLineFields>) {
            if (f == LineField::StatusWord)
                m_l.words[0] = word;
            else if (f == LineField::ReTx)
                m_l.words[4] = word;
        } else if constexpr (kDcs) {
            // clang-format off
            switch (f) {
            case LineField::StatusWord: m_l.statusWord = word; break;
            case LineField::SpEvents: m_l.spEvBuffer = word; break;
            case LineField::DpEvents: m_l.dpEvBuffer = word; break;
            case LineField::RceEvents: m_l.rceBuffer = word; break;
            // Both land in TMO_SEND: the one read last wins.
            case LineField::SendSeq: case LineField::ReTx: m_l.tmoSend = word; break;
            case LineField::MeasPolling: m_l.pollMis = static_cast<std::uint8_t>(word & 0xFF); break;
            default: break;
            }
            // clang-format on
        }
    }

    Line &m_l;
};

// Protocol attributes. These lines code parity as none 0, odd 1, even 2.
void readFieldLineSettings(LineSink &r, std::string_view name, std::string_view v)
{
    using enum LineField;
    if (name == "Port") {
        if (v.size() == 1 && v[0] >= 'A' && v[0] <= 'D')
            r.put(Port, std::uint32_t(v[0] - 'A'));
    } else if (name == "Baud") {
        r.put(Baud, decimal(v));
    } else if (name == "StopBits") {
        r.put(StopBits, decimal(v));
    } else if (name == "Parity") {
        if (v == "None") r.put(Parity, 0);
        else if (v == "Odd") r.put(Parity, 1);
        else if (v == "Even") r.put(Parity, 2);
    } else if (name == "ComInterface") {
        if (v == "RS232") r.put(Interface, 1);
        else if (v == "RS485" || v == "OpticFiber") r.put(Interface, 3);
        else if (v == "RS422") r.put(Interface, 5);
    }
}

// ModemParms and ModbusParms attributes. A line ends its messages by a character or by idle
// time, not both.
void readFieldLineParms(LineSink &r, std::string_view name, std::string_view v)
{
    using enum LineField;
    if (name == "CharIdle") {
        if (r.hasEndChar() && decimal(v) != 0)
            Report("Errore in XML EndChar già definito");
        else
            r.put(CharIdle, decimal(v));
    } else if (name == "EndChar") {
        if (r.hasCharIdle() && decimal(v) != 0)
            Report("Errore in XML CharIdle già definito");
        else
            r.put(EndChar, decimal(v));
    }
    else if (name == "Rx_Tx_Delay") r.put(RxTx, decimal(v));
    else if (name == "Tx_Rx_Delay") r.put(TxRx, decimal(v));
    else if (name == "RxTimeOut") r.put(RxTimeout, decimal(v));
    else if (name == "NumOfRetry") r.put(Retries, decimal(v));
    else if (name == "PollingCycle") r.put(Polling, decimal(v));
    else if (name == "StatusWordAddress") r.put(StatusWord, decimal(v));
    else if (name == "SP_EventBufferAddr") r.put(SpEvents, decimal(v));
    else if (name == "DP_EventBufferAddr") r.put(DpEvents, decimal(v));
    else if (name == "RCE_EventBufferAddr") r.put(RceEvents, decimal(v));
    else if (name == "SendSeqTout") r.put(SendSeq, decimal(v));
    else if (name == "Re_Tx_Tout") r.put(ReTx, decimal(v));
    else if (name == "TelmeasPollCycle") r.put(MeasPolling, decimal(v));
}

// The type attribute (xsi:type) and every attribute of the ModemParms and ModbusParms children.
std::string readFieldLine(const DOMElement *protocol, LineSink &r)
{
    std::string type;
    for (const Attribute &a : Attributes(protocol)) {
        const std::string_view local = LocalPart(a.name);
        if (local == "type")
            type = a.value;
        readFieldLineSettings(r, local, a.value);
    }
    for (const DOMElement *child : ChildElements(protocol)) {
        const std::string name = LocalName(child);
        if (name == "ModemParms" || name == "ModbusParms")
            for (const Attribute &a : Attributes(child))
                readFieldLineParms(r, LocalPart(a.name), a.value);
    }
    return type;
}

std::vector<const DOMElement *> protocolsOf(const DOMElement *lines)
{
    std::vector<const DOMElement *> out;
    for (const DOMElement *c : ChildElements(lines))
        if (LocalName(c) == "Protocol")
            out.push_back(c);
    return out;
}

std::vector<const DOMElement *> remotesOf(const DOMElement *protocol)
{
    std::vector<const DOMElement *> out;
    for (const DOMElement *remotes : ChildElements(protocol))
        if (LocalName(remotes) == "Remotes")
            for (const DOMElement *r : ChildElements(remotes))
                if (LocalName(r) == "Remote")
                    out.push_back(r);
    return out;
}

std::string attributeOf(const DOMElement *e, std::string_view localName)
{
    for (const Attribute &a : Attributes(e))
        if (LocalPart(a.name) == localName)
            return a.value;
    return {};
}

// The line of a Protocol by its LineID; the previous one when the map lacks it.
std::uint16_t mappedLine(const DOMElement *protocol, const char *message, int cardId,
                         std::uint16_t &last)
{
    const auto &ids = SerialMaps().lineIds;
    for (const Attribute &a : Attributes(protocol))
        if (LocalPart(a.name) == "LineID")
            if (const auto it = ids.find(static_cast<std::uint16_t>(ToInt(a.value))); it != ids.end())
                return last = it->second;
    Report(Format(message, cardId));
    return last;
}

void startCard()
{
    SerialMaps().lineIds.clear();
    ClearLineRemoteMaps();
}

// --- IEC 1107 ---

// The meter's energy counter: the first measured value with time tag on its line and address.
std::uint16_t read1107EnergyPoint(const DOMElement *card, int cardId, int line,
                                  std::uint32_t address)
{
    for (const SerialPoint &p : FindSerialPoints(card, cardId, "MeasureValue", "true", nullptr)) {
        const auto &ids = SerialMaps().lineIds;
        const auto it = ids.find(static_cast<std::uint16_t>(ToInt(attributeOf(p.serial, "LineID"))));
        if (it == ids.end() || it->second != line ||
            decimal(attributeOf(p.serial, "LinkAddress")) != address)
            continue;
        return static_cast<std::uint16_t>(PointIndexOfId(p.id).value_or(0));
    }
    Report("Non è stata trovata alcuna corrispondenza di MeasureValue con Remoto\n per Energy Counter su 1107");
    return 0;
}

std::uint16_t read1107DiagPoint(const DOMElement *card)
{
    std::uint16_t index = 0;
    for (const SerialPoint &p : FindPointsOfType(card, "SinglePoint", "true")) {
        const auto found = PointIndexOfId(p.id);
        if (!found)
            Report("Errore punto DigitalPolling non trovato su Elkan_1107 id:001");
        for (const DOMElement *diag : ChildElements(p.point))
            if (LocalName(diag) == "Diag" && attributeOf(diag, "Type") == "DigitalPolling")
                index = static_cast<std::uint16_t>(found.value_or(0));
    }
    return index;
}

// The card's integrated totals are checked against its meters; the section stays empty.
void check1107Totals(const DOMElement *card, int cardId)
{
    for (const SerialPoint &p : FindSerialPoints(card, cardId, "IntegratedTotal", "true", nullptr)) {
        const auto &ids = SerialMaps().lineIds;
        const auto it = ids.find(static_cast<std::uint16_t>(ToInt(attributeOf(p.serial, "LineID"))));
        if (it == ids.end())
            Report(Format("Error Elkan id:001 CardID = %d", cardId));
        const int line = it == ids.end() ? 0 : it->second;
        if (FindLineRemote(line, decimal(attributeOf(p.serial, "LinkAddress"))) < 1)
            Report(Format("Il Punto con indice %d non ha nessuna corrispondenza con i remoti.", p.id));
    }
}

int readElkan1107Card(const DOMElement *card, int blob)
{
    using image::Iec1107BlobFields;
    using image::Iec1107BlobLayout;
    const DOMElement *lines = FindLineConfiguration(card);
    if (!lines)
        return 0;
    const int cardId = GetCardId(card);
    Iec1107BlobFields f;
    f.faultPoint = read1107DiagPoint(card);
    startCard();

    // The line counter moves on a LineID only; a line of another protocol keeps its number
    // (its meters refer to it) but no record.
    std::uint16_t counter = 1;
    for (const DOMElement *protocol : protocolsOf(lines)) {
        Iec1107BlobFields::Line l;
        l.number = counter;
        for (const Attribute &a : Attributes(protocol))
            if (LocalPart(a.name) == "LineID")
                SerialMaps().lineIds[static_cast<std::uint16_t>(ToInt(a.value))] = counter++;
        SerialLineSink sink(l);
        if (readFieldLine(protocol, sink) == "skElkan:IEC_1107")
            f.lines.push_back(l);
    }
    const bool anyLine = counter > 1;

    std::uint16_t last = 1;
    for (const DOMElement *protocol : protocolsOf(lines)) {
        const std::uint16_t line = mappedLine(protocol, "Error Elkan id:002 CardID = %d", cardId, last);
        int number = 0;
        for (const DOMElement *remote : remotesOf(protocol)) {
            Iec1107BlobFields::Meter &m = f.meters.emplace_back();
            m.line = line;
            m.number = static_cast<std::uint16_t>(++number);
            std::uint32_t address = 0;
            for (const Attribute &a : Attributes(remote))
                if (LocalPart(a.name) == "LinkAddress") {
                    address = decimal(a.value);
                    SetLineRemote(line, address, number);
                    m.address = a.value;
                }
            const AddressAlarm alarm = FindAddressAlarm(card, cardId, line, number, "Elkan_1107", false);
            m.alarmPoint = alarm.point.value_or(0);
            m.alarmWtt = alarm.wtt ? 1 : 0;
            m.registerPoint = read1107EnergyPoint(card, cardId, line, address);
        }
    }
    f.sections.emplace_back();
    // The block counts the line records written: the card and the restore read that many.
    std::vector<std::uint8_t> data = Iec1107BlobLayout::Write(f, image::BoardBlob::kOlder);
    check1107Totals(card, cardId);
    StoreCardBlob(blob, std::move(data));
    return anyLine ? 1 : 0;
}

// --- Modbus DCS ---

constexpr std::size_t kDcsRanges = image::ModbusDcsBlobLayout::kRanges;

// The diagnostic entries of a double card; a single card's are empty.
void readDcsDiag(const DOMElement *card, bool isDouble, image::MarluxBlobLayout::Diag &diag)
{
    if (!isDouble)
        return;
    for (const SerialPoint &p : FindPointsOfType(card, "SinglePoint", nullptr)) {
        const bool wtt = attributeOf(p.point, "Wtt") == "true";
        const auto index = PointIndexOfId(p.id);
        if (!index)
            Report("Errore punto non trovato su Elkan_101 id:001");
        for (const DOMElement *d : ChildElements(p.point)) {
            if (LocalName(d) != "Diag")
                continue;
            // In the block's entry order.
            static constexpr std::string_view kTypes[] = {
                "Elkan_MasterSlave_A", "Elkan_MasterSlave_B", "Elkan_LineDiagnostic_A",
                "Elkan_LineDiagnostic_B"};
            const std::string type = attributeOf(d, "Type");
            for (std::size_t i = 0; i < std::size(kTypes); ++i)
                if (type == kTypes[i])
                    diag[i] = {1, static_cast<std::uint16_t>(index.value_or(0)),
                               static_cast<std::uint8_t>(wtt ? 1 : 0)};
        }
    }
}

std::uint16_t rangeCode(std::string_view name)
{
    static constexpr std::pair<std::string_view, std::uint16_t> kCodes[] = {
        {"SinglePointRange", 1},     {"DoublePointRange", 2},  {"BitStringRange", 3},
        {"MeasurePointRange", 4},    {"TotalPointRange", 5},   {"SingleCommandRange", 100},
        {"SetpointRange", 101},      {"BitstringOutRange", 102}};
    for (const auto &[n, c] : kCodes)
        if (n == name)
            return c;
    return 0;
}

int readElkanDcsCard(const DOMElement *card, int blob, bool isDouble)
{
    using image::ModbusDcsBlobFields;
    const DOMElement *lines = FindLineConfiguration(card);
    if (!lines)
        return 0;
    const int cardId = GetCardId(card);
    ModbusDcsBlobFields f;
    f.doubleCard = isDouble;
    readDcsDiag(card, isDouble, f.diag);
    startCard();

    const std::vector<const DOMElement *> protocols = protocolsOf(lines);
    std::uint16_t counter = 0;
    for (const DOMElement *protocol : protocols) {
        image::MarluxBlobFields::Line &l = f.lines.emplace_back();
        l.number = ++counter;
        for (const Attribute &a : Attributes(protocol))
            if (LocalPart(a.name) == "LineID")
                SerialMaps().lineIds[static_cast<std::uint16_t>(ToInt(a.value))] = counter;
        SerialLineSink sink(l);
        readFieldLine(protocol, sink);
        // The card leaves DATA 0.
        l.data = 0;
    }

    std::uint16_t last = 1;
    for (const DOMElement *protocol : protocols) {
        const std::uint16_t line = mappedLine(protocol, "Error Elkan id:001 CardID = %d", cardId, last);
        int number = 0;
        for (const DOMElement *remote : remotesOf(protocol)) {
            image::ModbusDcsSlaveFields &rec = f.slaves.emplace_back();
            rec.line = line;
            rec.number = static_cast<std::uint16_t>(++number);
            rec.body = true;
            for (const Attribute &a : Attributes(remote))
                if (LocalPart(a.name) == "LinkAddress") {
                    rec.address = static_cast<std::uint8_t>(decimal(a.value) & 0xFF);
                    SetLineRemote(line, decimal(a.value), number);
                }
            const std::vector<DOMElement *> ranges = ChildElements(remote);
            // The range area holds 8; more would run past its declared length.
            if (ranges.size() > kDcsRanges)
                Report("The Modbus DCS remote " + std::to_string(number) + " of line " +
                       std::to_string(line) + " on the card with CardID = " + std::to_string(cardId) +
                       " has " + std::to_string(ranges.size()) +
                       " register ranges; at most 8 are written");
            // The range count goes with the ranges: a count of 0 would leave the remote with
            // none on the RTU and in a plant rebuilt from the image.
            for (std::size_t j = 0; j < ranges.size() && j < kDcsRanges; ++j) {
                const auto bound = [&](const char *name) {
                    return static_cast<std::uint16_t>(decimal(attributeOf(ranges[j], name)));
                };
                rec.ranges.push_back(
                    {rangeCode(LocalName(ranges[j])), bound("RangeLow"), bound("RangeHi")});
            }
        }
    }
    // No points from the XML: the sections are announced, none is written.
    for (std::uint8_t code : image::ModbusDcsBlobLayout::kSectionCodes)
        f.sections.push_back({code, {}});
    StoreCardBlob(blob, image::ModbusDcsBlobLayout::Write(f, image::BoardBlob::kOlder));
    return protocols.empty() ? 0 : 1;
}

// --- standard Modbus ---

int readElkanModbusCard(const DOMElement *card, int blob, bool isDouble)
{
    using image::ModbusBlobFields;
    using image::ModbusBlobLayout;
    const DOMElement *lines = FindLineConfiguration(card);
    if (!lines)
        return 0;
    ModbusBlobFields f;
    f.doubleCard = isDouble;
    std::uint16_t counter = 0;
    for (const DOMElement *protocol : protocolsOf(lines)) {
        ModbusBlobFields::Line l;
        l.number = ++counter;
        SerialLineSink sink(l.serial);
        const std::string type = readFieldLine(protocol, sink);
        if (type == "skElkan:MODBUS_SLAVE" || type == "skElkan:MODBUS_MASTER") {
            l.serial.tipoSlave = type == "skElkan:MODBUS_SLAVE" ? 1 : 0;
            f.lines.push_back(l);
        }
    }
    // No slaves and no points from the XML: eleven empty sections of kind 0.
    f.sections.resize(11);
    // A line of another protocol keeps its number but has no record, and the block counts the
    // records: a count of every line numbered would have the card read its slaves as lines.
    StoreCardBlob(blob, ModbusBlobLayout::Write(f, image::BoardBlob::kOlder));
    return counter != 0 ? 1 : 0;
}

// --- BRIX / BRAX ---

int readElkanBrixCard(const DOMElement *card, int blob)
{
    const DOMElement *lines = FindLineConfiguration(card);
    if (!lines)
        return 0;
    image::BrixBlobFields f;
    for (const DOMElement *protocol : protocolsOf(lines)) {
        const std::string type = attributeOf(protocol, "type");
        const std::uint16_t kind = type == "skElkan:Quenlo_BRIX_MASTER"  ? 1
                                   : type == "skElkan:Quenlo_BRAX_SLAVE" ? 2
                                   : type == "skElkan:Quenlo_BRAX_MASTER" ? 3
                                   : type == "skElkan:Quenlo_BRIX_SLAVE"  ? 4
                                                                          : 0;
        if (kind == 0)
            continue;
        image::BrixBlobFields::Line &l = f.lines.emplace_back();
        l.number = static_cast<std::uint16_t>(f.lines.size());
        l.kind = kind;
        const bool master = kind == 1 || kind == 3;
        LineSettings s;
        for (const Attribute &a : Attributes(protocol)) {
            const std::string_view local = LocalPart(a.name);
            ReadLineSettings(s, local, a.value);
            if (master && local == "PollCycle")
                l.pollCycle = static_cast<std::uint16_t>(decimal(a.value));
            else if (!master && local == "LocalAddr")
                l.localAddress = static_cast<std::uint8_t>(decimal(a.value) & 0xFF);
        }
        l.baud = s.baud;
        l.stop = static_cast<std::int8_t>(s.stop);
        l.parity = static_cast<std::int8_t>(s.parity);
        l.port = static_cast<std::int8_t>(s.port);
        l.serType = static_cast<std::int8_t>(s.interfaceCode);
    }
    // No slaves and no points from the XML; the card's blob ends in 103 zero bytes after its
    // empty point part.
    std::vector<std::uint8_t> out = image::BrixBlobLayout::Write(f);
    out.resize(out.size() + 103);
    StoreCardBlob(blob, std::move(out));
    return f.lines.empty() ? 0 : 1;
}

} // namespace

int ReadElkan1107Card(const DOMElement *card, Block, int blob, int)
{
    return readElkan1107Card(card, blob);
}

int ReadElkanDcsCard(const DOMElement *card, Block, int blob, int isDouble)
{
    return readElkanDcsCard(card, blob, isDouble != 0);
}

int ReadElkanModbusCard(const DOMElement *card, Block, int blob, int isDouble)
{
    return readElkanModbusCard(card, blob, isDouble != 0);
}

int ReadElkanBrixCard(const DOMElement *card, Block, int blob, int)
{
    return readElkanBrixCard(card, blob);
}

} // namespace treebridge
