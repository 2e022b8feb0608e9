// IEC procedure options: rows by Centro, tabs, the validity and scan-time rules, clamping.
#include "PlantFixture.h"

#include "plantforge/plantparams/Tfrm_conf_proc.h"
#include "platform/ui/MessageBoxHook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

using namespace plantparamstest;
using platform::ui::Answer;
using platform::ui::MessageBoxHook;

namespace {

class ConfProc : public PlantFixture
{
protected:
    void SetUp() override
    {
        PlantFixture::SetUp();
        db().execute("DELETE FROM CONF_PROC");
        // Stored out of centre order, so only Centro can match them to the tabs.
        for (int centro = 6; centro >= 1; --centro)
            db().execute("INSERT INTO CONF_PROC (Centro, EOI, SELECT_RESP, EXECUTE_RESP, "
                         "TIME_SYNC_RESP, TIME_STAMP_CP56, BCKGRND_SCAN, SCAN_TIME, "
                         "NOT_TAG_EVENT, ALLOW_SYNC, ALLOW_RESET, TimeTaggedCommValidity, "
                         "BufferReportDelay) VALUES (?, 1, 0, 1, 0, -1, 0, 60, 0, -1, 0, ?, ?)",
                         {centro, centro == 2 ? 15 : 0, centro * 100});
    }
    long long column(const char *col, int centro)
    {
        return read(std::string("SELECT ") + col +
                    " FROM CONF_PROC WHERE Centro = " + std::to_string(centro))
            .toInt();
    }
};

TEST_F(ConfProc, TabsShowTheRowOfTheirCentro)
{
    plantforge::Tfrm_conf_proc form(db());
    auto *tabs = find<QTabBar>(&form, "TabControl");
    ASSERT_EQ(tabs->count(), 6);
    EXPECT_EQ(tabs->tabText(0), "Center A");
    EXPECT_EQ(tabs->tabText(1), "B");
    EXPECT_EQ(tabs->tabText(5), "F");
    for (int tab = 0; tab < 6; ++tab) {
        SCOPED_TRACE(tab);
        tabs->setCurrentIndex(tab);
        EXPECT_EQ(find<QLineEdit>(&form, "EditReportDelay")->text(),
                  QString::number((tab + 1) * 100));
    }
    EXPECT_FALSE(form.IsModified());
    EXPECT_FALSE(find<QPushButton>(&form, "ButtonApply")->isEnabled());
}

TEST_F(ConfProc, OkWritesEditedListIndexIntoCentreA)
{
    plantforge::Tfrm_conf_proc form(db());
    form.show();
    auto *eoi = find<QComboBox>(&form, "ComboBoxEoi");
    EXPECT_EQ(eoi->currentText(), "Linkup");
    eoi->setCurrentIndex(2);
    EXPECT_TRUE(find<QPushButton>(&form, "ButtonApply")->isEnabled());
    MessageBoxHook hook;
    click(&form, "ButtonOk");
    EXPECT_TRUE(hook.boxes().empty());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(column("EOI", 1), 2);
    EXPECT_EQ(column("EOI", 2), 1);
    EXPECT_EQ(column("BufferReportDelay", 1), 100);
    EXPECT_EQ(column("BufferReportDelay", 6), 600);
}

TEST_F(ConfProc, TabSwitchKeepsEditsAndCancelAsks)
{
    plantforge::Tfrm_conf_proc form(db());
    form.show();
    auto *tabs = find<QTabBar>(&form, "TabControl");
    tabs->setCurrentIndex(1);
    find<QComboBox>(&form, "ComboBoxExecute")->setCurrentIndex(3);
    click(&form, "CheckBoxAllowReset");
    tabs->setCurrentIndex(2);
    EXPECT_EQ(find<QComboBox>(&form, "ComboBoxExecute")->currentIndex(), 1);
    tabs->setCurrentIndex(1);
    EXPECT_EQ(find<QComboBox>(&form, "ComboBoxExecute")->currentIndex(), 3);
    EXPECT_TRUE(find<QCheckBox>(&form, "CheckBoxAllowReset")->isChecked());
    MessageBoxHook hook(Answer::No);
    click(&form, "ButtonCancel");
    ASSERT_EQ(hook.boxes().size(), 1u);
    EXPECT_EQ(hook.boxes()[0].text,
              "Actual record has been modified but not saved.\nClose the window?");
    EXPECT_TRUE(form.isVisible());
    hook.setAnswer(Answer::Yes);
    click(&form, "ButtonCancel");
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(column("EXECUTE_RESP", 2), 1);
}

TEST_F(ConfProc, TimeTaggedControlRule)
{
    plantforge::Tfrm_conf_proc form(db());
    form.show();
    auto *box = find<QCheckBox>(&form, "CBTimeTagControl");
    auto *validity = find<QLineEdit>(&form, "EditTTCommand");
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(validity->isHidden());
    box->click();
    EXPECT_EQ(validity->text(), "10");
    EXPECT_FALSE(validity->isHidden());
    box->click();
    EXPECT_TRUE(validity->isHidden());
    find<QTabBar>(&form, "TabControl")->setCurrentIndex(1);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(validity->text(), "15");
    click(&form, "ButtonApply");
    EXPECT_EQ(column("TimeTaggedCommValidity", 1), 0);
    EXPECT_EQ(column("TimeTaggedCommValidity", 2), 15);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.IsModified());
}

