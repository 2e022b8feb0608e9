// The saved queries return, on a small plant, the rows their users expect.
#include "PlantFixture.h"

#include "platform/db/Statement.h"

#include <gtest/gtest.h>

#include <iterator>
#include <variant>

using schema::test::PlantFixture;

namespace {

struct Expect
{
    const char *column;
    std::variant<long long, const char *> value;
};

struct QueryCase
{
    const char *name;
    const char *sql;
    int rows;
    std::vector<Expect> first; // values of the first row
};

const QueryCase kCases[] = {
    {"SinglePointOnItsCard",
     "SELECT * FROM QrySPI_TSSemplice",
     1,
     {{"IndiceSPI", 101},
      {"PostoCarta", 8},
      {"IndiceSubtelaio", 0},
      {"Posizione", 5},
      {"idTipoScheda", 6},
      {"WTT", -1},
      {"CentroA", -1},
      {"TSS_StatoRiposo", 1},
      {"Descrizione", "TS locale"}}},
    {"SinglePointStoreQuery",
     "SELECT * FROM QueryTS_Semplice",
     1,
     {{"IndiceSPI", 101}, {"ID_scheda", 2}, {"IndiceSPI_TS", 1}, {"Id_Occupazione", 1}}},
    {"DoublePointOnTwoPositions",
     "SELECT * FROM QryDPI_TSDoppio",
     1,
     {{"IndiceDPI", 201}, {"PosizioneC1", 6}, {"PosizioneC2", 7}, {"PostoCarta", 8}}},
    {"AnalogMeasure",
     "SELECT * FROM QueryMNV_TMAnalogica",
     1,
     {{"IndiceMNV", 301}, {"Posizione", 1}, {"TMA_DataReduction", 5}}},
    {"AutomationMeasureWithItsTreatment",
     "SELECT * FROM QAUTOM_M_ME WHERE TIPOPUNTO=10",
     1,
     {{"IndiceMNV", 302}, {"CentroA", -1}, {"CentroB", 0}}},
    {"SingleCommandOneContact",
     "SELECT * FROM QuerySC_TCS1contatto",
     1,
     {{"IndiceSC", 401}, {"Posizione", 2}, {"PostoCarta", 8}, {"Zona", 1}}},
    {"LanSinglePoint",
     "SELECT * FROM QUERY_LAN_M_SP WHERE WTT = false",
     1,
     {{"IEC_ADDR", 103}, {"POINT_ADDR", 77}, {"IP_ADDR", "192.168.1.20"}}},
    {"SerialPointOnTheLowestPortOfItsLine",
     "SELECT * FROM QryM_SP_Elkan",
     1,
     {{"IndiceSPI", 104},
      {"SLAVE_ADDR", 3},
      {"POINT_ADDR", 12},
      {"MinDiLINE_Elkan", 1},
      {"PostoCarta", 8},
      {"ID_LINEA", 9}}},
    {"BrixQueryCarriesPointAndDeviceColumns",
     "SELECT * FROM QUERY_BRIX_M_SP WHERE WTT = false",
     1,
     {{"ID_PT", 4}, {"IndiceSPI", 104}, {"SLAVE_ADDR", 3}}},
    {"HighestPointIndexOfAnyKind",
     "SELECT MAX(INDICE_IEC) AS MAX_IEC FROM QUERY_INDICI_IEC",
     1,
     {{"MAX_IEC", 701}}},
    {"EveryPointIndex", "SELECT * FROM QUERY_INDICI_IEC", 14, {}},
    {"CalculatedPointContributors",
     "SELECT * FROM QryRiepilogoCalcolati",
     2,
     {{"IECSPCS", 102}, {"OperatoreBool", 3}, {"TTSPCS", 0}, {"IndiceCella", 1}}},
    {"CalculatedPointsOfCellOne",
     "SELECT * FROM QryRiepilogoCalcolati WHERE [IndiceCella] = 1  and [IECSPCS] = 102",
     2,
     {}},
    {"CalculatedPointTimeTaggedContributor",
     "SELECT * FROM QryRiepilogoCalcolati WHERE IECContrib = 101",
     1,
     {{"TTContrib", -1}}},
    {"CardDiagnosticAboveOneThousand",
     "SELECT * FROM QuerySPI_DigDiagnostica WHERE TipoGuasto >= 1000",
     1,
     {{"IndiceSPI", 102}, {"PostoCarta", 8}, {"idTipoScheda", 6}}},
    {"ZoneWithItsCommandAndStatePoint",
     "SELECT * FROM QueryZONE",
     1,
     {{"Zona", 0}, {"IndiceSC", 402}, {"DataSet_Id_A", 4}}},
    {"LocalSearchTimeTaggedSinglePoint",
     "SELECT * FROM RIC_TEL_LOC WHERE TIPO_TEL = 'TS_SP_TA'",
     1,
     {{"IndiceMNV", 101}, {"_POS", "5"}, {"TipoScheda", "Rostig"}, {"ID_SCH", 2}, {"BIT", 1}}},
    {"LocalSearchOneRowPerPosition",
     "SELECT * FROM RIC_TEL_LOC WHERE TIPO_TEL = 'TS_DP_NA'",
     2,
     {}},
    {"LocalSearchEveryPointOnACard", "SELECT * FROM RIC_TEL_LOC", 6, {}},
    {"SerialSearchListsALineOnce",
     "SELECT * FROM RIC_TEL_SER WHERE TIPO_TEL = 'TS_SP_NA'",
     1,
     {{"TIPO_TEL", "TS_SP_NA"}, {"SLAVE_ADDR", "3"}, {"POINT_ADDR", "12"}, {"Line", 1}}},
    {"LanSearch",
     "SELECT * FROM RIC_TEL_LAN",
     1,
     {{"TIPO_TEL", "TS_SP_NA"}, {"SLAVE_ADDR", "192.168.1.20"}, {"POINT_ADDR", 77}}},
    {"AutomationSearch", "SELECT * FROM RIC_TEL_AUT", 3, {}},
    {"CardLinesOnePerBindingInPortOrder",
     "SELECT * FROM COMP_LINES_ElkanBRIX",
     3,
     {{"ID", 9}, {"TYPE", 4}, {"PostoCarta", 8}, {"LINE_Elkan", 1}}},
    {"CardLinesOfOtherTypesInPortOrder",
     "SELECT * FROM COMP_LINES_ElkanBRIX LIMIT 1 OFFSET 1",
     1,
     {{"ID", 12}, {"TYPE", 2}, {"LINE_Elkan", 2}}},
    {"CardLinesOfEveryProtocolType",
     "SELECT * FROM COMP_LINES_ElkanBRIX WHERE TYPE = 2",
     1,
     {{"ID", 12}, {"LINE_Elkan", 2}, {"IndiceSubtelaio", 0}, {"PostoCarta", 8}, {"BAUD", 9600}}},
    {"CalculatedPointContributorsInTheirOrder",
     "SELECT * FROM QryRiepilogoCalcolati",
     2,
     {{"IECContrib", 101}}},
    {"BrixDevicesOfEveryPointKind",
     "SELECT * FROM QUERY_SLAVE_BRIX ORDER BY SLAVE_ADDR",
     2,
     {{"ID_LINEA", 9}, {"SLAVE_ADDR", 3}}},
    {"SerialSearchCommand",
     "SELECT * FROM RIC_TEL_SER WHERE TIPO_TEL = 'TC_SC_NA'",
     1,
     {{"IndiceMNV", 401}, {"SLAVE_ADDR", "4"}}},
    {"SerialCommandOnItsLine",
     "SELECT * FROM QRY_Elkan_C_SC",
     1,
     {{"IndiceSC", 401}, {"MinDiLINE_Elkan", 1}, {"POINT_ADDR", 2}}},
    {"ProtectionEventsOnTheCardOfTheirLine",
     "SELECT * FROM Qry_TTAG_MESS_WREL_103",
     1,
     {{"IndiceEPE", 701},
      {"Descrizione", "Protezione"},
      {"PostoCarta", 8},
      {"IndiceSubtelaio", 0},
      {"LINE_Elkan", 1}}},
    {"ProtectionSearch",
     "SELECT * FROM RIC_TEL_103",
     1,
     {{"TIPO_TEL", "TTAG_MESS_WREL"}, {"IndiceIEC", 701}, {"Line", 1}, {"SLAVE_ADDR", "5"}}},
    {"CommandsWithTheirZone",
     "SELECT * FROM QUERY_TC_ABIL_LOC_REM",
     1,
     {{"IndiceSC", 401}, {"Zona", 1}}},
    {"DialUpCallCommand",
     "SELECT * FROM QRY_TC_CALL_101_PSTN",
     1,
     {{"IndiceSC", 601}, {"RTU_INDX", 1}, {"LINK_ADDR", 7}, {"COMM_ADDR", 70}, {"LINE_Elkan", 2}}},
    {"DialUpLineAndLinkStatus", "SELECT * FROM QRY_LINE_STATUS_101_PSTN", 2, {{"LINE_Elkan", 2}}},
    {"DialUpCallAlarm",
     "SELECT * FROM QRY_LINK_STATUS_101_PSTN",
     1,
     {{"IndiceSPI", 503}, {"RTU_INDX", 1}}},
    {"DialUpStatusUnion",
     "SELECT * FROM QRY_LINE_STATUS_101_PSTN UNION SELECT * FROM QRY_LINK_STATUS_101_PSTN",
     3,
     {}},
    {"NoRowsWithoutADetailRow", "SELECT * FROM QueryTS_Multiplo", 0, {}},
};

class SavedQuery : public testing::TestWithParam<QueryCase>
{
};

TEST_P(SavedQuery, ReturnsTheRowsItsUsersExpect)
{
    const QueryCase &c = GetParam();
    PlantFixture plant;
    platform::db::Statement st = plant.db().prepare(c.sql);
    int rows = 0;
    while (st.step()) {
        if (rows == 0) {
            for (const Expect &e : c.first) {
                SCOPED_TRACE(e.column);
                if (std::holds_alternative<long long>(e.value))
                    EXPECT_EQ(st.column(e.column).toInt(), std::get<long long>(e.value));
                else
                    EXPECT_EQ(st.column(e.column).toText(), std::get<const char *>(e.value));
            }
        }
        ++rows;
    }
    EXPECT_EQ(rows, c.rows);
}

INSTANTIATE_TEST_SUITE_P(Plant, SavedQuery, testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The address-alarm points of remotes on Ethernet-card lines carry their time tag.
TEST(SavedQueryAlarm, FrennAlarmPointsCarryTheirTimeTag)
{
    PlantFixture plant;
    auto &db = plant.db();
    // Point row 1 is single point 101 with a time tag, row 4 single point 104 without.
    db.execute("INSERT INTO TABELLA_ALLIND_BRIX (ID_PT, ID_LINEA, SLAVE_ADDR) VALUES (1, 9, 3)");
    db.execute("INSERT INTO TABELLA_ALLIND_BRIX (ID_PT, ID_LINEA, SLAVE_ADDR) VALUES (4, 9, 6)");
    struct Row
    {
        long long slave, index, wtt;
    };
    const Row kRows[] = {{3, 101, -1}, {6, 104, 0}};
    for (const Row &r : kRows) {
        SCOPED_TRACE(r.slave);
        platform::db::Statement st =
            db.prepare("SELECT * FROM QRY_ALL_IND_Frenn WHERE SLAVE_ADDR = ?");
        st.bind(1, r.slave);
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.column("ID_LINEA").toInt(), 9);
        EXPECT_EQ(st.column("IndiceSPI").toInt(), r.index);
        EXPECT_EQ(st.column("WTT").toInt(), r.wtt);
        EXPECT_FALSE(st.step());
    }
}

struct IndexKind
{
    const char *table;
    const char *indexColumn;
};

// Every point table whose index a new point may not take again.
const IndexKind kIndexKinds[] = {
    {"SINGLEPOINTINFORMATION", "IndiceSPI"},
    {"DOUBLEPOINTINFORMATION", "IndiceDPI"},
    {"MEASUREDNORMALIZEDVALUE", "IndiceMNV"},
    {"INTEGRATEDTOTALS", "IndiceIT"},
    {"STEPPOSITIONINFORMATION", "IndiceSTPI"},
    {"BITSTRING32BIT", "IndiceBITS"},
    {"SINGLECOMMAND", "IndiceSC"},
    {"DOUBLECOMMAND", "IndiceDC"},
    {"REGULATINGSTEPCOMMAND", "IndiceRSC"},
    {"SETPOINTCOMMAND", "IndiceSPC"},
    {"BITSTRING32BIT_OUTPUT", "IndiceBITOUT"},
    {"MeasuredFloatingValue", "IndiceMFV"},
    {"EventofProtectionEquip", "IndiceEPE"},
};

TEST(SavedQueryIndexes, EveryPointKindGivesItsIndexesInUse)
{
    PlantFixture plant;
    auto &db = plant.db();
    long long index = 9000;
    for (const IndexKind &k : kIndexKinds) {
        SCOPED_TRACE(k.table);
        ++index;
        db.execute(std::string("INSERT INTO [") + k.table + "] ([" + k.indexColumn +
                       "]) VALUES (?)",
                   {index});
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM QUERY_INDICI_IEC WHERE INDICE_IEC = ?", {index})
                      .toInt(),
                  1);
        EXPECT_EQ(db.scalar("SELECT MAX(INDICE_IEC) AS MAX_IEC FROM QUERY_INDICI_IEC").toInt(),
                  index);
    }
    // The 14 indexes of the small plant and one of each kind.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM QUERY_INDICI_IEC").toInt(),
              14 + static_cast<long long>(std::size(kIndexKinds)));
}

} // namespace
