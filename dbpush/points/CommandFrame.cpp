#include "dbpush/points/CommandFrame.h"

#include "dbpush/compiler/CardPosition.h"
#include "dbpush/compiler/CompileMaps.h"
#include "dbpush/compiler/PlantProblems.h"
#include "dbpush/points/MonitorCompileContext.h"
#include "dbpush/tables/PlantRow.h"
#include "plant/PointKinds.h"
#include "platform/bytes/ByteOrder.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>

namespace dbpush {
namespace {

// One ending-point kind (AsduType 0-7), from the catalogue's ending kinds and dbpush's
// columns of them.
struct EndingKind
{
    std::uint8_t kindByte;
    EndingForm form;
    std::string name; // in the questions
    std::set<std::uint32_t> EndingPointSets::*set;
    std::string notDefined; // compile messages
    std::string alreadyDefined;
};

const std::vector<EndingKind> &EndingKinds()
{
    static const std::vector<EndingKind> kinds = [] {
        std::vector<EndingKind> out;
        for (int asduType = 0; const EndingMember *m = EndingMemberOfAsduType(asduType);
             ++asduType) {
            const plant::PointKind &k = *plant::FindPointKind(m->code);
            const bool wtt = asduType % 2 != 0;
            const std::string message = std::string(m->messageName) + " %d ";
            out.push_back({wtt ? k.codeWtt : k.code, m->form,
                           std::string(k.endingName) + (wtt ? " WTT" : ""),
                           wtt ? m->wtt : m->plain,
                           message + "not defined for ending command.\r\n",
                           message + "already defined for ending command.\r\n"});
        }
        return out;
    }();
    return kinds;
}

std::string formatted(const char *format, std::int32_t n)
{
    char text[128];
    std::snprintf(text, sizeof text, format, static_cast<int>(n));
    return text;
}

} // namespace

void CommandCompileContext::load()
{
    if (state.loaded)
        return;
    state.loaded = true;
    // Row order: the first row of an automation index gives its point.
    for (const AutomIndexRow &r : m.maps.RowsInTableOrder)
        state.automIndexPoint.emplace(
            r.automIndx, r.idPt == 0 ? 0u : static_cast<std::uint32_t>(m.maps.pointNumberOf(r.idPt)));
    platform::db::Statement zones = m.db.prepare("SELECT ZONA, ID_TS, ID_TC FROM ZONE");
    while (zones.step()) {
        const std::int32_t zona = PlantRow(zones).integer("ZONA");
        if (const std::int32_t ts = PlantRow(zones).integer("ID_TS"); ts != 0)
            state.zoneMap[zona] = automIndexToPoint(ts, 0);
        if (const std::int32_t tc = PlantRow(zones).integer("ID_TC"); tc != 0)
            state.zoneCommandMap[zona] = automIndexToPoint(tc, 0);
    }
}

std::uint32_t CommandCompileContext::automIndexToPoint(std::int32_t automIndex, int kind)
{
    if (kind == -1)
        return 0;
    const auto it = state.automIndexPoint.find(automIndex);
    return it == state.automIndexPoint.end() ? 0 : it->second;
}

void ReportInvalidZone(CommandCompileContext &ctx, std::int32_t pointId)
{
    std::string text = "Invalid zone configured on point with ";
    const auto it = ctx.m.maps.IecAddrMap.find(pointId);
    if (it != ctx.m.maps.IecAddrMap.end()) {
        const IecAddrEntry &e = it->second;
        if (e.iecAddr[0] != 0)
            text += formatted("IOA_A = %d", e.iecAddr[0]);
        if (e.iecAddr[1] != 0)
            text += formatted("; IOA_B = %d", e.iecAddr[1]);
        if (e.iecAddr[2] != 0)
            text += formatted("; IOA_C = %d", e.iecAddr[2]);
        if (e.automIndx != 0)
            text += formatted("; AUTOM_INDX = %d ", e.automIndx);
    }
    ctx.m.problems.message(text + "\r\n");
}

std::uint32_t ZoneField(CommandCompileContext &ctx, std::int32_t zona, std::int32_t pointId)
{
    if (zona < 1 || zona > 32)
        return 0;
    ctx.load();
    const auto it = ctx.state.zoneMap.find(zona - 1);
    if (it != ctx.state.zoneMap.end())
        return it->second;
    ReportInvalidZone(ctx, pointId);
    return 0;
}

EndingBlock FilledEndingBlock(std::int32_t asduType, const EndingColumns &c)
{
    EndingBlock b;
    const EndingKind &kind = EndingKinds().at(static_cast<std::size_t>(asduType));
    b.kind = kind.kindByte;
    switch (kind.form) {
    case EndingForm::SingleState:
        b.value = platform::u16FromBytes(c.trigger == 0 ? 1 : 0, 0);
        break;
    case EndingForm::DoubleState:
        b.value = platform::u16FromBytes(c.trigger == 0 ? 2 : 1, 0);
        break;
    case EndingForm::Threshold:
        b.parameter = c.trattamento == 1 ? 1 : 2;
        b.value = static_cast<std::uint16_t>(c.trigger);
        break;
    case EndingForm::StepPosition:
        b.parameter = c.trigger != 0 ? 8 : 4;
        break;
    }
    return b;
}

void CheckEndingLevel(CommandCompileContext &ctx, const EndingOutcome &filled,
                      const EndingColumns &c, std::string_view table, std::string_view row,
                      std::string_view column)
{
    const std::vector<EndingKind> &kinds = EndingKinds();
    const auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const EndingKind &k) {
        return k.kindByte == filled.block.kind;
    });
    if (kind == kinds.end() || kind->form != EndingForm::Threshold)
        return;
    if (c.trigger >= std::numeric_limits<std::int16_t>::min() &&
        c.trigger <= std::numeric_limits<std::int16_t>::max())
        return;
    ctx.m.problems.report(table, row,
                          std::string(column) + " " + std::to_string(c.trigger) +
                              " does not fit its field");
}

