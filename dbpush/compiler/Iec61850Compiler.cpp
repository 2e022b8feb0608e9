// The entries of the IEC 61850 section (framing in Iec61850Compiler.h), written by the
// Build steps below and read back by ReadRecords.
//
// Part 1, IED entry:
// OFFSET SIZE FIELD
//   0    2    ID
//   2    4    REM_IP_ADDR, network order; FF FF FF FF when no address
//   6    4    PSEL
//  10    2    SSEL
//  12    2    0
//  14    2    TSEL
//  16    2    0
//  18   17    IED_NAME, 16 characters
//
// Part 2, GOOSE control block entry:
// OFFSET SIZE FIELD
//   0    2    IED_ID
//   2   33    IED_NAME LD_NAME, 32 characters
//  35   33    LN_NAME, 32 characters
//  68  130    LN_NAME$GO$RCB_NAME, 129 characters
// 198  130    RCB_ID, 129 characters
// 328  130    LN_NAME$DATASET, 129 characters
// 458   18    MAC_ADDR, 17 characters
// 476    8    APP_ID, 7 characters
// 484    8    CONF_REV, 7 characters
//
// Parts 3 and 5, attribute entry: one per point fed from a dataset of the blocks just built.
// OFFSET SIZE FIELD
//   0    2    point number of ID_TS
//   2    2    image type code of the point, 0 for none of the four kinds
//   4    2    index of the control block entry
//   6    2    POS of the value row (CONTRIB 0)
//   8    2    position inside the member, value row (-1 kept as FFFF)
//  10    2    POS of the quality row (CONTRIB 1)
//  12    2    position inside the member, quality row (-1 stored as 1)
//  14    2    POS of the time-stamp row (CONTRIB 2)
//  16    2    position inside the member, time-stamp row (-1 stored as 1)
//  18    4    SUP_VAL of the measured value, float; 0 when none
//  22    4    INF_VAL, float; 0 when none
//  26  129    VAR_NAME of the value row, 128 characters
// 155    2    LE length of the value row's VAR_NAME
// 157    2    LE length of the value row's EXP_FCDA
// 159    2    LE length of the quality or time-stamp row's VAR_NAME minus 2 (the later row)
//
// Part 4, report control block entry:
// OFFSET SIZE FIELD
//   0    2    IED_ID
//   2   33    IED_NAME LD_NAME, 32 characters
//  35   33    LN_NAME, 32 characters
//  68  130    RCB_NAME and ENABLED_INDEX in two digits, 129 characters
// 198  130    RCB_ID, 129 characters
// 328  130    LN_NAME$DATASET, 129 characters
// 458    2    INTEGRITY_PERIOD
// 460    1    1 buffered, 2 unbuffered
// 461    1    TRIGGER_OPTIONS, low 8 bits
//
// Part 6, IED alarm entry: BE16 IED id, BE16 point number of its alarm single point.
//
// Part 7, command entry:
// OFFSET SIZE FIELD
//   0    2    IED_ID
//   2    2    point number of ID_TS
//   4    2    TIPO_PT
//   6    4    set points: upper full-scale limit in engineering units, float; else 0
//  10    4    set points: lower full-scale limit, float; else 0
//  14    1    1 select before operate, 2 direct operate, 4 set point, 5 floating set point
//  15  129    control reference, 128 characters

#include "dbpush/compiler/Iec61850Compiler.h"

#include "dbpush/compiler/CompileMaps.h"
#include "dbpush/compiler/FieldCodec.h"
#include "dbpush/compiler/PlantProblems.h"
#include "dbpush/compiler/StructureText.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <tuple>

namespace dbpush {
namespace {

const char *const kPartNames[] = {
    "IEDs",          "GOOSE control blocks", "GOOSE points",      "report control blocks",
    "report points", "IED alarm points",     "IEC 61850 commands"};

// n characters at most, then NUL up to n + 1 bytes.
void textField(platform::ByteWriter &out, const std::string &text, std::size_t n)
{
    out.fixedText(text, n);
    out.u8(0);
}

std::string text(platform::db::Statement &s, const char *column)
{
    return s.column(column).toText();
}

long long integer(platform::db::Statement &s, const char *column)
{
    return s.column(column).toInt();
}

std::string dotsToDollars(std::string s)
{
    std::replace(s.begin(), s.end(), '.', '$');
    return s;
}

// "text" found at a position after the first character.
bool containsAfterFirst(const std::string &s, const char *text)
{
    return s.size() > 1 && s.find(text, 1) != std::string::npos;
}

} // namespace

// One part under construction: its entries and how many fit.
struct Iec61850Compiler::Part
{
    std::size_t index;
    platform::ByteWriter out;
    std::size_t count = 0;
    bool full = false;

