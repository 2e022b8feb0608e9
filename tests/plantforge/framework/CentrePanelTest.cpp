// The per-centre treatment panel on its own: the treatment codes of its three box sets and the
// way a host's centres go through it.
#include "PlantFixture.h"

#include "plantforge/core/SessionValues.h"
#include "plantforge/framework/TCentrePanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>

#include <gtest/gtest.h>

namespace plantforge::test {
namespace {

using Treatment = TCentrePanel::Treatment;

class CentrePanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SessionValues::reset();
        SessionValues::setCentreMask(0x3f);
    }
    void TearDown() override { SessionValues::reset(); }

    template <class W> static W *child(QWidget *w, const char *name)
    {
        W *found = w->findChild<W *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    PlantFixture plant;
};

// A measure's code from its four boxes, as the telemeasure editors store it.
TEST_F(CentrePanelTest, MeasureBoxesGiveTheCodesZeroToSeven)
{
    struct Case
    {
        bool cent, alarm, normal, spont;
        int code;
    };
    const Case cases[] = {{false, false, false, false, 0}, {true, false, false, false, 1},
                          {true, true, false, false, 2},   {true, false, true, false, 3},
                          {true, true, true, false, 4},    {true, true, false, true, 5},
                          {true, false, true, true, 6},    {true, true, true, true, 7},
                          // Spontaneous alone has no code of its own.
                          {true, false, false, true, 1},
                          // Without centre treatment nothing counts.
                          {false, true, true, true, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(TCentrePanel::TreatCodeOf(Treatment::Measure, c.cent, c.alarm, c.normal,
                                            c.spont),
                  c.code);
    }
    EXPECT_EQ(TCentrePanel::TreatCodeOf(Treatment::Signal, true, true, false, true), 5);
    EXPECT_EQ(TCentrePanel::TreatCodeOf(Treatment::Command, true, true, true, true), 1);
}

// Every code a centre can hold comes back unchanged from showing and storing it, and the
// boxes shown are the ones of the code.
TEST_F(CentrePanelTest, EveryMeasureCodeSurvivesShowAndStore)
{
    TCentrePanel panel(plant.db(), Treatment::Measure);
    panel.SetEditable(true);
    for (int code = 0; code <= 7; ++code) {
        SCOPED_TRACE(code);
        TCentrePanel::Centres centres;
        centres[0].treat = code;
        centres[0].iecAddr = QStringLiteral("100");
        centres[0].commAddr = QStringLiteral("1");
        panel.SetCentres(centres);
        EXPECT_EQ(child<QCheckBox>(&panel, "CBAlarm")->isChecked(),
                  code == 2 || code == 4 || code == 5 || code == 7);
        EXPECT_EQ(child<QCheckBox>(&panel, "CBNrm")->isChecked(),
                  code == 3 || code == 4 || code == 6 || code == 7);
        EXPECT_EQ(child<QCheckBox>(&panel, "CBSpont")->isChecked(), code >= 5);
        EXPECT_EQ(panel.StoreShownCentre()[0].treat, code);
    }
    EXPECT_EQ(panel.findChild<QCheckBox *>(QStringLiteral("CBEvent")), nullptr);
}

// The host hears of an engineer's change, of every centre shown and stored, and never of
// what the panel does while it shows a centre.
TEST_F(CentrePanelTest, HostHooksFollowTabsAndEdits)
{
    TCentrePanel panel(plant.db(), Treatment::Command);
    panel.SetDatasetChoice(TCentrePanel::DatasetChoice::None);
    panel.SetIdentificationType(2);
    panel.SetEditable(true);
    int changes = 0;
    std::vector<int> shown, stored;
    panel.OnChanged = [&] { ++changes; };
    panel.OnCentreShown = [&](int c) { shown.push_back(c); };
    panel.OnCentreStored = [&](int c) { stored.push_back(c); };
    TCentrePanel::Centres centres;
    for (int c = 0; c < kMaxCentres; ++c) {
        centres[c].iecAddr = QString::number(10 + c);
        centres[c].commAddr = QStringLiteral("3");
        centres[c].treat = c % 2;
    }
    panel.SetCentres(centres);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(shown, std::vector<int>{0});
    // Type 2: centre A is untreated, so its addresses are off.
    EXPECT_FALSE(child<QLineEdit>(&panel, "EditStructAddr")->isEnabled());
    child<QTabBar>(&panel, "TabControlTreat")->setCurrentIndex(1);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(stored, std::vector<int>{0});
    EXPECT_EQ(shown, (std::vector<int>{0, 1}));
    EXPECT_TRUE(child<QLineEdit>(&panel, "EditStructAddr")->isEnabled());
    child<QLineEdit>(&panel, "EditPointIndex")->setText(QStringLiteral("77"));
    EXPECT_EQ(changes, 1);
    child<QCheckBox>(&panel, "CBCent")->click();
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(child<QLineEdit>(&panel, "EditStructAddr")->isEnabled());
    const TCentrePanel::Centres &after = panel.StoreShownCentre();
    EXPECT_EQ(after[1].iecAddr, "77");
    EXPECT_EQ(after[1].treat, 0);
    EXPECT_EQ(after[0].iecAddr, "10"); // type 2 copies nothing
    EXPECT_EQ(after[1].datasetId, 0);
}

} // namespace
} // namespace plantforge::test
