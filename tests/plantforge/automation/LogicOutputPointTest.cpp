// The logic editors' output point as its editor shows and checks it: the dataset kinds' captions,
// a centre row without dataset showing the dataset shown before, the protocol version 1 check
// made with centre A's addresses, and the refused automation index in its "ERROR" box.
#include "AutomationFixture.h"

#include "plantforge/automation/TFormLogicheAnd.h"
#include "plantforge/automation/TFormLogicheSrr.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace plantforge::test {
namespace {

class LogicOutputPoint : public AutomationTest
{
protected:
    void SetUp() override
    {
        AutomationTest::SetUp();
        singlePoint(501, 41, "breaker open");
        singlePoint(502, 42, "breaker closed");
    }
    // An AND logic on inputs 41 and 42 whose output point `pointIndex` has a centre-A row.
    void andLogic(int pointIndex, const char *description)
    {
        const long long id = singlePoint(pointIndex, 0, description, 20);
        db().execute("INSERT INTO LOGICHE_AND (ID_PT, AUTOM_IDX_LOC1, AUTOM_IDX_LOC2) "
                     "VALUES (?, 41, 42)",
                     {id});
    }
    QStringList captions() const
    {
        QStringList out;
        for (const auto &b : boxes.boxes())
            out << b.caption;
        return out;
    }
};

TEST_F(LogicOutputPoint, BothLogicEditorsNameTheDatasetKindsInFull)
{
    const std::vector<QWidget *> forms = {open<TFormLogicheAnd>(), open<TFormLogicheSrr>()};
    for (QWidget *f : forms) {
        SCOPED_TRACE(f->objectName().toStdString());
        EXPECT_EQ(child<QRadioButton>(f, "RBBuff")->text(), QStringLiteral("Buffered"));
        EXPECT_EQ(child<QRadioButton>(f, "RBUnBuff")->text(),
                  QStringLiteral("Buffered With Priority"));
        EXPECT_EQ(child<QLabel>(f, "LabelIOA_A")->text(), QStringLiteral("IEC Index"));
        EXPECT_EQ(child<QLabel>(f, "LabelPointIndexA")->text(), QStringLiteral("Common Address"));
        EXPECT_EQ(child<QLabel>(f, "LabelDset")->text(), QStringLiteral("Dataset:"));
        EXPECT_EQ(child<QAbstractButton>(f, "CBLocLog")->text(), QStringLiteral("Local Log."));
        EXPECT_EQ(child<QAbstractButton>(f, "CBLocPrint")->text(), QStringLiteral("Local Print"));
    }
}

// A centre row whose DATASET_ID is 0 shows, and saves again, the dataset the centre showed.
TEST_F(LogicOutputPoint, ACentreRowWithoutDatasetKeepsTheDatasetShownBefore)
{
    db().execute("INSERT INTO DATASET_LIST (ID, TYPE, INDX, PRIORITY, DATASETTIME) "
                 "VALUES (7, 2, 21, 0, -1)");
    andLogic(700, "first");
    andLogic(701, "second");
    db().execute("UPDATE IEC_ADDR_LIST SET DATASET_ID = CASE ID_PT WHEN 700 THEN 7 ELSE 0 END "
                 "WHERE ID_PT IN (700, 701)");
    auto *f = open<TFormLogicheAnd>();
    ASSERT_EQ(child<QPlainTextEdit>(f, "MemoDescr")->toPlainText(), QStringLiteral("first"));
    EXPECT_TRUE(child<QRadioButton>(f, "RBUnBuff")->isChecked());
    EXPECT_EQ(child<QComboBox>(f, "CBDataSetIndx")->currentText(), QStringLiteral("21"));

    trigger(f, "Next");
    ASSERT_EQ(child<QPlainTextEdit>(f, "MemoDescr")->toPlainText(), QStringLiteral("second"));
    EXPECT_TRUE(child<QRadioButton>(f, "RBUnBuff")->isChecked());
    EXPECT_EQ(child<QComboBox>(f, "CBDataSetIndx")->currentText(), QStringLiteral("21"));
    EXPECT_FALSE(f->IsModified());
    QTest::keyClicks(child<QPlainTextEdit>(f, "MemoDescr"), QStringLiteral(" out"));
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT DATASET_ID FROM IEC_ADDR_LIST WHERE ID_PT = 701 AND CENTRO = 0"), 7);
}

// Under protocol version 1 every centre is tested with centre A's IEC index and common
// address: centre B, whose own common address is free, clashes with A's pair on B.
TEST_F(LogicOutputPoint, ProtocolVersionOneTestsEachCentreWithCentreAsAddresses)
{
    plant(1, 0);
    singlePoint(900, 0, "taken on B");
    // Centre A proposes 901 with common address 1; centre B proposes common address 9.
    db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, AUTOM_INDX) "
                 "VALUES (900, 1, 901, 1, 0), (950, 1, 5, 9, 0)");
    auto *f = open<TFormLogicheAnd>();
    trigger(f, "Add");
    ASSERT_EQ(child<QLineEdit>(f, "EditPointIndex")->text(), QStringLiteral("901"));
    ASSERT_EQ(child<QLineEdit>(f, "EditCommAddr")->text(), QStringLiteral("1"));
    type(f, "EditObjNumber1", QStringLiteral("41"));
    type(f, "EditObjNumber2", QStringLiteral("42"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Point Index not unique")});
    EXPECT_EQ(captions(), QStringList{QStringLiteral("ERROR")});
    EXPECT_EQ(count("SELECT COUNT(*) FROM LOGICHE_AND"), 0);
    EXPECT_TRUE(f->IsModified());
}

struct RefusedIndex
{
    const char *name;
    const char *index;
    const char *message;
};

const RefusedIndex kRefusedIndexes[] = {
    {"OutOfRange", "16777216", "Automation index must be between 1 and 65535"},
    {"Taken", "42", "Automation index not unique"},
};

class LogicAutomationIndex : public LogicOutputPoint,
                             public testing::WithParamInterface<RefusedIndex>
{
};

TEST_P(LogicAutomationIndex, IsRefusedInAnErrorBoxAndNothingIsWritten)
{
    // The inputs are candidates of an editor opened after them.
    for (int i = 0; i < 9; ++i)
        singlePoint(600 + i, 61 + i, "srr input");
    auto *f = open<TFormLogicheSrr>();
    trigger(f, "Add");
    for (int i = 0; i < 9; ++i)
        type(f, ("EditObjNumber" + std::to_string(i + 1)).c_str(), QString::number(61 + i));
    type(f, "EditAutomIndex", QLatin1String(GetParam().index));
    trigger(f, "Apply");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, QLatin1String(GetParam().message));
    EXPECT_EQ(boxes.boxes()[0].caption, QStringLiteral("ERROR"));
    EXPECT_EQ(boxes.boxes()[0].icon, platform::ui::Icon::Error);
    EXPECT_EQ(count("SELECT COUNT(*) FROM LOGICHE_SRR"), 0);
    EXPECT_TRUE(f->IsModified());
}

INSTANTIATE_TEST_SUITE_P(Refused, LogicAutomationIndex, testing::ValuesIn(kRefusedIndexes),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace plantforge::test
