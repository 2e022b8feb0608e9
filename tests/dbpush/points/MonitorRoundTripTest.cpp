// Compile the fixture plant, restore its tables into a fresh template and compare the point
// rows, their source rows and their per-centre rows with the original.
//
// The tables go through the restore entry point of the monitor tables; the rows the rest of
// the rebuild restores first (cards, IEC_ADDR_LIST, DATASET_LIST) are put in by the test.
#include "MonitorFixture.h"

#include "dbpush/points/CSinglePointCalcStd.h"
#include "dbpush/points/RestoreLog.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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

std::vector<Row> rowsOf(platform::db::Connection &db, const std::string &sql,
                        const std::vector<Value> &params)
{
    std::vector<Row> rows;
    platform::db::Recordset rs(db, sql, params);
    for (; !rs.eof(); rs.moveNext()) {
        Row row;
        for (int i = 0; i < rs.fieldCount(); ++i)
            row[lower(rs.fieldName(i))] = rs.field(rs.fieldName(i));
        rows.push_back(row);
    }
    return rows;
}

struct ViewCase
{
    const char *what;
    const char *source;
    const char *key;
    long long original;
    long long number;
    // Columns whose value the image does not carry, with the value they come back with.
    std::vector<std::pair<std::string, Value>> losses;
};

// Surrogate keys of the plant, which the image does not carry.
const std::set<std::string> kSurrogates = {
    "id",        "id_occupazione",   "indicetss",        "indicespi_ts", "indicedpi_tsd",
    "indicetsd", "id_occupazionec1", "id_occupazionec2", "id_pt"};

const Value kNull;