std::optional<EndingColumns> ReadEndingBlock(const EndingBlock &b)
{
    const std::vector<EndingKind> &kinds = EndingKinds();
    const auto kind = std::find_if(kinds.begin(), kinds.end(),
                                   [&b](const EndingKind &k) { return k.kindByte == b.kind; });
    if (kind == kinds.end())
        return std::nullopt;
    EndingColumns c;
    c.asduType = static_cast<std::int32_t>(kind - kinds.begin());
    const int state = platform::highByte(b.value);
    switch (kind->form) {
    case EndingForm::SingleState:
        c.trigger = state != 1 ? 1 : 0;
        break;
    case EndingForm::DoubleState:
        c.trigger = state != 2 ? 1 : 0;
        break;
    case EndingForm::Threshold:
        c.trattamento = b.parameter == 1 ? 1 : 2;
        // A level of a measured value, signed as the measure is (the editor takes -32768 to
        // 32767).
        c.trigger = static_cast<std::int16_t>(b.value);
        break;
    case EndingForm::StepPosition:
        c.trigger = b.parameter == 8 ? 1 : 0;
        break;
    }
    return c;
}

EndingOutcome CheckEndingPoint(CommandCompileContext &ctx, const EndingColumns &c,
                               EndingQuestions questions, bool askAlreadyDefined)
{
    EndingOutcome out;
    if (c.asduType < 0 || static_cast<std::size_t>(c.asduType) >= EndingKinds().size())
        return out;
    ctx.load();
    const EndingKind &kind = EndingKinds()[static_cast<std::size_t>(c.asduType)];
    const std::uint32_t point = ctx.automIndexToPoint(c.automationIndex, c.asduType);
    std::set<std::uint32_t> &candidates = ctx.m.ending.*kind.set;
    std::set<std::uint32_t> &claimed = ctx.state.claimed.*kind.set;
    const auto fill = [&] {
        out.block = FilledEndingBlock(c.asduType, c);
        out.point = point;
    };
    const auto ask = [&](const std::string &question) { return ctx.ask && ctx.ask(question); };
    const std::string name = kind.name;
    if (candidates.erase(point) != 0) {
        claimed.insert(point);
        fill();
    } else if (claimed.count(point) != 0) {
        if (!askAlreadyDefined ||
            ask(formatted(
                (name + " %d already defined for ending command. Continue anyway?").c_str(),
                c.automationIndex)))
            fill();
        else
            ctx.m.problems.message(formatted(kind.alreadyDefined.c_str(), c.automationIndex));
    } else {
        const bool forEnding =
            questions == EndingQuestions::TwoBlock && !EndsBothWays(c.asduType);
        const std::string question = name + " %d not defined" +
                                     (forEnding ? " for ending command" : "") +
                                     ". Command ended by timeout?";
        if (!ask(formatted(question.c_str(), c.automationIndex)))
            ctx.m.problems.message(formatted(kind.notDefined.c_str(), c.automationIndex));
    }
    return out;
}

std::uint16_t PulseTenths(float seconds)
{
    const long tenths = std::lround(static_cast<double>(seconds) * 10.0);
    return static_cast<std::uint16_t>(std::clamp<long>(tenths, 0, 0xFFFF));
}

std::int32_t RoundedFullScale(double value)
{
    return static_cast<std::int32_t>(std::llround(value));
}

std::uint16_t RowCardPosition(std::int32_t subrack, std::int32_t slot)
{
    return static_cast<std::uint16_t>(SlotPosition(subrack, slot));
}

} // namespace dbpush
