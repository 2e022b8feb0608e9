// Compile the command fixture plant through the program's point-table directory, restore its
// tables into a fresh template and compare the command rows with the original, allowing only
// the losses the image makes; compile the restored plant again and get the same tables. Once
// more under a comma-decimal locale.
//
// The rows the rest of the rebuild restores first (cards, IEC_ADDR_LIST, zones) are put in by
// the test; the monitor tables go through their own restore.
#include "CommandPlant.h"
#include "PointsPlant.h"

#include "dbpush/points/CSingleCommandFollowUp.h"
#include "dbpush/points/CommandPointTables.h"
#include "dbpush/points/RestoreLog.h"
#include "platform/db/Recordset.h"
#include "support/Prerequisite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <map>
#include <set>

namespace points_test {
namespace {

using platform::db::Value;
using Row = std::map<std::string, Value>;

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::vector<Row> rowsOf(platform::db::Connection &db, const std::string &sql, long long key)
{
    std::vector<Row> rows;
    platform::db::Recordset rs(db, sql, {key});
    for (; !rs.eof(); rs.moveNext()) {
        Row row;
        for (int i = 0; i < rs.fieldCount(); ++i)
            row[lower(rs.fieldName(i))] = rs.field(rs.fieldName(i));
        rows.push_back(row);
    }
    return rows;
}

// Surrogate keys and the key columns, which the image does not carry as they are.
const std::set<std::string> kSurrogates = {"id",
                                           "id_spi",
                                           "id_occupazione",
                                           "id_occupazionec1",
                                           "id_occupazionec2",
                                           "id_occupazionec3",
                                           "id_occupazionec4",
                                           "indice_ts1",
                                           "indicesc_ts1",
                                           "indice_ts2",
                                           "indicesc_ts2",
                                           "indice_tcd",
                                           "indicedc_tcd",
                                           "indicetcs",
                                           "indicersc_tcs",
                                           "indicesc",
                                           "indicedc",
                                           "indicersc",
                                           "indicespc",
                                           "indicebitout",
                                           "indicespd"};

struct RowCase
{
    const char *what;
    std::string sql; // one ? for the key
    long long original;
    long long number;
    // Columns the image does not carry, with the value they come back with.
    std::vector<std::pair<std::string, Value>> losses;
};

std::vector<RowCase> rowCases()
{
    const std::string analog =
        "SELECT A.Range, A.SPA_CriterioConvalida, A.SPA_UsaTimeout, A.SPA_TimeoutAggLinea, "
        "A.SPA_VarMaxAcc, A.SPA_CriterioDatoValido, A.SPA_DurMinImpulsoDato, A.MULTI, "
        "O.POSIZIONE, O.ID_SCHEDA FROM SETPOINTANALOGICO AS A JOIN SETPOINTCOMMAND AS S ON S.ID = "
        "A.INDICESPC JOIN OCCUPAZIONEPOSIZIONEPUNTI AS O ON O.ID_OCCUPAZIONE = A.ID_OCCUPAZIONE "
        "WHERE S.INDICESPC = ?";
    return {
        {"one contact", "SELECT * FROM QueryTS_1contatto WHERE IndiceSC = ?", 300, 4, {}},
        {"two contacts", "SELECT * FROM QueryTS_2contatti WHERE IndiceSC = ?", 301, 5, {}},
        {"sequence activation", "SELECT * FROM SINGLECOMMAND WHERE INDICESC = ?", 302, 6, {}},
        // The automation restore writes a zone only when there is one.
        {"automation", "SELECT * FROM SINGLECOMMAND WHERE INDICESC = ?", 303, 7, {{"zona", {}}}},
        {"zone command", "SELECT * FROM SINGLECOMMAND WHERE INDICESC = ?", 304, 8, {{"zona", {}}}},
        {"continuous", "SELECT * FROM SINGLECOMMAND WHERE INDICESC = ?", 305, 9, {}},
        {"continuous output and feedback",
         "SELECT O.POSIZIONE, O.ID_SCHEDA, P.Descrizione, P.WTT FROM TELECOMANDOSINGOLOCONTINUO "
         "AS T JOIN SINGLECOMMAND AS C ON C.ID = T.INDICESC JOIN OCCUPAZIONEPOSIZIONEPUNTI AS O "
         "ON O.ID_OCCUPAZIONE = T.Id_Occupazione JOIN SINGLEPOINTINFORMATION AS P ON P.ID = "
         "T.INDICESP WHERE C.INDICESC = ?",
         305,
         9,
         {}},
        // The feedback point is the restored plant's row (ID_SPI, checked by its point); the
        // key is the sequence's index.
        {"follow-up",
         "SELECT F.* FROM TelecomandoAttivazioneSeq AS F JOIN SINGLECOMMAND AS C ON C.ID = "
         "F.IndiceSC WHERE C.INDICESC = ?",
         302,
         6,
         {{"indiceseq", 1}}},
        {"double command, local card",
         "SELECT * FROM QueryTC_Doppio WHERE IndiceDC = ?",
         400,
         10,
         {}},
        {"double command, automation",
         "SELECT * FROM DOUBLECOMMAND WHERE INDICEDC = ?",
         401,
         11,
         {}},
        {"regulating-step command", "SELECT * FROM QueryTC_Step WHERE IndiceRSC = ?", 500, 12, {}},
        // Only the digits of the kind and the pulse in steps of 50 ms.
        {"digital set point",
         "SELECT * FROM QuerySP_Digitale WHERE IndiceSPC = ?",
         600,
         13,
         {{"numcifrebcd", {}}, {"spd_durminimpulsodato", 100}}},
        // Full scales in whole units: 99.9 is 100.
        {"analog set point",
         "SELECT * FROM SETPOINTCOMMAND WHERE INDICESPC = ?",
         601,
         14,
         {{"fondoscalasupunittecno", 100}}},
        // A timeout that is not used is not carried.
        {"analog set point detail", analog, 601, 14, {{"spa_timeoutagglinea", {}}}},
        {"multiple analog set point",
         "SELECT * FROM SETPOINTCOMMAND WHERE INDICESPC = ?",
         602,
         15,
         {}},
        {"multiple analog set point detail", analog, 602, 15, {}},
        // The output store knows centres A and B; the pulse goes in steps of 50 ms.
        {"bitstring output, local card",
         "SELECT * FROM QuerySegnaliUscita WHERE IndiceBITOUT = ?",
         700,
         16,
         {{"su_durminimpulsodato", 150}}},
        {"bitstring output row, local card",
         "SELECT * FROM BITSTRING32BIT_OUTPUT WHERE INDICEBITOUT = ?",
         700,
         16,
         {{"centroc", 0}}},
        {"bitstring output, automation",
         "SELECT * FROM BITSTRING32BIT_OUTPUT WHERE INDICEBITOUT = ?",
         701,
         17,
         {}},
    };
}

// Running numbers of the fixture, by ID_PT.
const std::map<int, int> kNumbers = {
    {100, 1},  {200, 2},  {201, 3},  {300, 4},  {301, 5},  {302, 6},  {303, 7},  {304, 8}, {305, 9},
    {400, 10}, {401, 11}, {500, 12}, {600, 13}, {601, 14}, {602, 15}, {700, 16}, {701, 17}};

struct RoundTrip
{
    PointsPlant original, restored;
    std::vector<dbpush::PointTable> tables, again;
    dbpush::PointTable followUps;
    dbpush::RestoreLog log;
    bool ok = false;