    std::size_t entrySize() const { return kEntrySize[index]; }
    // Whether one more entry fits; reports the first one that does not.
    bool room(CompileContext &ctx)
    {
        const std::size_t most = std::min<std::size_t>(0xFFFF, kPartCapacity / entrySize());
        if (count < most)
            return true;
        if (!full)
            ctx.problems.report("FRONTEND_61850", "all IEDs",
                                std::string("more ") + kPartNames[index] + " than the " +
                                    std::to_string(most) + " the image holds");
        full = true;
        return false;
    }
    // Closes an entry, checking its size.
    void done(std::size_t start)
    {
        if (out.pos() - start != entrySize())
            throw platform::Error(std::string("IEC 61850 entry of ") + kPartNames[index] +
                                  " written with a wrong length");
        ++count;
    }
};

void Iec61850Compiler::Build(CompileContext &ctx)
{
    std::array<Part, kParts> parts{Part{0}, Part{1}, Part{2}, Part{3}, Part{4}, Part{5}, Part{6}};
    m_blockKeys.clear();
    m_iedsInImage.clear();
    BuildIeds(ctx, parts[0]);
    BuildGooseBlocks(ctx, parts[1]);
    BuildAttributes(ctx, parts[2]);
    BuildReportBlocks(ctx, parts[3]);
    BuildAttributes(ctx, parts[4]);
    ReportUnreachedMembers(ctx);
    BuildAlarmPoints(ctx, parts[5]);
    BuildCommands(ctx, parts[6]);
    for (std::size_t i = 0; i < kParts; ++i) {
        m_counts[i] = static_cast<std::uint16_t>(parts[i].count);
        m_parts[i] = parts[i].out.take();
    }
}

void Iec61850Compiler::WriteIec61850Section(platform::ByteWriter &out)
{
    std::size_t length = 14;
    for (const auto &p : m_parts)
        length += p.size();
    const std::size_t start = out.pos();
    out.u32be(static_cast<std::uint32_t>(length));
    for (std::uint16_t c : m_counts)
        out.u16be(c);
    for (std::size_t i = 0; i < kParts; ++i) {
        if (m_parts[i].size() != m_counts[i] * kEntrySize[i])
            throw platform::Error("IEC 61850 part does not match its count");
        out.bytes(m_parts[i]);
    }
    if (out.pos() - start != 4 + length)
        throw platform::Error("IEC 61850 section written with a wrong length");
}

void Iec61850Compiler::Read(SectionReadContext &, platform::ByteReader &in)
{
    platform::ByteReader head = in;
    const std::size_t at = head.offset();
    const std::uint32_t length = head.u32be("IEC 61850 length");
    // A length of 0 stands for no section at all: nothing to restore.
    if (length == 0) {
        keepRead(in, 4, "IEC 61850 section");
        m_records = {};
        return;
    }
    std::uint64_t parts = 14;
    for (std::size_t i = 0; i < kParts; ++i)
        parts += std::uint64_t(head.u16be("IEC 61850 count of part " + std::to_string(i + 1))) *
                 kEntrySize[i];
    if (parts != length)
        throw platform::FormatError(at, "IEC 61850 length",
                                    "it gives " + std::to_string(length) +
                                        " bytes, its counts " + std::to_string(parts));
    platform::ByteReader section = in;
    section.skip(4, "IEC 61850 length");
    const std::size_t entriesAt = section.offset();
    const std::vector<std::uint8_t> entries = section.bytes(length, "IEC 61850 section");
    Iec61850Records records = ReadRecords(entries, entriesAt);
    keepRead(in, 4 + std::size_t(length), "IEC 61850 section");
    m_records = std::move(records);
}

namespace {

// A text field of width bytes that must hold its NUL: one that fills the field is longer than
// its column and refuses the image.
std::string endedText(platform::ByteReader &in, std::size_t width, const char *field)
{
    const std::size_t at = in.offset();
    platform::ByteReader probe = in;
    const std::vector<std::uint8_t> raw = probe.bytes(width, field);
    if (std::find(raw.begin(), raw.end(), std::uint8_t(0)) == raw.end())
        throw platform::FormatError(at, field,
                                    "text fills its " + std::to_string(width) +
                                        "-byte field without an end");
    return in.fixedText(width, field);
}

Iec61850Ied readIed(platform::ByteReader &in)
{
    Iec61850Ied e;
    e.id = in.u16be("IED ID");
    for (int i = 0; i < 4; ++i)
        e.address += (i ? "." : "") + std::to_string(in.u8("IED address"));
    e.psel = in.u32be("PSEL");
    e.ssel = in.u16be("SSEL");
    in.skip(2, "IED entry");
    e.tsel = in.u16be("TSEL");
    in.skip(2, "IED entry");
    e.name = endedText(in, 17, "IED name");
    return e;
}

Iec61850ControlBlock readControlBlock(platform::ByteReader &in, bool report)
{
    Iec61850ControlBlock b;
    b.ied = in.u16be("control block IED");
    b.objectRef = endedText(in, 33, "object reference");
    b.lnName = endedText(in, 33, "logical node name");
    b.cbRef = endedText(in, 130, "control block reference");
    b.cbId = endedText(in, 130, "control block identifier");
    b.datasetRef = endedText(in, 130, "dataset reference");
    if (report) {
        b.integrityPeriod = in.u16be("integrity period");
        b.buffered = in.u8("buffered");
        b.triggerOptions = in.u8("trigger options");
    } else {
        b.mac = endedText(in, 18, "MAC address");
        b.appId = endedText(in, 8, "APPID");
        b.confRev = endedText(in, 8, "configuration revision");
    }
    return b;
}

Iec61850Member readMember(platform::ByteReader &in)
{
    Iec61850Member m;
    m.point = in.u16be("member point");
    m.type = in.u16be("member type");
    m.block = in.u16be("member control block");
    m.pos = in.u16be("member position");
    m.posIn = in.u16be("member position inside");
    m.qPos = in.u16be("quality position");
    m.qPosIn = in.u16be("quality position inside");
    m.tPos = in.u16be("time-stamp position");
    m.tPosIn = in.u16be("time-stamp position inside");
    m.upper = in.f32be("upper value");
    m.lower = in.f32be("lower value");
    m.name = endedText(in, 129, "variable name");
    m.nameLength = in.u16le("variable name length");
    m.fcdaLength = in.u16le("FCDA length");
    m.baseLength = in.u16le("base name length");
    return m;
}

Iec61850AlarmLink readAlarm(platform::ByteReader &in)
{
    Iec61850AlarmLink a;
    a.ied = in.u16be("alarm IED");
    a.point = in.u16be("alarm point");
    return a;
}

Iec61850Command readCommand(platform::ByteReader &in)
{
    Iec61850Command c;
    c.ied = in.u16be("command IED");
    c.point = in.u16be("command point");
    c.kind = in.u16be("command point type");
    c.upper = in.f32be("command upper limit");
    c.lower = in.f32be("command lower limit");
    c.operation = in.u8("command operation");
    c.reference = endedText(in, 129, "data object name");
    return c;
}

// count entries of a part, each read from a reader of exactly its size.
template <class Entry, class ReadEntry>
std::vector<Entry> readPart(platform::ByteReader &in, std::size_t part, std::size_t count,
                            ReadEntry readEntry)
{
    const std::size_t size = Iec61850Compiler::kEntrySize[part];
    in.checkCount(count, size, kPartNames[part]);
    std::vector<Entry> entries;
    entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        platform::ByteReader entry = in.sub(size, kPartNames[part]);
        entries.push_back(readEntry(entry));
        entry.expectEnd(kPartNames[part]);
    }
    return entries;
}

} // namespace