const ViewCase kViews[] = {
    // The anti-bounce filter goes in steps of 10.
    {"local single", "QrySPI_TSSemplice", "IndiceSPI", 100, 1, {{"tss_filtroantir", 20}}},
    // Descriptions keep 35 characters; a group out of range is written as 0 and not restored.
    {"lan single",
     "QUERY_LAN_M_SP",
     "IEC_ADDR",
     101,
     2,
     {{"gruppo", kNull}, {"descrizione", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345678"}}},
    // The operator belongs to the calculated-point table; the calculation gets the next
    // index of the rebuilt plant.
    {"calculated single",
     "QuerySPI_DigitaleCalcolato",
     "IndiceSPI",
     102,
     3,
     {{"operatorebool", kNull}}},
    // Automation points carry no group.
    {"automation single", "SINGLEPOINTINFORMATION", "INDICESPI", 103, 4, {{"gruppo", kNull}}},
    {"rce single", "QrySPI_TSRCE", "IndiceSPI", 105, 5, {}},
    // Its point row too, with the local kind its editor writes.
    {"rce single point", "SINGLEPOINTINFORMATION", "INDICESPI", 105, 5, {}},
    {"spont unblock single", "SINGLEPOINTINFORMATION", "INDICESPI", 106, 6, {}},
    // A diagnostic point's kind is not in the image.
    {"diagnostic single", "QuerySPI_DigDiagnostica", "IndiceSPI", 107, 7, {}},
    // The interval filter goes in steps of 1/20.
    {"local double",
     "QryDPI_TSDoppio",
     "IndiceDPI",
     200,
     8,
     {{"tsd_filtrosopstinter", 0.25}, {"tsd_filtroantir", 20}}},
    {"lan double", "QUERY_LAN_M_DP", "IEC_ADDR", 201, 9, {{"ip_addr", "0.0.0.0"}}},
    {"automation double", "DOUBLEPOINTINFORMATION", "INDICEDPI", 202, 10, {}},
    // The supervision threshold comes back in tenths, at most 12.7.
    {"analog step", "QuerySTPI_TapCAnalogico", "IndiceSTPI", 300, 11, {{"supervis0", 12.7f}}},
    // The filter keeps the low byte of its value, in steps of 10; the pulse goes in steps
    // of 50.
    {"digital step",
     "QuerySTPI_TapCDigitale",
     "IndiceSTPI",
     301,
     12,
     {{"filtroantir", 40}, {"orgmotodurminimpulso", 100}}},
    {"counter", "QueryIT_Telelettura", "IndiceIT", 400, 13, {}},
    {"bitstring",
     "QueryBIT32_TSMultiplo",
     "IndiceBITS",
     500,
     14,
     {{"tsm_filtroantir", 20}, {"tsm_durminimpulso", 100}}},
    {"floating measure", "MeasuredFloatingValue", "IndiceMFV", 600, 15, {}},
    {"protection event", "EventofProtectionEquip", "IndiceEPE", 700, 16, {}},
    // Line points come back as point rows; their line rows are the board rebuild's.
    {"brix single", "SINGLEPOINTINFORMATION", "INDICESPI", 900, 20, {}},
    {"marlux single", "SINGLEPOINTINFORMATION", "INDICESPI", 901, 21, {}},
    {"brix double", "DOUBLEPOINTINFORMATION", "INDICEDPI", 902, 22, {}},
    {"line step", "STEPPOSITIONINFORMATION", "INDICESTPI", 1000, 23, {}},
    {"lan step", "QUERY_LAN_M_ST", "IEC_ADDR", 1001, 24, {}},
    {"automation step", "STEPPOSITIONINFORMATION", "INDICESTPI", 1002, 25, {}},
    {"line counter", "INTEGRATEDTOTALS", "INDICEIT", 1003, 26, {}},
    {"marlux counter", "INTEGRATEDTOTALS", "INDICEIT", 1004, 27, {}},
    // A LAN counter keeps the kind its editor writes; IEC 61850 points come back as automation
    // ones.
    {"lan counter", "QUERY_LAN_M_IT", "IEC_ADDR", 1005, 28, {}},
    {"iec61850 counter", "INTEGRATEDTOTALS", "INDICEIT", 1006, 29, {{"tipopunto", 10}}},
    {"line bitstring", "BITSTRING32BIT", "INDICEBITS", 1007, 30, {}},
    {"iec103 bitstring", "BITSTRING32BIT", "INDICEBITS", 1008, 31, {}},
    {"lan bitstring", "QUERY_LAN_M_BO", "IEC_ADDR", 1009, 32, {{"ip_addr", "0.0.0.0"}}},
    {"lan measure",
     "MEASUREDNORMALIZEDVALUE",
     "INDICEMNV",
     1013,
     36,
     {{"inviociclico", -1},
      {"numcicli", 0x400},
      {"statologlocale", 0},
      {"statostampalocale", 0}}},
    // Measured values: cyclic sending and its count come from the measure flags; the card
    // scales give the thresholds back in their steps, as the tenth nearest the conversion's
    // that compiles to the same byte (900 and 100 lie in the bytes of 899 and 101), on the
    // digital editor's 0.5 % steps where the byte holds one (90.0 %).
    {"analog measure",
     "QueryMNV_TMAnalogica",
     "IndiceMNV",
     800,
     17,
     {{"inviociclico", -1},
      {"numcicli", 0x500},
      {"tma_allarmealtovalore", 899.0},
      {"tma_preallarmealtovalore", 101.0},
      {"tma_isteresi", 7.0}}},
    {"digital measure",
     "QueryMNV_TMDigitale",
     "IndiceMNV",
     801,
     18,
     {{"inviociclico", -1},
      {"numcicli", 0x400},
      {"tmd_durminimpulso", 100},
      {"tmd_filtroantir", 20}}},
    // The automation row's print flag comes back as print state 3.
    {"automation measure",
     "MEASUREDNORMALIZEDVALUE",
     "INDICEMNV",
     802,
     19,
     {{"inviociclico", -1},
      {"numcicli", 0},
      {"iec_normalized_type", kNull},
      {"statologlocale", 0},
      {"statostampalocale", 3}}},
};

bool counter(int id)
{
    return id == 400 || (id >= 1003 && id <= 1006);
}

// TREAT as the single- and double-point treatment block carries it.
int treatAfter(int treat)
{
    if (treat == 2 || treat == 3)
        return 4;
    if (treat == 5 || treat == 6)
        return 7;
    return treat;
}

struct RoundTrip
{
    RoundTrip()
    {
        fillMonitorPlant(original);
        tables = original.compile();

        restored.exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, "
                      "PostoCarta, idTipoScheda) VALUES (10, 1, 0, 3, 6), (11, 1, 1, 2, 28)");
        restored.exec("INSERT INTO DATASET_LIST (ID, TYPE, INDX, PRIORITY, DATASETTIME) VALUES "
                      "(1, 1, 0, 2, 30)");
        for (const auto &[id, entry] : original.maps.IecAddrMap)
            for (const Row &r : rowsOf(*original.db,
                                       "SELECT CENTRO, AUTOM_INDX FROM IEC_ADDR_LIST WHERE "
                                       "ID_PT = ?",
                                       {id}))
                restored.exec("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, AUTOM_INDX, TREAT, "
                              "DATASET_ID) VALUES (?, ?, ?, 0, 0)",
                              {entry.pointNumber, r.at("centro"), r.at("autom_indx")});

        const std::vector<std::uint8_t> image = imageOf(tables);
        const auto back = readBack(image, tables.size());
        ok = dbpush::RestoreMonitorPointTables(*restored.db, back, restored.registry, log,
                                               {&restored.automation, nullptr, &treatments});
    }

    PointsPlant original, restored;
    std::vector<dbpush::PointTable> tables;
    dbpush::RestoreLog log;
    std::map<std::uint32_t, std::uint32_t> treatments;
    bool ok = false;
};

class MonitorRoundTripTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_trip = new RoundTrip; }
    static void TearDownTestSuite() { delete s_trip; }
    void SetUp() override { ASSERT_EQ(s_trip->original.messages.lines().size(), 1u); }

    static RoundTrip *s_trip;
    PointsPlant &original = s_trip->original;
    PointsPlant &restored = s_trip->restored;
    dbpush::RestoreLog &log = s_trip->log;
    const bool &ok = s_trip->ok;
};

