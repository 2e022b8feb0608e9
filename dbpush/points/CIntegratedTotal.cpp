#include "dbpush/points/CIntegratedTotal.h"

#include "dbpush/compiler/PlantProblems.h"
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

constexpr int kTypeCode = 6;

struct SourceDecl
{
    std::string sql;
    image::FieldSet fields;
    std::string idColumn = "IndiceIT";
};

const char *const kSqlA =
    "SELECT A.IndiceIT, A.WTT, A.Gruppo, A.Descrizione, A.TipoPunto, A.CentroA, A.CentroB, "
    "A.CentroC, A.EventoCentroA, A.EventoCentroB, A.EventoCentroC, A.TrattStampaLocale, "
    "A.TrattLogLocale, E.IndiceSubtelaio, E.PostoCarta, E.IndiceCella, E.idTipoScheda, "
    "D.LINE_Frenn AS LINE_Elkan, B.SLAVE_ADDR, B.ID_LINEA, B.COMM_ADDR, B.POINT_ADDR, "
    "B.FREEZE_TIME, A.SpontA, A.SpontB, A.SpontC FROM INTEGRATEDTOTALS AS A, BRIX_M_IT AS B, "
    "PROTOCOLS AS C, PARMS_BIND_Frenn_ETH AS D, EQUIPAGGIAMENTO AS E WHERE A.ID = B.ID_PT AND "
    "B.ID_LINEA = C.ID AND C.ID = D.ID_PROT AND D.ID_SK = E.Id_scheda";

std::vector<SourceDecl> SourceDecls()
{
    return {
        {"[QueryIT_Telelettura]", image::FieldSet::LocalCounter},
        {"[Qry_Elkan_M_IT]", image::FieldSet::Line},
        {"[QUERY_MARLUX_M_IT]", image::FieldSet::LineNoIds},
        {"[QUERY_LAN_M_IT]", image::FieldSet::Lan, "IEC_ADDR"},
        {"SELECT * FROM IntegratedTotals WHERE TIPOPUNTO=10", image::FieldSet::None},
        {"SELECT * FROM INTEGRATEDTOTALS WHERE TIPOPUNTO = 20", image::FieldSet::None},
        {kSqlA, image::FieldSet::Line},
    };
}

void SetCounterFields(OriginValues &f, MonitorCompileContext &ctx, const PlantRow &row, int pointId)
{
    const int rest = row.integer("StatoRiposo");
    const int periodType = row.integer("TipoPeriodo");
    const int freeze = row.integer("ValoreFreezeAutomatico");
    const int resetPeriod = row.integer("PeriodoAzzeramento");
    std::uint8_t flags = 0;
    if (rest != 2) {
        flags |= 0x80;
        if (rest == 1)
            flags |= 0x40;
        // A Yes/No column: true is stored as -1.
        if (row.flag("FreezeConAzzeramento"))
            flags |= 0x20;
    }
    std::uint16_t multiplier = 0;
    if (periodType == 0) {
        flags |= 0x10;
        if (resetPeriod > 0) {
            flags |= 0x08;
            const auto divisor = static_cast<std::uint16_t>(freeze);
            if (divisor == 0)
                ctx.problems.report("INTEGRATEDTOTALS", "IndiceIT = " + std::to_string(pointId),
                                    "PeriodoAzzeramento without ValoreFreezeAutomatico; "
                                    "multiplier 0 written");
            else
                multiplier =
                    static_cast<std::uint16_t>(static_cast<std::uint16_t>(resetPeriod) / divisor);
        }
    } else {
        flags |= 0x08;
        multiplier = 1;
    }
    f.FromColumn("Posizione", row);
    f.set("CounterFlags", flags);
    if (rest != 2)
        f.FromColumn("DurMinImpulso", row);
    f.set("Period", periodType == 0 ? freeze : row.integer("PeriodoIntegrazione"));
    f.set("Multiplier", multiplier);
}

void Encode(MonitorCompileContext &ctx, const SourceDecl &decl, const PlantRow &row,
            KeyedPointRecord &entry)
{
    const image::OriginFieldSet &set = image::OriginFieldsOf(kTypeCode, decl.fields);
    OriginValues f = OriginValues::FromRow(set, row);
    if (decl.fields == image::FieldSet::LocalCounter)
        SetCounterFields(f, ctx, row, entry.pointId);
    const image::PointOrigin origin = set.origin(entry.wtt != 0);
    entry.origin = image::OriginCode(set.origin(false));
    entry.record = EncodeLayoutRecord(ctx, kIntegratedTotalLayout, kTypeCode, row, entry, origin,
                                      f.bytes());
}

} // namespace

