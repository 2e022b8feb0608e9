// Plants of the older schema versions, made from the built template by undoing the later
// migration steps, and an independent read-back of a database's schema through sqlite3.
#pragma once

#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"
#include "platform/db/SqlToken.h"
#include "platform/db/Transaction.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>
#include "support/BuildPaths.h"

namespace dbupgrade::test {

inline std::string builtTemplate()
{
    return support::stageDir() + "/Template/rtu.mdb";
}

// A private folder removed with the object.
class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "dbupgrade_test_XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        m_dir = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    std::string file(const std::string &name) const { return (m_dir / name).string(); }
    const std::filesystem::path &path() const { return m_dir; }

private:
    std::filesystem::path m_dir;
};

inline std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs sqlite3 on the file; its output, or a failure.
inline std::string sqlite(const std::string &file, const std::string &sql)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QString::fromStdString(file), QString::fromStdString(sql)});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        ADD_FAILURE() << "sqlite3 failed: " << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput().toStdString();
}

// Every table's columns (type, not-null, default, key) by name, and every index, trigger and
// view by its stored text: what the upgrade must make equal to the template.
inline std::string schemaDump(const std::string &file)
{
    return sqlite(file, "SELECT m.name, p.name, upper(p.type), p.\"notnull\", p.dflt_value, p.pk "
                        "FROM sqlite_master m, pragma_table_info(m.name) p WHERE m.type = 'table' "
                        "AND m.name NOT LIKE 'sqlite%' "
                        "ORDER BY m.name COLLATE NOCASE, p.name COLLATE NOCASE;"
                        "SELECT type, name, tbl_name, sql FROM sqlite_master "
                        "WHERE type IN ('index', 'trigger', 'view') AND sql IS NOT NULL "
                        "ORDER BY type, name COLLATE NOCASE;");
}

inline std::string firstDifference(const std::string &a, const std::string &b)
{
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    const std::size_t from = a.rfind('\n', i) == std::string::npos ? 0 : a.rfind('\n', i) + 1;
    return "template: " + a.substr(from, 200) + "\nplant: " + b.substr(from, 200);
}