RoundTrip *MonitorRoundTripTest::s_trip = nullptr;

TEST_F(MonitorRoundTripTest, RestoreSucceeds)
{
    EXPECT_TRUE(ok);
    EXPECT_TRUE(log.messages.empty()) << log.messages.front();
}

TEST_F(MonitorRoundTripTest, PointRowsComeBack)
{
    for (const ViewCase &c : kViews) {
        SCOPED_TRACE(c.what);
        const std::string sql =
            std::string("SELECT * FROM [") + c.source + "] WHERE [" + c.key + "] = ?";
        const auto before = rowsOf(*original.db, sql, {c.original});
        const auto after = rowsOf(*restored.db, sql, {c.number});
        ASSERT_EQ(before.size(), 1u);
        ASSERT_EQ(after.size(), 1u);
        for (const auto &[column, value] : before[0]) {
            if (kSurrogates.count(column) || column == lower(c.key))
                continue;
            SCOPED_TRACE(column);
            Value expected = value;
            for (const auto &[lost, comesBack] : c.losses)
                if (lost == column)
                    expected = comesBack;
            ASSERT_TRUE(after[0].count(column));
            EXPECT_EQ(after[0].at(column), expected)
                << "before " << value.toText() << ", after " << after[0].at(column).toText();
        }
    }
}

TEST_F(MonitorRoundTripTest, ADiagnosticPointComesBackWithTheKindOfItsCardFrame)
{
    // The diagnostic view does not show the kind; the clean-up removes a point of kind 1 with
    // its card's diagnostic row.
    EXPECT_EQ(original.db->scalar("SELECT TIPOPUNTO FROM SINGLEPOINTINFORMATION WHERE "
                                  "INDICESPI = 107").toInt(),
              1);
    EXPECT_EQ(restored.db->scalar("SELECT TIPOPUNTO FROM SINGLEPOINTINFORMATION WHERE "
                                  "INDICESPI = 7").toInt(),
              1);
}