    void run()
    {
        command_test::addCommandPlant(original);
        tables = original.compile();
        ASSERT_TRUE(original.compiled);
        ASSERT_TRUE(original.messages.empty()) << original.messages.lines().front();
        dbpush::CSingleCommandFollowUp followUp(*original.db);
        ASSERT_TRUE(followUp.Compile(original.automation, original.maps, 1, 0));
        followUps = followUp.WriteTable();

        restored.exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, "
                      "PostoCarta, idTipoScheda) VALUES (10, 1, 0, 3, 3), (12, 1, 1, 2, 3)");
        restored.exec("UPDATE CONF_PROC SET TimeTaggedCommValidity = 25 WHERE Centro = 2");
        restored.exec("INSERT INTO ZONE (ZONA, ID_TS, ID_TC) VALUES (0, 500, 700)");
        platform::db::Recordset rows(
            *original.db, "SELECT ID_PT, CENTRO, IEC_ADDR, AUTOM_INDX FROM IEC_ADDR_LIST");
        for (; !rows.eof(); rows.moveNext())
            restored.exec("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, TREAT, DATASET_ID, "
                          "AUTOM_INDX) VALUES (?, ?, ?, 0, 0, ?)",
                          {kNumbers.at(static_cast<int>(rows.field("ID_PT").toInt())),
                           rows.field("CENTRO"), rows.field("IEC_ADDR"), rows.field("AUTOM_INDX")});
        dbpush::PointIndexRegistry registry;
        ASSERT_TRUE(dbpush::RestoreMonitorPointTables(*restored.db, tables, registry, log));
        dbpush::CommandRestoreLinks links;
        links.zoneSinglePoints[0] = 1;
        ok = dbpush::RestoreCommandPointTables(*restored.db, tables, registry, log, links,
                                               &followUps);
        again = restored.compile();
    }
};

void expectRowsCameBack(RoundTrip &t)
{
    ASSERT_TRUE(t.ok);
    // The follow-up names its command and its feedback point (IndiceSPI 100) by their running
    // numbers, which the restored plant keys them by: its feedback comes back.
    EXPECT_EQ(t.log.messages, std::vector<std::string>{});
    EXPECT_EQ(t.restored.db
                  ->scalar("SELECT P.Descrizione FROM TelecomandoAttivazioneSeq AS F JOIN "
                           "SINGLEPOINTINFORMATION AS P ON P.ID = F.ID_SPI JOIN SINGLECOMMAND AS C "
                           "ON C.ID = F.IndiceSC WHERE C.INDICESC = 6 AND P.INDICESPI = 1")
                  .toText(),
              "Fine corsa");
    for (const RowCase &c : rowCases()) {
        SCOPED_TRACE(c.what);
        const std::vector<Row> before = rowsOf(*t.original.db, c.sql, c.original);
        const std::vector<Row> after = rowsOf(*t.restored.db, c.sql, c.number);
        ASSERT_EQ(before.size(), 1u);
        ASSERT_EQ(after.size(), 1u);
        Row expected = before[0];
        for (const auto &[column, value] : c.losses) {
            ASSERT_TRUE(expected.count(column)) << column;
            expected[column] = value;
        }
        for (const auto &[column, value] : expected) {
            if (kSurrogates.count(column))
                continue;
            ASSERT_TRUE(after[0].count(column)) << column;
            EXPECT_EQ(after[0].at(column), value)
                << column << ": " << value.toText() << " came back as "
                << after[0].at(column).toText();
        }
    }
}

void expectSameTablesAgain(RoundTrip &t)
{
    ASSERT_TRUE(t.restored.compiled);
    ASSERT_TRUE(t.restored.messages.empty()) << t.restored.messages.lines().front();
    ASSERT_EQ(t.again.size(), t.tables.size());
    for (std::size_t i = 0; i < t.tables.size(); ++i) {
        SCOPED_TRACE(static_cast<int>(t.tables[i].typeCode));
        EXPECT_EQ(t.again[i].typeCode, t.tables[i].typeCode);
        EXPECT_EQ(t.again[i].records, t.tables[i].records);
    }
}

TEST(CommandRoundTrip, RowsComeBackAndCompileToTheSameTables)
{
    RoundTrip t;
    ASSERT_NO_FATAL_FAILURE(t.run());
    expectRowsCameBack(t);
    expectSameTablesAgain(t);
    // The digital set point and the bitstring output are booked on their card positions.
    platform::db::Connection &db = *t.restored.db;
    EXPECT_EQ(db.scalar("SELECT IndiceSPD FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE ID_SCHEDA = 10 "
                        "AND POSIZIONE = 14")
                  .toInt(),
              db.scalar("SELECT ID FROM SETPOINTCOMMAND WHERE INDICESPC = 13").toInt());
    EXPECT_EQ(db.scalar("SELECT IndiceSU FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE ID_SCHEDA = 10 AND "
                        "POSIZIONE = 18")
                  .toInt(),
              db.scalar("SELECT ID FROM BITSTRING32BIT_OUTPUT WHERE INDICEBITOUT = 16").toInt());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE COALESCE(IndiceSPD, "
                        "0) <> 0 OR COALESCE(IndiceSU, 0) <> 0")
                  .toInt(),
              2);
}

TEST(CommandRoundTrip, CommaDecimalLocaleKeepsTheFloatColumns)
{
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "it_IT.UTF-8"))
        SKIP_UNLESS_CI() << "it_IT.UTF-8 is not installed";
    RoundTrip t;
    t.run();
    std::setlocale(LC_ALL, previous.c_str());
    ASSERT_FALSE(HasFatalFailure());
    expectRowsCameBack(t);
    expectSameTablesAgain(t);
    // The single-precision columns themselves: pulses and follow-up times.
    EXPECT_EQ(t.restored.db->scalar("SELECT ShortPulse FROM QueryTS_1contatto WHERE IndiceSC = 4")
                  .toDouble(),
              0.7);
    EXPECT_EQ(t.restored.db
                  ->scalar("SELECT FollowUpTime FROM TelecomandoAttivazioneSeq WHERE IndiceSeq = 1")
                  .toDouble(),
              2.5);
}

} // namespace
} // namespace points_test
