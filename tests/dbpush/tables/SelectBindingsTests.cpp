// The bindings over a SELECT return exactly the rows their statement selects, and two bindings
// of one SELECT read their own columns of it.
#include "TestDatabase.h"

#include "dbpush/tables/CDAOQueryTSLinkLineStatus.h"
#include "dbpush/tables/CDaoQAUTOM_C_BO.h"
#include "dbpush/tables/CDaoQAUTOM_C_DB.h"
#include "dbpush/tables/CDaoQAUTOM_C_RC.h"
#include "dbpush/tables/CDaoQAUTOM_C_SE.h"
#include "dbpush/tables/CDaoQAUTOM_C_SP.h"
#include "dbpush/tables/CDaoQAUTOM_M_BO.h"
#include "dbpush/tables/CDaoQAUTOM_M_DP.h"
#include "dbpush/tables/CDaoQAUTOM_M_IT.h"
#include "dbpush/tables/CDaoQAUTOM_M_ST.h"
#include "dbpush/tables/CDaoQrySpSbloccoSpont.h"
#include "dbpush/tables/CDaoQueryTSCallAlarm101PSTN.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <tuple>

using dbpush::test::TestDatabase;

namespace {

struct SourceCase
{
    const char *name;
    std::function<std::unique_ptr<dbpush::CDaoRecordset>(platform::db::Connection &)> make;
    const char *table;
    std::vector<int> selectedKinds; // of the point sources 0, 10, 11, 12, 13, 14, 20
};

void PrintTo(const SourceCase &c, std::ostream *os)
{
    *os << c.name;
}

template<class T>
std::unique_ptr<dbpush::CDaoRecordset> make(platform::db::Connection &c)
{
    return std::make_unique<T>(c);
}

class SelectBinding : public testing::TestWithParam<SourceCase>
{
protected:
    void SetUp() override
    {
        if (!TestDatabase::templateExists())
            GTEST_SKIP() << "template database not built";
    }
};

TEST_P(SelectBinding, ReturnsOnlyItsPointSources)
{
    const SourceCase &c = GetParam();
    TestDatabase db = TestDatabase::fromTemplate();
    for (int kind : {0, 10, 11, 12, 13, 14, 20})
        db.conn().execute(std::string("INSERT INTO ") + c.table + " (TIPOPUNTO) VALUES (?)",
                          {kind});
    auto rs = c.make(db.conn());
    rs->Open();
    std::vector<int> kinds;
    const auto fields = rs->GetBoundFields();
    const auto tipo = std::find_if(fields.begin(), fields.end(),
                                   [](const auto &f) { return f.column == "TipoPunto"; });
    ASSERT_NE(tipo, fields.end());
    for (; !rs->IsEOF(); rs->MoveNext())
        kinds.push_back(*static_cast<std::int32_t *>(tipo->member));
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, c.selectedKinds);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, SelectBinding,
    testing::Values(
        SourceCase{"CDaoQAUTOM_C_BO", make<dbpush::CDaoQAUTOM_C_BO>, "BitString32Bit_Output",
                   {10}},
        SourceCase{"CDaoQAUTOM_C_DB", make<dbpush::CDaoQAUTOM_C_DB>, "DoubleCommand", {10, 20}},
        SourceCase{"CDaoQAUTOM_C_RC", make<dbpush::CDaoQAUTOM_C_RC>, "RegulatingStepCommand",
                   {10}},
        SourceCase{"CDaoQAUTOM_C_SE", make<dbpush::CDaoQAUTOM_C_SE>, "SetPointCommand", {10, 20}},
        SourceCase{"CDaoQAUTOM_C_SP", make<dbpush::CDaoQAUTOM_C_SP>, "SingleCommand", {10, 20}},
        SourceCase{"CDaoQAUTOM_M_BO", make<dbpush::CDaoQAUTOM_M_BO>, "BitString32Bit", {10}},
        SourceCase{"CDaoQAUTOM_M_DP", make<dbpush::CDaoQAUTOM_M_DP>, "DoublePointInformation",
                   {10}},
        SourceCase{"CDaoQAUTOM_M_IT", make<dbpush::CDaoQAUTOM_M_IT>, "IntegratedTotals", {10}},
        SourceCase{"CDaoQAUTOM_M_ST", make<dbpush::CDaoQAUTOM_M_ST>, "StepPositionInformation",
                   {10}},
        SourceCase{"CDaoQrySpSbloccoSpont", make<dbpush::CDaoQrySpSbloccoSpont>,
                   "SinglePointInformation", {11, 12, 13}}),
    [](const auto &info) { return std::string(info.param.name); });