TEST_F(MonitorRoundTripTest, PerCentreRowsComeBack)
{
    for (const auto &[id, entry] : original.maps.IecAddrMap) {
        SCOPED_TRACE(id);
        const auto before = rowsOf(*original.db,
                                   "SELECT CENTRO, TREAT, DATASET_ID FROM IEC_ADDR_LIST WHERE "
                                   "ID_PT = ? ORDER BY CENTRO",
                                   {id});
        const auto after = rowsOf(*restored.db,
                                  "SELECT CENTRO, TREAT, DATASET_ID FROM IEC_ADDR_LIST WHERE "
                                  "ID_PT = ? ORDER BY CENTRO",
                                  {entry.pointNumber});
        ASSERT_EQ(before.size(), after.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            // A measured value's two words keep TREAT 2 and 3 apart.
            const int treat = int(before[i].at("treat").toInt());
            EXPECT_EQ(after[i].at("treat").toInt(), id >= 800 ? treat : treatAfter(treat));
            // A counter's record has no datasets: its restore gives them all dataset 4.
            EXPECT_EQ(after[i].at("dataset_id").toInt(),
                      counter(id) ? 4 : before[i].at("dataset_id").toInt());
        }
    }
}

TEST_F(MonitorRoundTripTest, LineMeasuresLeaveTheirTreatmentForTheBoardRebuild)
{
    // The BRIX, IEC 103 and Marlux measured values (33-35), TREAT 1 of centre A: w0 = 0x08.
    const std::map<std::uint32_t, std::uint32_t> expected = {{33, 8}, {34, 8}, {35, 8}};
    EXPECT_EQ(s_trip->treatments, expected);
}

TEST_F(MonitorRoundTripTest, CalculatedPointKeepsItsAutomationKey)
{
    EXPECT_EQ(restored.automation.IdOf(original.automation.KeyOf(102)), 3);
}

TEST_F(MonitorRoundTripTest, DigitalDetailRowsAreBookedOnTheirCardPositions)
{
    // Kinds whose detail row is found again after the insert and named by its position row.
    struct Booking
    {
        const char *what, *query, *pointKey, *detailKey;
        long long number;
    };
    const Booking bookings[] = {
        {"digital step", "Query_TapChangerDigitale", "IndiceSTPI", "IndiceTCD", 12},
        {"bitstring", "QueryTS_Multiplo", "IndiceBITS", "IndiceTSM", 14},
        {"digital measure", "QueryTM_Digitale", "IndiceMNV", "IndiceTMD", 18},
    };
    for (const Booking &b : bookings) {
        SCOPED_TRACE(b.what);
        const auto detail = rowsOf(*restored.db,
                                   std::string("SELECT [") + b.detailKey +
                                       "] AS K, ID_scheda, Posizione FROM [" + b.query +
                                       "] WHERE [" + b.pointKey + "] = ?",
                                   {b.number});
        ASSERT_EQ(detail.size(), 1u);
        ASSERT_FALSE(detail[0].at("k").isNull());
        const auto booked = rowsOf(*restored.db,
                                   std::string("SELECT [") + b.detailKey +
                                       "] AS K FROM OccupazionePosizionePunti WHERE ID_scheda = ? "
                                       "AND Posizione = ?",
                                   {detail[0].at("id_scheda"), detail[0].at("posizione")});
        ASSERT_EQ(booked.size(), 1u);
        EXPECT_EQ(booked[0].at("k").toInt(), detail[0].at("k").toInt());
    }
}

