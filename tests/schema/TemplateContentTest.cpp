// The generated template: every table and saved query with its columns, the rows a new plant
// starts from, and a file SQLite itself finds sound.
#include "PlantCopy.h"

#include "schema/Definition.h"

#include "platform/core/Error.h"
#include "platform/db/Statement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>

using schema::test::PlantCopy;

namespace {

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::set<std::string> resultColumns(platform::db::Connection &db, const std::string &name)
{
    platform::db::Statement st = db.prepare("SELECT * FROM [" + name + "] LIMIT 0");
    st.step();
    std::set<std::string> names;
    for (int i = 0; i < st.columnCount(); ++i)
        names.insert(lower(st.columnName(i)));
    return names;
}

TEST(TemplateContent, HoldsEveryTableWithEveryColumnAndType)
{
    PlantCopy plant;
    for (const schema::TableDef &table : schema::tables()) {
        SCOPED_TRACE(table.name);
        ASSERT_TRUE(plant.db().hasTable(table.name));
        const std::set<std::string> names = resultColumns(plant.db(), table.name);
        EXPECT_EQ(names.size(), table.columns.size());
        const std::vector<platform::db::ColumnInfo> info = plant.db().columns(table.name);
        for (const schema::ColumnDef &c : table.columns) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(names.count(lower(c.name)), 1u);
            auto it = std::find_if(info.begin(), info.end(),
                                   [&](const auto &i) { return lower(i.name) == lower(c.name); });
            ASSERT_NE(it, info.end());
            EXPECT_EQ(it->type, schema::sqlType(c.type));
        }
    }
}

TEST(TemplateContent, HoldsEverySavedQueryWithEveryColumnAndRunsIt)
{
    PlantCopy plant;
    for (const schema::ViewDef &view : schema::views()) {
        SCOPED_TRACE(view.name);
        ASSERT_TRUE(plant.db().hasView(view.name));
        const std::set<std::string> names = resultColumns(plant.db(), view.name);
        for (const schema::ColumnDef &c : view.columns)
            EXPECT_EQ(names.count(lower(c.name)), 1u) << c.name;
        // Runs to the end on the template itself.
        platform::db::Statement st = plant.db().prepare("SELECT * FROM [" + view.name + "]");
        while (st.step()) {
        }
    }
}

TEST(TemplateContent, DefinesEachNameOnce)
{
    std::set<std::string> names;
    for (const schema::TableDef &t : schema::tables())
        EXPECT_TRUE(names.insert(lower(t.name)).second) << t.name;
    for (const schema::ViewDef &v : schema::views())
        EXPECT_TRUE(names.insert(lower(v.name)).second) << v.name;
    EXPECT_EQ(schema::views().size(), schema::viewColumns().size());
}

TEST(TemplateContent, CarriesTheSchemaVersionAndProductCode)
{
    PlantCopy plant;
    platform::db::Statement st = plant.db().prepare("SELECT * FROM CNFRTU_DB_VERS");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.column("MAJ").toInt(), 1);
    EXPECT_EQ(st.column("MIN").toInt(), 12);
    EXPECT_EQ(st.column("BUILD").toInt(), 0);
    EXPECT_EQ(st.column("COD_PROD").toText(), "418.903.725-B2-KX");
    EXPECT_FALSE(st.step());
}

struct RowCountCase
{
    const char *table;
    long long rows;
};

// One row in every table that plant load opens as a whole, one cell, the CPU card, the
// procedure options of the six centres; and none
// of the rows a new plant receives when it is created.
const RowCountCase kRowCounts[] = {
    {"Parametri_Generali", 1},
    {"ParametriGenerali_Identificazione", 1},
    {"PorteTCP/IP", 1},
    {"Ilvar_SerialeA/B", 1},
    {"Comunications", 1},
    {"ConfigHW_Cella", 1},
    {"Equipaggiamento", 1},
    {"CNFRTU_DB_VERS", 1},
    {"CONF_PROC", 6},
    {"TIPODIGITALIDIAGNOSTICA", 24},
    {"SINGLEPOINTINFORMATION", 0},
    {"IEC_ADDR_LIST", 0},
    {"DATASET_LIST", 0},
};

