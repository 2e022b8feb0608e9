#include "plantforge/lines/ModbusSlaveCleanup.h"

#include "plant/PointKinds.h"
#include "plantforge/lines/SerialPointTables.h"

#include <vector>

namespace plantforge {

namespace {

// For the points `mapped` selects (ID_PT values of one mapping table): their centre rows
// (by point index and the IEC types the kind's rows carry), the points, then the mapping rows.
void addPointStatements(std::vector<std::string> &out, const plant::PointKind &kind,
                        const std::string &mapTable, const std::string &where,
                        int centreType = 0)
{
    const std::string mapped = "SELECT ID_PT FROM " + mapTable + " WHERE " + where;
    out.push_back("DELETE FROM IEC_ADDR_LIST WHERE TIPO_PT IN (0, " +
                  std::to_string(kind.iecType) + ", " + std::to_string(kind.iecTypeWtt) + ", " +
                  std::to_string(centreType) +
                  ") AND ID_PT IN (SELECT " + kind.keyColumn + " FROM " + kind.table +
                  " WHERE ID IN (" + mapped + "))");
    out.push_back("DELETE FROM " + std::string(kind.table) + " WHERE ID IN (" + mapped + ")");
    out.push_back("DELETE FROM " + mapTable + " WHERE " + where);
}

} // namespace

std::span<const std::string> SlavePointCleanupSql()
{
    static const std::vector<std::string> kList = [] {
        std::vector<std::string> out;
        for (const SerialPointTable &t : SerialPointTables())
            if (t.removedWithRemote)
                addPointStatements(out, *plant::FindPointKind(t.kind), t.table,
                                   "SLAVE_ADDR = ?1 AND ID_LINEA = ?2", t.centreType);
        return out;
    }();
    return kList;
}

std::span<const std::string> MeterPointCleanupSql()
{
    static const std::vector<std::string> kList = [] {
        namespace pk = plant::code;
        std::vector<std::string> out;
        // The address alarm names its meter by the meter's text; the counters and the alarm
        // register by SLAVE_ADDR, which holds that text as the counter form wrote it.
        addPointStatements(out, *plant::FindPointKind(pk::SinglePoint), "TABELLA_ALLIND_BRIX",
                           "slv_addr_107 = ?1 AND ID_LINEA = ?2");
        addPointStatements(out, *plant::FindPointKind(pk::IntegratedTotal), "BRIX_M_IT",
                           "SLAVE_ADDR = ?1 AND ID_LINEA = ?2");
        addPointStatements(out, *plant::FindPointKind(pk::MeasuredValue), "BRIX_M_ME",
                           "SLAVE_ADDR = ?1 AND ID_LINEA = ?2");
        return out;
    }();
    return kList;
}

} // namespace plantforge
