// Rows written through the saved queries that the rebuild and the LAN point editor write
// through land in the point table, its detail table and its card positions together.
#include "PlantFixture.h"

#include "schema/Definition.h"

#include "platform/db/Statement.h"

#include <gtest/gtest.h>

#include <set>

using schema::test::PlantFixture;

namespace {

struct Position
{
    const char *position; // the query's position column
    const char *card;     // the query's card column
};

struct WriteCase
{
    const char *query;
    const char *index; // the point's index column in the query
    const char *pointTable;
    const char *detailTable;
    const char *detailRef; // the detail row's column naming the point row's ID
    std::vector<Position> positions;
};

const std::vector<Position> kOne = {{"Posizione", "ID_scheda"}};
const std::vector<Position> kTwo = {{"PosizioneC1", "ID_schedaC1"}, {"PosizioneC2", "ID_schedaC2"}};
const std::vector<Position> kFour = {{"PosizioneC1", "ID_schedaC1"},
                                     {"PosizioneC2", "ID_schedaC2"},
                                     {"PosizioneC3", "ID_schedaC3"},
                                     {"PosizioneC4", "ID_schedaC4"}};

const WriteCase kCases[] = {
    {"QueryTS_Semplice", "IndiceSPI", "SINGLEPOINTINFORMATION", "TS_SEMPLICE", "INDICESPI", kOne},
    {"QueryTS_Doppio", "IndiceDPI", "DOUBLEPOINTINFORMATION", "TS_DOPPIO", "INDICEDPI", kTwo},
    {"QueryTS_Multiplo", "IndiceBITS", "BITSTRING32BIT", "TELESEGNALEMULTIPLO", "INDICEBITS", kOne},
    {"Query_Telelettura", "IndiceIT", "INTEGRATEDTOTALS", "TELELETTURA", "INDICEIT", kTwo},
    {"QueryTM_Analogica", "IndiceMNV", "MEASUREDNORMALIZEDVALUE", "TELEMISURAANALOGICA",
     "INDICEMNV", kOne},
    {"QueryTM_Digitale", "IndiceMNV", "MEASUREDNORMALIZEDVALUE", "TELEMISURADIGITALE", "INDICEMNV",
     kOne},
    {"Query_TapChangerAnalogico", "IndiceSTPI", "STEPPOSITIONINFORMATION", "TAPCHANGERANALOGICO",
     "INDICESTPI", kOne},
    {"Query_TapChangerDigitale", "IndiceSTPI", "STEPPOSITIONINFORMATION", "TAPCHANGERDIGITALE",
     "INDICESTPI", kOne},
    {"QueryDigitaleDiagnostica",
     "IndiceSPI",
     "SINGLEPOINTINFORMATION",
     "DIGITALEDIAGNOSTICA",
     "INDICESPI",
     {}},
    {"QueryDigitaleCalcolato",
     "IndiceSPI",
     "SINGLEPOINTINFORMATION",
     "DigitaleCalcolato",
     "IndiceSPI",
     {}},
    {"QueryTC_Doppio", "IndiceDC", "DOUBLECOMMAND", "TELECOMANDODOPPIO", "INDICEDC", kTwo},
    {"QueryTC_Doppio2C", "IndiceDC", "DOUBLECOMMAND", "TELECOMANDODOPPIO2C", "IndiceDC", kFour},
    {"QueryTC_Step", "IndiceRSC", "REGULATINGSTEPCOMMAND", "TELECOMANDOSTEP", "INDICERSC", kTwo},
    {"QueryTC_AttivazioneSeq", "IndiceRSC", "REGULATINGSTEPCOMMAND", "TELECOMANDOSTEP", "INDICERSC",
     kTwo},
    {"QueryTS_1contatto", "IndiceSC", "SINGLECOMMAND", "TELECOMANDOSINGOLO1CONTATTO", "INDICESC",
     kOne},
    {"QueryTS_2contatti", "IndiceSC", "SINGLECOMMAND", "TELECOMANDOSINGOLO2CONTATTI", "IndiceSC",
     kTwo},
    {"QuerySP_Digitale", "IndiceSPC", "SETPOINTCOMMAND", "SETPOINTDIGITALE", "IndiceSPC", kOne},
    {"QuerySP_Analogico", "IndiceSPC", "SETPOINTCOMMAND", "SETPOINTANALOGICO", "INDICESPC", kOne},
    {"QuerySegnaliUscita", "IndiceBITOUT", "BITSTRING32BIT_OUTPUT", "SEGNALIUSCITA", "INDICEBITOUT",
     kOne},
    {"QUERY_LAN_M_SP", "IEC_ADDR", "SINGLEPOINTINFORMATION", "LAN_M_SP", "ID_PT", {}},
    {"QUERY_LAN_M_DP", "IEC_ADDR", "DOUBLEPOINTINFORMATION", "LAN_M_DP", "ID_PT", {}},
    {"QUERY_LAN_M_ME", "IEC_ADDR", "MEASUREDNORMALIZEDVALUE", "LAN_M_ME", "ID_PT", {}},
    {"QUERY_LAN_M_IT", "IEC_ADDR", "INTEGRATEDTOTALS", "LAN_M_IT", "ID_PT", {}},
    {"QUERY_LAN_M_ST", "IEC_ADDR", "STEPPOSITIONINFORMATION", "LAN_M_ST", "ID_PT", {}},
    {"QUERY_LAN_M_BO", "IEC_ADDR", "BITSTRING32BIT", "LAN_M_BO", "ID_PT", {}},
};

std::string q(const char *name)
{
    return std::string("[") + name + "]";
}

long long count(platform::db::Connection &db, const std::string &sql,
                const std::vector<platform::db::Value> &params = {})
{
    return db.scalar(sql, params).toInt();
}

class WritableQuery : public testing::TestWithParam<WriteCase>
{
};

TEST_P(WritableQuery, InsertsUpdatesAndDeletesThePointWithItsRows)
{
    const WriteCase &c = GetParam();
    PlantFixture plant;
    auto &db = plant.db();
    const long long pointsBefore = count(db, "SELECT COUNT(*) FROM " + q(c.pointTable));
    const long long detailsBefore = count(db, "SELECT COUNT(*) FROM " + q(c.detailTable));
    const long long positionsBefore = count(db, "SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI");

    // Insert: the point at index 900 on card 2, its positions 10, 11, ...
    std::string columns = q(c.index) + ", Descrizione";
    std::string marks = "?, ?";
    std::vector<platform::db::Value> values = {900, "scritto"};
    for (std::size_t i = 0; i < c.positions.size(); ++i) {
        columns += ", " + q(c.positions[i].position) + ", " + q(c.positions[i].card);
        marks += ", ?, ?";
        values.emplace_back(static_cast<int>(10 + i));
        values.emplace_back(2);
    }
    db.execute("INSERT INTO " + q(c.query) + " (" + columns + ") VALUES (" + marks + ")", values);

    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM " + q(c.pointTable)), pointsBefore + 1);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM " + q(c.detailTable)), detailsBefore + 1);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI"),
              positionsBefore + static_cast<long long>(c.positions.size()));
    const long long id = db.scalar("SELECT MAX(ID) FROM " + q(c.pointTable)).toInt();
    EXPECT_EQ(
        count(db, "SELECT COUNT(*) FROM " + q(c.detailTable) + " WHERE " + q(c.detailRef) + " = ?",
              {id}),
        1);
    // Read back through the query itself: one row, with its positions on card 2.
    {
        platform::db::Statement st =
            db.prepare("SELECT * FROM " + q(c.query) + " WHERE " + q(c.index) + " = 900");
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.column("Descrizione").toText(), "scritto");
        EXPECT_EQ(st.column("ID").toInt(), id);
        for (std::size_t i = 0; i < c.positions.size(); ++i) {
            SCOPED_TRACE(c.positions[i].position);
            EXPECT_EQ(st.column(c.positions[i].position).toInt(), static_cast<long long>(10 + i));
            EXPECT_EQ(st.column(c.positions[i].card).toInt(), 2);
        }
        EXPECT_FALSE(st.step());
    }

    // Update in place: the description and the first position.
    std::string set = "Descrizione = ?";
    std::vector<platform::db::Value> setValues = {"cambiato"};
    if (!c.positions.empty()) {
        set += ", " + q(c.positions[0].position) + " = 20";
    }
    setValues.emplace_back(900);
    db.execute("UPDATE " + q(c.query) + " SET " + set + " WHERE " + q(c.index) + " = ?", setValues);
    EXPECT_EQ(
        db.scalar("SELECT Descrizione FROM " + q(c.pointTable) + " WHERE ID = ?", {id}).toText(),
        "cambiato");
    if (!c.positions.empty()) {
        EXPECT_EQ(db.scalar("SELECT " + q(c.positions[0].position) + " FROM " + q(c.query) +
                            " WHERE " + q(c.index) + " = 900")
                      .toInt(),
                  20);
    }
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM " + q(c.pointTable)), pointsBefore + 1);

    // Delete: the point, its detail row and its positions go; the fixture's rows stay.
    db.execute("DELETE FROM " + q(c.query) + " WHERE " + q(c.index) + " = 900");
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM " + q(c.pointTable)), pointsBefore);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM " + q(c.detailTable)), detailsBefore);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI"), positionsBefore);
}

