#include "dbpush/points/TwoEndingCommand.h"

#include "dbpush/compiler/CompileMaps.h"
#include "dbpush/compiler/PointOrigin.h"
#include "dbpush/compiler/PointTreatment.h"
#include "dbpush/points/OriginFields.h"
#include "dbpush/points/RestoreLog.h"
#include "dbpush/tables/PlantRow.h"
#include "plant/PointKinds.h"
#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

namespace dbpush {

EndingColumns OnColumns(const PlantRow &row)
{
    return {row.integer("AutomationIndexOn"), row.integer("AsduTypeOn"),
            row.integer("TrattamentoOn"), row.integer("TriggerOn")};
}

EndingColumns OffColumns(const PlantRow &row)
{
    return {row.integer("AutomationIndexOff"), row.integer("AsduTypeOff"),
            row.integer("TrattamentoOff"), row.integer("TriggerOff")};
}

void EncodeTwoEndingRow(CommandCompileContext &ctx, const TwoEndingSource &source,
                        const PlantRow &row, CommandEntry &entry, int typeCode,
                        image::PointOrigin localOrigin,
                        const std::function<TwoEndingOutcome(const PlantRow &)> &endings)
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
        h.origin = image::OriginCode(localOrigin);
        const TwoEndingOutcome e = endings(row);
        const plant::PointKind &kind = *plant::FindPointKind(static_cast<std::uint8_t>(typeCode));
        const std::string key = std::string(kind.keyColumn) + " = " + std::to_string(entry.pointId);
        CheckEndingLevel(ctx, e.on, OnColumns(row), kind.table, key, "TriggerOn");
        CheckEndingLevel(ctx, e.off, OffColumns(row), kind.table, key, "TriggerOff");
        rec.on = e.on.block;
        rec.off = e.off.block;
        if (e.on.point != 0)
            entry.endingPoints.emplace_back(DoubleCommandRecord::kOnOffset + 1, e.on.point);
        if (e.off.point != 0)
            entry.endingPoints.emplace_back(DoubleCommandRecord::kOffOffset + 1, e.off.point);
        OriginValues v(image::OriginFieldsOf(typeCode, image::FieldSet::Contacts));
        v.set("CardPosition", cardPosition());
        v.set("Posizione", row.integer("Posizione"));
        v.set("ShortPulse", PulseTenths(row.real("ShortPulse")));
        v.set("LongPulse", PulseTenths(row.real("LongPulse")));
        f.bytes(v.bytes());
        break;
    }
    case TwoEndingFields::SerialBoard:
    case TwoEndingFields::BoardLine:
        h.origin = image::OriginCode(image::PointOrigin::Line);
        f.u16be(cardPosition()).u8(0);
        f.u16be(static_cast<std::uint16_t>(row.integer("ID_LINEA"))).zeros(2);
        f.u16be(static_cast<std::uint16_t>(row.integer("SLAVE_ADDR")));
        break;
    case TwoEndingFields::CardOnly:
        h.origin = image::OriginCode(image::PointOrigin::Line);
        f.u16be(cardPosition()).u8(0);
        break;
    case TwoEndingFields::Automation:
        h.origin = image::OriginCode(image::PointOrigin::Automation);
        break;
    }
    h.specific = f.take();
    SetModalitaBits(row.integer("Modalita"), rec.modalita);
    rec.equations = ctx.m.equations ? ctx.m.equations(entry.pointNumber) : NoEquations();
    rec.validity = ctx.m.maps.CommandValidityMap;
    entry.origin = h.origin;
    entry.record = rec.bytes(entry.wtt);
}

std::vector<CommandSource>
TwoEndingSources(CommandCompileContext &ctx, const std::vector<TwoEndingSource> &decls,
                 int typeCode, image::PointOrigin localOrigin,
                 std::function<TwoEndingOutcome(CommandCompileContext &, const PlantRow &)> endings)
{
    std::vector<CommandSource> sources;
    for (const TwoEndingSource &decl : decls)
        sources.push_back(
            {decl.sql, decl.idColumn,
             [&ctx, decl, typeCode, localOrigin, endings](const PlantRow &row, CommandEntry &e) {
                 EncodeTwoEndingRow(ctx, decl, row, e, typeCode, localOrigin,
                                    [&](const PlantRow &r) { return endings(ctx, r); });
             }});
    return sources;
}

TwoEndingCommand::TwoEndingCommand(platform::db::Connection &db, Names names)
    : CommandPointCompiler(db), m_names(std::move(names))
{
    m_kind = CommandKind::FromRow(m_names.typeRow);
    if (m_kind.recordSize != DoubleCommandRecord::kSize ||
        m_kind.recordSizeOther != DoubleCommandRecord::kSizeWtt)
        throw platform::Error("the " + m_names.what + " row does not fit its record file");
}

void TwoEndingCommand::AddOffColumns(const DoubleCommandRecord &rec, ColumnValues &row)
{
    AddEndingColumns(row, EndingColumnsOf(rec.off, std::ref(m_automIndexOf)), "Off");
}

bool TwoEndingCommand::RestoreRecord(std::span<const std::uint8_t> bytes, int variant,
                                     const CommandRestoreLinks &links, RestoreLog &log)
{
    const bool wtt = variant != 0;
    const DoubleCommandRecord rec = DoubleCommandRecord::read(bytes, wtt);
    const CommandRecordHead &h = rec.head;
    ColumnValues row = CommandRowColumns(m_names.keyColumn, h);
    row.insert(row.end(), {{"Zona", FindZoneSlot(links, rec.zone)},
                           {"WTT", wtt},
                           {"Modalita", ModalitaFromBits(rec.modalita)}});
    const image::PointOrigin origin = image::OriginOf(h.origin);
    if (origin == m_names.localOrigin) {
        const OriginValues f = OriginValues::Read(
            image::OriginFieldsOf(m_kind.typeCode, image::FieldSet::Contacts), h.specific);
        const int position = int(f["CardPosition"]), posizione = int(f["Posizione"]);
        const double shortPulse = PulseSeconds(std::uint16_t(f["ShortPulse"]));
        const double longPulse = PulseSeconds(std::uint16_t(f["LongPulse"]));
        const int card = CommandCard(cards(), h, position, log, m_names.what);
        AddEndingColumns(row, EndingColumnsOf(rec.on, std::ref(m_automIndexOf)), "On");
        AddOffColumns(rec, row);
        row.insert(row.end(), {{"TipoPunto", 0},
                               {"ShortPulse", shortPulse},
                               {"LongPulse", longPulse},
                               {"RangeShort", shortPulse > 250 ? 1 : 0},
                               {"RangeLong", longPulse > 250 ? 1 : 0},
                               {"ID_schedaC1", card},
                               {"ID_schedaC2", card},
                               {"PosizioneC1", posizione},
                               {"PosizioneC2", posizione + 1}});
        StoreLocalRow(row, card, position, links);
    } else if (origin == image::PointOrigin::Line || origin == image::PointOrigin::Automation) {
        row.emplace_back("TIPOPUNTO", origin == image::PointOrigin::Line ? 1 : 10);
        platform::db::insertRow(m_db, m_names.pointTable, row);
    }
    RestoreTreatment(h.pointNumber, h.word(0));
    return true;
}

} // namespace dbpush
