#include "dbpush/points/TwoEndingCommand.h"

#include "dbpush/compiler/CompileMaps.h"
#include "dbpush/compiler/PointOrigin.h"
#include "dbpush/compiler/PointTreatment.h"
#include "dbpush/points/SourceRow.h"
#include "platform/bytes/ByteWriter.h"

namespace dbpush {

EndingColumns OnColumns(const SourceRow &row)
{
    return {row.integer("AutomationIndexOn"), row.integer("AsduTypeOn"),
            row.integer("TrattamentoOn"), row.integer("TriggerOn")};
}

EndingColumns OffColumns(const SourceRow &row)
{
    return {row.integer("AutomationIndexOff"), row.integer("AsduTypeOff"),
            row.integer("TrattamentoOff"), row.integer("TriggerOff")};
}

void EncodeTwoEndingRow(CommandCompileContext &ctx, const TwoEndingSource &source,
                        const SourceRow &row, CommandEntry &entry, int typeCode,
                        PointOrigin localOrigin,
                        const std::function<TwoEndingOutcome(const SourceRow &)> &endings)
{
    DoubleCommandRecord rec;
    CommandRecordHead &h = rec.head;
    h.pointNumber = entry.pointNumber;
    h.description = row.text("Descrizione");
    h.treatment = ctx.m.treatment().command(entry.pointId, typeCode);
    rec.zone = ZoneField(ctx, row.integer("Zona"), entry.pointId);
    const auto cardPosition = [&row] {
        return RowCardPosition(row.integer("IndiceSubtelaio"), row.integer("PostoCarta"));
    };
    platform::ByteWriter f;
    switch (source.fields) {
    case TwoEndingFields::Local: {
        h.origin = OriginCode(localOrigin);
        const TwoEndingOutcome e = endings(row);
        rec.on = e.on.block;
        rec.off = e.off.block;
        if (e.on.point != 0)
            entry.endingPoints.emplace_back(DoubleCommandRecord::kOnOffset + 1, e.on.point);
        if (e.off.point != 0)
            entry.endingPoints.emplace_back(DoubleCommandRecord::kOffOffset + 1, e.off.point);
        f.u16be(cardPosition()).u16be(static_cast<std::uint16_t>(row.integer("Posizione")));
        f.u16be(PulseTenths(row.real("ShortPulse"))).u16be(PulseTenths(row.real("LongPulse")));
        break;
    }
    case TwoEndingFields::SerialBoard:
    case TwoEndingFields::BoardLine:
        h.origin = OriginCode(PointOrigin::Line);
        f.u16be(cardPosition()).u8(0);
        f.u16be(static_cast<std::uint16_t>(row.integer("ID_LINEA"))).zeros(2);
        f.u16be(static_cast<std::uint16_t>(row.integer("SLAVE_ADDR")));
        break;
    case TwoEndingFields::CardOnly:
        h.origin = OriginCode(PointOrigin::Line);
        f.u16be(cardPosition()).u8(0);
        break;
    case TwoEndingFields::Automation:
        h.origin = OriginCode(PointOrigin::Automation);
        break;
    }
    h.specific = f.take();
    SetModalitaBits(row.integer("Modalita"), rec.modalita);
    rec.equations = ctx.m.equations ? ctx.m.equations(entry.pointNumber) : NoEquations();
    rec.validity = ctx.m.maps.CommandValidityMap;
    entry.origin = h.origin;
    entry.record = rec.bytes(entry.wtt);
}

std::vector<CommandSource> TwoEndingSources(
    CommandCompileContext &ctx, const std::vector<TwoEndingSource> &decls, int typeCode,
    PointOrigin localOrigin,
    std::function<TwoEndingOutcome(CommandCompileContext &, const SourceRow &)> endings)
{
    std::vector<CommandSource> sources;
    for (const TwoEndingSource &decl : decls)
        sources.push_back(
            {decl.sql, decl.idColumn,
             [&ctx, decl, typeCode, localOrigin, endings](const SourceRow &row, CommandEntry &e) {
                 EncodeTwoEndingRow(ctx, decl, row, e, typeCode, localOrigin,
                                    [&](const SourceRow &r) { return endings(ctx, r); });
             }});
    return sources;
}

} // namespace dbpush