Iec61850Records Iec61850Compiler::ReadRecords(std::span<const std::uint8_t> section,
                                              std::size_t baseOffset)
{
    platform::ByteReader in(section, baseOffset);
    std::array<std::size_t, kParts> counts{};
    for (std::size_t &c : counts)
        c = in.u16be("IEC 61850 record count");
    Iec61850Records r;
    r.ieds = readPart<Iec61850Ied>(in, 0, counts[0], readIed);
    r.gooseBlocks = readPart<Iec61850ControlBlock>(
        in, 1, counts[1], [](platform::ByteReader &e) { return readControlBlock(e, false); });
    r.gooseMembers = readPart<Iec61850Member>(in, 2, counts[2], readMember);
    r.reportBlocks = readPart<Iec61850ControlBlock>(
        in, 3, counts[3], [](platform::ByteReader &e) { return readControlBlock(e, true); });
    r.reportMembers = readPart<Iec61850Member>(in, 4, counts[4], readMember);
    r.alarms = readPart<Iec61850AlarmLink>(in, 5, counts[5], readAlarm);
    r.commands = readPart<Iec61850Command>(in, 6, counts[6], readCommand);
    return r;
}

// Part 1, IED entries.
void Iec61850Compiler::BuildIeds(CompileContext &ctx, Part &part)
{
    platform::db::Statement s =
        ctx.db.prepare("SELECT * FROM FRONTEND_61850 WHERE EXISTS (SELECT * FROM RCB_LIST WHERE "
                       "RCB_LIST.IED_ID = FRONTEND_61850.Id) ORDER BY FRONTEND_61850.Id");
    while (s.step() && part.room(ctx)) {
        const std::size_t start = part.out.pos();
        part.out.u16be(static_cast<std::uint16_t>(integer(s, "ID")));
        const Ipv4 ip = ipv4OrAllOnes(text(s, "REM_IP_ADDR"));
        part.out.bytes(ip);
        part.out.u32be(static_cast<std::uint32_t>(integer(s, "PSEL")));
        part.out.u16be(static_cast<std::uint16_t>(integer(s, "SSEL")));
        part.out.zeros(2);
        part.out.u16be(static_cast<std::uint16_t>(integer(s, "TSEL")));
        part.out.zeros(2);
        textField(part.out, text(s, "IED_NAME"), 16);
        part.done(start);
        m_iedsInImage.insert(integer(s, "ID"));
    }
}

