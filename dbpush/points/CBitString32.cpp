#include "dbpush/points/CBitString32.h"

#include "dbpush/compiler/PointOrigin.h"
#include "dbpush/compiler/PointTreatment.h"
#include "dbpush/points/KindSources.h"
#include "dbpush/points/LayoutRecordEncoder.h"
#include "dbpush/points/MonitorCompileContext.h"
#include "dbpush/points/MonitorRestore.h"
#include "dbpush/points/PointRecordLayout.h"
#include "dbpush/points/RestoreLog.h"
#include "dbpush/points/SourceFields.h"
#include "dbpush/tables/PlantRow.h"
#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/db/Connection.h"

namespace dbpush {

namespace {

using platform::ByteWriter;
using platform::db::Value;

constexpr int kTypeCode = 5;

enum class Fields { Local, Lan, Line, Automation };

struct SourceDecl
{
    std::string sql;
    Fields fields;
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
        {"[QueryBIT32_TSMultiplo]", Fields::Local},
        {"[QUERY_LAN_M_BO]", Fields::Lan, "IEC_ADDR"},
        {"[QRY_Elkan_M_BO]", Fields::Line},
        {"SELECT * FROM BitString32Bit WHERE TIPOPUNTO = 10", Fields::Automation},
        {kSqlA, Fields::Line},
        {SqlB("ID_PT_1"), Fields::Line},
        {SqlB("ID_PT_2"), Fields::Line},
        {SqlB("ID_PT_3"), Fields::Line},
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
    PointOrigin origin = PointOrigin::Automation;
    ByteWriter f;
    switch (decl.fields) {
    case Fields::Local: {
        origin = entry.wtt ? PointOrigin::LocalBitStringWtt : PointOrigin::LocalBitString;
        f.u16be(CardPositionOf(row)).u8(static_cast<std::uint8_t>(row.integer("TSM_NumBit")));
        f.u16be(static_cast<std::uint16_t>(row.integer("Posizione")));
        f.u8(static_cast<std::uint8_t>(row.integer("TSM_FiltroAntiR") / 10));
        const auto [flags, time] = Trigger(row);
        f.u8(flags).u8(time).u8(static_cast<std::uint8_t>(row.integer("TSM_StatoIngressi")));
        break;
    }
    case Fields::Lan:
        origin = PointOrigin::Lan;
        WriteLanFields(f, row);
        break;
    case Fields::Line:
        origin = PointOrigin::Line;
        WriteLineFields(f, row, 0, true);
        break;
    case Fields::Automation:
        break;
    }
    entry.origin = OriginCode(decl.fields == Fields::Local ? PointOrigin::LocalBitString : origin);
    entry.record = EncodeLayoutRecord(ctx, kBitStringLayout, kTypeCode, row, entry, origin, f);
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
    platform::ByteReader f(h.specific);
    const auto number = static_cast<long long>(h.pointNumber);

    ColumnValues point = PointRowColumns("IndiceBITS", h, wtt, &rec.datasetId);

    switch (OriginOf(h.origin)) {
    case PointOrigin::LocalBitString:
    case PointOrigin::LocalBitStringWtt: {
        const int position = f.u16be("CardPosition");
        const int bits = f.u8("TSM_NumBit");
        const int posizione = f.u16be("Posizione");
        const int filter = f.u8("TSM_FiltroAntiR");
        const int flags = f.u8("Trigger"), time = f.u8("TriggerTime");
        const int inputs = f.u8("TSM_StatoIngressi");
        const int card = CardOfPosition(m_db, h.cell, position);
        if (card == 0) {
            log.skip("bitstring " + std::to_string(h.pointNumber) + ": no card at position " +
                     std::to_string(position));
            return false;
        }
        ColumnValues c = point;
        c[1].second = OriginOf(h.origin) == PointOrigin::LocalBitStringWtt;
        c.insert(c.end(), {{"TipoPunto", 0},
                           {"TSM_NumBit", bits},
                           {"TSM_FiltroAntiR", filter * 10},
                           {"TSM_StatoIngressi", inputs},
                           {"ID_scheda", card},
                           {"Posizione", posizione}});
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
        if (IsMixedSectionCard(m_db, card))
            c.emplace_back("SezioneMista", 1);
        platform::db::insertRow(m_db, "QueryTS_Multiplo", c);
        if (!BookDetailOnPosition(m_db, "QueryTS_Multiplo", "IndiceTSM", "IndiceBITS", number,
                                  OriginOf(h.origin) == PointOrigin::LocalBitStringWtt, card,
                                  posizione)) {
            log.skip("bitstring " + std::to_string(h.pointNumber) +
                     ": its card row was not found again");
            return false;
        }
        break;
    }
    case PointOrigin::Line:
    case PointOrigin::Lan:
    case PointOrigin::Automation: {
        ColumnValues c = point;
        c.emplace_back("TipoPunto", OriginOf(h.origin) == PointOrigin::Line  ? 1
                                    : OriginOf(h.origin) == PointOrigin::Lan ? 2
                                                                             : 10);
        const long long id = platform::db::insertRow(m_db, "BITSTRING32BIT", c);
        if (OriginOf(h.origin) == PointOrigin::Lan) {
            RestoreLanLink(m_db, "LAN_M_BO", id, f, wtt);
        }
        break;
    }
    default:
        break;
    }
    RestoreCentreTreatment(m_db, h, m_kind.table, m_kind.keyColumn, false);
    RestoreDatasetIds(m_db, h.pointNumber, rec.datasetId);
    return true;
}

} // namespace dbpush
