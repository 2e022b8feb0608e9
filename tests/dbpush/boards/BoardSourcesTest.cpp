// The saved queries the board builders share: each read by column name from the template's
// query and narrowed to the card, and a query that cannot be read stopping the compile.
#include "BoardFixture.h"

#include "dbpush/boards/BoardBuild.h"
#include "dbpush/boards/BoardSources.h"
#include "dbpush/boards/OscDescriptions.h"
#include "platform/ui/MessageBoxHook.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>

namespace boards_test {
namespace {

// Card 10 sits at subrack 1, slot 3, card 11 beside it. Line 7 is bound to port 2 of card 10
// and line 5 to its port 0; line 9 belongs to card 11.
void addLines(BoardFixture &f, int kind)
{
    addCard(f, 10, 1, 3, kind);
    addCard(f, 11, 1, 4, kind);
    for (const auto &[line, type, card, port] :
         {std::tuple{7, 3, 10, 2}, std::tuple{5, 14, 10, 0}, std::tuple{9, 3, 11, 1}})
        f.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (?, ?)", {line, type});
    f.exec("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, SER_TYPE, "
           "STOP, DATA, BACKUP) VALUES (7, 10, 2, 9600, 2, 1, 3, 7, 1), "
           "(5, 10, 0, 1200, 0, 0, 1, 8, 0), (9, 11, 1, 300, 0, 0, 1, 8, 0)");
}

dbpush::BoardBuild buildFor(BoardFixture &f, dbpush::OscDescriptions &osc, int id, int slot)
{
    return dbpush::BoardBuild{*f.db, f.maps, f.problems, osc, {id, 1, slot, 18}, {}, {}, {}, {},
                              0};
}

TEST(BoardSources, ElkanLinesAreTheCardsRowsByNameInTheQuerysOrder)
{
    BoardFixture f;
    addLines(f, 18);
    dbpush::OscDescriptions osc;
    dbpush::BoardBuild b = buildFor(f, osc, 10, 3);
    platform::ui::MessageBoxHook hook;
    const auto lines = dbpush::BoardSources::ElkanLines(b);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].m_ID, 5); // port 0 before port 2
    const dbpush::CDAO_ConfLineElkanBRIX &l = lines[1];
    EXPECT_EQ(l.m_ID, 7);
    EXPECT_EQ(l.m_TYPE, 3);
    EXPECT_EQ(l.m_ID_SK, 10);
    EXPECT_EQ(l.m_LINE_Elkan, 2);
    EXPECT_EQ(l.m_BACKUP, 1);
    EXPECT_EQ(l.m_BAUD, 9600);
    EXPECT_EQ(l.m_PARITY, 2);
    EXPECT_EQ(l.m_STOP, 3);
    EXPECT_EQ(l.m_DATA, 7);
    EXPECT_EQ(l.m_IndiceSubtelaio, 1);
    EXPECT_EQ(l.m_PostoCarta, 3);
    EXPECT_EQ(l.m_SER_TYPE, 1);
    EXPECT_TRUE(hook.boxes().empty());
    EXPECT_TRUE(f.messages.empty());
}