TEST(TemplateContent, HoldsTheRowsOfANewPlant)
{
    PlantCopy plant;
    for (const RowCountCase &c : kRowCounts) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(plant.db().scalar(std::string("SELECT COUNT(*) FROM [") + c.table + "]").toInt(),
                  c.rows);
    }
    // Plant load opens the cell and the cards of cell 1.
    EXPECT_EQ(
        plant.db().scalar("SELECT COUNT(*) FROM Equipaggiamento WHERE [indiceCella] = 1").toInt(),
        1);
    EXPECT_EQ(plant.db().scalar("SELECT ProtVers FROM Parametri_Generali").toInt(), 2);
}

TEST(TemplateContent, TakesThePlantCreationStatements)
{
    PlantCopy plant;
    auto &db = plant.db();
    db.execute("UPDATE PARAMETRI_GENERALI SET Rtu_type = 2");
    db.execute("UPDATE Equipaggiamento SET PostoCarta =3");
    db.execute("UPDATE PARAMETRI_GENERALI SET Rtu_line_type = 2");
    db.execute("UPDATE PARAMETRI_GENERALI SET PROTVERS = 1");
    db.execute(
        "INSERT INTO DATASET_LIST (ID, TYPE, INDX, PRIORITY, DATASETTIME) VALUES (4, 1, 1, 0, -1)");
    db.execute(
        "INSERT INTO DATASET_LIST (ID, TYPE, INDX, PRIORITY, DATASETTIME) VALUES (5, 2, 1, 2, -1)");
    db.execute(
        "INSERT INTO DATASET_LIST (ID, TYPE, INDX, PRIORITY, DATASETTIME) VALUES (6, 3, 1, 0, 4)");
    for (int i = 1; i <= 64; ++i) {
        for (int c = 0; c < 6; ++c)
            db.execute(
                "INSERT INTO IEC_ADDR_LIST(ID_PT,CENTRO,COMM_ADDR,IEC_ADDR,AUTOM_INDX,DATASET_ID) "
                "VALUES (?,?,0,?,?,4)",
                {i, c, 200000 + i, 200000 + i});
        db.execute("INSERT INTO SINGLEPOINTINFORMATION(IndiceSPI,WTT,Descrizione,TipoPunto) "
                   "VALUES (?,True,?,10)",
                   {i, "Distacco carico " + std::to_string(i)});
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM IEC_ADDR_LIST").toInt(), 384);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE WTT = True").toInt(),
              64);
    EXPECT_EQ(db.scalar("SELECT MAX(INDICE_IEC) AS MAX_IEC FROM QUERY_INDICI_IEC").toInt(), 64);
    EXPECT_EQ(db.scalar("SELECT PostoCarta FROM Equipaggiamento").toInt(), 3);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM RIC_TEL_AUT WHERE TIPO_TEL = 'TS_SP_TA'").toInt(),
              64);
}

TEST(TemplateContent, PassesTheIntegrityCheckOfTheSqliteTool)
{
    const std::string command = "sqlite3 -readonly '" + schema::test::templatePath().string() +
                                "' 'PRAGMA integrity_check' 2>&1";
    FILE *pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_EQ(out, "ok\n");
}

} // namespace

namespace {

TEST(TemplateContent, RefusesADuplicatedZoneAutomationIndex)
{
    PlantCopy plant;
    plant.db().execute("INSERT INTO [Zone] (ZONA, ID_TC, ID_TS) VALUES (0, NULL, 5002)");
    plant.db().execute("INSERT INTO [Zone] (ZONA, ID_TC, ID_TS) VALUES (1, NULL, 5003)");
    EXPECT_THROW(
        plant.db().execute("INSERT INTO [Zone] (ZONA, ID_TC, ID_TS) VALUES (2, NULL, 5002)"),
        platform::DbError);
    plant.db().execute("INSERT INTO [Zone] (ZONA, ID_TC, ID_TS) VALUES (3, 6001, 5004)");
    EXPECT_THROW(
        plant.db().execute("INSERT INTO [Zone] (ZONA, ID_TC, ID_TS) VALUES (4, 6001, 5005)"),
        platform::DbError);
}

TEST(TemplateContent, NamesTheCardTypes)
{
    PlantCopy plant;
    EXPECT_EQ(
        plant.db().scalar("SELECT TIPOSCHEDA FROM TIPOSCHEDE WHERE IdTipoScheda = 17").toText(),
        "Tumbek");
    EXPECT_EQ(
        plant.db().scalar("SELECT TIPOSCHEDA FROM TIPOSCHEDE WHERE IdTipoScheda = 15").toText(),
        "Velmar 1 POLO e 1/2");
    EXPECT_THROW(
        plant.db().execute("INSERT INTO TIPOSCHEDE (IdTipoScheda, TIPOSCHEDA) VALUES (17, 'x')"),
        platform::DbError);
}

} // namespace

