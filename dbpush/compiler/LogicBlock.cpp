// The automation logic block (section layout in LogicBlockLayout.h): the pass that fills it,
// and the block's parameter header, SRR and AND logic and multicast records, written and read
// here. Integers are big-endian; a point is 5 bytes (type, BE32 running number).
//
// Parameter header (76 bytes)
// OFFSET SIZE FIELD
//    0    4   IPv4 MULTICAST_LISTENER          28   4   IPv4 MULTICAST_LISTENER_ETH2
//    4    4   IPv4 UNICAST_IP_LISTENER         32   4   IPv4 UNICAST_IP_LISTENER_ETH2
//    8   20   IPv4 MULTICAST_ZEKA_1..5         36  20   IPv4 MULTICAST_ZEKA_1..5_ETH2
//   56    2   MULTICAST_PORTNUM                58   2   UNICAST_PORTNUM
//   60    2   MULTICAST_PORTNUM_ETH2           62   2   UNICAST_PORTNUM_ETH2
//   64    2   TMO_TEST_FRAME                   66   2   TEST_FRAME_INTERV
//   68    1   ZEKA_TYPE                        69   1   N_MULTICAST
//   70    1   MULTICAST_INTERVALL              71   2   TMO_CCS_FRAME
//   73    1   TTL_CCS_FRAME                    74   1   TMO_ARMAMENTO
//   75    1   ENAB_RX_UNICAST
//
// SRR logic record (156 bytes)
// OFFSET SIZE FIELD
//    0   37   description of the logic's single point (zero-filled)
//   37   45   nine automation single points DS1_SC_4_OBJ .. BLK_TELESCATTO_OBJ
//   82    1   0
//   83    5   the logic's own single point (type 7 with time tag, else 1)
//   88    4   TMR_MAINT in milliseconds
//   92    4   TMR_RICADUTA
//   96   48   0
//  144    4   IOA of its multicast test command
//  148    4   CA of its multicast test command
//  152    4   0
//
// AND logic record (118 bytes)
// OFFSET SIZE FIELD
//    0   37   description of the logic's single point (zero-filled)
//   37    5   the logic's own single point
//   42   38   input 1, then input 2 at 80:
//             +0 1 1 remote link, 0 local   +1 5 AUTOM_IDX_LOC# or AUTOM_IDX_TESTFRAME_#
//             +6 4 IPv4 IP_REM# (invalid: 0)  +10 4 IOA_REM#  +14 4 CA_REM#
//             +18 4 TMO_REM# in milliseconds; +22 .. +37 the same for IP_REM#_ETH2
//
// Multicast test-command record (59 bytes)
// OFFSET SIZE FIELD
//    0   37   DESCR (zero-filled)
//   37    5   the automation single point AUTOM_INDEX
//   42    1   1
//   43    4   0
//   47    4   IOA
//   51    4   CA
//   55    4   0
#include "dbpush/compiler/LogicBlock.h"

#include "dbpush/compiler/CompileMaps.h"
#include "dbpush/compiler/LogicBlockPass.h"
#include "dbpush/compiler/PlantProblems.h"

#include "platform/bytes/ByteOrder.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace dbpush {

// --- the bytes -------------------------------------------------------------------------------

std::uint32_t ParseIpv4(std::string_view text)
{
    std::array<std::uint8_t, 4> octets{};
    std::size_t at = 0;
    for (int octet = 0; octet < 4; ++octet) {
        if (octet > 0) {
            if (at >= text.size() || text[at] != '.')
                return 0xFFFFFFFFu;
            ++at;
        }
        std::size_t digits = 0;
        unsigned value = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 4) {
            value = value * 10 + unsigned(text[at] - '0');
            ++at;
            ++digits;
        }
        if (digits == 0 || digits > 3 || value > 255)
            return 0xFFFFFFFFu;
        octets[static_cast<std::size_t>(octet)] = static_cast<std::uint8_t>(value);
    }
    return at == text.size() ? platform::u32FromBeBytes(octets) : 0xFFFFFFFFu;
}

