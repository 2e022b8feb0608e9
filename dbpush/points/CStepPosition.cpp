#include "dbpush/points/CStepPosition.h"

#include "dbpush/compiler/CardPosition.h"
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

#include <algorithm>

namespace dbpush {

namespace {

using platform::db::Value;

constexpr int kTypeCode = 4;

struct SourceDecl
{
    std::string sql;
    image::FieldSet fields;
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
        {"[QuerySTPI_TapCAnalogico]", image::FieldSet::AnalogStep, true},
        {"[QuerySTPI_TapCDigitale]", image::FieldSet::DigitalStep, true},
        {"[QUERY_LAN_M_ST]", image::FieldSet::Lan, false, "IEC_ADDR"},
        {"[Qry_Elkan_M_ST]", image::FieldSet::Line, false},
        {"SELECT * FROM StepPositionInformation WHERE TIPOPUNTO = 10", image::FieldSet::None,
         false},
        {kSqlA, image::FieldSet::Line, false},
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
    const image::OriginFieldSet &set = image::OriginFieldsOf(kTypeCode, decl.fields);
    OriginValues f = OriginValues::FromRow(set, row);
    const bool local =
        decl.fields == image::FieldSet::AnalogStep || decl.fields == image::FieldSet::DigitalStep;
    if (decl.fields == image::FieldSet::AnalogStep) {
        f.set("FullScale", FullScaleCode(row));
        f.set("Supervision", static_cast<int>(ScaleLinear(0, 100, 0, 65535, row.real("Supervis0"))));
    } else if (decl.fields == image::FieldSet::DigitalStep) {
        f.set("FiltroAntiR", (row.integer("FiltroAntiR") & 0xFF) / 10);
        f.set("FormatoCriterio", row.integer("FormatoCriterio") == 0 ? 0x80 : 0);
        const auto [flags, time] = Criterion(row);
        f.set("Criterio", flags);
        f.set("CriterioTempo", time);
    }
    const image::PointOrigin origin = set.origin(entry.wtt != 0);
    entry.origin = image::OriginCode(local ? image::PointOrigin::LocalStepKey : origin);
    entry.record =
        EncodeLayoutRecord(ctx, kStepPositionLayout, kTypeCode, row, entry, origin, f.bytes());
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
    return ctx.ending.of(m_kind.codeOf(wtt));
}

bool CStepPosition::RestoreRecord(std::span<const std::uint8_t> bytes, bool wtt, RestoreLog &log)
{
    const LayoutPointRecord rec = LayoutPointRecord::read(bytes, kStepPositionLayout);
    const PointRecordHead &h = rec.head;
    const OriginValues f =
        OriginValues::Read(image::ReadSetOf(kTypeCode, image::OriginOf(h.origin)), h.specific);

    ColumnValues point = PointRowColumns("IndiceSTPI", h, wtt, &rec.datasetId);

    switch (image::OriginOf(h.origin)) {
    case image::PointOrigin::LocalAnalogStep:
    case image::PointOrigin::LocalAnalogStepWtt:
    case image::PointOrigin::LocalDigitalStep:
    case image::PointOrigin::LocalDigitalStepWtt: {
        const bool analog = image::OriginOf(h.origin) == image::PointOrigin::LocalAnalogStep ||
                            image::OriginOf(h.origin) == image::PointOrigin::LocalAnalogStepWtt;
        const int position = int(f["CardPosition"]);
        const int posizione = int(f["Posizione"]);
        const int card = CardOfPoint(cards(), h.cell, position, log,
                                     "step position " + std::to_string(h.pointNumber));
        const bool mixed = cards().isMixedSection(card);
        ColumnValues c = point;
        c[1].second = image::OriginOf(h.origin) == image::PointOrigin::LocalAnalogStepWtt ||
                      image::OriginOf(h.origin) == image::PointOrigin::LocalDigitalStepWtt;
        c.insert(c.end(), {{"TipoPunto", 0}, {"ID_scheda", card}});
        f.AddColumns(c);
        if (analog) {
            const int code = int(f["FullScale"]);
            const int supervision = int(f["Supervision"]);
            if (code >= 0x80 && code <= 0x88)
                c.insert(c.end(), {{"TipoFondoscala", 1}, {"Fds_Corrente", code - 0x80}});
            else
                c.insert(c.end(), {{"TipoFondoscala", 0}, {"Fds_Tensione", code}});
            float percent = 0;
            UnscaleRounded(0, 100, 0, 65535, static_cast<float>(supervision), percent);
            c.insert(c.end(),
                     {{"Supervis0", std::min(percent, 12.7f)}, {"SezioneMista", mixed ? 3 : 0}});
            platform::db::insertRow(m_db, "Query_TapChangerAnalogico", c);
        } else {
            const int format = int(f["FormatoCriterio"]);
            const int flags = int(f["Criterio"]), time = int(f["CriterioTempo"]);
            c.insert(c.end(), {f.column("FiltroAntiR"), {"OrgMotoDurMinImpulso", 50}});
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
            const auto written =
                platform::db::insertRowWritten(m_db, "Query_TapChangerDigitale", c);
            if (!BookDetailOnPosition(m_db, written, "TAPCHANGERDIGITALE", "IndiceTCD", card,
                                      posizione)) {
                log.skip("step position " + std::to_string(h.pointNumber) +
                         ": its digital row was not found again");
                return false;
            }
        }
        break;
    }
    case image::PointOrigin::Line:
    case image::PointOrigin::Lan:
    case image::PointOrigin::Automation: {
        ColumnValues c = point;
        if (image::OriginOf(h.origin) == image::PointOrigin::Line && f["LineKind"] == 0)
            c.emplace_back("TipoPunto", 2);
        if (image::OriginOf(h.origin) == image::PointOrigin::Lan)
            c.emplace_back("TipoPunto", 3);
        if (image::OriginOf(h.origin) == image::PointOrigin::Automation)
            c.emplace_back("TipoPunto", 10);
        const long long id = platform::db::insertRow(m_db, "STEPPOSITIONINFORMATION", c);
        if (image::OriginOf(h.origin) == image::PointOrigin::Lan)
            RestoreLanLink(m_db, "LAN_M_ST", id, h.specific, wtt);
        break;
    }
    default:
        break;
    }
    RestoreCentreTreatment(m_db, h, m_kind.table, m_kind.keyColumn, false, &rec.datasetId);
    return true;
}

} // namespace dbpush