namespace {

TEST(TemplateContent, HoldsTheProcedureRowsAndDiagnosticTypesOfSixCentres)
{
    PlantCopy plant;
    auto &db = plant.db();
    EXPECT_EQ(db.scalar("SELECT EXECUTE_RESP FROM CONF_PROC WHERE Centro = 6").toInt(), 2);
    EXPECT_EQ(db.scalar("SELECT TIME_STAMP_CP56 FROM CONF_PROC WHERE Centro = 1").toInt(), -1);
    EXPECT_EQ(
        db.scalar("SELECT DESCRIZIONE FROM TIPODIGITALIDIAGNOSTICA WHERE TIPODIAGNOSTICA = 127")
            .toText(),
        "Coda al 75% Centro D");
    // The upgrade adds these rows to older plants only; on a current one they are refused.
    EXPECT_THROW(db.execute("INSERT INTO CONF_PROC (CENTRO, EOI) VALUES (4, 1)"),
                 platform::DbError);
    EXPECT_THROW(db.execute("INSERT INTO TIPODIGITALIDIAGNOSTICA (TIPODIAGNOSTICA,DESCRIZIONE) "
                            "VALUES (126,'Comm. Centro D')"),
                 platform::DbError);
}

} // namespace

namespace {

// The plan SQLite makes for a statement, one detail line per step.
std::string planOf(platform::db::Connection &db, const std::string &sql)
{
    platform::db::Statement st = db.prepare("EXPLAIN QUERY PLAN " + sql);
    std::string plan;
    while (st.step())
        plan += st.column(3).toText() + "\n";
    return plan;
}

// Each look-up the compile and the point editors make by a point's key goes through an index of
// the template, and the compile's read of the whole address list comes out in order unsorted.
TEST(TemplateContent, IndexesThePointLookUps)
{
    struct Case
    {
        const char *sql;
        const char *planHas;
    };
    const Case cases[] = {
        {"SELECT * FROM IEC_ADDR_LIST WHERE ID_PT = 7", "USING INDEX IEC_ADDR_LIST_ID_PT"},
        {"SELECT TREAT FROM IEC_ADDR_LIST WHERE ID_PT = 7 AND CENTRO = 2",
         "USING INDEX IEC_ADDR_LIST_ID_PT (ID_PT=? AND CENTRO=?)"},
        {"SELECT * FROM SINGLEPOINTINFORMATION WHERE INDICESPI = 7", "USING INDEX"},
        {"SELECT * FROM DOUBLEPOINTINFORMATION WHERE INDICEDPI = 7", "USING INDEX"},
        {"SELECT * FROM MEASUREDNORMALIZEDVALUE WHERE INDICEMNV = 7", "USING INDEX"},
        {"SELECT * FROM STEPPOSITIONINFORMATION WHERE INDICESTPI = 7", "USING INDEX"},
        {"SELECT * FROM BITSTRING32BIT WHERE INDICEBITS = 7", "USING INDEX"},
        {"SELECT * FROM INTEGRATEDTOTALS WHERE INDICEIT = 7", "USING INDEX"},
        {"SELECT * FROM EventofProtectionEquip WHERE IndiceEPE = 7", "USING INDEX"},
        {"SELECT * FROM MEASUREDFLOATINGVALUE WHERE INDICEMFV = 7", "USING INDEX"},
        {"SELECT * FROM SINGLECOMMAND WHERE IndiceSC = 7", "USING INDEX"},
        {"SELECT * FROM DOUBLECOMMAND WHERE IndiceDC = 7", "USING INDEX"},
        {"SELECT * FROM REGULATINGSTEPCOMMAND WHERE INDICERSC = 7", "USING INDEX"},
        {"SELECT * FROM SETPOINTCOMMAND WHERE IndiceSPC = 7", "USING INDEX"},
        {"SELECT * FROM BITSTRING32BIT_OUTPUT WHERE IndiceBITOUT = 7", "USING INDEX"},
        {"UPDATE TS_SEMPLICE SET INDICESPI = 1 WHERE INDICESPI = 7", "USING INDEX"},
        {"UPDATE TS_DOPPIO SET INDICEDPI = 1 WHERE INDICEDPI = 7", "USING INDEX"},
        {"UPDATE TS_RCE SET INDICESPI = 1 WHERE INDICESPI = 7", "USING INDEX"},
        {"UPDATE TELEMISURAANALOGICA SET INDICEMNV = 1 WHERE INDICEMNV = 7", "USING INDEX"},
        {"UPDATE TELEMISURADIGITALE SET INDICEMNV = 1 WHERE INDICEMNV = 7", "USING INDEX"},
        {"UPDATE TELESEGNALEMULTIPLO SET INDICEBITS = 1 WHERE INDICEBITS = 7", "USING INDEX"},
        {"UPDATE TAPCHANGERANALOGICO SET INDICESTPI = 1 WHERE INDICESTPI = 7", "USING INDEX"},
        {"UPDATE TAPCHANGERDIGITALE SET INDICESTPI = 1 WHERE INDICESTPI = 7", "USING INDEX"},
        {"UPDATE TELELETTURA SET INDICEIT = 1 WHERE INDICEIT = 7", "USING INDEX"},
        {"UPDATE TELECOMANDOSINGOLO1CONTATTO SET INDICESC = 1 WHERE INDICESC = 7", "USING INDEX"},
        {"UPDATE TELECOMANDOSINGOLO2CONTATTI SET IndiceSC = 1 WHERE IndiceSC = 7", "USING INDEX"},
        {"UPDATE TELECOMANDODOPPIO SET INDICEDC = 1 WHERE INDICEDC = 7", "USING INDEX"},
        {"UPDATE TELECOMANDODOPPIO2C SET IndiceDC = 1 WHERE IndiceDC = 7", "USING INDEX"},
        {"UPDATE TELECOMANDOSTEP SET INDICERSC = 1 WHERE INDICERSC = 7", "USING INDEX"},
        {"UPDATE SETPOINTANALOGICO SET INDICESPC = 1 WHERE INDICESPC = 7", "USING INDEX"},
        {"UPDATE SETPOINTDIGITALE SET IndiceSPC = 1 WHERE IndiceSPC = 7", "USING INDEX"},
        {"UPDATE SEGNALIUSCITA SET INDICEBITOUT = 1 WHERE INDICEBITOUT = 7", "USING INDEX"},
    };
    PlantCopy plant;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_NE(planOf(plant.db(), c.sql).find(c.planHas), std::string::npos)
            << planOf(plant.db(), c.sql);
    }
    const std::string all = planOf(plant.db(), "SELECT * FROM IEC_ADDR_LIST ORDER BY ID_PT, "
                                               "CENTRO, rowid");
    EXPECT_EQ(all.find("TEMP B-TREE"), std::string::npos) << all;
}

// A plant may repeat a point's key: the indexes must not refuse what the editors allowed.
TEST(TemplateContent, PointIndexesTakeARepeatedKey)
{
    PlantCopy plant;
    plant.db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO) VALUES (9, 0), (9, 0)");
    plant.db().execute("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI) VALUES (9), (9)");
    EXPECT_EQ(plant.db().scalar("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = 9").toInt(), 2);
    EXPECT_EQ(
        plant.db().scalar("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE INDICESPI = 9").toInt(),
        2);
}

} // namespace