// The two status queries as fixtures with every column of both bindings and one more.
const char *kStatus = R"(
CREATE TABLE Status (IndiceSPI INTEGER, WTT INTEGER, Gruppo INTEGER, Descrizione TEXT,
    TipoPunto INTEGER, CentroA INTEGER, CentroB INTEGER, CentroC INTEGER, EventoCentroA INTEGER,
    EventoCentroB INTEGER, EventoCentroC INTEGER, TrattStampaLocale INTEGER,
    TrattLogLocale INTEGER, SpontA INTEGER, SpontB INTEGER, SpontC INTEGER, LINE_Elkan INTEGER,
    IndiceCella INTEGER, IndiceSubtelaio INTEGER, idTipoScheda INTEGER, PostoCarta INTEGER,
    DataSet_Id_A INTEGER, DataSet_Id_B INTEGER, DataSet_Id_C INTEGER, RTU_INDX INTEGER,
    Extra INTEGER, Link INTEGER);
CREATE VIEW QRY_LINE_STATUS_101_PSTN AS SELECT * FROM Status WHERE Link = 0;
CREATE VIEW QRY_LINK_STATUS_101_PSTN AS SELECT * FROM Status WHERE Link = 1;
INSERT INTO Status (IndiceSPI, Descrizione, TipoPunto, RTU_INDX, DataSet_Id_B, LINE_Elkan, Link)
    VALUES (7, 'line', 3, 0, 44, 2, 0), (8, 'link', 4, 5, 45, 2, 1);
)";

TEST(StatusBindings, ReadTheirOwnColumnsOfTheSameSelect)
{
    TestDatabase db = TestDatabase::fixture(kStatus);
    dbpush::CDAOQueryTSLinkLineStatus status(db.conn());
    dbpush::CDaoQueryTSCallAlarm101PSTN alarm(db.conn());
    ASSERT_EQ(status.GetDefaultSQL(), alarm.GetDefaultSQL());
    status.Open();
    alarm.Open();
    std::vector<std::tuple<int, std::string, int, int>> fromStatus;
    for (; !status.IsEOF(); status.MoveNext())
        fromStatus.emplace_back(status.m_IndiceSPI, status.m_Descrizione, status.m_TipoPunto,
                                status.m_DataSet_Id_B);
    std::vector<std::tuple<int, std::string, int, int>> fromAlarm;
    for (; !alarm.IsEOF(); alarm.MoveNext())
        fromAlarm.emplace_back(alarm.m_IndiceSPI, alarm.m_Descrizione, alarm.m_RTU_INDX,
                               alarm.m_LINE_Elkan);
    std::sort(fromStatus.begin(), fromStatus.end());
    std::sort(fromAlarm.begin(), fromAlarm.end());
    EXPECT_EQ(fromStatus, (std::vector<std::tuple<int, std::string, int, int>>{
                              {7, "line", 3, 44}, {8, "link", 4, 45}}));
    EXPECT_EQ(fromAlarm, (std::vector<std::tuple<int, std::string, int, int>>{
                             {7, "line", 0, 2}, {8, "link", 5, 2}}));
}

} // namespace
