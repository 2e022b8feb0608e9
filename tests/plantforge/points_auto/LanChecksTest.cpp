// The checks of a LAN point's save, each refusal with its message and nothing written; the
// measurement's scaled range; the centre rows of a point that lacked some.
#include "LanPointFixture.h"

#include "plantforge/framework/RadioGroup.h"
#include "plantforge/points_auto/TFormBaseTsLan.h"
#include "support/RowTexts.h"

#include <QComboBox>

#include <functional>

namespace plantforge::test {
namespace {

struct CheckCase
{
    const char *name;
    const char *item;
    std::function<void(LanPointTest &)> plantSetUp; // before the editor opens
    std::function<void(QWidget *)> setUp;          // after Add
    QStringList messages;                          // empty: accepted
};

void PrintTo(const CheckCase &c, std::ostream *os)
{
    *os << c.name;
}

class LanChecks : public LanPointTest, public ::testing::WithParamInterface<CheckCase>
{
};

TEST_P(LanChecks, RefuseWithTheirMessageAndWriteNothing)
{
    const CheckCase &c = GetParam();
    if (c.plantSetUp)
        c.plantSetUp(*this);
    auto *f = fromMenu<TFormBaseTsLan>(c.item);
    ASSERT_NE(f, nullptr);
    const std::string points = "SELECT COUNT(*) FROM " + f->PointTable().toStdString();
    const long long before = count(points);
    const long long centres = count("SELECT COUNT(*) FROM IEC_ADDR_LIST");
    addPoint(f);
    check(f, "CBCentA");
    if (c.setUp)
        c.setUp(f);
    trigger(f, "Apply");
    EXPECT_EQ(shown(), c.messages);
    if (c.messages.isEmpty()) {
        EXPECT_EQ(count(points), before + 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), centres + 3);
    } else {
        EXPECT_EQ(count(points), before);
        EXPECT_EQ(count("SELECT COUNT(*) FROM " + f->LanTable().toStdString()), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), centres);
    }
}

void type(QWidget *f, const char *name, const char *text)
{
    LanPointTest::setText(f, name, QLatin1String(text));
}
auto typing(const char *name, const char *text)
{
    return [name, text](QWidget *f) { type(f, name, text); };
}
auto scaled(const char *sup, const char *inf)
{
    return [sup, inf](QWidget *f) {
        LanPointTest::child<RadioGroup>(f, "RadioGroupMeasurType")->Item(1)->click();
        type(f, "EditSupRange", sup);
        type(f, "EditInfRange", inf);
    };
}
auto withPlant(int protVers, int identification)
{
    return [protVers, identification](LanPointTest &t) { t.plant(protVers, identification); };
}

const QString kRemote = QStringLiteral("Remote IEC Address must be 1 to 16777215");
const QString kBadIp = QStringLiteral("Invalid IP Address");
const QString kTaken = QStringLiteral("Point Index not unique");
const QString kSupInf = QStringLiteral("Sup. Range must be greater than Inf. Range");