void LogicBytes::check(std::size_t at, std::size_t n) const
{
    if (at > m_bytes.size() || m_bytes.size() - at < n)
        throw platform::Error("automation logic block written past its end at " +
                              std::to_string(at));
}

void LogicBytes::u8(std::size_t at, std::uint32_t v)
{
    check(at, 1);
    m_bytes[at] = static_cast<std::uint8_t>(v);
}

void LogicBytes::be16(std::size_t at, std::uint32_t v)
{
    check(at, 2);
    platform::patchU16be(m_bytes, at, static_cast<std::uint16_t>(v));
}

void LogicBytes::be32(std::size_t at, std::uint32_t v)
{
    check(at, 4);
    platform::patchU32be(m_bytes, at, v);
}

void LogicBytes::ref(std::size_t at, std::uint8_t type, std::int32_t pointNumber)
{
    u8(at, type);
    be32(at + 1, static_cast<std::uint32_t>(pointNumber));
}

void LogicBytes::ipv4(std::size_t at, std::string_view text, bool invalidAsZero)
{
    std::uint32_t a = ParseIpv4(text);
    if (invalidAsZero && a == 0xFFFFFFFFu)
        a = 0;
    be32(at, a);
}

void LogicBytes::text(std::size_t at, std::string_view text, std::size_t width)
{
    check(at, width);
    const std::string fitted = platform::text::fitCp1252(text, width, '\0');
    std::memcpy(m_bytes.data() + at, fitted.data(), std::min(fitted.size(), width));
}

platform::ByteReader LogicView::field(std::size_t at, std::size_t n, std::string_view name) const
{
    if (at > m_bytes.size() || m_bytes.size() - at < n)
        throw platform::FormatError(at, std::string(name),
                                    "field passes the end of the automation logic block");
    return platform::ByteReader(m_bytes.subspan(at, n), at);
}

std::uint8_t LogicView::u8(std::size_t at, std::string_view f) const
{
    return field(at, 1, f).u8(f);
}

std::uint16_t LogicView::be16(std::size_t at, std::string_view f) const
{
    return field(at, 2, f).u16be(f);
}

std::uint32_t LogicView::be32(std::size_t at, std::string_view f) const
{
    return field(at, 4, f).u32be(f);
}

LogicRef LogicView::ref(std::size_t at, std::string_view f) const
{
    platform::ByteReader r = field(at, 5, f);
    LogicRef ref;
    ref.type = r.u8(f);
    ref.number = r.u32be(f);
    return ref;
}

std::string LogicView::ipv4(std::size_t at, std::string_view f) const
{
    platform::ByteReader r = field(at, 4, f);
    std::string s;
    for (int i = 0; i < 4; ++i)
        s += (i ? "." : "") + std::to_string(r.u8(f));
    return s;
}

std::string LogicView::fixedText(std::size_t at, std::size_t width, std::string_view f) const
{
    return field(at, width, f).fixedText(width, f);
}

std::string LogicView::text(std::size_t at, std::size_t width, std::string_view f) const
{
    return field(at, width, f).endedText(width, f);
}

std::size_t SlotCount(const LogicView &block, std::size_t at, std::size_t width,
                      std::size_t slots, const char *what)
{
    const std::uint32_t n = width == 2 ? block.be16(at, what) : block.be32(at, what);
    if (n > slots)
        throw platform::FormatError(at, what,
                                    std::to_string(n) + " records; the block has room for " +
                                        std::to_string(slots));
    return n;
}

// --- the pass --------------------------------------------------------------------------------

