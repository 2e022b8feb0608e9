#include "dbpush/points/CMeasurFloat.h"

#include "dbpush/points/Iec103PointEncoder.h"

namespace dbpush {

namespace {

const char *const kSql =
    "SELECT A.IndiceMFV, B.SLAVE_ADDR, B.ID_LINEA, B.FUN_TYPE, B.INFO_NUMBER, B.COMM_ADDR, "
    "A.Descrizione, B.TrattStampaLocale, B.TrattLogLocale, B.CentroA, B.EventoCentroA, "
    "A.SpontA, B.CentroB, B.EventoCentroB, A.SpontB, B.CentroC, B.EventoCentroC, A.SpontC, "
    "B.DATASET_ID_A, B.DATASET_ID_B, B.DATASET_ID_C, B.SLAVE_ADDR, B.ID_LINEA, "
    "C.IndiceSubtelaio, C.PostoCarta FROM MeasuredFloatingValue AS A, ME_NC_103 AS B, "
    "Equipaggiamento AS C, PARMS_BIND_Elkan AS D WHERE (((A.IndiceMFV)=[B].[ID_PT])) AND "
    "B.ID_LINEA = D.ID_PROT AND D.ID_SK = C.Id_Scheda";

} // namespace

CMeasurFloat::CMeasurFloat(platform::db::Connection &db)
    : MonitorPointCompiler(db, 29, Iec103PointRecord::kSize)
{}

std::vector<PointSource> CMeasurFloat::Sources(MonitorCompileContext &ctx)
{
    return {Iec103Source(ctx, kSql, "IndiceMFV", 29, true)};
}

bool CMeasurFloat::RestoreRecord(std::span<const std::uint8_t> record, bool, RestoreLog &)
{
    RestoreIec103Record(m_db, record, m_kind.table, m_kind.keyColumn, "TIPOPUNTO");
    return true;
}

} // namespace dbpush