// Compile -> restore: each calculated point and each of its contributors is found again in the
// rebuilt plant, by the image numbers the calculated-point records carry.
TEST_F(MonitorRoundTripTest, CalculatedPointsFindTheirPointAndContributors)
{
    const auto links = [](platform::db::Connection &db) {
        std::set<std::pair<long long, long long>> out;
        auto st = db.prepare(
            "SELECT P.INDICESPI, Q.INDICESPI FROM DigitaleCalcolato AS D JOIN "
            "Contribuenti_DigitaleCalcolato AS C ON C.IndiceDigCalc = D.IndiceDigCalc JOIN "
            "SINGLEPOINTINFORMATION AS P ON P.ID = D.IndiceSPI JOIN SINGLEPOINTINFORMATION AS Q "
            "ON Q.ID = C.ID_SPI");
        while (st.step())
            out.insert({st.column(0).toInt(), st.column(1).toInt()});
        return out;
    };
    std::set<std::pair<long long, long long>> expected;
    for (const auto &[calc, contributor] : links(*original.db))
        expected.insert({original.maps.pointNumberOf(static_cast<std::int32_t>(calc)),
                         original.maps.pointNumberOf(static_cast<std::int32_t>(contributor))});
    ASSERT_EQ(expected.size(), 2u); // SPI 102 of SPI 100 and 101: numbers 3 of 1 and 2

    dbpush::MonitorCompileContext ctx{*original.db,      original.maps,       original.problems,
                                      original.registry, original.automation, original.ending,
                                      {}};
    dbpush::CSinglePointCalcStd table(*original.db);
    ASSERT_TRUE(table.Compile(ctx, 1));
    dbpush::CSinglePointCalcStd back(*restored.db);
    dbpush::RestoreLog calcLog;
    ASSERT_TRUE(back.ReadTable(table.WriteTable(), calcLog));
    EXPECT_TRUE(back.RestoreToDb(calcLog, &restored.automation));
    EXPECT_TRUE(calcLog.messages.empty()) << calcLog.messages.front();
    EXPECT_EQ(links(*restored.db), expected);
    EXPECT_EQ(restored.db->scalar("SELECT OperatoreBool FROM DigitaleCalcolato").toInt(), 3);

    // The shared rebuilt plant goes back to what the other cases of the suite read.
    restored.exec("DELETE FROM Contribuenti_DigitaleCalcolato");
    restored.exec("UPDATE DigitaleCalcolato SET OperatoreBool = NULL");
}


// A written-through query whose trigger writes nothing: the restore of that record reports it
// and leaves no rows of it, the records around it are restored.
TEST(MonitorRestoreRefusedTest, ARecordThatAddsNoRowIsNotASuccess)
{
    PointsPlant original, restored;
    fillMonitorPlant(original);
    const auto tables = original.compile();
    restored.exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, "
                  "PostoCarta, idTipoScheda) VALUES (10, 1, 0, 3, 6), (11, 1, 1, 2, 28)");
    restored.exec("DROP TRIGGER QueryTS_Semplice_insert");
    restored.exec("CREATE TRIGGER QueryTS_Semplice_insert INSTEAD OF INSERT ON QueryTS_Semplice "
                  "BEGIN SELECT 1; END");

    dbpush::RestoreLog log;
    std::map<std::uint32_t, std::uint32_t> treatments;
    const auto back = readBack(imageOf(tables), tables.size());
    EXPECT_FALSE(dbpush::RestoreMonitorPointTables(*restored.db, back, restored.registry, log,
                                                   {&restored.automation, nullptr, &treatments}));
    const bool named = std::any_of(log.messages.begin(), log.messages.end(), [](auto &m) {
        return m.find("was not restored: the insert added no row") != std::string::npos;
    });
    EXPECT_TRUE(named) << (log.messages.empty() ? "no message" : log.messages.front());
    // SPI 100 (number 1) is the local single point; SPI 101 (number 2) does not go through it.
    EXPECT_EQ(restored.db->scalar("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE INDICESPI = 1")
                  .toInt(),
              0);
    EXPECT_EQ(restored.db->scalar("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE INDICESPI = 2")
                  .toInt(),
              1);
}

} // namespace
} // namespace points_test