INSTANTIATE_TEST_SUITE_P(
    Save, LanChecks,
    ::testing::Values(
        CheckCase{"RemoteEmpty", "MeNormalLan", {}, typing("EditExtIec", ""), {kRemote}},
        CheckCase{"RemoteZero", "SPNormalLan", {}, typing("EditExtIec", "0"), {kRemote}},
        CheckCase{"RemoteAboveRange", "DPNormalLan", {}, typing("EditExtIec", "16777216"),
                  {kRemote}},
        CheckCase{"RemoteHighest", "DPNormalLan", {}, typing("EditExtIec", "16777215"), {}},
        CheckCase{"IpEmpty", "MeNormalLan", {}, typing("EditIp", ""),
                  {"IP Address must be not null"}},
        CheckCase{"IpAllZero", "SPNormalLan", {}, typing("EditIp", "0.0.0.0"), {kBadIp}},
        // Four decimal octets only: the short and octal notations are refused.
        CheckCase{"IpShortNotation", "SPNormalLan", {}, typing("EditIp", "10.1"), {kBadIp}},
        CheckCase{"IpOctetTooBig", "MeNormalLan", {}, typing("EditIp", "256.1.1.1"), {kBadIp}},
        CheckCase{"IpTrailingText", "BONormalLan", {}, typing("EditIp", "10.0.0.1x"), {kBadIp}},
        CheckCase{"IecZeroOnATreatedCentre", "MeNormalLan", {}, typing("EditPointIndexA", "0"),
                  {"Range for point index 1..1.677777+07 step 1"}},
        CheckCase{"IecZeroOnTheLanPoints", "STNormalLan", {}, typing("EditPointIndexA", "0"),
                  {"Point index must be 1 to 16777215"}},
        CheckCase{"GroupAboveSixteen", "SPNormalLan", {}, typing("EditGroup", "17"),
                  {"Group must be 1 to 16 or null"}},
        CheckCase{"GroupSixteen", "SPNormalLan", {}, typing("EditGroup", "16"), {}},
        CheckCase{"CommonZeroWhereEdited", "MeNormalLan", withPlant(1, 1),
                  typing("EditCommonA", "0"), {"Common address must be 1 to 65534"}},
        CheckCase{"CommonZeroWhereNotEdited", "MeNormalLan", withPlant(1, 0),
                  typing("EditCommonA", "0"), {}},
        CheckCase{"TypedAddressTakenUnderVersion2", "SPNormalLan",
                  [](LanPointTest &t) {
                      t.plant(2, 0);
                      t.db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, "
                                     "COMM_ADDR) VALUES (900, 0, 55, 3)");
                  },
                  [](QWidget *f) {
                      type(f, "EditPointIndexA", "55");
                      type(f, "EditCommonA", "3");
                  },
                  {kTaken}},
        CheckCase{"SameAddressOtherCommonUnderVersion2", "SPNormalLan",
                  [](LanPointTest &t) {
                      t.plant(2, 0);
                      t.db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, "
                                     "COMM_ADDR) VALUES (900, 0, 55, 3)");
                  },
                  [](QWidget *f) {
                      type(f, "EditPointIndexA", "55");
                      type(f, "EditCommonA", "4");
                  },
                  {}},
        // The proposal follows the newest point (address 5), but an older one holds 6.
        CheckCase{"ProposedAddressTakenUnderVersion1", "SPNormalLan",
                  [](LanPointTest &t) {
                      t.db().execute("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT) VALUES "
                                     "(9, 0), (10, 0)");
                      t.db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, "
                                     "COMM_ADDR) VALUES (9, 0, 6, 2), (10, 0, 5, 2)");
                  },
                  {},
                  {kTaken}},
        CheckCase{"AutomationIndexTaken", "MeNormalLan",
                  [](LanPointTest &t) {
                      t.db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, "
                                     "COMM_ADDR, AUTOM_INDX) VALUES (900, 3, 900, 1, 77)");
                  },
                  typing("EditAutomIndex", "77"), {"Automation index not unique"}},
        CheckCase{"AutomationIndexAboveRange", "ITNormalLan", {},
                  typing("EditAutomIndex", "65536"),
                  {"Automation index must be between 1 and 65535"}},
        CheckCase{"NoDatasetToChoose", "SPNormalLan",
                  [](LanPointTest &t) { t.db().execute("DELETE FROM DATASET_LIST"); }, {},
                  {"DataSet Index not valid"}},
        CheckCase{"CountersNeedNoDataset", "ITWithTimeTagLan",
                  [](LanPointTest &t) { t.db().execute("DELETE FROM DATASET_LIST"); }, {}, {}},
        CheckCase{"NoCentreNoAutomationIndexInMode2", "MeNormalLan", withPlant(1, 2),
                  [](QWidget *f) { LanPointTest::check(f, "CBCentA", false); },
                  {"Point not well defined"}},
        CheckCase{"ScaledSupBelowInf", "MeNormalLan", {}, scaled("100", "200"), {kSupInf}},
        CheckCase{"ScaledSupEqualsInf", "MeNormalLan", {}, scaled("100", "100"), {kSupInf}},
        CheckCase{"ScaledSupAboveRange", "MeNormalLan", {}, scaled("32768", "0"),
                  {"Sup. Range must be equal or less than 32767"}},
        CheckCase{"ScaledInfBelowRange", "MEWithTimeTagLan", {}, scaled("0", "-32769"),
                  {"Inf. Range must be equal or greater than -32768"}},
        CheckCase{"ScaledWidest", "MeNormalLan", {}, scaled("32767", "-32768"), {}},
        CheckCase{"ScaledEmpty", "MeNormalLan", {}, scaled("", ""), {kSupInf}}),
    [](const ::testing::TestParamInfo<CheckCase> &info) { return std::string(info.param.name); });

class LanCentreRows : public LanPointTest
{
};