// An IED without a report or GOOSE block has no entry, so the RTU would get its alarm link and
// commands for an IED it does not know, and a rebuild would drop them: the compile names each.
bool Iec61850Compiler::iedInImage(CompileContext &ctx, long long ied, std::string_view table,
                                  std::string_view row, std::string_view what)
{
    if (m_iedsInImage.contains(ied))
        return true;
    ctx.problems.report(table, row,
                        std::string(what) + " of IED " + std::to_string(ied) +
                            ", which has no report or GOOSE control block and is not in the "
                            "image");
    return false;
}

// Part 2, GOOSE control block entries.
void Iec61850Compiler::BuildGooseBlocks(CompileContext &ctx, Part &part)
{
    m_controlBlockIndex.clear();
    // In block order, so that the entries keep the order the engineer made them in.
    platform::db::Statement s = ctx.db.prepare(
        "SELECT RCB_LIST.ID, RCB_NAME, DATASET, RCB_ID, LD_NAME, LN_NAME, IED_ID, IED_NAME, "
        "LINE_ID, MAC_ADDR, APP_ID, CONF_REV FROM RCB_LIST, FRONTEND_61850 WHERE "
        "RCB_LIST.IED_ID = FRONTEND_61850.ID AND TIPO_CB = 2 ORDER BY RCB_LIST.ID");
    while (s.step()) {
        if (integer(s, "LINE_ID") != 0 || !part.room(ctx))
            continue;
        const std::size_t start = part.out.pos();
        const std::string ln = text(s, "LN_NAME");
        part.out.u16be(static_cast<std::uint16_t>(integer(s, "IED_ID")));
        textField(part.out, text(s, "IED_NAME") + text(s, "LD_NAME"), 32);
        textField(part.out, ln, 32);
        textField(part.out, ln + "$GO$" + text(s, "RCB_NAME"), 129);
        textField(part.out, text(s, "RCB_ID"), 129);
        textField(part.out, ln + "$" + text(s, "DATASET"), 129);
        textField(part.out, text(s, "MAC_ADDR"), 17);
        textField(part.out, text(s, "APP_ID"), 7);
        textField(part.out, text(s, "CONF_REV"), 7);
        const std::string key = std::to_string(integer(s, "IED_ID")) + "/" + text(s, "LD_NAME") +
                                "/" + ln + "$" + text(s, "DATASET");
        m_controlBlockIndex[key] = static_cast<std::uint16_t>(part.count);
        m_blockKeys.insert(key);
        part.done(start);
    }
}

