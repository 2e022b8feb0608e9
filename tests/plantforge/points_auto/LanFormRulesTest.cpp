// What the LAN editors show while a point is edited: the treatment boxes by centre and centre
// mask, the address edits by identification mode, and the measurement's cyclic sending and
// conversion line.
#include "LanPointFixture.h"

#include "plantforge/framework/RadioGroup.h"
#include "plantforge/points_auto/TFormBaseTsLan.h"

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace plantforge::test {
namespace {

class LanFormRules : public LanPointTest
{
public:
    static bool visible(QWidget *f, const char *name)
    {
        return child<QWidget>(f, name)->isVisibleTo(f);
    }
    // Shown by its own state, whichever page is in front.
    static bool shownOnItsPage(QWidget *f, const char *name)
    {
        return !child<QWidget>(f, name)->isHidden();
    }
    static bool enabled(QWidget *f, const char *name)
    {
        return child<QWidget>(f, name)->isEnabled();
    }
};

TEST_F(LanFormRules, TreatmentBoxesFollowTheCentreAndItsMask)
{
    SessionValues::setCentreMask(0x5); // no spontaneous transmission towards centre B
    plant(1, 2);
    auto *f = fromMenu<TFormBaseTsLan>("MeNormalLan");
    ASSERT_NE(f, nullptr);
    addPoint(f);
    for (const char *centre : {"A", "B"}) {
        SCOPED_TRACE(centre);
        const std::string c = centre;
        const auto name = [&](const char *box) { return std::string(box) + c; };
        EXPECT_FALSE(visible(f, name("CBEvent").c_str()));
        // Mode 2: a centre's addresses are edited only while it is treated.
        EXPECT_FALSE(enabled(f, name("EditStructAddr").c_str()));
        check(f, name("CBCent").c_str());
        EXPECT_TRUE(visible(f, name("CBEvent").c_str()));
        EXPECT_TRUE(enabled(f, name("EditStructAddr").c_str()));
        EXPECT_TRUE(enabled(f, name("EditStructComm").c_str()));
        EXPECT_FALSE(visible(f, name("CBSpont").c_str()));
        check(f, name("CBEvent").c_str());
        EXPECT_EQ(visible(f, name("CBSpont").c_str()), c == "A");
        if (c == "A")
            check(f, "CBSpontA");
        // Unchecking the centre clears what hangs on it.
        check(f, name("CBCent").c_str(), false);
        EXPECT_FALSE(child<QAbstractButton>(f, name("CBEvent").c_str())->isChecked());
        EXPECT_FALSE(child<QAbstractButton>(f, name("CBSpont").c_str())->isChecked());
        EXPECT_FALSE(visible(f, name("CBEvent").c_str()));
        EXPECT_FALSE(enabled(f, name("EditStructAddr").c_str()));
    }
}

TEST_F(LanFormRules, IdentificationModesDecideWhatIsEditedAndCopied)
{
    struct Case
    {
        int mode;
        bool commonA, addressB; // editable
        bool copiesAddress, copiesCommon;
    };
    const Case cases[] = {{0, false, false, true, false},
                          {1, true, false, true, true},
                          {2, true, true, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        plant(1, c.mode);
        auto *f = fromMenu<TFormBaseTsLan>("MeNormalLan");
        ASSERT_NE(f, nullptr);
        addPoint(f);
        for (const char *centre : {"CBCentA", "CBCentB", "CBCentC"})
            check(f, centre);
        EXPECT_TRUE(enabled(f, "EditStructAddrA"));
        EXPECT_EQ(enabled(f, "EditStructCommA"), c.commonA);
        EXPECT_EQ(enabled(f, "EditStructAddrB"), c.addressB);
        EXPECT_EQ(enabled(f, "EditStructCommC"), c.addressB);
        setText(f, "EditPointIndexA", QStringLiteral("4000"));
        setText(f, "EditCommonA", QStringLiteral("9"));
        EXPECT_EQ(child<QLineEdit>(f, "EditPointIndexC")->text() == QLatin1String("4000"),
                  c.copiesAddress);
        EXPECT_EQ(child<QLineEdit>(f, "EditCommonB")->text() == QLatin1String("9"), c.copiesCommon);
        forget(f);
    }
}

TEST_F(LanFormRules, CyclicSendingIsOfferedWhereThePlantSendsCyclically)
{
    auto *f = fromMenu<TFormBaseTsLan>("MeNormalLan");
    ASSERT_NE(f, nullptr);
    addPoint(f);
    EXPECT_FALSE(shownOnItsPage(f, "RadioDelta"));
    EXPECT_FALSE(shownOnItsPage(f, "RadioCiclic"));
    boxes.setAnswer(platform::ui::Answer::Yes);
    forget(f);
    boxes.clear();

    db().execute("UPDATE PARAMETRI_GENERALI SET InvioCiclicoMisure = -1");
    f = fromMenu<TFormBaseTsLan>("MeNormalLan");
    ASSERT_NE(f, nullptr);
    addPoint(f);
    EXPECT_TRUE(shownOnItsPage(f, "RadioDelta"));
    EXPECT_TRUE(child<QAbstractButton>(f, "RadioDelta")->isChecked()) << "the first point";
    EXPECT_FALSE(shownOnItsPage(f, "ComboBoxNumCicli"));
    child<QAbstractButton>(f, "RadioCiclic")->click();
    EXPECT_TRUE(shownOnItsPage(f, "ComboBoxNumCicli"));
    child<QComboBox>(f, "ComboBoxNumCicli")->setCurrentIndex(29);
    // Printed locally, a normalized value shows its conversion line too.
    EXPECT_FALSE(visible(f, "GroupBoxConv"));
    check(f, "CBLocPrint");
    EXPECT_TRUE(visible(f, "GroupBoxConv"));
    check(f, "CBLocPrint", false);
    EXPECT_FALSE(visible(f, "GroupBoxConv"));
    child<RadioGroup>(f, "RadioGroupMeasurType")->Item(1)->click();
    EXPECT_TRUE(visible(f, "GroupBoxConv"));
    setText(f, "EditSupRange", QStringLiteral("100"));
    setText(f, "EditInfRange", QStringLiteral("-100"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM MEASUREDNORMALIZEDVALUE WHERE INVIOCICLICO <> 0 AND "
                    "NUMCICLI = 30 AND IEC_Measure_Type = 1 AND FondoScalaSupUnitTecno = '100'"),
              1);

    // The next new point proposes the cyclic setting of the one saved last.
    trigger(f, "Add");
    EXPECT_TRUE(child<QAbstractButton>(f, "RadioCiclic")->isChecked());
    EXPECT_EQ(child<QComboBox>(f, "ComboBoxNumCicli")->currentText(), QStringLiteral("30"));
}

// The measurement editor shows the whole point in its page control: the header, the addresses
// and the treatment with the measurement type on "General", the sending, the LAN data and the
// datasets on "Telemeasurement".
TEST_F(LanFormRules, TheMeasurementsPagesHoldTheWholePoint)
{
    auto *f = fromMenu<TFormBaseTsLan>("MeNormalLan");
    ASSERT_NE(f, nullptr);
    auto *pages = child<QTabWidget>(f, "PageControl1");
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(0), QStringLiteral("General"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("Telemeasurement"));
    const auto pageOf = [&](const char *name) {
        for (int i = 0; i < pages->count(); ++i) {
            if (pages->widget(i)->isAncestorOf(child<QWidget>(f, name)))
                return i;
        }
        return -1;
    };
    for (const char *name :
         {"MemoDescr", "EditGroup", "BtnUpGroup", "EditAutomIndex", "EditStructAddrA",
          "EditStructAddrC", "EditPointIndexB", "EditCommonC", "LabelPointIndexA",
          "GroupBoxDataProc", "CBCentB", "CBLocPrint", "RadioGroupMeasurType", "GroupBoxConv"}) {
        EXPECT_EQ(pageOf(name), 0) << name;
    }
    for (const char *name : {"RadioDelta", "ComboBoxNumCicli", "GroupBox1", "EditIp",
                             "EditExtIec", "PanelDataSet", "CBDataSetIndxC"}) {
        EXPECT_EQ(pageOf(name), 1) << name;
    }
    // Nothing of the point is edited before one is shown; Add enables it all.
    EXPECT_FALSE(enabled(f, "MemoDescr"));
    addPoint(f);
    EXPECT_TRUE(enabled(f, "MemoDescr"));
    EXPECT_TRUE(enabled(f, "EditIp"));
    pages->setCurrentIndex(1);
    EXPECT_TRUE(visible(f, "EditIp"));
    EXPECT_TRUE(visible(f, "PanelDataSet"));
    EXPECT_FALSE(visible(f, "MemoDescr"));
}

// A refused save puts the focus on the refused control, bringing its page to the front.
TEST_F(LanFormRules, ARefusedControlIsFocusedOnItsPage)
{
    struct Case
    {
        const char *name;
        int identification;
        int startPage;
        std::function<void(QWidget *)> input;
        const char *focused;
        int page;
    };
    const Case cases[] = {
        {"ScaledRange", 0, 1,
         [](QWidget *f) {
             child<RadioGroup>(f, "RadioGroupMeasurType")->Item(1)->click();
             setText(f, "EditSupRange", QStringLiteral("5"));
             setText(f, "EditInfRange", QStringLiteral("9"));
         },
         "EditSupRange", 0},
        {"CommonAddress", 1, 1,
         [](QWidget *f) { setText(f, "EditCommonA", QStringLiteral("0")); }, "EditStructCommA",
         0},
        {"Dataset", 0, 0, [](QWidget *f) { child<QComboBox>(f, "CBDataSetIndxB")->clear(); },
         "CBDataSetIndxB", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        plant(1, c.identification);
        auto *f = fromMenu<TFormBaseTsLan>("MeNormalLan");
        ASSERT_NE(f, nullptr);
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        addPoint(f);
        c.input(f);
        auto *pages = child<QTabWidget>(f, "PageControl1");
        pages->setCurrentIndex(c.startPage);
        trigger(f, "Apply");
        EXPECT_EQ(shown().size(), 1);
        EXPECT_EQ(pages->currentIndex(), c.page);
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(f, c.focused));
        EXPECT_EQ(count("SELECT COUNT(*) FROM MEASUREDNORMALIZEDVALUE"), 0);
        boxes.setAnswer(platform::ui::Answer::No);
        forget(f);
        boxes.clear();
    }
}

// A click into any edit of the conversion line marks the point modified, as a typed change
// does.
TEST_F(LanFormRules, AClickIntoTheConversionLineMarksThePointModified)
{
    db().execute("INSERT INTO MEASUREDNORMALIZEDVALUE (ID, INDICEMNV, WTT, TIPOPUNTO, "
                 "IEC_Measure_Type, FondoScalaSupUnitTecno, FondoScalaInfUnitTecno, DATASET_ID_A, "
                 "DATASET_ID_B, DATASET_ID_C) VALUES (5, 40, 0, 4, 1, 100, -100, 11, 11, 11)");
    db().execute("INSERT INTO LAN_M_ME (ID_PT, IP_ADDR, POINT_ADDR) VALUES (5, '10.0.0.1', 7)");
    for (const char *name : {"EditTechUnit", "EditSupRange", "EditInfRange", "EditSupVal",
                             "EditInfVal", "EditNumDigit", "EditNumDecDigit"}) {
        SCOPED_TRACE(name);
        auto *f = fromMenu<TFormBaseTsLan>("MeNormalLan");
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(visible(f, "GroupBoxConv")) << "a scaled measure shows its line";
        ASSERT_FALSE(f->IsModified());
        QTest::mouseClick(child<QLineEdit>(f, name), Qt::LeftButton);
        EXPECT_TRUE(f->IsModified());
        forget(f);
        boxes.clear();
    }
    auto *f = fromMenu<TFormBaseTsLan>("MeNormalLan");
    ASSERT_NE(f, nullptr);
    QLineEdit *unit = child<QLineEdit>(f, "EditTechUnit");
    unit->setFocus();
    QTest::keyClicks(unit, QStringLiteral("kV"));
    EXPECT_TRUE(f->IsModified());
}

} // namespace
} // namespace plantforge::test
