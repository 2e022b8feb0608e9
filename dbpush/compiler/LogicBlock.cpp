#include "dbpush/compiler/LogicBlock.h"

#include "dbpush/compiler/CompileMaps.h"
#include "dbpush/compiler/LogicBlockPass.h"
#include "dbpush/compiler/PlantProblems.h"

#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"

#include <cctype>
#include <cstring>

namespace dbpush {

// --- the bytes -------------------------------------------------------------------------------

std::uint32_t ParseIpv4(std::string_view text)
{
    std::uint32_t address = 0;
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
        address = (address << 8) | value;
    }
    return at == text.size() ? address : 0xFFFFFFFFu;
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
    m_bytes[at] = static_cast<std::uint8_t>(v >> 8);
    m_bytes[at + 1] = static_cast<std::uint8_t>(v);
}

void LogicBytes::be32(std::size_t at, std::uint32_t v)
{
    check(at, 4);
    for (int i = 0; i < 4; ++i)
        m_bytes[at + std::size_t(i)] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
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

} // namespace dbpush
