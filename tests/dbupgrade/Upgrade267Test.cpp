// The step from 267: treatments move into the address list, centres D-F and the load-shedding
// points appear, and the checks refuse a plant they cannot convert without changing it.
#include "OldPlant.h"

#include "dbupgrade/upgrade/UpgradeDriver.h"

#include "platform/db/Connection.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using dbupgrade::UpgradePlant;
using dbupgrade::UpgradeResult;
using namespace dbupgrade::test;
using platform::db::Connection;

class Upgrade267Test : public testing::Test
{
protected:
    TempFolder dir;
    std::string plant = dir.file("plant.mdb");
    void SetUp() override
    {
        std::filesystem::copy_file(builtTemplate(), plant);
        OldPlant::undoTo(plant, 267);
    }
    void run(const std::string &sql)
    {
        Connection db = Connection::open(plant);
        db.executeScript(sql);
    }
    // Address-list rows of centres 0-2 for a point.
    static std::string addresses(int point, int iec, int common)
    {
        std::string sql;
        for (int c = 0; c < 3; ++c)
            sql += "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, TIPO_PT, IEC_ADDR, COMM_ADDR, "
                   "AUTOM_INDX) VALUES (" +
                   std::to_string(point) + ", " + std::to_string(c) + ", 1, " +
                   std::to_string(iec) + ", " + std::to_string(common + c) + ", " +
                   std::to_string(point * 10) + ");";
        return sql;
    }
};