ParameterRow::ParameterRow(platform::db::Connection &db)
{
    if (!db.hasTable("Parametri_Generali"))
        return;
    platform::db::Statement s = db.prepare("SELECT * FROM Parametri_Generali ORDER BY rowid");
    if (!s.step())
        return;
    m_present = true;
    for (int i = 0; i < s.columnCount(); ++i) {
        std::string name = s.columnName(i);
        for (char &c : name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        m_values.try_emplace(name, s.column(i));
    }
}

platform::db::Value ParameterRow::value(const std::string &column) const
{
    std::string name = column;
    for (char &c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const auto it = m_values.find(name);
    return it == m_values.end() ? platform::db::Value() : it->second;
}

std::int32_t ParameterRow::integer(const std::string &column) const
{
    const platform::db::Value v = value(column);
    return v.isNull() ? 0 : static_cast<std::int32_t>(v.toInt());
}

std::string ParameterRow::text(const std::string &column) const
{
    const platform::db::Value v = value(column);
    return v.isNull() ? std::string() : v.toText();
}

bool ParameterRow::flag(const std::string &column) const
{
    const platform::db::Value v = value(column);
    return !v.isNull() && v.toBool();
}

bool LogicPass::slot(std::size_t i, std::size_t slots, const char *table, const char *what)
{
    if (i < slots)
        return true;
    if (i == slots)
        ctx.problems.report(table, "all rows",
                            std::string("more ") + what + " than the " + std::to_string(slots) +
                                " the automation logic block holds");
    return false;
}

std::int32_t IntOf(platform::db::Statement &s, const char *column)
{
    const int i = s.columnIndex(column);
    if (i < 0)
        return 0;
    const platform::db::Value v = s.column(i);
    return v.isNull() ? 0 : static_cast<std::int32_t>(v.toInt());
}

std::string TextOf(platform::db::Statement &s, const char *column)
{
    const int i = s.columnIndex(column);
    if (i < 0)
        return {};
    const platform::db::Value v = s.column(i);
    return v.isNull() ? std::string() : v.toText();
}

bool FlagOf(platform::db::Statement &s, const char *column)
{
    const int i = s.columnIndex(column);
    if (i < 0)
        return false;
    const platform::db::Value v = s.column(i);
    return !v.isNull() && v.toBool();
}

AutomationLogicBlock::AutomationLogicBlock(std::shared_ptr<const EquationSet> equations,
                                           std::shared_ptr<LogicBlockResults> results)
    : m_equations(std::move(equations)),
      m_results(results ? std::move(results) : std::make_shared<LogicBlockResults>())
{
}

void AutomationLogicBlock::CompileLogicBlock(CompileContext &ctx)
{
    static const std::map<std::int32_t, std::int32_t> kNoCopies;
    m_results->clear();
    LogicPass pass{ctx,
                   LogicBlockPoints(ctx.db, ctx.maps),
                   LogicBytes(),
                   *m_results,
                   m_equations ? m_equations->copyMap : kNoCopies,
                   ParameterRow(ctx.db)};
    CompileLogics(pass);
    CompileGooseOutput(pass);
    CompileLoads(pass);
    CompileParameterHeader(pass);
    CompileTriggersAndAnomalies(pass);
    CompileTestCommands(pass);
    CompileTest61850(pass);
    // The single commands compile later in the same run and read the load maps there.
    ctx.maps.logicalLoads = static_cast<const LogicalLoadMaps &>(*m_results);
    m_bytes = pass.bytes.take();
}

void AutomationLogicBlock::WriteLogicBlock(platform::ByteWriter &out)
{
    if (m_bytes.size() != kSize)
        throw platform::Error("the automation logic block was not compiled for this image");
    out.bytes(m_bytes);
    m_bytes.clear();
    m_bytes.shrink_to_fit();
}

void AutomationLogicBlock::Read(SectionReadContext &, platform::ByteReader &in)
{
    const std::size_t at = in.offset();
    platform::ByteReader block = in;
    const std::vector<std::uint8_t> bytes = block.bytes(kSize, "automation logic block");
    LogicBlockRecords records;
    try {
        records = ReadRecords(bytes);
    } catch (const platform::FormatError &e) {
        throw platform::FormatError(at, "automation logic block", e.what());
    }
    keepRead(in, kSize, "automation logic block");
    m_records = std::move(records);
}

LogicBlockRecords AutomationLogicBlock::ReadRecords(std::span<const std::uint8_t> block)
{
    if (block.size() != kSize)
        throw platform::FormatError(0, "automation logic block",
                                    std::to_string(block.size()) + " bytes, not 485188");
    const LogicView view(block);
    LogicBlockRecords records;
    ReadParameterHeader(view, records);
    ReadLogics(view, records);
    ReadGooseOutput(view, records);
    ReadLoads(view, records);
    ReadTriggersAndAnomalies(view, records);
    ReadTestCommands(view, records);
    ReadTest61850(view, records);
    return records;
}

// --- SRR and AND logics, multicast test commands ---------------------------------------------

namespace {

std::uint8_t spType(int wtt)
{
    return wtt == 1 ? 7 : 1;
}

// An automation single point's reference; false (and the 5 bytes left zero) when no single
// point has the index.
bool singlePointRef(LogicPass &pass, std::size_t at, std::int32_t automIndex)
{
    const int wtt = pass.points.automSpWtt(automIndex);
    if (wtt < 0)
        return false;
    pass.bytes.ref(at, spType(wtt), pass.points.numberOfIndex(automIndex));
    return true;
}

struct MulticastRow
{
    std::int32_t automIndex = 0, ca = 0, ioa = 0;
};

void compileSrr(LogicPass &pass, const std::vector<MulticastRow> &multicast)
{
    using namespace LogicLayout;
    if (!pass.ctx.db.hasTable("LOGICHE_SRR"))
        return;
    static const char *const kObjects[] = {
        "DS1_SC_4_OBJ",  "DS2_SC_4_OBJ",  "DS1_SC_8_OBJ",       "DS2_SC_8_OBJ",
        "DS1_SC_12_OBJ", "DS2_SC_12_OBJ", "DISC_POLI_OBJ",      "CMD_ALTRE_PROT_OBJ",
        "BLK_TELESCATTO_OBJ"};
    platform::db::Statement s = pass.ctx.db.prepare(
        "SELECT L.*, S.Descrizione AS SP_DESCR, S.INDICESPI AS SP_INDEX, S.WTT AS SP_WTT FROM "
        "LOGICHE_SRR AS L, SINGLEPOINTINFORMATION AS S WHERE L.ID_PT = S.ID ORDER BY L.rowid");
    for (std::size_t i = 0; s.step(); ++i) {
        if (!pass.slot(i, kSrrSlots, "LOGICHE_SRR", "SRR logics"))
            continue;
        const std::size_t r = kSrr + kSrrSize * i;
        const std::size_t n = i + 1;
        bool reported = false;
        pass.bytes.text(r, TextOf(s, "SP_DESCR"), 37);
        for (std::size_t k = 0; k < std::size(kObjects); ++k) {
            if (!singlePointRef(pass, r + 37 + 5 * k, IntOf(s, kObjects[k])) && !reported) {
                pass.ctx.problems.message("SRR Logic number " + std::to_string(n) +
                                          " bad configured.\r\n");
                reported = true;
            }
        }
        const std::int32_t own = pass.points.numberOfId(IntOf(s, "SP_INDEX"));
        pass.bytes.u8(r + 83, FlagOf(s, "SP_WTT") ? 7 : 1);
        pass.bytes.be32(r + 84, static_cast<std::uint32_t>(own));
        // The logic's multicast test command: the first MULTICAST row on an automation index
        // of the logic's own point.
        const MulticastRow *found = nullptr;
        for (const MulticastRow &m : multicast) {
            for (const CentreRow &row : pass.ctx.maps.centreRowsOf(IntOf(s, "SP_INDEX")))
                if (row.automIndx == m.automIndex)
                    found = &m;
            if (found)
                break;
        }
        if (!found) {
            pass.ctx.problems.message("Multicast not defined for Srr Logic " +
                                      std::to_string(own) + ".\r\n");
        } else {
            pass.bytes.be32(r + 144, static_cast<std::uint32_t>(found->ioa));
            pass.bytes.be32(r + 148, static_cast<std::uint32_t>(found->ca));
        }
        pass.bytes.be32(r + 92, static_cast<std::uint32_t>(IntOf(s, "TMR_RICADUTA")));
        pass.bytes.be32(r + 88, static_cast<std::uint32_t>(IntOf(s, "TMR_MAINT")) * 1000u);
        pass.bytes.be32(kSrrCount, static_cast<std::uint32_t>(i + 1));
    }
}

void compileAnd(LogicPass &pass)
{
    using namespace LogicLayout;
    if (!pass.ctx.db.hasTable("LOGICHE_AND"))
        return;
    platform::db::Statement s = pass.ctx.db.prepare(
        "SELECT L.*, S.Descrizione AS SP_DESCR, S.INDICESPI AS SP_INDEX, S.WTT AS SP_WTT FROM "
        "LOGICHE_AND AS L, SINGLEPOINTINFORMATION AS S WHERE L.ID_PT = S.ID ORDER BY L.rowid");
    for (std::size_t i = 0; s.step(); ++i) {
        if (!pass.slot(i, kAndSlots, "LOGICHE_AND", "AND logics"))
            continue;
        const std::size_t r = kAnd + kAndSize * i;
        const std::size_t n = i + 1;
        bool reported = false;
        pass.bytes.text(r, TextOf(s, "SP_DESCR"), 37);
        pass.bytes.u8(r + 37, FlagOf(s, "SP_WTT") ? 7 : 1);
        pass.bytes.be32(r + 38,
                        static_cast<std::uint32_t>(pass.points.numberOfId(IntOf(s, "SP_INDEX"))));
        for (int input = 1; input <= 2; ++input) {
            const std::string k = std::to_string(input);
            auto col = [&k](const char *pattern) {
                std::string name = pattern;
                return name.replace(name.find('#'), 1, k);
            };
            const std::size_t in = r + 42 + 38 * std::size_t(input - 1);
            std::int32_t pointIndex;
            if (IntOf(s, col("LOC_REM_#").c_str()) == 0) {
                pass.bytes.u8(in, 0);
                pointIndex = IntOf(s, col("AUTOM_IDX_LOC#").c_str());
            } else {
                const auto ca = static_cast<std::uint32_t>(IntOf(s, col("CA_REM#").c_str()));
                const auto ioa = static_cast<std::uint32_t>(IntOf(s, col("IOA_REM#").c_str()));
                const auto tmo =
                    static_cast<std::uint32_t>(IntOf(s, col("TMO_REM#").c_str())) * 1000u;
                pass.bytes.u8(in, 1);
                pass.bytes.ipv4(in + 6, TextOf(s, col("IP_REM#").c_str()), true);
                pass.bytes.be32(in + 14, ca);
                pass.bytes.be32(in + 10, ioa);
                pass.bytes.be32(in + 18, tmo);
                pass.bytes.ipv4(in + 22, TextOf(s, col("IP_REM#_ETH2").c_str()), true);
                pass.bytes.be32(in + 30, ca);
                pass.bytes.be32(in + 26, ioa);
                pass.bytes.be32(in + 34, tmo);
                pointIndex = IntOf(s, col("AUTOM_IDX_TESTFRAME_#").c_str());
            }
            if (!singlePointRef(pass, in + 1, pointIndex) && !reported) {
                pass.ctx.problems.message("AND Logic number " + std::to_string(n) +
                                          " bad configured.\r\n");
                reported = true;
            }
        }
        pass.bytes.be32(kAndCount, static_cast<std::uint32_t>(i + 1));
    }
}

void compileMulticast(LogicPass &pass)
{
    using namespace LogicLayout;
    if (!pass.ctx.db.hasTable("MULTICAST"))
        return;
    platform::db::Statement s = pass.ctx.db.prepare("SELECT * FROM MULTICAST ORDER BY rowid");
    for (std::size_t i = 0; s.step(); ++i) {
        const MulticastRow m{IntOf(s, "AUTOM_INDEX"), IntOf(s, "CA"), IntOf(s, "IOA")};
        if (!pass.slot(i, kMulticastSlots, "MULTICAST", "multicast test commands"))
            continue;
        const std::size_t r = kMulticast + kMulticastSize * i;
        pass.bytes.text(r, TextOf(s, "DESCR"), 37);
        pass.bytes.u8(r + 42, 1);
        if (!singlePointRef(pass, r + 37, m.automIndex)) {
            pass.ctx.problems.message("Multicast number " + std::to_string(i + 1) +
                                      " bad configured.\r\n");
            continue;
        }
        pass.bytes.be32(r + 51, static_cast<std::uint32_t>(m.ca));
        pass.bytes.be32(r + 47, static_cast<std::uint32_t>(m.ioa));
        pass.bytes.be32(kMulticastCount, static_cast<std::uint32_t>(i + 1));
    }
}

} // namespace

void CompileLogics(LogicPass &pass)
{
    // The SRR logics look up their test commands among the MULTICAST rows, which are written
    // after them into their own section; reading them first changes no byte.
    std::vector<MulticastRow> multicast;
    if (pass.ctx.db.hasTable("MULTICAST")) {
        platform::db::Statement s = pass.ctx.db.prepare(
            "SELECT AUTOM_INDEX, CA, IOA FROM MULTICAST ORDER BY rowid");
        while (s.step())
            multicast.push_back({IntOf(s, "AUTOM_INDEX"), IntOf(s, "CA"), IntOf(s, "IOA")});
    }
    compileSrr(pass, multicast);
    compileAnd(pass);
    compileMulticast(pass);
}

void CompileParameterHeader(LogicPass &pass)
{
    const ParameterRow &p = pass.parameters;
    LogicBytes &b = pass.bytes;
    const std::int32_t zeka = p.integer("ZEKA_TYPE");
    const bool listeners = (zeka & 1) != 0, groups = (zeka & 2) != 0;
    b.u8(68, static_cast<std::uint32_t>(zeka));
    if (listeners || groups) {
        b.be16(56, static_cast<std::uint32_t>(p.integer("MULTICAST_PORTNUM")));
        b.be16(58, static_cast<std::uint32_t>(p.integer("UNICAST_PORTNUM")));
        b.be16(60, static_cast<std::uint32_t>(p.integer("MULTICAST_PORTNUM_ETH2")));
        b.be16(62, static_cast<std::uint32_t>(p.integer("UNICAST_PORTNUM_ETH2")));
    }
    if (listeners) {
        b.ipv4(0, p.text("MULTICAST_LISTENER"), true);
        b.ipv4(28, p.text("MULTICAST_LISTENER_ETH2"), true);
        b.ipv4(4, p.text("UNICAST_IP_LISTENER"), true);
        b.ipv4(32, p.text("UNICAST_IP_LISTENER_ETH2"), true);
        b.u8(69, static_cast<std::uint32_t>(p.integer("N_MULTICAST")));
        b.u8(70, static_cast<std::uint32_t>(p.integer("MULTICAST_INTERVALL")));
        b.be16(66, static_cast<std::uint32_t>(p.integer("TEST_FRAME_INTERV")));
        b.be16(71, static_cast<std::uint32_t>(p.integer("TMO_CCS_FRAME")));
        b.u8(73, static_cast<std::uint32_t>(p.integer("TTL_CCS_FRAME")));
    }
    if (groups) {
        for (int g = 1; g <= 5; ++g) {
            const std::string name = "MULTICAST_ZEKA_" + std::to_string(g);
            b.ipv4(8 + 4 * std::size_t(g - 1), p.text(name), true);
            b.ipv4(36 + 4 * std::size_t(g - 1), p.text(name + "_ETH2"), true);
        }
        b.u8(74, static_cast<std::uint32_t>(p.integer("TMO_ARMAMENTO")));
        b.be16(64, static_cast<std::uint32_t>(p.integer("TMO_TEST_FRAME")));
        b.u8(75, p.flag("ENAB_RX_UNICAST") ? 1 : 0);
    }
}

void ReadLogics(const LogicView &b, LogicBlockRecords &records)
{
    using namespace LogicLayout;
    const std::size_t srr = SlotCount(b, kSrrCount, 4, kSrrSlots, "SRR logic count");
    const std::size_t ands = SlotCount(b, kAndCount, 4, kAndSlots, "AND logic count");
    const std::size_t multicast =
        SlotCount(b, kMulticastCount, 4, kMulticastSlots, "multicast count");
    for (std::size_t i = 0; i < srr; ++i) {
        const std::size_t r = kSrr + kSrrSize * i;
        SrrLogicRecord l;
        l.description = b.fixedText(r, 37, "SRR logic description");
        for (std::size_t k = 0; k < l.objects.size(); ++k)
            l.objects[k] = b.ref(r + 37 + 5 * k, "SRR logic point");
        l.own = b.ref(r + 83, "SRR logic own point");
        l.maintenanceMs = b.be32(r + 88, "TMR_MAINT");
        l.fallback = b.be32(r + 92, "TMR_RICADUTA");
        l.multicastIoa = b.be32(r + 144, "SRR multicast IOA");
        l.multicastCa = b.be32(r + 148, "SRR multicast CA");
        records.srr.push_back(std::move(l));
    }
    for (std::size_t i = 0; i < ands; ++i) {
        const std::size_t r = kAnd + kAndSize * i;
        AndLogicRecord l;
        l.description = b.fixedText(r, 37, "AND logic description");
        l.own = b.ref(r + 37, "AND logic own point");
        for (std::size_t k = 0; k < 2; ++k) {
            const std::size_t in = r + 42 + 38 * k;
            AndLogicInput &input = l.inputs[k];
            input.remote = b.u8(in, "AND input link") == 1;
            input.point = b.ref(in + 1, "AND input point");
            input.address = b.ipv4(in + 6, "IP_REM");
            input.ioa = b.be32(in + 10, "IOA_REM");
            input.ca = b.be32(in + 14, "CA_REM");
            input.timeoutMs = b.be32(in + 18, "TMO_REM");
            input.addressEth2 = b.ipv4(in + 22, "IP_REM_ETH2");
            input.ioaEth2 = b.be32(in + 26, "IOA_REM_ETH2");
            input.caEth2 = b.be32(in + 30, "CA_REM_ETH2");
            input.timeoutMsEth2 = b.be32(in + 34, "TMO_REM_ETH2");
        }
        records.andLogics.push_back(std::move(l));
    }
    for (std::size_t i = 0; i < multicast; ++i) {
        const std::size_t r = kMulticast + kMulticastSize * i;
        MulticastRecord m;
        m.description = b.fixedText(r, 37, "multicast description");
        m.point = b.ref(r + 37, "multicast point");
        m.ioa = b.be32(r + 47, "multicast IOA");
        m.ca = b.be32(r + 51, "multicast CA");
        records.multicast.push_back(std::move(m));
    }
}

void ReadParameterHeader(const LogicView &b, LogicBlockRecords &records)
{
    LogicParameterHeader &h = records.header;
    h.multicastListener = b.ipv4(0, "MULTICAST_LISTENER");
    h.unicastListener = b.ipv4(4, "UNICAST_IP_LISTENER");
    h.multicastListenerEth2 = b.ipv4(28, "MULTICAST_LISTENER_ETH2");
    h.unicastListenerEth2 = b.ipv4(32, "UNICAST_IP_LISTENER_ETH2");
    for (std::size_t g = 0; g < 5; ++g) {
        h.groups[g] = b.ipv4(8 + 4 * g, "MULTICAST_ZEKA");
        h.groupsEth2[g] = b.ipv4(36 + 4 * g, "MULTICAST_ZEKA_ETH2");
    }
    h.multicastPort = b.be16(56, "MULTICAST_PORTNUM");
    h.unicastPort = b.be16(58, "UNICAST_PORTNUM");
    h.multicastPortEth2 = b.be16(60, "MULTICAST_PORTNUM_ETH2");
    h.unicastPortEth2 = b.be16(62, "UNICAST_PORTNUM_ETH2");
    h.testFrameTimeout = b.be16(64, "TMO_TEST_FRAME");
    h.testFrameInterval = b.be16(66, "TEST_FRAME_INTERV");
    h.zekaType = b.u8(68, "ZEKA_TYPE");
    h.multicastCount = b.u8(69, "N_MULTICAST");
    h.multicastInterval = b.u8(70, "MULTICAST_INTERVALL");
    h.ccsTimeout = b.be16(71, "TMO_CCS_FRAME");
    h.ccsTtl = b.u8(73, "TTL_CCS_FRAME");
    h.armingTimeout = b.u8(74, "TMO_ARMAMENTO");
    h.unicastReceive = b.u8(75, "ENAB_RX_UNICAST");
}

} // namespace dbpush
