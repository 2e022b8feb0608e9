#include "dbpush/points/CBitString32.h"

#include "dbpush/compiler/PointOrigin.h"
#include "dbpush/compiler/PointTreatment.h"
#include "dbpush/points/KindSources.h"
#include "dbpush/points/LayoutRecordEncoder.h"
#include "dbpush/points/MonitorCompileContext.h"
#include "dbpush/points/MonitorRestore.h"
#include "dbpush/points/RestoreCards.h"
#include "dbpush/points/PointRecordLayout.h"
#include "dbpush/points/RestoreLog.h"
#include "dbpush/points/OriginFields.h"
#include "dbpush/tables/PlantRow.h"
#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/db/Connection.h"

namespace dbpush {

namespace {

using platform::db::Value;

constexpr int kTypeCode = 5;

struct SourceDecl
{
    std::string sql;
    image::FieldSet fields;
    std::string idColumn = "IndiceBITS";
};

const char *const kSqlA =
    "SELECT A.IndiceBITS, A.WTT, A.Gruppo, A.Descrizione, A.TipoPunto, A.CentroA, A.CentroB, "
    "A.CentroC, A.EventoCentroA, A.EventoCentroB, A.EventoCentroC, A.TrattStampaLocale, "
    "A.TrattLogLocale, E.IndiceSubtelaio, E.PostoCarta, D.LINE_Frenn AS LINE_Elkan, "
    "B.SLAVE_ADDR, B.ID_LINEA, B.COMM_ADDR, B.POINT_ADDR, E.idTipoScheda, E.IndiceCella, "
    "A.SpontA, A.SpontB, A.SpontC, A.DATASET_ID_A, A.DATASET_ID_B, A.DATASET_ID_C FROM "
    "BITSTRING32BIT AS A, BRIX_M_BO AS B, PROTOCOLS AS C, PARMS_BIND_Frenn_ETH AS D, "
    "EQUIPAGGIAMENTO AS E WHERE A.ID = B.ID_PT AND B.ID_LINEA = C.ID AND C.ID = D.ID_PROT AND "
    "D.ID_SK = E.Id_scheda";

std::string SqlB(const char *pointColumn)
{
    const std::string list =
        "A.IndiceBITS, A.WTT, A.Gruppo, A.Descrizione, A.TipoPunto, A.CentroA, A.CentroB, "
        "A.CentroC, A.EventoCentroA, A.EventoCentroB, A.EventoCentroC, A.TrattStampaLocale, "
        "A.TrattLogLocale, E.IndiceSubtelaio, E.PostoCarta, D.LINE_Elkan, B.SLAVE_ADDR, "
        "B.ID_LINEA, B.COMM_ADDR, E.idTipoScheda, E.IndiceCella, A.SpontA, A.SpontB, A.SpontC, "
        "B.DATASET_ID_A, B.DATASET_ID_B, B.DATASET_ID_C";
    return "SELECT " + list +
           " FROM BitString32Bit AS A, BO_103 AS B, PROTOCOLS AS C, PARMS_BIND_Elkan AS D, "
           "EQUIPAGGIAMENTO AS E WHERE A.IndiceBITS = B." +
           pointColumn +
           " AND B.ID_LINEA = C.ID AND C.ID = D.ID_PROT AND D.ID_SK = E.Id_scheda GROUP BY " +
           list + " ";
}

std::vector<SourceDecl> SourceDecls()
{
    return {
        {"[QueryBIT32_TSMultiplo]", image::FieldSet::LocalBitString},
        {"[QUERY_LAN_M_BO]", image::FieldSet::Lan, "IEC_ADDR"},
        {"[QRY_Elkan_M_BO]", image::FieldSet::Line},
        {"SELECT * FROM BitString32Bit WHERE TIPOPUNTO = 10", image::FieldSet::None},
        {kSqlA, image::FieldSet::Line},
        {SqlB("ID_PT_1"), image::FieldSet::Line},
        {SqlB("ID_PT_2"), image::FieldSet::Line},
        {SqlB("ID_PT_3"), image::FieldSet::Line},
    };
}

std::pair<std::uint8_t, std::uint8_t> Trigger(const PlantRow &row)
{
    switch (row.integer("TSM_CriterioExtTrigger")) {
    case 0:
        return {std::uint8_t(0x20 | (row.integer("TSM_TransizFronte") == 1 ? 0x40 : 0)), 0};
    case 1:
        return {std::uint8_t(0xA0 | (row.integer("TSM_StatoRiposoImpulso") == 1 ? 0x40 : 0)),
                static_cast<std::uint8_t>(row.integer("TSM_DurMinImpulso") / 50)};
    case 2:
        return {0, static_cast<std::uint8_t>(row.integer("TSM_DurTempoAttesa") / 50)};
    default:
        return {0, 0};
    }
}

void Encode(MonitorCompileContext &ctx, const SourceDecl &decl, const PlantRow &row,
            KeyedPointRecord &entry)
{
    const image::OriginFieldSet &set = image::OriginFieldsOf(kTypeCode, decl.fields);
    OriginValues f = OriginValues::FromRow(set, row);
    if (decl.fields == image::FieldSet::LocalBitString) {
        const auto [flags, time] = Trigger(row);
        f.set("Trigger", flags);
        f.set("TriggerTime", time);
    }
    const image::PointOrigin origin = set.origin(entry.wtt != 0);
    entry.origin = image::OriginCode(set.origin(false));
    entry.record =
        EncodeLayoutRecord(ctx, kBitStringLayout, kTypeCode, row, entry, origin, f.bytes());
}

} // namespace

CBitString32::CBitString32(platform::db::Connection &db)
    : MonitorPointCompiler(db, 5, static_cast<std::uint16_t>(kBitStringLayout.size()))
{}

std::vector<PointSource> CBitString32::Sources(MonitorCompileContext &ctx)
{
    return KindSources(ctx, SourceDecls(), Encode);
}

bool CBitString32::RestoreRecord(std::span<const std::uint8_t> bytes, bool wtt, RestoreLog &log)
{
    const LayoutPointRecord rec = LayoutPointRecord::read(bytes, kBitStringLayout);
    const PointRecordHead &h = rec.head;
    const OriginValues f =
        OriginValues::Read(image::ReadSetOf(kTypeCode, image::OriginOf(h.origin)), h.specific);

    ColumnValues point = PointRowColumns("IndiceBITS", h, wtt, &rec.datasetId);

    switch (image::OriginOf(h.origin)) {
    case image::PointOrigin::LocalBitString:
    case image::PointOrigin::LocalBitStringWtt: {
        const int position = int(f["CardPosition"]);
        const int posizione = int(f["Posizione"]);
        const int flags = int(f["Trigger"]), time = int(f["TriggerTime"]);
        const int card =
            CardOfPoint(cards(), h.cell, position, log, "bitstring " + std::to_string(h.pointNumber));
        ColumnValues c = point;
        c[1].second = image::OriginOf(h.origin) == image::PointOrigin::LocalBitStringWtt;
        c.insert(c.end(), {{"TipoPunto", 0}, {"ID_scheda", card}});
        f.AddColumns(c);
        const bool rest = (flags & 0x40) != 0;
        // The pulse criterion needs both bits; 0x80 alone is the time-out criterion.
        if ((flags & 0x20) && (flags & 0x80))
            c.insert(c.end(), {{"TSM_CriterioExtTrigger", 1},
                               {"TSM_StatoRiposoImpulso", rest ? 1 : 0},
                               {"TSM_DurMinImpulso", time * 50}});
        else if (flags & 0x20)
            c.insert(c.end(), {{"TSM_CriterioExtTrigger", 0}, {"TSM_TransizFronte", rest ? 1 : 0}});
        else
            c.insert(c.end(), {{"TSM_CriterioExtTrigger", 2}, {"TSM_DurTempoAttesa", time * 50}});
        if (cards().isMixedSection(card))
            c.emplace_back("SezioneMista", 1);
        const auto written = platform::db::insertRowWritten(m_db, "QueryTS_Multiplo", c);
        if (!BookDetailOnPosition(m_db, written, "TELESEGNALEMULTIPLO", "IndiceTSM", card,
                                  posizione)) {
            log.skip("bitstring " + std::to_string(h.pointNumber) +
                     ": its card row was not found again");
            return false;
        }
        break;
    }
    case image::PointOrigin::Line:
    case image::PointOrigin::Lan:
    case image::PointOrigin::Automation: {
        ColumnValues c = point;
        c.emplace_back("TipoPunto", image::OriginOf(h.origin) == image::PointOrigin::Line  ? 1
                                    : image::OriginOf(h.origin) == image::PointOrigin::Lan ? 2
                                                                             : 10);
        const long long id = platform::db::insertRow(m_db, "BITSTRING32BIT", c);
        if (image::OriginOf(h.origin) == image::PointOrigin::Lan) {
            RestoreLanLink(m_db, "LAN_M_BO", id, h.specific, wtt);
        }
        break;
    }
    default:
        break;
    }
    RestoreCentreTreatment(m_db, h, m_kind.table, m_kind.keyColumn, false, &rec.datasetId);
    return true;
}

} // namespace dbpush
