// The hardware options of each cell: one row of the table ConfigHW_Cella per cell.
#include "dbpush/tables/CConfigHWCella.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

namespace dbpush {

namespace {

constexpr const char *kTable = "ConfigHW_Cella";

constexpr const char *kColumns = "[IndiceCella], [IndirizzoIPCella], [NumSubtelai], "
                                 "[CPU_ridondata], [TimeoutScambioCPU], "
                                 "[Alimentazione_ridondata], [TipoRidndanzaAlim], "
                                 "[SincronismoGPS], [US_Presente]";

// Reads the cell's first row (the table's for -1) into `into`: true when there is one; false
// when there is none or after a database error's warning, a missing column included (`failed`).
bool read(platform::db::Connection &db, int cell, CConfigHWCella &into, bool *failed = nullptr)
{
    // Table order: the first row is the one the compile and the store take for a cell.
    std::string sql = std::string("SELECT ") + kColumns + " FROM [ConfigHW_Cella]";
    std::vector<platform::db::Value> params;
    if (cell != -1) {
        sql += " WHERE [IndiceCella] = ?";
        params.emplace_back(cell);
    }
    sql += " ORDER BY rowid LIMIT 1";
    return ReadFirstRow(
        db, sql, params,
        [&](const PlantRow &row) {
            into.m_IndiceCella = row.integer("IndiceCella");
            into.m_IndirizzoIPCella = row.text("IndirizzoIPCella");
            into.m_NumSubtelai = row.integer("NumSubtelai");
            into.m_CPU_ridondata = row.flag("CPU_ridondata");
            into.m_TimeoutScambioCPU = row.integer("TimeoutScambioCPU");
            into.m_Alimentazione_ridondata = row.flag("Alimentazione_ridondata");
            into.m_TipoRidndanzaAlim = row.integer("TipoRidndanzaAlim");
            into.m_SincronismoGPS = row.flag("SincronismoGPS");
            into.m_US_Presente = row.flag("US_Presente");
        },
        failed);
}

} // namespace

bool CConfigHWCella::OpenByKey(platform::db::Connection &db, int cell)
{
    return read(db, cell, *this);
}

bool CConfigHWCella::StoreRow(platform::db::Connection &db, int cell, int protocolVersion,
                              RestoreRow row)
{
    if (!CanStoreInto(db, kTable, "Can't UPDATE record of Hw Cella Configuration\n"))
        return false;
    // Whether the cell has its row already; a missing column is the database's warning here,
    // before anything is written.
    CConfigHWCella current;
    bool failed = false;
    const bool exists = read(db, cell, current, &failed);
    if (failed)
        return false;

    RestoreRow written;
    AssignColumn(written, "IndiceCella", m_IndiceCella, cell);
    written.insert(written.end(), row.begin(), row.end());

    platform::db::Transaction transaction(db);
    if (exists) {
        std::string sets;
        std::vector<platform::db::Value> values;
        for (const auto &[column, value] : written) {
            sets += (sets.empty() ? "[" : ", [") + column + "] = ?";
            values.push_back(value);
        }
        values.emplace_back(cell);
        // The cell's first row, as the compile reads it; other rows of the cell stay.
        db.execute("UPDATE [ConfigHW_Cella] SET " + sets +
                       " WHERE rowid = (SELECT rowid FROM [ConfigHW_Cella]"
                       " WHERE [IndiceCella] = ? ORDER BY rowid LIMIT 1)",
                   values);
    } else {
        platform::db::insertRow(db, kTable, written);
    }
    db.execute("UPDATE PARAMETRI_GENERALI SET PROTVERS = ?", {protocolVersion});
    if (m_CPU_ridondata) {
        // The second CPU card: type 1 in rack 0, slot 8.
        db.execute("insert into Equipaggiamento (IndiceCella,IndiceSubtelaio,"
                   "idTipoScheda,PostoCarta) values (?,?,?,?)",
                   {cell, 0, 1, 8});
    }
    transaction.commit();
    return true;
}

} // namespace dbpush
