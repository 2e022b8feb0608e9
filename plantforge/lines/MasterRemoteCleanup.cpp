#include "plantforge/lines/MasterRemoteCleanup.h"

#include "plantforge/lines/SerialPointTables.h"
#include "platform/db/Connection.h"

#include <string>

namespace plantforge {

namespace {

// Each statement takes (slave address, line). Table and column names are constants.
constexpr const char *k103Cleanup[] = {
    "DELETE FROM SinglePointInformation WHERE ID IN (SELECT ID_PT FROM TABELLA_ALLIND_BRIX "
    "WHERE SLAVE_ADDR = ? AND ID_LINEA = ?)",
    "DELETE FROM SinglePointInformation WHERE ID IN (SELECT ID_PT FROM TI_1_103 "
    "WHERE SLAVE_ADDR = ? AND ID_LINEA = ?)",
    "DELETE FROM TI_1_103 WHERE SLAVE_ADDR = ? AND ID_LINEA = ?",
    "DELETE FROM GC_1_103 WHERE SLAVE_ADDR = ? AND ID_LINEA = ?",
    "DELETE FROM EventofProtectionEquip WHERE IndiceEPE IN (SELECT ID_PT FROM EPE_103 "
    "WHERE SLAVE_ADDR = ? AND ID_LINEA = ?)",
    "DELETE FROM EPE_103 WHERE SLAVE_ADDR = ? AND ID_LINEA = ?",
    "DELETE FROM BitString32Bit WHERE IndiceBITS IN (SELECT ID_PT_1 FROM BO_103 "
    "WHERE SLAVE_ADDR = ?1 AND ID_LINEA = ?2 UNION SELECT ID_PT_2 FROM BO_103 "
    "WHERE SLAVE_ADDR = ?1 AND ID_LINEA = ?2 UNION SELECT ID_PT_3 FROM BO_103 "
    "WHERE SLAVE_ADDR = ?1 AND ID_LINEA = ?2)",
    "DELETE FROM BO_103 WHERE SLAVE_ADDR = ? AND ID_LINEA = ?",
    "DELETE FROM MeasuredNormalizedValue WHERE IndiceMNV IN ("
    "SELECT ID_PT_1 FROM ME_I_103 WHERE SLAVE_ADDR = ?1 AND ID_LINEA = ?2 "
    "UNION SELECT ID_PT_2 FROM ME_I_103 WHERE SLAVE_ADDR = ?1 AND ID_LINEA = ?2 "
    "UNION SELECT ID_PT_3 FROM ME_I_103 WHERE SLAVE_ADDR = ?1 AND ID_LINEA = ?2 "
    "UNION SELECT ID_PT_4 FROM ME_I_103 WHERE SLAVE_ADDR = ?1 AND ID_LINEA = ?2 "
    "UNION SELECT ID_PT_5 FROM ME_I_103 WHERE SLAVE_ADDR = ?1 AND ID_LINEA = ?2 "
    "UNION SELECT ID_PT_6 FROM ME_I_103 WHERE SLAVE_ADDR = ?1 AND ID_LINEA = ?2)",
    "DELETE FROM ME_I_103 WHERE SLAVE_ADDR = ? AND ID_LINEA = ?",
    "DELETE FROM MeasuredNormalizedValue WHERE IndiceMNV IN ("
    "SELECT ID_PT_1 FROM ME_II_103 WHERE SLAVE_ADDR = ?1 AND ID_LINEA = ?2 "
    "UNION SELECT ID_PT_2 FROM ME_II_103 WHERE SLAVE_ADDR = ?1 AND ID_LINEA = ?2 "
    "UNION SELECT ID_PT_3 FROM ME_II_103 WHERE SLAVE_ADDR = ?1 AND ID_LINEA = ?2 "
    "UNION SELECT ID_PT_4 FROM ME_II_103 WHERE SLAVE_ADDR = ?1 AND ID_LINEA = ?2 "
    "UNION SELECT ID_PT_5 FROM ME_II_103 WHERE SLAVE_ADDR = ?1 AND ID_LINEA = ?2 "
    "UNION SELECT ID_PT_6 FROM ME_II_103 WHERE SLAVE_ADDR = ?1 AND ID_LINEA = ?2 "
    "UNION SELECT ID_PT_7 FROM ME_II_103 WHERE SLAVE_ADDR = ?1 AND ID_LINEA = ?2 "
    "UNION SELECT ID_PT_8 FROM ME_II_103 WHERE SLAVE_ADDR = ?1 AND ID_LINEA = ?2 "
    "UNION SELECT ID_PT_9 FROM ME_II_103 WHERE SLAVE_ADDR = ?1 AND ID_LINEA = ?2)",
    "DELETE FROM ME_II_103 WHERE SLAVE_ADDR = ? AND ID_LINEA = ?",
    "DELETE FROM MeasuredFloatingValue WHERE IndiceMFV IN (SELECT ID_PT FROM ME_NC_103 "
    "WHERE SLAVE_ADDR = ? AND ID_LINEA = ?)",
    "DELETE FROM ME_NC_103 WHERE SLAVE_ADDR = ? AND ID_LINEA = ?",
};

template <std::size_t N>
void runAll(platform::db::Connection &db, const char *const (&list)[N], long long slaveAddr,
            long long lineId)
{
    for (const char *sql : list)
        db.execute(sql, {slaveAddr, lineId});
}

} // namespace

void MasterRemoteCleanup::SlaveCleanupSerialSql(platform::db::Connection &db, long long slaveAddr,
                                                long long lineId)
{
    for (const SerialPointTable &t : SerialPointTables()) {
        if (!t.removedWithRemote)
            continue;
        // Names come from the serial tables and the catalogue.
        db.execute("DELETE FROM " + PointTableOf(t) + " WHERE ID IN (SELECT ID_PT FROM " + t.table +
                       " WHERE SLAVE_ADDR = ? AND ID_LINEA = ?)",
                   {slaveAddr, lineId});
    }
}

void MasterRemoteCleanup::SlaveCleanup103Sql(platform::db::Connection &db, long long slaveAddr,
                                             long long lineId)
{
    runAll(db, k103Cleanup, slaveAddr, lineId);
}

} // namespace plantforge
