#include "dbpush/points/CDoublePoint.h"

#include "dbpush/compiler/CardPosition.h"
#include "dbpush/compiler/FieldCodec.h"
#include "dbpush/compiler/PointOrigin.h"
#include "dbpush/compiler/PointTreatment.h"
#include "dbpush/points/DoublePointRecord.h"
#include "dbpush/points/KindSources.h"
#include "dbpush/points/MonitorCompileContext.h"
#include "dbpush/points/MonitorRestore.h"
#include "dbpush/points/RecordDatasets.h"
#include "dbpush/points/RestoreLog.h"
#include "dbpush/tables/PlantRow.h"
#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/db/Connection.h"

namespace dbpush {

namespace {

using platform::ByteWriter;

constexpr int kTypeCode = 2;

enum class Fields { Local, Lan, Line, Marlux, Automation };

struct SourceDecl
{
    std::string sql;
    Fields fields;
    bool sets;
    std::string idColumn = "IndiceDPI";
};

const char *const kSqlA =
    "SELECT A.IndiceDPI, A.WTT, A.Gruppo, A.Descrizione, A.CentroA, A.CentroB, A.CentroC, "
    "A.EventoCentroC, A.EventoCentroA, A.EventoCentroB, A.TrattStampaLocale, A.TrattLogLocale, "
    "E.IndiceSubtelaio, E.PostoCarta, D.LINE_Frenn AS LINE_Elkan, B.SLAVE_ADDR, B.ID_LINEA, "
    "B.COMM_ADDR, B.POINT_ADDR, B.POINT_ADDR_2, E.idTipoScheda, E.IndiceCella, B.NEGATO, "
    "A.SpontA, A.SpontB, A.SpontC, A.DataSet_Id_A, A.DataSet_Id_B, A.DataSet_Id_C FROM "
    "DOUBLEPOINTINFORMATION AS A, BRIX_M_DP AS B, PROTOCOLS AS C, PARMS_BIND_Frenn_ETH AS D, "
    "EQUIPAGGIAMENTO AS E WHERE A.ID = B.ID_PT AND B.ID_LINEA = C.ID AND C.ID = D.ID_PROT AND "
    "D.ID_SK = E.Id_scheda";

std::vector<SourceDecl> SourceDecls()
{
    return {
        {"[QryDPI_TSDoppio]", Fields::Local, true},
        {"[QUERY_LAN_M_DP]", Fields::Lan, false, "IEC_ADDR"},
        {"[QRY_Elkan_M_DP]", Fields::Line, true},
        {"[QUERY_MARLUX_M_DP]", Fields::Marlux, false},
        {"SELECT * FROM DoublePointInformation WHERE TIPOPUNTO = 10", Fields::Automation, true},
        {kSqlA, Fields::Line, true},
        {"SELECT * FROM DOUBLEPOINTINFORMATION WHERE TIPOPUNTO = 20", Fields::Automation, true},
    };
}

PointOrigin SourceOrigin(Fields fields, const PlantRow &row, bool wtt)
{
    switch (fields) {
    case Fields::Local:
        if (row.integer("ContribuenteCH") == 1)
            return wtt ? PointOrigin::LocalDoubleWtt : PointOrigin::LocalDouble;
        return wtt ? PointOrigin::LocalDoubleSharedWtt : PointOrigin::LocalDoubleShared;
    case Fields::Lan:
        return PointOrigin::Lan;
    case Fields::Line:
    case Fields::Marlux:
        return PointOrigin::Line;
    case Fields::Automation:
        return PointOrigin::Automation;
    }
    return OriginOf(0);
}

void Encode(MonitorCompileContext &ctx, const SourceDecl &decl, const PlantRow &row,
            KeyedPointRecord &entry)
{
    DoublePointRecord rec;
    PointRecordHead &h = rec.head;
    const PointOrigin origin = SourceOrigin(decl.fields, row, entry.wtt != 0);
    h.pointNumber = entry.pointNumber;
    h.group = GroupByte(row.integer("Gruppo"));
    h.cell = 1;
    h.description = row.text("Descrizione");
    h.origin = OriginCode(origin);
    entry.origin = OriginCode(decl.fields == Fields::Local ? PointOrigin::LocalDouble : origin);

    ByteWriter f;
    const auto cardPosition = [&row] {
        return static_cast<std::uint16_t>(
            SlotPosition(row.integer("IndiceSubtelaio"), row.integer("PostoCarta")));
    };
    switch (decl.fields) {
    case Fields::Local:
        f.u16be(cardPosition()).u16be(static_cast<std::uint16_t>(row.integer("PosizioneC1")));
        f.u8(static_cast<std::uint8_t>(row.integer("TSD_C1_StatoRiposo")));
        f.u8(static_cast<std::uint8_t>(row.integer("TSD_C2_StatoRiposo")));
        f.u8(static_cast<std::uint8_t>(row.integer("TSD_FiltroAntiR") / 10));
        f.u16be(
            static_cast<std::uint16_t>(static_cast<int>(row.real("TSD_FiltroSopStInter") * 20.0f)));
        break;
    case Fields::Lan:
        f.bytes(ipv4OrZero(row.text("IP_ADDR")));
        f.u32be(static_cast<std::uint32_t>(row.integer("POINT_ADDR")));
        break;
    case Fields::Line:
        f.u16be(cardPosition()).u8(0);
        f.u16be(static_cast<std::uint16_t>(row.integer("ID_LINEA"))).zeros(2);
        f.u16be(static_cast<std::uint16_t>(row.integer("SLAVE_ADDR")));
        break;
    case Fields::Marlux:
        f.u16be(cardPosition()).u8(0);
        break;
    case Fields::Automation:
        break;
    }
    h.specific = SpecificBytes(f);
    h.treatment = ctx.treatment().centre(entry.pointId, kTypeCode);
    FillDatasets(ctx, entry.pointId, rec);
    rec.equations = ctx.equations ? ctx.equations(entry.pointNumber) : NoEquations();
    entry.record = rec.bytes();
}

} // namespace

CDoublePoint::CDoublePoint(platform::db::Connection &db)
    : MonitorPointCompiler(db, 2, DoublePointRecord::kSize)
{}

std::vector<PointSource> CDoublePoint::Sources(MonitorCompileContext &ctx)
{
    return KindSources(ctx, SourceDecls(), Encode);
}

std::set<std::uint32_t> *CDoublePoint::EndingSet(MonitorCompileContext &ctx, bool wtt)
{
    return wtt ? &ctx.ending.EndingDoublePointsWtt : &ctx.ending.EndingDoublePoints;
}

bool CDoublePoint::RestoreRecord(std::span<const std::uint8_t> bytes, bool wtt, RestoreLog &log)
{
    const DoublePointRecord rec = DoublePointRecord::read(bytes);
    const PointRecordHead &h = rec.head;
    platform::ByteReader f(h.specific);

    ColumnValues point = PointRowColumns("INDICEDPI", h, wtt, &rec.datasetId);

    switch (OriginOf(h.origin)) {
    case PointOrigin::LocalDouble:
    case PointOrigin::LocalDoubleWtt:
    case PointOrigin::LocalDoubleShared:
    case PointOrigin::LocalDoubleSharedWtt: {
        const int position = f.u16be("CardPosition");
        const int posizione = f.u16be("PosizioneC1");
        const int rest1 = f.u8("C1_StatoRiposo"), rest2 = f.u8("C2_StatoRiposo");
        const int filter = f.u8("FiltroAntiR");
        const int interFilter = f.u16be("FiltroSopStInter");
        const int card = CardOfPosition(m_db, h.cell, position);
        if (card == 0) {
            log.skip("double point " + std::to_string(h.pointNumber) + ": no card at position " +
                     std::to_string(position));
            return false;
        }
        ColumnValues c = point;
        c[1].second = OriginOf(h.origin) == PointOrigin::LocalDoubleWtt ||
                      OriginOf(h.origin) == PointOrigin::LocalDoubleSharedWtt;
        c.insert(c.end(),
                 {{"TipoPunto", 0},
                  {"ContribuenteCH", OriginOf(h.origin) == PointOrigin::LocalDoubleShared ||
                                             OriginOf(h.origin) == PointOrigin::LocalDoubleSharedWtt
                                         ? 2
                                         : 1},
                  {"TSD_C1_StatoRiposo", rest1},
                  {"TSD_C2_StatoRiposo", rest2},
                  {"TSD_FiltroAntiR", filter * 10},
                  {"ID_schedaC1", card},
                  {"ID_schedaC2", card},
                  {"PosizioneC1", posizione},
                  {"PosizioneC2", posizione + 1}});
        if (interFilter != 0) {
            const double value = interFilter / 20.0;
            c.emplace_back("TSD_FiltroSopStInter", value);
            if (value >= 4.0)
                c.emplace_back("TSD_RangeFiltro", 1);
        }
        if (IsMixedSectionCard(m_db, card))
            c.insert(c.end(), {{"SezioneMista1", 1}, {"SezioneMista2", 1}});
        platform::db::insertRow(m_db, "QueryTS_Doppio", c);
        break;
    }
    case PointOrigin::Line:
    case PointOrigin::Lan:
    case PointOrigin::Automation: {
        ColumnValues c = point;
        c.emplace_back("TIPOPUNTO", OriginOf(h.origin) == PointOrigin::Line  ? 3
                                    : OriginOf(h.origin) == PointOrigin::Lan ? 2
                                                                             : 10);
        const long long id = platform::db::insertRow(m_db, "DOUBLEPOINTINFORMATION", c);
        if (OriginOf(h.origin) == PointOrigin::Lan) {
            RestoreLanLink(m_db, "LAN_M_DP", id, f, wtt);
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