TEST_F(Upgrade267Test, MovesTreatmentsAndAddsCentresAndLoadShedding)
{
    run("UPDATE PARAMETRI_GENERALI SET Tipo_Identificazione = 1;"
        "INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, CENTROA, EVENTOCENTROA, SPONTA, CENTROB,"
        " EVENTOCENTROB, SPONTB, CENTROC, EVENTOCENTROC, SPONTC, DATASET_ID_A, DATASET_ID_B,"
        " DATASET_ID_C) VALUES (1, True, True, False, False, True, True, True, False, True,"
        " 7, 8, 9);"
        "INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, CENTROA, EVENTOCENTROA, SPONTA)"
        " VALUES (2, True, True, True);"
        "INSERT INTO MEASUREDNORMALIZEDVALUE (ID, INDICEMNV, TipoPunto, STATOCENTROA, SPONTA,"
        " STATOCENTROB, SPONTB, STATOCENTROC, SPONTC) VALUES (1, 10, 0, 1, True, 0, True, 2,"
        " False);"
        "INSERT INTO MEASUREDNORMALIZEDVALUE (ID, INDICEMNV, TipoPunto, STATOCENTROA, SPONTA,"
        " STATOCENTROB, SPONTB, STATOCENTROC) VALUES (2, 11, 0, 0, False, 1, True, 1);"
        "INSERT INTO BRIX_M_ME (ID_PT, CENTROA, EVENTOCENTROA, CENTROB, EVENTOCENTROB, CENTROC)"
        " VALUES (2, True, True, True, False, False);"
        "INSERT INTO MEASUREDNORMALIZEDVALUE (ID, INDICEMNV, TipoPunto, STATOCENTROA, SPONTA)"
        " VALUES (3, 12, 10, 0, False);"
        "INSERT INTO AUTOM_M_ME (ID_PT, CENTROA, EVENTOCENTROA, CENTROB) VALUES (3, True, True,"
        " False);"
        "INSERT INTO MEASUREDNORMALIZEDVALUE (ID, INDICEMNV, TipoPunto, STATOCENTROA, SPONTA)"
        " VALUES (4, 13, 20, 1, True);"
        "INSERT INTO SINGLECOMMAND (INDICESC, CENTROA, CENTROB, CENTROC) VALUES (20, False,"
        " False, True);"
        "INSERT INTO TS_RCE (INDICESPI, CENTROBOPEN, EVENTOCENTROBOPEN) VALUES (30, True, True);"
        "INSERT INTO TS_RCE (INDICESPI, CENTROAOPEN, EVENTOCENTROAOPEN) VALUES (31, False, True);" +
        addresses(1, 1200, 5) + addresses(2, 1201, 5) + addresses(10, 1300, 5) +
        addresses(11, 1301, 5) + addresses(12, 1302, 5) + addresses(13, 1303, 5) +
        addresses(20, 1400, 5) + addresses(31, 1500, 10));

    EXPECT_EQ(UpgradePlant(builtTemplate(), plant), UpgradeResult::Updated);
    EXPECT_EQ(readFile(plant + ".log"),
              "Measure 4 has no row in IEC61850_M_ME: no centre receives it.\r\n");

    struct Expected
    {
        int point;
        int centre;
        const char *row; // TREAT|DATASET_ID|INVERT
    };
    const Expected cases[] = {
        {1, 0, "2|7|0"},                    // centre with events, not spontaneous
        {1, 1, "0|8|0"},                    // centre off: the data set still moves
        {1, 2, "1|9|0"},                    // centre without events
        {2, 0, "5|0|0"},                    // centre, events and spontaneous
        {10, 0, "4|0|0"},                   // measure state 1, spontaneous
        {10, 1, "0|0|0"},                   // state 0 whatever its spontaneous flag
        {10, 2, "2|0|0"},                   // state kept when not spontaneous
        {11, 0, "4|0|0"},                   // serial measure with events on centre A
        {11, 1, "5|0|0"},                   // serial: state + 1, spontaneous + 3
        {11, 2, "0|0|0"},                   // serial measure not sent to centre C
        {12, 0, "4|0|0"},                   // automation measure: its own flags
        {12, 1, "0|0|0"}, {13, 0, "0|0|0"}, // no 61850 row: no centre flags
        {20, 0, "0||0"},                    // command: treatment only
        {20, 2, "1||0"},
    };
    for (const Expected &e : cases) {
        SCOPED_TRACE(testing::Message() << "point " << e.point << " centre " << e.centre);
        EXPECT_EQ(sqlite(plant, "SELECT TREAT, DATASET_ID, coalesce(INVERT, 0) FROM "
                                "IEC_ADDR_LIST WHERE ID_PT = " +
                                    std::to_string(e.point) +
                                    " AND CENTRO = " + std::to_string(e.centre)),
                  std::string(e.row) + "\n");
    }
    EXPECT_EQ(sqlite(plant, "SELECT INDICESPI, CENTROOPEN, EVENTOOPEN FROM TS_RCE ORDER BY 1"),
              "30|2|2\n31|0|0\n");
    // Centres D-F copy centre A's row with its transferred data set.
    EXPECT_EQ(sqlite(plant, "SELECT CENTRO, TIPO_PT, IEC_ADDR, COMM_ADDR, AUTOM_INDX, DATASET_ID "
                            "FROM IEC_ADDR_LIST WHERE ID_PT = 1 AND CENTRO >= 3 ORDER BY 1"),
              "3|1|1200|5|10|7\n4|1|1200|5|10|7\n5|1|1200|5|10|7\n");
    EXPECT_EQ(sqlite(plant, "SELECT CENTRO, EOI, SELECT_RESP, EXECUTE_RESP, TIME_STAMP_CP56, "
                            "SCAN_TIME, TimeTaggedCommValidity, BufferReportDelay, ALLOW_SYNC "
                            "FROM CONF_PROC WHERE CENTRO >= 4 ORDER BY 1"),
              "4|1|1|2|-1|30|10|200|-1\n5|1|1|2|-1|30|10|200|-1\n6|1|1|2|-1|30|10|200|-1\n");
    // Load shedding: after the highest point 31, with its centres' common addresses.
    EXPECT_EQ(sqlite(plant, "SELECT CENTRO, COMM_ADDR, IEC_ADDR, AUTOM_INDX, DATASET_ID FROM "
                            "IEC_ADDR_LIST WHERE ID_PT = 32 ORDER BY 1"),
              "0|10|200001|200001|4\n1|11|200001|200001|4\n2|12|200001|200001|4\n"
              "3|10|200001|200001|4\n4|10|200001|200001|4\n5|10|200001|200001|4\n");
    EXPECT_EQ(sqlite(plant, "SELECT INDICESPI, WTT, Descrizione, TIPOPUNTO FROM "
                            "SINGLEPOINTINFORMATION WHERE INDICESPI IN (32, 95) ORDER BY 1"),
              "32|-1|Distacco carico 1|10\n95|-1|Distacco carico 64|10\n");
    EXPECT_EQ(sqlite(plant, "SELECT count(*) FROM IEC_ADDR_LIST WHERE ID_PT > 95"), "0\n");
}