// A stored point with a row for centre A only: Apply writes the rows of B and C too, with the
// proposals shown for them.
TEST_F(LanCentreRows, ApplyAddsTheRowsOfCentresWithout)
{
    db().execute("INSERT INTO MEASUREDNORMALIZEDVALUE (ID, INDICEMNV, WTT, TIPOPUNTO, "
                 "DATASET_ID_A, DATASET_ID_B, DATASET_ID_C) VALUES (5, 40, 0, 4, 11, 12, 31)");
    db().execute("INSERT INTO LAN_M_ME (ID_PT, IP_ADDR, POINT_ADDR) VALUES (5, '10.0.0.2', 9)");
    db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, AUTOM_INDX) "
                 "VALUES (40, 0, 300, 2, 0)");
    auto *f = fromMenu<TFormBaseTsLan>("MeNormalLan");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(child<QLineEdit>(f, "EditPointIndexA")->text(), QStringLiteral("300"));
    EXPECT_EQ(child<QComboBox>(f, "CBDataSetIndxB")->currentText(), QStringLiteral("2"));
    EXPECT_TRUE(child<QAbstractButton>(f, "RBUnBuffC")->isChecked());
    setText(f, "EditExtIec", QStringLiteral("10"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(column("SELECT CENTRO FROM IEC_ADDR_LIST WHERE ID_PT = 40 ORDER BY CENTRO"),
              (std::vector<long long>{0, 1, 2}));
    // B and C: the next free address of their centre and no common address to propose.
    EXPECT_EQ(column("SELECT IEC_ADDR FROM IEC_ADDR_LIST WHERE ID_PT = 40 ORDER BY CENTRO"),
              (std::vector<long long>{300, 1, 1}));
    EXPECT_EQ(column("SELECT COMM_ADDR FROM IEC_ADDR_LIST WHERE ID_PT = 40 ORDER BY CENTRO"),
              (std::vector<long long>{2, 0, 0}));
    EXPECT_EQ(count("SELECT POINT_ADDR FROM LAN_M_ME WHERE ID_PT = 5"), 10);
    EXPECT_EQ(column("SELECT DATASET_ID_C FROM MEASUREDNORMALIZEDVALUE WHERE ID = 5"),
              std::vector<long long>{31});
}

// The form edits the addresses of centres A to C alone: their rows keep their treatment,
// dataset and inversion, a centre it does not show keeps its row untouched, and a rolled-back
// save leaves the next one to write the same rows.
TEST_F(LanCentreRows, ApplyRewritesOnlyTheAddressesOfCentresAToC)
{
    db().execute("INSERT INTO MEASUREDNORMALIZEDVALUE (ID, INDICEMNV, WTT, TIPOPUNTO, "
                 "DATASET_ID_A, DATASET_ID_B, DATASET_ID_C) VALUES (5, 40, 0, 4, 11, 12, 31)");
    db().execute("INSERT INTO LAN_M_ME (ID_PT, IP_ADDR, POINT_ADDR) VALUES (5, '10.0.0.2', 9)");
    db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, AUTOM_INDX, "
                 "TREAT, DATASET_ID, INVERT, TIPO_PT) VALUES (40, 0, 300, 2, 0, 3, 11, 1, 9), "
                 "(40, 3, 77, 5, 0, 2, 7, 1, 9)");
    const auto rows = [this] {
        return support::rowTexts(
            db(), "SELECT CENTRO, IEC_ADDR, COMM_ADDR, AUTOM_INDX, TREAT, DATASET_ID, INVERT, "
                  "TIPO_PT FROM IEC_ADDR_LIST WHERE ID_PT = 40 ORDER BY CENTRO");
    };
    const std::vector<std::string> before = rows();
    auto *f = fromMenu<TFormBaseTsLan>("MeNormalLan");
    ASSERT_NE(f, nullptr);
    db().execute("CREATE TRIGGER refuse BEFORE INSERT ON IEC_ADDR_LIST WHEN NEW.CENTRO = 2 "
                 "BEGIN SELECT RAISE(ABORT, 'full'); END;");
    setText(f, "EditAutomIndex", QStringLiteral("12"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{"IEC Index not unique"});
    EXPECT_EQ(rows(), before);
    boxes.clear();
    db().execute("DROP TRIGGER refuse");
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList());
    // B and C are new rows: the next free address, no common address to propose, the kind's
    // IEC type (5, under protocol version 1) and the table's defaults for the rest.
    const std::vector<std::string> expected = {"0 300 2 12 3 11 -1 9", "1 1 0 12 null null 0 5",
                                               "2 1 0 12 null null 0 5", "3 77 5 0 2 7 -1 9"};
    EXPECT_EQ(rows(), expected);
    // A second save updates the three rows: none is added.
    setText(f, "EditAutomIndex", QStringLiteral("13"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = 40 AND AUTOM_INDX = 13"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 4);
}

} // namespace
} // namespace plantforge::test