TEST_F(ConfProc, ScanTimeIsThirtyWithoutBackgroundScan)
{
    plantforge::Tfrm_conf_proc form(db());
    click(&form, "CheckBoxNotTaggedEvent");
    click(&form, "ButtonApply");
    for (int centro = 1; centro <= 6; ++centro) {
        SCOPED_TRACE(centro);
        EXPECT_EQ(column("SCAN_TIME", centro), 30);
        EXPECT_EQ(column("TIME_STAMP_CP56", centro), -1);
    }
    EXPECT_EQ(column("NOT_TAG_EVENT", 1), -1);
    EXPECT_EQ(column("NOT_TAG_EVENT", 2), 0);
}

TEST_F(ConfProc, TypedValuesAreClampedWithWarning)
{
    struct Case
    {
        const char *name, *edit, *typed;
        const char *warning;
        const char *column;
        long long stored;
    } const cases[] = {
        {"DelayAboveMaximum", "EditReportDelay", "4000000",
         "Value is set to maximum value 3600000.000000", "BufferReportDelay", 3600000},
        {"DelayInRange", "EditReportDelay", "2500", nullptr, "BufferReportDelay", 2500},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        plantforge::Tfrm_conf_proc form(db());
        setText(&form, c.edit, c.typed);
        MessageBoxHook hook;
        click(&form, "ButtonApply");
        if (c.warning) {
            ASSERT_EQ(hook.boxes().size(), 1u);
            EXPECT_EQ(hook.boxes()[0].caption, "WARNING");
            EXPECT_EQ(hook.boxes()[0].text, c.warning);
        } else {
            EXPECT_TRUE(hook.boxes().empty());
        }
        EXPECT_EQ(column(c.column, 1), c.stored);
    }
}

TEST_F(ConfProc, MissingCentreRowIsAddedOnSave)
{
    db().execute("DELETE FROM CONF_PROC WHERE Centro = 4");
    plantforge::Tfrm_conf_proc form(db());
    find<QTabBar>(&form, "TabControl")->setCurrentIndex(3);
    find<QComboBox>(&form, "ComboBoxTime")->setCurrentIndex(1);
    click(&form, "ButtonApply");
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONF_PROC"), 6);
    EXPECT_EQ(column("TIME_SYNC_RESP", 4), 1);
    EXPECT_EQ(column("SCAN_TIME", 4), 30);
}

TEST_F(ConfProc, DatabaseErrorOnALaterRowWritesNoRow)
{
    db().execute("CREATE TRIGGER refuse_f BEFORE UPDATE ON CONF_PROC WHEN OLD.Centro = 6 "
                 "BEGIN SELECT RAISE(ABORT, 'centre F refused'); END");
    plantforge::Tfrm_conf_proc form(db());
    find<QComboBox>(&form, "ComboBoxEoi")->setCurrentIndex(2);
    MessageBoxHook hook;
    click(&form, "ButtonApply");
    ASSERT_EQ(hook.boxes().size(), 1u);
    EXPECT_TRUE(hook.boxes()[0].text.contains("centre F refused"));
    EXPECT_EQ(column("EOI", 1), 1);
    EXPECT_TRUE(form.IsModified());
    EXPECT_TRUE(find<QPushButton>(&form, "ButtonApply")->isEnabled());
}

TEST_F(ConfProc, CodeOutsideTheListIsWrittenBackUnchanged)
{
    db().execute("UPDATE CONF_PROC SET EOI = 7 WHERE Centro = 1");
    plantforge::Tfrm_conf_proc form(db());
    EXPECT_EQ(find<QComboBox>(&form, "ComboBoxEoi")->currentIndex(), -1);
    click(&form, "CheckBoxAllowSync");
    click(&form, "ButtonApply");
    EXPECT_EQ(column("EOI", 1), 7);
    EXPECT_EQ(column("ALLOW_SYNC", 1), 0);
}

} // namespace