// Undoes the migration steps down to `version`, as each step's rows describe them. Views and
// triggers go first (a column they name cannot be dropped); the old plant then gets the Yes/No
// triggers of its own columns, as the template generator makes them.
class OldPlant
{
public:
    static void undoTo(const std::string &path, int version)
    {
        platform::db::Connection db = platform::db::Connection::open(path);
        platform::db::Transaction transaction(db);
        for (const std::string &view : db.views())
            db.dropView(view);
        for (const auto &trigger : db.triggers())
            db.dropTrigger(trigger.name);
        for (int step = 267; step >= version; --step)
            undo(db, step);
        for (const std::string &table : db.tables()) {
            std::vector<std::string> yesNo;
            for (const auto &c : db.columns(table))
                if (platform::db::isYesNoType(c.type))
                    yesNo.push_back(c.name);
            const std::string sql = platform::db::yesNoTriggersSql(table, yesNo);
            if (!sql.empty())
                db.executeScript(sql);
        }
        db.execute("UPDATE CNFRTU_DB_VERS SET MAJ = 1, MIN = ?", {version - 256});
        transaction.commit();
    }

private:
    static void drop(platform::db::Connection &db, const char *table,
                     std::initializer_list<const char *> fields)
    {
        for (const char *f : fields) {
            // An index over the field goes with it; the upgrade brings the template's back.
            for (const auto &index : db.indexes(table))
                for (const std::string &c : index.columns)
                    if (!index.automatic && platform::db::equalsNoCase(c, f) &&
                        db.hasIndex(index.name))
                        db.dropIndex(index.name);
            db.execute(std::string("ALTER TABLE ") + platform::db::quoteName(table) +
                       " DROP COLUMN " + platform::db::quoteName(f));
        }
    }
    // An older declared type of the same affinity class, which the step's re-type replaces.
    static void oldType(platform::db::Connection &db, const char *table,
                        std::initializer_list<const char *> fields)
    {
        for (const char *f : fields) {
            std::string type;
            for (const auto &c : db.columns(table))
                if (platform::db::equalsNoCase(c.name, f))
                    type = c.type;
            db.changeColumnType(table, f, type == "TEXT" ? "VARCHAR(50)" : "SMALLINT");
        }
    }
    static void undo(platform::db::Connection &db, int step)
    {
        switch (step) {
        case 267: {
            drop(db, "ARMAMENTI", {"ABIL_GOOSE", "GOOSE_CONTROL_BLOCK"});
            drop(db, "GOOSE_OUT_61850", {"GOOSECONTROLBLOCK"});
            drop(db, "Parametri_Generali",
                 {"PTPV2_TMORX", "PTPV2_MAXPPS", "PTPV2_POLLTMO", "GPS_TYPE", "PTPV2_ETH1",
                  "PTPV2_VLAN1", "PTPV2_ETH2", "PTPV2_VLAN2", "AUT_CMD_TEST_61850", "TMO_TPP_61850",
                  "AUT_TS_PROVA_ESE_61850"});
            drop(db, "FRONTEND_61850", {"AUT_TS_43SD", "AUT_TS_PROVA_RTU_EFF"});
            drop(db, "PARMS_104",
                 {"REM_IP_ADDR_7", "REM_IP_ADDR_8", "REM_IP_ADDR_9", "REM_IP_ADDR_10", "TMO_TCF"});
            oldType(db, "Parametri_Generali", {"Scada_locale", "TREND_SCADA"});
            db.execute("UPDATE Parametri_Generali SET Scada_locale = 3, TREND_SCADA = 3");
            drop(db, "IEC_ADDR_LIST", {"TREAT", "DATASET_ID", "INVERT"});
            drop(db, "TS_RCE", {"CentroOpen", "EventoOpen"});
            for (const char *kind : {"SOE_IOA_START_", "SOE_IOA_END_", "SOE_COMM_ADDR_",
                                     "TRANSP_IOA_START_", "TRANSP_IOA_END_", "TRANSP_COMM_ADDR_"})
                for (const char *letter : {"D", "E", "F", "G", "H"})
                    drop(db, "FILE_TS_FROM_Elkan_PARMS", {(std::string(kind) + letter).c_str()});
            db.execute("DELETE FROM CONF_PROC WHERE Centro >= 4");
            db.execute("DELETE FROM TIPODIGITALIDIAGNOSTICA WHERE TIPODIAGNOSTICA BETWEEN 126 "
                       "AND 134 OR TIPODIAGNOSTICA BETWEEN 516 AND 545");
            db.execute("DELETE FROM IEC_ADDR_LIST WHERE CENTRO >= 3");
            break;
        }
        case 266:
            drop(db, "Comunications",
                 {"IP_ADDR_PORT_C1_ETH0", "MASK_PORT_C1_ETH0", "IP_ADDR_PORT_C2_ETH0",
                  "MASK_PORT_C2_ETH0"});
            break;
        case 265:
            oldType(db, "EXP_FCDA", {"VAR_NAME", "EXP_FCDA", "DATASET"});
            oldType(db, "RCB_LIST", {"RCB_NAME", "DATASET", "RCB_ID"});
            // The field carries an index of its own name in the older plants.
            if (!db.hasIndex("RCB_ID"))
                db.createIndex("RCB_ID", "RCB_LIST", {"RCB_ID"}, false);
            break;
        case 264:
            db.execute("UPDATE TS_SEMPLICE SET TSS_FiltroAntiR = NULL");
            drop(db, "ARMAMENTI", {"GOOSE_ID"});
            oldType(db, "ARMAMENTI", {"OBJ_NUM_CARICO"});
            drop(db, "Parametri_Generali", {"ENAB_GOOSE_OUT", "IED_NAME", "AP_NAME"});
            db.execute("DROP TABLE GOOSE_OUT_61850");
            break;
        case 263:
            oldType(db, "LN_STRUCT", {"LNTYPE_NAME"});
            oldType(db, "LN_TYPE", {"LN_NAME", "LN_TYPE"});
            break;
        case 262:
            drop(db, "PARAMETRI_GENERALI",
                 {"UNICAST_IP_LISTENER", "UNICAST_IP_LISTENER_ETH2", "ENAB_RX_UNICAST",
                  "MULTICAST_PORTNUM", "MULTICAST_PORTNUM_ETH2", "UNICAST_PORTNUM",
                  "UNICAST_PORTNUM_ETH2"});
            break;
        case 261:
            drop(db, "EXP_FCDA", {"POS_IN_EXP_FCDA", "SBO"});
            drop(db, "FRONTEND_61850",
                 {"PSEL", "TSEL", "SSEL", "ICD_FILE_NAME", "ICD_FILE_SZ", "ICD_ID", "ICD_TOOL_ID",
                  "ICD_VER", "ICD_REV"});
            drop(db, "RCB_LIST",
                 {"BUFFERED", "ENABLED_INDEX", "INTEGRITY_PERIOD", "TRIGGER_OPTIONS"});
            drop(db, "IEC61850_M_ME",
                 {"DATA_RED", "SOGLIA_HH_POS", "SOGLIA_H_POS", "SOGLIA_L_POS", "SOGLIA_LL_POS",
                  "SOGLIA_HH_NEG", "SOGLIA_H_NEG", "SOGLIA_L_NEG", "SOGLIA_LL_NEG"});
            break;
        case 260:
            drop(db, "ARMAMENTI",
                 {"OBJ_NUM_SP_TESTFRAME", "OBJ_NUM_SP_MULTICAST", "OBJ_NUM_SP_CMD_OP",
                  "OBJ_NUM_SP_CMD_SB", "OBJ_NUM_SC_SBLOCCO"});
            break;
        }
    }
};

} // namespace dbupgrade::test