struct Refusal
{
    const char *name;
    const char *sql;
    const char *log;
};

class Upgrade267RefusalTest : public Upgrade267Test, public testing::WithParamInterface<Refusal>
{
};

TEST_P(Upgrade267RefusalTest, LogsEveryCaseAndChangesNothing)
{
    run(GetParam().sql);
    const std::string before = schemaDump(plant);
    const std::string rows = sqlite(plant, "SELECT * FROM IEC_ADDR_LIST ORDER BY 1, 2");

    EXPECT_EQ(UpgradePlant(builtTemplate(), plant), UpgradeResult::NotUpdated);

    EXPECT_EQ(readFile(plant + ".log"), GetParam().log);
    EXPECT_EQ(schemaDump(plant), before);
    EXPECT_EQ(sqlite(plant, "SELECT * FROM IEC_ADDR_LIST ORDER BY 1, 2"), rows);
    EXPECT_EQ(sqlite(plant, "SELECT MAJ, MIN FROM CNFRTU_DB_VERS"), "1|11\n");
}

INSTANTIATE_TEST_SUITE_P(
    Checks, Upgrade267RefusalTest,
    testing::Values(
        Refusal{"PortsBelowThree",
                "INSERT INTO PARMS_104 (ID_PROT, PORT) VALUES (1, 2);"
                "INSERT INTO PARMS_104 (ID_PROT, PORT) VALUES (2, 3);"
                "INSERT INTO PARMS_104 (ID_PROT, PORT) VALUES (3, 0);"
                "INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND) VALUES (1, 1);"
                "INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND) VALUES (1, 2);"
                "INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND) VALUES (2, 0);"
                "INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND) VALUES (3, 0);"
                // Reserved indexes are examined only once the ports are right.
                "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, AUTOM_INDX) VALUES (1, 0, 200001);",
                "Centro B configurato su porta non pi\xF9 supportata.\r\n"
                "Centro C configurato su porta non pi\xF9 supportata.\r\n"
                "Centro A configurato su porta non pi\xF9 supportata.\r\n"},
        Refusal{"ReservedIecAddressLoggedOnce",
                "UPDATE PARAMETRI_GENERALI SET PROTVERS = 2;"
                "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR) VALUES (5, 0, 200001);"
                "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR) VALUES (5, 1, 200001);"
                "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR) VALUES (5, 2, 200001);"
                "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR) VALUES (6, 0, 200065);",
                "Indice IEC 200001 occupato, aggiornamento impossibile.\r\n"},
        Refusal{"ReservedAddressOfATimeTaggedPoint",
                "UPDATE PARAMETRI_GENERALI SET PROTVERS = 1;"
                "INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT) VALUES (5, True);"
                "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR) VALUES (5, 1, 200064);",
                "Indice IEC 200064 occupato, aggiornamento impossibile.\r\n"},
        Refusal{"ReservedAutomationIndexOnCentreA",
                "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, AUTOM_INDX) VALUES (5, 0, 200064);"
                "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, AUTOM_INDX) VALUES (5, 1, 200001);"
                "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, AUTOM_INDX) VALUES (6, 0, 200000);",
                "Indice d'automazione 200064 occupato, aggiornamento impossibile.\r\n"}),
    [](const testing::TestParamInfo<Refusal> &info) { return std::string(info.param.name); });

TEST_F(Upgrade267Test, AReservedAddressOfAnUntaggedPointIsAcceptedUnderProtocolOne)
{
    run("UPDATE PARAMETRI_GENERALI SET PROTVERS = 1;"
        "INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT) VALUES (5, False);"
        "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR) VALUES (5, 0, 200001);");
    EXPECT_EQ(UpgradePlant(builtTemplate(), plant), UpgradeResult::Updated);
    EXPECT_EQ(readFile(plant + ".log"), "");
}

} // namespace