// Part 4, report control block entries.
void Iec61850Compiler::BuildReportBlocks(CompileContext &ctx, Part &part)
{
    m_controlBlockIndex.clear();
    platform::db::Statement s = ctx.db.prepare(
        "SELECT RCB_LIST.ID, RCB_NAME, DATASET, RCB_ID, LD_NAME, LN_NAME, IED_ID, IED_NAME, "
        "LINE_ID, BUFFERED, ENABLED_INDEX, TRIGGER_OPTIONS, INTEGRITY_PERIOD FROM RCB_LIST, "
        "FRONTEND_61850 WHERE RCB_LIST.IED_ID = FRONTEND_61850.ID AND TIPO_CB = 1 "
        "ORDER BY RCB_LIST.ID");
    while (s.step()) {
        if (integer(s, "LINE_ID") != 0 || !part.room(ctx))
            continue;
        const std::size_t start = part.out.pos();
        const std::string ln = text(s, "LN_NAME");
        char index[16];
        std::snprintf(index, sizeof index, "%02lld", integer(s, "ENABLED_INDEX"));
        part.out.u16be(static_cast<std::uint16_t>(integer(s, "IED_ID")));
        textField(part.out, text(s, "IED_NAME") + text(s, "LD_NAME"), 32);
        textField(part.out, ln, 32);
        textField(part.out, text(s, "RCB_NAME") + index, 129);
        textField(part.out, text(s, "RCB_ID"), 129);
        textField(part.out, ln + "$" + text(s, "DATASET"), 129);
        part.out.u16be(static_cast<std::uint16_t>(integer(s, "INTEGRITY_PERIOD")));
        part.out.u8(s.column("BUFFERED").toBool() ? 1 : 2);
        part.out.u8(static_cast<std::uint8_t>(integer(s, "TRIGGER_OPTIONS") & 0xFF));
        const std::string key = std::to_string(integer(s, "IED_ID")) + "/" + text(s, "LD_NAME") +
                                "/" + ln + "$" + text(s, "DATASET");
        m_controlBlockIndex[key] = static_cast<std::uint16_t>(part.count);
        m_blockKeys.insert(key);
        part.done(start);
    }
}