TEST(BoardSources, VolpenLinesAndAlarmsAreTheCardsRowsByName)
{
    BoardFixture f;
    addCard(f, 10, 1, 3, 19);
    addCard(f, 11, 1, 4, 19);
    f.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (101, 6), (102, 6)");
    f.exec("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, SER_TYPE, "
           "STOP, DATA) VALUES (101, 10, 2, 9600, 1, 2, 1, 8), (102, 11, 0, 1200, 0, 0, 1, 8)");
    f.exec("INSERT INTO PARMS_VOLPEN (ID_PROT, ID_PT, VOLPEN_ADDR, SEND_SEQ_TOUT, TMO_POLL, "
           "TMO_SEND) VALUES (101, 501, 7, 300, 1000, 2000), (102, 502, 9, 10, 20, 30)");
    f.exec("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, WTT, Gruppo, Descrizione, "
           "TIPOPUNTO, CentroB, SpontC, DataSet_Id_B) VALUES (501, 42, -1, 3, 'Volpen 2', 8, -1, "
           "-1, 12), (502, 43, 0, 0, '', 8, 0, 0, 0)");
    dbpush::OscDescriptions osc;
    dbpush::BoardBuild b = buildFor(f, osc, 10, 3);
    platform::ui::MessageBoxHook hook;

    const auto lines = dbpush::BoardSources::VolpenLines(b);
    ASSERT_EQ(lines.size(), 1u);
    const dbpush::CDaoQRY_LINES_VOLPEN &l = lines[0];
    EXPECT_EQ(l.m_BAUD, 9600);
    EXPECT_EQ(l.m_DATA, 8);
    EXPECT_EQ(l.m_idTipoScheda, 19);
    EXPECT_EQ(l.m_IndiceCella, 1);
    EXPECT_EQ(l.m_LINE_Elkan, 2);
    EXPECT_EQ(l.m_PARITY, 1);
    EXPECT_EQ(l.m_VOLPEN_ADDR, 7);
    EXPECT_EQ(l.m_SEND_SEQ_TOUT, 300);
    EXPECT_EQ(l.m_SER_TYPE, 2);
    EXPECT_EQ(l.m_STOP, 1);
    EXPECT_EQ(l.m_TMO_POLL, 1000);
    EXPECT_EQ(l.m_TMO_SEND, 2000);

    const auto alarms = dbpush::BoardSources::VolpenAlarms(b);
    ASSERT_EQ(alarms.size(), 1u);
    const dbpush::CDAOQry_ALL_IND_VOLPEN &a = alarms[0];
    EXPECT_EQ(a.m_IndiceSPI, 42);
    EXPECT_TRUE(a.m_WTT);
    EXPECT_EQ(a.m_Gruppo, 3);
    EXPECT_EQ(a.m_Descrizione, "Volpen 2");
    EXPECT_EQ(a.m_TipoPunto, 8);
    EXPECT_TRUE(a.m_CentroB);
    EXPECT_FALSE(a.m_CentroA);
    EXPECT_TRUE(a.m_SpontC);
    EXPECT_EQ(a.m_DataSet_Id_B, 12);
    EXPECT_EQ(a.m_LINE_Elkan, 2);
    EXPECT_EQ(a.m_VOLPEN_ADDR, 7);
    EXPECT_EQ(a.m_TMO_SEND, 2000);
    EXPECT_EQ(a.m_idTipoScheda, 19);
    EXPECT_TRUE(hook.boxes().empty());
    EXPECT_TRUE(f.messages.empty());
}

struct UnreadableCase
{
    const char *query;
    int kind;
};

void PrintTo(const UnreadableCase &c, std::ostream *os)
{
    *os << c.query << " for kind " << c.kind;
}

// Each builder that reads the query; the query loses a column it names.
const UnreadableCase kUnreadable[] = {
    {"COMP_LINES_ElkanBRIX", 18}, {"COMP_LINES_ElkanBRIX", 23}, {"COMP_LINES_ElkanBRIX", 37},
    {"COMP_LINES_ElkanBRIX", 34}, {"QRY_LINES_VOLPEN", 19},     {"QRY_ALL_IND_VOLPEN", 19},
};

class UnreadableSource : public testing::TestWithParam<UnreadableCase>
{};

TEST_P(UnreadableSource, IsAWarningAndAPlantProblem)
{
    const UnreadableCase &c = GetParam();
    BoardFixture f;
    addLines(f, c.kind);
    f.exec(std::string("DROP VIEW [") + c.query + "]");
    f.exec(std::string("CREATE VIEW [") + c.query + "] AS SELECT 1 AS IndiceSubtelaio");
    platform::ui::MessageBoxHook hook;
    f.compile();
    ASSERT_FALSE(hook.boxes().empty());
    EXPECT_EQ(hook.boxes()[0].icon, platform::ui::Icon::Warning);
    const auto &lines = f.messages.lines();
    const std::string expected = std::string(c.query) + ", card 10: the saved query cannot be read";
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end())
        << testing::PrintToString(lines);
}

INSTANTIATE_TEST_SUITE_P(Boards, UnreadableSource, testing::ValuesIn(kUnreadable));

} // namespace
} // namespace boards_test
