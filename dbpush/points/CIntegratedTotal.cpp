#include "dbpush/points/CIntegratedTotal.h"

#include "dbpush/compiler/PlantProblems.h"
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

constexpr int kTypeCode = 6;

enum class Fields { Local, Line, Marlux, Lan, Automation };

struct SourceDecl
{
    std::string sql;
    Fields fields;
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
        {"[QueryIT_Telelettura]", Fields::Local},
        {"[Qry_Elkan_M_IT]", Fields::Line},
        {"[QUERY_MARLUX_M_IT]", Fields::Marlux},
        {"[QUERY_LAN_M_IT]", Fields::Lan, "IEC_ADDR"},
        {"SELECT * FROM IntegratedTotals WHERE TIPOPUNTO=10", Fields::Automation},
        {"SELECT * FROM INTEGRATEDTOTALS WHERE TIPOPUNTO = 20", Fields::Automation},
        {kSqlA, Fields::Line},
    };
}

void WriteCounterFields(ByteWriter &f, MonitorCompileContext &ctx, const PlantRow &row, int pointId)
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
    f.u16be(CardPositionOf(row)).u16be(static_cast<std::uint16_t>(row.integer("Posizione")));
    f.u8(flags);
    f.u8(rest != 2 ? static_cast<std::uint8_t>(row.integer("DurMinImpulso") / 50) : 0);
    f.u8(static_cast<std::uint8_t>(periodType == 0 ? freeze : row.integer("PeriodoIntegrazione")));
    f.u16be(multiplier);
    f.u16be(static_cast<std::uint16_t>(row.integer("Numeratore")));
    f.u16be(static_cast<std::uint16_t>(row.integer("Denominatore")));
    f.u8(static_cast<std::uint8_t>(row.integer("FiltroAntiR") / 10));
}

void Encode(MonitorCompileContext &ctx, const SourceDecl &decl, const PlantRow &row,
            KeyedPointRecord &entry)
{
    PointOrigin origin = PointOrigin::Automation;
    ByteWriter f;
    switch (decl.fields) {
    case Fields::Local:
        origin = entry.wtt ? PointOrigin::LocalCounterWtt : PointOrigin::LocalCounter;
        WriteCounterFields(f, ctx, row, entry.pointId);
        break;
    case Fields::Line:
        origin = PointOrigin::Line;
        WriteLineFields(f, row, 0, true);
        break;
    case Fields::Marlux:
        origin = PointOrigin::Line;
        WriteLineFields(f, row, 0, false);
        break;
    case Fields::Lan:
        origin = PointOrigin::Lan;
        WriteLanFields(f, row);
        break;
    case Fields::Automation:
        break;
    }
    entry.origin = OriginCode(decl.fields == Fields::Local ? PointOrigin::LocalCounter : origin);
    entry.record = EncodeLayoutRecord(ctx, kIntegratedTotalLayout, kTypeCode, row, entry, origin, f);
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
    platform::ByteReader f(h.specific);
    const auto number = static_cast<long long>(h.pointNumber);

    ColumnValues point = PointRowColumns("IndiceIT", h, wtt, nullptr);

    switch (OriginOf(h.origin)) {
    case PointOrigin::LocalCounter:
    case PointOrigin::LocalCounterWtt: {
        const int position = f.u16be("CardPosition");
        const int posizione = f.u16be("Posizione");
        const int flags = f.u8("CounterFlags"), pulse = f.u8("DurMinImpulso");
        const int period = f.u8("Period");
        const int multiplier = f.u16be("Multiplier");
        const int numerator = f.u16be("Numeratore"), denominator = f.u16be("Denominatore");
        const int filter = f.u8("FiltroAntiR");
        const int card = CardOfPosition(m_db, h.cell, position);
        if (card == 0) {
            log.skip("integrated total " + std::to_string(h.pointNumber) +
                     ": no card at position " + std::to_string(position));
            return false;
        }
        ColumnValues c = point;
        c[1].second = OriginOf(h.origin) == PointOrigin::LocalCounterWtt;
        const bool mixed = IsMixedSectionCard(m_db, card);
        c.insert(c.end(), {{"TipoPunto", 0},
                           {"ID_schedaC1", card},
                           {"ID_schedaC2", card},
                           {"PosizioneC1", posizione},
                           {"PosizioneC2", posizione + 1},
                           {"SezioneMista1", mixed ? 1 : 0},
                           {"SezioneMista2", mixed ? 1 : 0},
                           {"StatoRiposo", (flags & 0x80) ? ((flags & 0x40) ? 1 : 0) : 2},
                           {"FreezeConAzzeramento", (flags & 0xA0) == 0xA0},
                           {"DurMinImpulso", pulse * 50},
                           {"Numeratore", numerator},
                           {"Denominatore", denominator},
                           {"FiltroAntiR", filter * 10}});
        if (flags & 0x10)
            c.insert(c.end(), {{"TipoPeriodo", 0},
                               {"ValoreFreezeAutomatico", period},
                               {"PeriodoAzzeramento", (flags & 0x08) ? multiplier * period : 0}});
        else
            c.insert(c.end(), {{"TipoPeriodo", 1}, {"PeriodoIntegrazione", period}});
        platform::db::insertRow(m_db, "Query_Telelettura", c);
        break;
    }
    case PointOrigin::Line:
    case PointOrigin::Lan:
    case PointOrigin::Automation: {
        ColumnValues c = point;
        if (OriginOf(h.origin) == PointOrigin::Line && h.specific[2] == 0)
            c.emplace_back("TIPOPUNTO", 1);
        if (OriginOf(h.origin) == PointOrigin::Automation)
            c.emplace_back("TIPOPUNTO", 10);
        const long long id = platform::db::insertRow(m_db, "INTEGRATEDTOTALS", c);
        if (OriginOf(h.origin) == PointOrigin::Lan) {
            RestoreLanLink(m_db, "LAN_M_IT", id, f, wtt);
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