// Parts 3 and 5, attribute entries: one per point fed from a dataset of the blocks just built.
void Iec61850Compiler::BuildAttributes(CompileContext &ctx, Part &part)
{
    struct Entry
    {
        std::uint16_t point = 0, type = 0, block = 0;
        std::array<std::uint16_t, 6> positions{};
        float sup = 0, inf = 0;
        std::string varName;
        std::uint16_t varLength = 0, fcdaLength = 0, otherLength = 0;
    };

    // The points' type codes, read when the first entry needs them: a plant without such
    // entries reads none of its point tables here.
    std::optional<std::map<long long, std::uint16_t>> typeCodes;
    const auto typeCodeOf = [&](long long idTs) -> std::uint16_t {
        if (!typeCodes) {
            typeCodes.emplace();
            struct Source
            {
                const char *sql;
                std::uint16_t plain, wtt;
            };
            for (const Source &q :
                 {Source{"SELECT INDICESPI AS ID_PT, WTT FROM SINGLEPOINTINFORMATION", 1, 7},
                  Source{"SELECT INDICEDPI AS ID_PT, WTT FROM DOUBLEPOINTINFORMATION", 2, 8},
                  Source{"SELECT INDICEIT AS ID_PT, WTT FROM INTEGRATEDTOTALS", 6, 12},
                  Source{"SELECT INDICEMNV AS ID_PT, WTT FROM MEASUREDNORMALIZEDVALUE", 3, 9}}) {
                platform::db::Statement s = ctx.db.prepare(q.sql);
                while (s.step())
                    (*typeCodes)[integer(s, "ID_PT")] = s.column("WTT").toBool() ? q.wtt : q.plain;
            }
        }
        const auto code = typeCodes->find(idTs);
        return code == typeCodes->end() ? 0 : code->second;
    };

    platform::db::Statement lnType =
        ctx.db.prepare("SELECT LN_TYPE FROM LN_TYPE WHERE IED_ID = ? AND LN_NAME = ?");
    platform::db::Statement lnStruct =
        ctx.db.prepare("SELECT LN_STRUCT FROM LN_STRUCT WHERE IED_ID = ? AND LNTYPE_NAME = ?");
    platform::db::Statement measure =
        ctx.db.prepare("SELECT ID FROM MEASUREDNORMALIZEDVALUE WHERE INDICEMNV = ?");
    platform::db::Statement range =
        ctx.db.prepare("SELECT INF_VAL, SUP_VAL FROM IEC61850_M_ME WHERE ID_PT = ?");

    // Structure text per (IED, logical node, functional constraint); none when a row is
    // missing, which is reported once.
    std::map<std::tuple<long long, std::string, std::string>, std::optional<std::string>>
        structures;
    auto structureOf = [&](long long ied, const std::string &ln,
                           const std::string &fc) -> const std::optional<std::string> & {
        const auto key = std::make_tuple(ied, ln, fc);
        if (const auto it = structures.find(key); it != structures.end())
            return it->second;
        std::optional<std::string> found;
        const std::string row = "IED " + std::to_string(ied) + ", logical node " + ln;
        lnType.reset();
        lnType.bind(1, ied);
        lnType.bind(2, ln);
        if (!lnType.step()) {
            ctx.problems.report("LN_TYPE", row,
                                "no row gives its type; its attributes get position -1");
        } else {
            const std::string typeName = lnType.column(0).toText() + "$" + fc;
            lnStruct.reset();
            lnStruct.bind(1, ied);
            lnStruct.bind(2, typeName);
            if (!lnStruct.step())
                ctx.problems.report("LN_STRUCT", row,
                                    "no row for type " + typeName +
                                        "; its attributes get position -1");
            else
                found = lnStruct.column(0).toText();
        }
        return structures.emplace(key, std::move(found)).first->second;
    };

    std::vector<Entry> entries;
    std::optional<long long> currentPoint;
    platform::db::Statement s = ctx.db.prepare(
        "SELECT EXP_FCDA.ID, VAR_NAME, EXP_FCDA, DATASET, IED_ID, LINE_ID, POS, CONTRIB, ID_TS, "
        "POS_IN_EXP_FCDA FROM EXP_FCDA, FRONTEND_61850 WHERE EXP_FCDA.IED_ID = FRONTEND_61850.ID "
        "ORDER BY EXP_FCDA.ID_TS, CONTRIB, EXP_FCDA.ID");
    while (s.step()) {
        if (integer(s, "LINE_ID") != 0)
            continue;
        const long long ied = integer(s, "IED_ID");
        const auto block = m_controlBlockIndex.find(std::to_string(ied) + "/" + text(s, "DATASET"));
        if (block == m_controlBlockIndex.end())
            continue;
        const std::string fcda = text(s, "EXP_FCDA");
        if (fcda == "-")
            continue;
        const std::string varName = text(s, "VAR_NAME");
        const std::size_t dollar = varName.find('$');
        const std::string ln = varName.substr(0, dollar);
        const std::string fc = dollar == std::string::npos ? "" : varName.substr(dollar + 1, 2);
        const long long idTs = integer(s, "ID_TS");
        const long long contrib = integer(s, "CONTRIB");
        const std::string row =
            "ID_TS " + std::to_string(idTs) + ", CONTRIB " + std::to_string(contrib);
        if (contrib == 0 && !ctx.problems.textFits("EXP_FCDA", row, "VAR_NAME", varName, 128))
            continue;
        if (contrib == 0 && !ctx.problems.textFits("EXP_FCDA", row, "EXP_FCDA", fcda, 127))
            continue;

        // Position inside the member.
        const std::string varPath = dotsToDollars(varName);
        const std::string memberPath = dotsToDollars(fcda);
        int position = -1;
        if (const long long stored = integer(s, "POS_IN_EXP_FCDA"); stored > 0) {
            position = static_cast<int>(stored);
        } else if (memberPath == varPath) {
            position = 1;
        } else if (const auto &structure = structureOf(ied, ln, fc)) {
            int counter = 0;
            position = PositionInStructure(memberPath,
                                           FindSubStructure(ln + "$" + fc, *structure, memberPath),
                                           varPath, counter);
        }

        float sup = 0, inf = 0;
        measure.reset();
        measure.bind(1, idTs);
        if (measure.step()) {
            range.reset();
            range.bind(1, measure.column(0).toInt());
            if (range.step()) {
                inf = static_cast<float>(range.column(0).toDouble());
                sup = static_cast<float>(range.column(1).toDouble());
            }
        }

        if (!currentPoint || *currentPoint != idTs) {
            if (!part.room(ctx))
                break;
            entries.emplace_back();
            ++part.count;
            currentPoint = idTs;
        }
        Entry &e = entries.back();
        e.point = ctx.maps.PointIndexOfId(0, static_cast<std::int32_t>(idTs));
        e.type = typeCodeOf(idTs);
        e.block = block->second;
        e.sup = sup;
        e.inf = inf;
        const auto pos = static_cast<std::uint16_t>(integer(s, "POS"));
        const auto length = static_cast<std::uint16_t>(cp1252Length(varName));
        if (contrib == 0) {
            e.positions[0] = pos;
            e.positions[1] = static_cast<std::uint16_t>(position);
            e.varName = varName;
            e.varLength = length;
            e.fcdaLength = static_cast<std::uint16_t>(cp1252Length(fcda));
        } else if (contrib == 1 || contrib == 2) {
            const auto at = static_cast<std::size_t>(contrib * 2);
            e.positions[at] = pos;
            e.positions[at + 1] = static_cast<std::uint16_t>(position == -1 ? 1 : position);
            e.otherLength = static_cast<std::uint16_t>(length - 2);
        }
    }

    part.count = 0;
    for (const Entry &e : entries) {
        const std::size_t start = part.out.pos();
        part.out.u16be(e.point);
        part.out.u16be(e.type);
        part.out.u16be(e.block);
        for (std::uint16_t p : e.positions)
            part.out.u16be(p);
        part.out.f32be(e.sup);
        part.out.f32be(e.inf);
        textField(part.out, e.varName, 128);
        part.out.u16le(e.varLength);
        part.out.u16le(e.fcdaLength);
        part.out.u16le(e.otherLength);
        part.done(start);
    }
}