INSTANTIATE_TEST_SUITE_P(Plant, WritableQuery, testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.query); });

TEST(WritableQuery, EveryWrittenQueryIsCovered)
{
    std::set<std::string> covered;
    for (const WriteCase &c : kCases)
        covered.insert(c.query);
    for (const schema::ViewDef &v : schema::views()) {
        if (v.writable()) {
            EXPECT_EQ(covered.count(v.name), 1u) << v.name;
        }
    }
    EXPECT_EQ(covered.size(), std::size(kCases));
}

TEST(WritableQuery, UnassignedYesNoColumnsTakeNo)
{
    PlantFixture plant;
    plant.db().execute(
        "INSERT INTO QueryTS_Semplice (IndiceSPI, ID_scheda, Posizione) VALUES (900, 2, 9)");
    platform::db::Statement st = plant.db().prepare(
        "SELECT WTT, CentroA, TrattLogLocale FROM SINGLEPOINTINFORMATION WHERE IndiceSPI = 900");
    ASSERT_TRUE(st.step());
    for (int i = 0; i < 3; ++i) {
        ASSERT_FALSE(st.column(i).isNull()) << st.columnName(i);
        EXPECT_EQ(st.column(i).toInt(), 0) << st.columnName(i);
    }
}

} // namespace

namespace {

TEST(WritableQuery, BooksOnlyThePositionsARowNames)
{
    PlantFixture plant;
    auto &db = plant.db();
    const long long before = db.scalar("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI").toInt();
    db.execute("INSERT INTO QueryTS_Doppio (IndiceDPI, Descrizione, ID_schedaC1, PosizioneC1) "
               "VALUES (900, 'solo C1', 2, 12)");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI").toInt(), before + 1);
    platform::db::Statement st =
        db.prepare("SELECT D.ID_OCCUPAZIONEC1, D.ID_OCCUPAZIONEC2, O.POSIZIONE FROM TS_DOPPIO AS D "
                   "JOIN DOUBLEPOINTINFORMATION AS P ON P.ID = D.INDICEDPI "
                   "JOIN OCCUPAZIONEPOSIZIONEPUNTI AS O ON O.ID_OCCUPAZIONE = D.ID_OCCUPAZIONEC1 "
                   "WHERE P.INDICEDPI = 900");
    ASSERT_TRUE(st.step());
    EXPECT_FALSE(st.column(0).isNull());
    EXPECT_TRUE(st.column(1).isNull());
    EXPECT_EQ(st.column(2).toInt(), 12);
    // A point of an automation source books no position at all.
    db.execute(
        "INSERT INTO QueryTS_Semplice (IndiceSPI, Descrizione) VALUES (901, 'senza scheda')");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI").toInt(), before + 1);
}

} // namespace
