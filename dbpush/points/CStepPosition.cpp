#include "dbpush/points/CStepPosition.h"

#include "dbpush/compiler/CardPosition.h"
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

#include <algorithm>

namespace dbpush {

namespace {

using platform::ByteWriter;
using platform::db::Value;

constexpr int kTypeCode = 4;

enum class Fields { Analog, Digital, Lan, Line, Automation };

struct SourceDecl
{
    std::string sql;
    Fields fields;
    bool sets;
    std::string idColumn = "IndiceSTPI";
};

const char *const kSqlA =
    "SELECT A.IndiceSTPI, A.WTT, A.Gruppo, A.Descrizione, A.TipoPunto, A.CentroA, A.CentroB, "
    "A.CentroC, A.EventoCentroA, A.EventoCentroB, A.EventoCentroC, A.TrattStampaLocale, "
    "A.TrattLogLocale, E.IndiceSubtelaio, E.PostoCarta, D.LINE_Frenn AS LINE_Elkan, B.ID_LINEA, "
    "B.SLAVE_ADDR, B.COMM_ADDR, B.POINT_ADDR, E.idTipoScheda, E.IndiceCella, A.SpontA, "
    "A.SpontB, A.SpontC, A.DATASET_ID_A, A.DATASET_ID_B, A.DATASET_ID_C FROM "
    "STEPPOSITIONINFORMATION AS A, BRIX_M_ST AS B, PROTOCOLS AS C, PARMS_BIND_Frenn_ETH AS D, "
    "EQUIPAGGIAMENTO AS E WHERE A.ID = B.ID_PT AND B.ID_LINEA = C.ID AND C.ID = D.ID_PROT AND "
    "D.ID_SK = E.Id_scheda";

std::vector<SourceDecl> SourceDecls()
{
    return {
        {"[QuerySTPI_TapCAnalogico]", Fields::Analog, true},
        {"[QuerySTPI_TapCDigitale]", Fields::Digital, true},
        {"[QUERY_LAN_M_ST]", Fields::Lan, false, "IEC_ADDR"},
        {"[Qry_Elkan_M_ST]", Fields::Line, false},
        {"SELECT * FROM StepPositionInformation WHERE TIPOPUNTO = 10", Fields::Automation, false},
        {kSqlA, Fields::Line, false},
    };
}

std::uint16_t FullScaleCode(const PlantRow &row)
{
    const int type = row.integer("TipoFondoscala");
    if (type == 0) {
        const int v = row.integer("Fds_Tensione");
        return v >= 0 && v <= 5 ? static_cast<std::uint16_t>(v) : 0;
    }
    if (type == 1) {
        const int v = row.integer("Fds_Corrente");
        return v >= 0 && v <= 7 ? static_cast<std::uint16_t>(0x80 + v) : 0;
    }
    return 0;
}

// Flags and time of the digital criterion.
std::pair<std::uint8_t, std::uint8_t> Criterion(const PlantRow &row)
{
    const auto time = [&row](const char *column) {
        return static_cast<std::uint8_t>(row.integer(column) / 50);
    };
    if (row.integer("FormatoCriterio") == 0) {
        switch (row.integer("CriterioOrgMoto")) {
        case 0:
            return {std::uint8_t(0x20 | (row.integer("OrgMotoStatoRiposoStato") == 1 ? 0x40 : 0)),
                    0};
        case 1:
            return {std::uint8_t(0xA0 | (row.integer("OrgMotoStatoRiposoImpulso") == 1 ? 0x40 : 0)),
                    time("OrgMotoDurMinImpulso")};
        case 2:
            return {0, time("DurTempoAttesa")};
        default:
            return {0, 0};
        }
    }
    switch (row.integer("CriterioErrore")) {
    case 0:
        return {std::uint8_t(0x20 | (row.integer("ErroreStatoRiposoImpulso") == 1 ? 0x40 : 0)), 0};
    case 1:
        return {std::uint8_t(0xA0 | (row.integer("ErroreStatoRiposoStato") == 1 ? 0x40 : 0)),
                time("ErroreDurMinImpulso")};
    default:
        return {0, 0};
    }
}

void Encode(MonitorCompileContext &ctx, const SourceDecl &decl, const PlantRow &row,
            KeyedPointRecord &entry)
{
    const bool wtt = entry.wtt != 0;
    PointOrigin origin = PointOrigin::Automation;
    ByteWriter f;
    switch (decl.fields) {
    case Fields::Analog:
        origin = wtt ? PointOrigin::LocalAnalogStepWtt : PointOrigin::LocalAnalogStep;
        f.u16be(CardPositionOf(row)).u16be(static_cast<std::uint16_t>(row.integer("Posizione")));
        f.u16be(FullScaleCode(row));
        f.u16be(static_cast<std::uint16_t>(
            static_cast<int>(ScaleLinear(0, 100, 0, 65535, row.real("Supervis0")))));
        f.u16be(static_cast<std::uint16_t>(row.integer("Max_Count_Range")));
        break;
    case Fields::Digital: {
        origin = wtt ? PointOrigin::LocalDigitalStepWtt : PointOrigin::LocalDigitalStep;
        f.u16be(CardPositionOf(row)).u16be(static_cast<std::uint16_t>(row.integer("Posizione")));
        f.u8(static_cast<std::uint8_t>(row.integer("TCD_Tipo")));
        f.u8(static_cast<std::uint8_t>(row.integer("NumCifreOrBit")));
        f.u8(static_cast<std::uint8_t>((row.integer("FiltroAntiR") & 0xFF) / 10));
        f.u8(row.integer("FormatoCriterio") == 0 ? 0x80 : 0);
        const auto [flags, time] = Criterion(row);
        f.u8(flags).u8(time).u8(static_cast<std::uint8_t>(row.integer("StatoIngressi")));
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
    entry.origin = OriginCode(decl.fields == Fields::Analog || decl.fields == Fields::Digital
                                  ? PointOrigin::LocalStepKey
                                  : origin);
    entry.record = EncodeLayoutRecord(ctx, kStepPositionLayout, kTypeCode, row, entry, origin, f);
}

} // namespace

CStepPosition::CStepPosition(platform::db::Connection &db)
    : MonitorPointCompiler(db, 4, static_cast<std::uint16_t>(kStepPositionLayout.size()))
{}

std::vector<PointSource> CStepPosition::Sources(MonitorCompileContext &ctx)
{
    return KindSources(ctx, SourceDecls(), Encode);
}

std::set<std::uint32_t> *CStepPosition::EndingSet(MonitorCompileContext &ctx, bool wtt)
{
    return wtt ? &ctx.ending.EndingStepPositionsWtt : &ctx.ending.EndingStepPositions;
}

bool CStepPosition::RestoreRecord(std::span<const std::uint8_t> bytes, bool wtt, RestoreLog &log)
{
    const LayoutPointRecord rec = LayoutPointRecord::read(bytes, kStepPositionLayout);
    const PointRecordHead &h = rec.head;
    platform::ByteReader f(h.specific);
    const auto number = static_cast<long long>(h.pointNumber);

    ColumnValues point = PointRowColumns("IndiceSTPI", h, wtt, &rec.datasetId);

    switch (OriginOf(h.origin)) {
    case PointOrigin::LocalAnalogStep:
    case PointOrigin::LocalAnalogStepWtt:
    case PointOrigin::LocalDigitalStep:
    case PointOrigin::LocalDigitalStepWtt: {
        const bool analog = OriginOf(h.origin) == PointOrigin::LocalAnalogStep ||
                            OriginOf(h.origin) == PointOrigin::LocalAnalogStepWtt;
        const int position = f.u16be("CardPosition");
        const int posizione = f.u16be("Posizione");
        const int card = CardOfPosition(m_db, h.cell, position);
        if (card == 0) {
            log.skip("step position " + std::to_string(h.pointNumber) + ": no card at position " +
                     std::to_string(position));
            return false;
        }
        const bool mixed = IsMixedSectionCard(m_db, card);
        ColumnValues c = point;
        c[1].second = OriginOf(h.origin) == PointOrigin::LocalAnalogStepWtt ||
                      OriginOf(h.origin) == PointOrigin::LocalDigitalStepWtt;
        c.insert(c.end(), {{"TipoPunto", 0}, {"ID_scheda", card}, {"Posizione", posizione}});
        if (analog) {
            const int code = f.u16be("FullScale");
            const int supervision = f.u16be("Supervision");
            const int maxCount = f.u16be("Max_Count_Range");
            if (code >= 0x80 && code <= 0x88)
                c.insert(c.end(), {{"TipoFondoscala", 1}, {"Fds_Corrente", code - 0x80}});
            else
                c.insert(c.end(), {{"TipoFondoscala", 0}, {"Fds_Tensione", code}});
            float percent = 0;
            UnscaleRounded(0, 100, 0, 65535, static_cast<float>(supervision), percent);
            c.insert(c.end(), {{"Supervis0", std::min(percent, 12.7f)},
                               {"Max_Count_Range", maxCount},
                               {"SezioneMista", mixed ? 3 : 0}});
            platform::db::insertRow(m_db, "Query_TapChangerAnalogico", c);
        } else {
            const int type = f.u8("TCD_Tipo"), digits = f.u8("NumCifreOrBit");
            const int filter = f.u8("FiltroAntiR"), format = f.u8("FormatoCriterio");
            const int flags = f.u8("Criterio"), time = f.u8("CriterioTempo");
            const int inputs = f.u8("StatoIngressi");
            c.insert(c.end(), {{"TCD_Tipo", type},
                               {"NumCifreOrBit", digits},
                               {"StatoIngressi", inputs},
                               {"FiltroAntiR", filter * 10},
                               {"OrgMotoDurMinImpulso", 50}});
            const int criterion = (flags & 0x80) ? 1 : (flags & 0x20) ? 0 : 2;
            const bool rest = (flags & 0x40) != 0;
            if (format & 0x80) {
                c.insert(c.end(), {{"FormatoCriterio", 0}, {"CriterioOrgMoto", criterion}});
                if (criterion == 0)
                    c.emplace_back("OrgMotoStatoRiposoStato", rest ? 1 : 0);
                if (criterion == 1) {
                    c.emplace_back("OrgMotoStatoRiposoImpulso", rest ? 1 : 0);
                    for (auto &col : c)
                        if (col.first == "OrgMotoDurMinImpulso")
                            col.second = time * 50;
                }
                if (criterion == 2)
                    c.emplace_back("DurTempoAttesa", time * 50);
            } else {
                c.insert(c.end(), {{"FormatoCriterio", 1}, {"CriterioErrore", criterion}});
                if (criterion == 0)
                    c.emplace_back("ErroreStatoRiposoImpulso", rest ? 1 : 0);
                if (criterion == 1)
                    c.insert(c.end(), {{"ErroreStatoRiposoStato", rest ? 1 : 0},
                                       {"ErroreDurMinImpulso", time * 50}});
            }
            if (mixed)
                c.emplace_back("SezioneMista", 1);
            platform::db::insertRow(m_db, "Query_TapChangerDigitale", c);
            if (!BookDetailOnPosition(m_db, "Query_TapChangerDigitale", "IndiceTCD", "IndiceSTPI",
                                      number, c[1].second.toBool(), card, posizione)) {
                log.skip("step position " + std::to_string(h.pointNumber) +
                         ": its digital row was not found again");
                return false;
            }
        }
        break;
    }
    case PointOrigin::Line:
    case PointOrigin::Lan:
    case PointOrigin::Automation: {
        ColumnValues c = point;
        f.skip(2, "CardPosition");
        const int lineKind = f.u8("LineKind");
        if (OriginOf(h.origin) == PointOrigin::Line && lineKind == 0)
            c.emplace_back("TipoPunto", 2);
        if (OriginOf(h.origin) == PointOrigin::Lan)
            c.emplace_back("TipoPunto", 3);
        if (OriginOf(h.origin) == PointOrigin::Automation)
            c.emplace_back("TipoPunto", 10);
        const long long id = platform::db::insertRow(m_db, "STEPPOSITIONINFORMATION", c);
        if (OriginOf(h.origin) == PointOrigin::Lan) {
            platform::ByteReader lan(h.specific);
            RestoreLanLink(m_db, "LAN_M_ST", id, lan, wtt);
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