// A member whose dataset no GOOSE or report block of its IED carries has no entry (an entry
// names its block), so the RTU would never receive the point's value and a rebuild would take
// the point for an automation one: the compile names each such member.
void Iec61850Compiler::ReportUnreachedMembers(CompileContext &ctx)
{
    platform::db::Statement s = ctx.db.prepare(
        "SELECT ID_TS, DATASET, EXP_FCDA, IED_ID, LINE_ID FROM EXP_FCDA, FRONTEND_61850 WHERE "
        "EXP_FCDA.IED_ID = FRONTEND_61850.ID AND CONTRIB = 0 ORDER BY EXP_FCDA.ID_TS, "
        "EXP_FCDA.ID");
    while (s.step()) {
        if (integer(s, "LINE_ID") != 0 || text(s, "EXP_FCDA") == "-")
            continue;
        const std::string ied = std::to_string(integer(s, "IED_ID"));
        const std::string dataset = text(s, "DATASET");
        if (m_blockKeys.contains(ied + "/" + dataset))
            continue;
        ctx.problems.report("EXP_FCDA", "ID_TS " + std::to_string(integer(s, "ID_TS")),
                            "dataset " + dataset + " of IED " + ied +
                                " is carried by no report or GOOSE control block");
    }
}

// Part 6, IED alarm entries.
void Iec61850Compiler::BuildAlarmPoints(CompileContext &ctx, Part &part)
{
    std::map<long long, std::int32_t> pointOfAutomIndex;
    platform::db::Statement points = ctx.db.prepare(
        "SELECT A.INDICESPI AS INDICESPI, B.AUTOM_INDX AS AUTOM_INDX, A.WTT AS WTT FROM "
        "SINGLEPOINTINFORMATION AS A, IEC_ADDR_LIST AS B WHERE A.INDICESPI = B.ID_PT AND "
        "B.CENTRO = 0 AND A.TIPOPUNTO = 10 ORDER BY A.ID");
    while (points.step())
        pointOfAutomIndex[integer(points, "AUTOM_INDX")] =
            ctx.maps.pointNumberOf(static_cast<std::int32_t>(integer(points, "INDICESPI")));

    platform::db::Statement s = ctx.db.prepare("SELECT * FROM FRONTEND_61850 ORDER BY ID");
    while (s.step()) {
        // Index 0 is the alarm form's "none": it names no point, though automation single
        // points of index 0 there may be.
        const long long alarm = integer(s, "AUT_TS_ALARM");
        const auto it = alarm > 0 ? pointOfAutomIndex.find(alarm) : pointOfAutomIndex.end();
        if (it == pointOfAutomIndex.end() ||
            !iedInImage(ctx, integer(s, "ID"), "FRONTEND_61850",
                        "ID " + std::to_string(integer(s, "ID")),
                        "AUT_TS_ALARM " + std::to_string(alarm)) ||
            !part.room(ctx))
            continue;
        const std::size_t start = part.out.pos();
        part.out.u16be(static_cast<std::uint16_t>(integer(s, "ID")));
        part.out.u16be(static_cast<std::uint16_t>(it->second & 0xFFFF));
        part.done(start);
    }
}

