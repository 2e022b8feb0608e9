#include "dbpush/points/CDoublePoint.h"

#include "dbpush/compiler/CardPosition.h"
#include "dbpush/compiler/FieldCodec.h"
#include "dbpush/compiler/PointOrigin.h"
#include "dbpush/compiler/PointTreatment.h"
#include "dbpush/points/DoublePointRecord.h"
#include "dbpush/points/KindSources.h"
#include "dbpush/points/OriginFields.h"
#include "dbpush/points/MonitorCompileContext.h"
#include "dbpush/points/MonitorRestore.h"
#include "dbpush/points/RestoreCards.h"
#include "dbpush/points/RecordDatasets.h"
#include "dbpush/points/RestoreLog.h"
#include "dbpush/tables/PlantRow.h"
#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/db/Connection.h"

namespace dbpush {

namespace {

constexpr int kTypeCode = 2;

struct SourceDecl
{
    std::string sql;
    image::FieldSet fields;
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
        {"[QryDPI_TSDoppio]", image::FieldSet::LocalDouble, true},
        {"[QUERY_LAN_M_DP]", image::FieldSet::Lan, false, "IEC_ADDR"},
        {"[QRY_Elkan_M_DP]", image::FieldSet::Line, true},
        {"[QUERY_MARLUX_M_DP]", image::FieldSet::LineNoIds, false},
        {"SELECT * FROM DoublePointInformation WHERE TIPOPUNTO = 10", image::FieldSet::None, true},
        {kSqlA, image::FieldSet::Line, true},
        {"SELECT * FROM DOUBLEPOINTINFORMATION WHERE TIPOPUNTO = 20", image::FieldSet::None, true},
    };
}

image::PointOrigin SourceOrigin(const image::OriginFieldSet &set, const PlantRow &row, bool wtt)
{
    if (set.set == image::FieldSet::LocalDouble && row.integer("ContribuenteCH") != 1)
        return wtt ? image::PointOrigin::LocalDoubleSharedWtt
                   : image::PointOrigin::LocalDoubleShared;
    return set.origin(wtt);
}

void Encode(MonitorCompileContext &ctx, const SourceDecl &decl, const PlantRow &row,
            KeyedPointRecord &entry)
{
    DoublePointRecord rec;
    PointRecordHead &h = rec.head;
    const image::OriginFieldSet &set = image::OriginFieldsOf(kTypeCode, decl.fields);
    const image::PointOrigin origin = SourceOrigin(set, row, entry.wtt != 0);
    h.pointNumber = entry.pointNumber;
    h.group = GroupByte(row.integer("Gruppo"));
    h.cell = 1;
    h.description = row.text("Descrizione");
    h.origin = image::OriginCode(origin);
    entry.origin = image::OriginCode(set.origin(false));

    OriginValues f = OriginValues::FromRow(set, row);
    if (decl.fields == image::FieldSet::LocalDouble)
        f.set("TSD_FiltroSopStInter",
              static_cast<int>(row.real("TSD_FiltroSopStInter") * 20.0f));
    h.specific = SpecificBytes(f.bytes());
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
    return ctx.ending.of(m_kind.codeOf(wtt));
}

bool CDoublePoint::RestoreRecord(std::span<const std::uint8_t> bytes, bool wtt, RestoreLog &log)
{
    const DoublePointRecord rec = DoublePointRecord::read(bytes);
    const PointRecordHead &h = rec.head;
    const OriginValues f =
        OriginValues::Read(image::ReadSetOf(kTypeCode, image::OriginOf(h.origin)), h.specific);

    ColumnValues point = PointRowColumns("INDICEDPI", h, wtt, &rec.datasetId);

    switch (image::OriginOf(h.origin)) {
    case image::PointOrigin::LocalDouble:
    case image::PointOrigin::LocalDoubleWtt:
    case image::PointOrigin::LocalDoubleShared:
    case image::PointOrigin::LocalDoubleSharedWtt: {
        const int position = int(f["CardPosition"]);
        const int posizione = int(f["PosizioneC1"]);
        const int interFilter = int(f["TSD_FiltroSopStInter"]);
        const int card =
            CardOfPoint(cards(), h.cell, position, log, "double point " + std::to_string(h.pointNumber));
        ColumnValues c = point;
        c[1].second = image::OriginOf(h.origin) == image::PointOrigin::LocalDoubleWtt ||
                      image::OriginOf(h.origin) == image::PointOrigin::LocalDoubleSharedWtt;
        c.insert(c.end(),
                 {{"TipoPunto", 0},
                  {"ContribuenteCH",
                   image::OriginOf(h.origin) == image::PointOrigin::LocalDoubleShared ||
                           image::OriginOf(h.origin) == image::PointOrigin::LocalDoubleSharedWtt
                       ? 2
                       : 1},
                  {"ID_schedaC1", card},
                  {"ID_schedaC2", card},
                  {"PosizioneC2", posizione + 1}});
        f.AddColumns(c);
        if (interFilter != 0) {
            const double value = interFilter / 20.0;
            c.emplace_back("TSD_FiltroSopStInter", value);
            if (value >= 4.0)
                c.emplace_back("TSD_RangeFiltro", 1);
        }
        if (cards().isMixedSection(card))
            c.insert(c.end(), {{"SezioneMista1", 1}, {"SezioneMista2", 1}});
        platform::db::insertRow(m_db, "QueryTS_Doppio", c);
        break;
    }
    case image::PointOrigin::Line:
    case image::PointOrigin::Lan:
    case image::PointOrigin::Automation: {
        ColumnValues c = point;
        c.emplace_back("TIPOPUNTO", image::OriginOf(h.origin) == image::PointOrigin::Line  ? 3
                                    : image::OriginOf(h.origin) == image::PointOrigin::Lan ? 2
                                                                             : 10);
        const long long id = platform::db::insertRow(m_db, "DOUBLEPOINTINFORMATION", c);
        if (image::OriginOf(h.origin) == image::PointOrigin::Lan) {
            RestoreLanLink(m_db, "LAN_M_DP", id, h.specific, wtt);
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
