#include "dbpush/points/CProtectEquip.h"

#include "dbpush/points/Iec103PointEncoder.h"

namespace dbpush {

CProtectEquip::CProtectEquip(platform::db::Connection &db)
    : MonitorPointCompiler(db, 27, Iec103PointRecord::kSize)
{}

std::vector<PointSource> CProtectEquip::Sources(MonitorCompileContext &ctx)
{
    // Only the card position of the line: no line id, no device address.
    return {Iec103Source(ctx, "SELECT * FROM Qry_TTAG_MESS_WREL_103", "IndiceEPE", 27, false)};
}

bool CProtectEquip::RestoreRecord(std::span<const std::uint8_t> record, bool, RestoreLog &)
{
    RestoreIec103Record(m_db, record, m_kind.table, m_kind.keyColumn, "TipoPunto");
    return true;
}

} // namespace dbpush
