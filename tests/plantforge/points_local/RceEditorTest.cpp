// The RCE single point editor: its open treatment, trigger and stored controls.
#include "LocalPointFixture.h"

#include "plantforge/points_local/Tfrm_sp_rce.h"
#include "support/PastedNumbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include <functional>

namespace plantforge::test {
namespace {

class RcePoint : public LocalPointTest
{
protected:
    Tfrm_sp_rce *newPoint(int position, int iec, bool apply = true)
    {
        auto *f = open<Tfrm_sp_rce>();
        trigger(f, "Add");
        chooseCard(f, 0);
        pick(f, position);
        setText(f, "EditPointIndex", QString::number(iec));
        if (apply)
            trigger(f, "Apply");
        return f;
    }
};

TEST_F(RcePoint, StartsWithTheDesignDefaultsAndSavesATimeTaggedPoint)
{
    plant(1, 0);
    card(3, 0, 2);
    auto *f = newPoint(3, 70, false);
    EXPECT_EQ(child<QComboBox>(f, "ComboBoxPrio")->currentText(), QStringLiteral("1"));
    EXPECT_TRUE(child<QRadioButton>(f, "RBStatoRip")->isChecked());
    EXPECT_EQ(child<QLineEdit>(f, "EditFiltAntiRim")->text(), QStringLiteral("5"));
    EXPECT_EQ(child<QLineEdit>(f, "EditTransSupFilt")->text(), QStringLiteral("10"));
    EXPECT_TRUE(child<QWidget>(f, "PanelTrigger")->isHidden());
    EXPECT_EQ(child<QGroupBox>(f, "GroupBox1")->title(), QStringLiteral("Data Processing (Open)"));
    trigger(f, "Apply");
    for (const auto &b : boxes.boxes())
        ADD_FAILURE() << b.text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION AS S, TS_RCE AS R "
                    "WHERE R.INDICESPI = S.ID AND S.WTT = -1 AND R.Prio = 0 AND "
                    "R.TSS_StatoRiposo = 0 AND R.TSS_FiltroAntiR = 5 AND R.TSS_TransSupp = 10 AND "
                    "R.TriggerOpen = 0 AND R.TriggerClose = 0 AND R.CentroOpen = 0"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE TIPO_PT = 2 AND IEC_ADDR = 70"), 6);
}

TEST_F(RcePoint, StoresTheOpenTreatmentOfEachCentreInItsMask)
{
    card(3, 0, 2);
    auto *f = newPoint(3, 70, false);
    showTab(f, 2);
    check(f, "CBCenterOpen");
    check(f, "CBEventOpen");
    showTab(f, 4);
    check(f, "CBCenterOpen");
    check(f, "CBEventOpen");
    check(f, "CBCenterOpen", false);
    trigger(f, "Apply");
    EXPECT_EQ(value("SELECT CentroOpen FROM TS_RCE"), 4);
    EXPECT_EQ(value("SELECT EventoOpen FROM TS_RCE"), 4);
    // The next new point starts with the open treatment of this one.
    trigger(f, "Add");
    EXPECT_EQ(f->OpenCentreMask(), 4);
}

TEST_F(RcePoint, AnUncheckedTriggerStoresZeroAndAStoredOneShowsIt)
{
    card(3, 0, 2);
    auto *f = newPoint(3, 70, false);
    check(f, "CheckBoxTrig");
    check(f, "CBTrigOpen");
    check(f, "CheckBoxTrig", false);
    trigger(f, "Apply");
    EXPECT_EQ(value("SELECT TriggerOpen FROM TS_RCE"), 0);
    check(f, "CheckBoxTrig");
    trigger(f, "Apply");
    EXPECT_EQ(value("SELECT TriggerOpen FROM TS_RCE"), -1);
    auto *again = open<Tfrm_sp_rce>();
    EXPECT_TRUE(child<QCheckBox>(again, "CheckBoxTrig")->isChecked());
    EXPECT_FALSE(child<QWidget>(again, "PanelTrigger")->isHidden());
}

struct ChangeCase
{
    const char *name;
    std::function<void(QWidget *)> change;
};

const ChangeCase kChanges[] = {
    {"Priority",
     [](QWidget *f) { LocalPointTest::child<QComboBox>(f, "ComboBoxPrio")->setCurrentIndex(1); }},
    {"RestState", [](QWidget *f) { LocalPointTest::check(f, "RBStatoRipNC"); }},
    {"BumplessFilter", [](QWidget *f) { LocalPointTest::setText(f, "EditFiltAntiRim", "25"); }},
    {"TransitionFilter", [](QWidget *f) { LocalPointTest::setText(f, "EditTransSupFilt", "30"); }},
};

void PrintTo(const ChangeCase &c, std::ostream *os)
{
    *os << c.name;
}

class RceChange : public RcePoint, public testing::WithParamInterface<ChangeCase>
{
};

TEST_P(RceChange, MarksTheRecordModifiedAndIsSaved)
{
    card(3, 0, 2);
    newPoint(3, 70);
    auto *f = open<Tfrm_sp_rce>();
    ASSERT_FALSE(f->IsModified());
    GetParam().change(f);
    EXPECT_TRUE(f->IsModified());
    trigger(f, "Apply");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TS_RCE WHERE Prio = 0 AND TSS_StatoRiposo = 0 AND "
                    "TSS_FiltroAntiR = 5 AND TSS_TransSupp = 10"),
              0);
}

INSTANTIATE_TEST_SUITE_P(StoredControls, RceChange, testing::ValuesIn(kChanges),
                         [](const auto &info) { return std::string(info.param.name); });

struct GroupCase
{
    const char *name;
    const char *group;
    bool refused;
};

const GroupCase kGroups[] = {
    {"Empty", "", false},     {"Zero", "0", true},       {"One", "1", false},
    {"Sixteen", "16", false}, {"Seventeen", "17", true},
};

void PrintTo(const GroupCase &c, std::ostream *os)
{
    *os << c.name;
}

class RceGroup : public RcePoint, public testing::WithParamInterface<GroupCase>
{
};

TEST_P(RceGroup, RefusesAGroupOutsideOneToSixteen)
{
    const GroupCase &c = GetParam();
    card(3, 0, 2);
    auto *f = newPoint(3, 70, false);
    setText(f, "EditGroup", QLatin1String(c.group));
    trigger(f, "Apply");
    if (c.refused) {
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Range for group 1..16"));
        EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI"), 0);
    } else {
        EXPECT_TRUE(boxes.boxes().empty());
        EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Validation, RceGroup, testing::ValuesIn(kGroups),
                         [](const auto &info) { return std::string(info.param.name); });

// A group is a number only when all of its text is: a paste that merely begins with digits, or
// has too many of them, gets the group's message and writes nothing.
TEST_F(RcePoint, RefusesAPastedGroupThatIsNoWholeNumber)
{
    card(3, 0, 2);
    auto *f = newPoint(3, 70, false);
    for (const auto &[name, text] : support::notWholeNumbers()) {
        SCOPED_TRACE(name);
        boxes.clear();
        setText(f, "EditGroup", text);
        trigger(f, "Apply");
        EXPECT_EQ(shown(), QStringList{QStringLiteral("Range for group 1..16")});
        EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI"), 0);
    }
}

} // namespace
} // namespace plantforge::test