// Part 7, command entries.
void Iec61850Compiler::BuildCommands(CompileContext &ctx, Part &part)
{
    // The full-scale limits are the set-point command's own.
    platform::db::Statement limits =
        ctx.db.prepare("SELECT FondoScalaSupUnitTecno, FondoScalaInfUnitTecno FROM SETPOINTCOMMAND "
                       "WHERE INDICESPC = ?");
    platform::db::Statement s = ctx.db.prepare(
        "SELECT EXP_FCDA.ID, VAR_NAME, EXP_FCDA, DATASET, IED_ID, LINE_ID, POS, CONTRIB, ID_TS, "
        "POS_IN_EXP_FCDA, SBO, TIPO_PT FROM EXP_FCDA, FRONTEND_61850 WHERE EXP_FCDA.IED_ID = "
        "FRONTEND_61850.ID ORDER BY EXP_FCDA.ID_TS, CONTRIB, EXP_FCDA.ID");
    while (s.step()) {
        if (integer(s, "LINE_ID") != 0 || text(s, "EXP_FCDA") != "-" || !part.room(ctx))
            continue;
        const long long idTs = integer(s, "ID_TS");
        const std::string varName = text(s, "VAR_NAME");
        std::string reference;
        std::uint8_t kind;
        float upper = 0, lower = 0;
        if (const std::size_t oper =
                varName.size() > 1 ? varName.find("$Oper", 1) : std::string::npos;
            oper != std::string::npos) {
            reference = dotsToDollars(varName.substr(0, oper + 5));
            kind = s.column("SBO").toBool() ? 1 : 2;
        } else {
            reference = varName;
            kind = containsAfterFirst(varName, "$setMag.f") ? 5 : 4;
            limits.reset();
            limits.bind(1, idTs);
            if (limits.step()) {
                upper = static_cast<float>(limits.column(0).toDouble());
                lower = static_cast<float>(limits.column(1).toDouble());
            }
        }
        if (!ctx.problems.textFits("EXP_FCDA", "ID_TS " + std::to_string(idTs), "VAR_NAME",
                                   reference, 128) ||
            !iedInImage(ctx, integer(s, "IED_ID"), "EXP_FCDA", "ID_TS " + std::to_string(idTs),
                        "command"))
            continue;
        const std::size_t start = part.out.pos();
        part.out.u16be(static_cast<std::uint16_t>(integer(s, "IED_ID")));
        part.out.u16be(ctx.maps.PointIndexOfId(0, static_cast<std::int32_t>(idTs)));
        part.out.u16be(static_cast<std::uint16_t>(integer(s, "TIPO_PT")));
        part.out.f32be(upper);
        part.out.f32be(lower);
        part.out.u8(kind);
        textField(part.out, reference, 128);
        part.done(start);
    }
}

} // namespace dbpush