CIntegratedTotal::CIntegratedTotal(platform::db::Connection &db)
    : MonitorPointCompiler(db, 6, static_cast<std::uint16_t>(kIntegratedTotalLayout.size()))
{}

std::vector<PointSource> CIntegratedTotal::Sources(MonitorCompileContext &ctx)
{
    return KindSources(ctx, SourceDecls(), Encode);
}

bool CIntegratedTotal::RestoreRecord(std::span<const std::uint8_t> bytes, bool wtt, RestoreLog &log)
{
    const LayoutPointRecord rec = LayoutPointRecord::read(bytes, kIntegratedTotalLayout);
    const PointRecordHead &h = rec.head;
    const OriginValues f =
        OriginValues::Read(image::ReadSetOf(kTypeCode, image::OriginOf(h.origin)), h.specific);
    const auto number = static_cast<long long>(h.pointNumber);

    ColumnValues point = PointRowColumns("IndiceIT", h, wtt, nullptr);

    switch (image::OriginOf(h.origin)) {
    case image::PointOrigin::LocalCounter:
    case image::PointOrigin::LocalCounterWtt: {
        const int position = int(f["CardPosition"]);
        const int posizione = int(f["Posizione"]);
        const int flags = int(f["CounterFlags"]);
        const int period = int(f["Period"]);
        const int multiplier = int(f["Multiplier"]);
        const int card = CardOfPoint(cards(), h.cell, position, log,
                                     "integrated total " + std::to_string(h.pointNumber));
        ColumnValues c = point;
        c[1].second = image::OriginOf(h.origin) == image::PointOrigin::LocalCounterWtt;
        const bool mixed = cards().isMixedSection(card);
        c.insert(c.end(), {{"TipoPunto", 0},
                           {"ID_schedaC1", card},
                           {"ID_schedaC2", card},
                           {"PosizioneC1", posizione},
                           {"PosizioneC2", posizione + 1},
                           {"SezioneMista1", mixed ? 1 : 0},
                           {"SezioneMista2", mixed ? 1 : 0},
                           {"StatoRiposo", (flags & 0x80) ? ((flags & 0x40) ? 1 : 0) : 2},
                           {"FreezeConAzzeramento", (flags & 0xA0) == 0xA0},
                           f.column("DurMinImpulso")});
        f.AddColumns(c);
        if (flags & 0x10)
            c.insert(c.end(), {{"TipoPeriodo", 0},
                               {"ValoreFreezeAutomatico", period},
                               {"PeriodoAzzeramento", (flags & 0x08) ? multiplier * period : 0}});
        else
            c.insert(c.end(), {{"TipoPeriodo", 1}, {"PeriodoIntegrazione", period}});
        platform::db::insertRow(m_db, "Query_Telelettura", c);
        break;
    }
    case image::PointOrigin::Line:
    case image::PointOrigin::Lan:
    case image::PointOrigin::Automation: {
        ColumnValues c = point;
        if (image::OriginOf(h.origin) == image::PointOrigin::Line && f["LineKind"] == 0)
            c.emplace_back("TIPOPUNTO", 1);
        if (image::OriginOf(h.origin) == image::PointOrigin::Automation)
            c.emplace_back("TIPOPUNTO", 10);
        // The kind the LAN editor writes.
        if (image::OriginOf(h.origin) == image::PointOrigin::Lan)
            c.emplace_back("TIPOPUNTO", 2);
        const long long id = platform::db::insertRow(m_db, "INTEGRATEDTOTALS", c);
        if (image::OriginOf(h.origin) == image::PointOrigin::Lan) {
            RestoreLanLink(m_db, "LAN_M_IT", id, h.specific, wtt);
        }
        break;
    }
    default:
        break;
    }
    RestoreCentreTreatment(m_db, h, m_kind.table, m_kind.keyColumn, false);
    // The record carries no datasets; the counters' restore gives every centre dataset 4.
    m_db.execute("UPDATE IEC_ADDR_LIST SET DATASET_ID = 4 WHERE ID_PT = ?", {number});
    return true;
}

} // namespace dbpush
