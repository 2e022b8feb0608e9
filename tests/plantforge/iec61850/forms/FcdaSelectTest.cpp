#include "plantforge/iec61850/TFormFcdaSelect.h"

#include "../import/ImportFixture.h"
#include "platform/ui/MessageBoxHook.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using namespace importtest;

namespace {

QTreeWidgetItem *row(QTreeWidget *list, const std::string &caption)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0).toStdString() == caption)
            return list->topLevelItem(i);
    return nullptr;
}

void highlight(QTreeWidget *list, const std::vector<std::string> &captions)
{
    list->clearSelection();
    for (const std::string &c : captions)
        if (QTreeWidgetItem *r = row(list, c))
            r->setSelected(true);
}

struct Result
{
    TextMap fcdaMap;
    TextSet reports, goose, timeTagged;
    std::map<std::string, plantforge::scl::TRcbInfo> blocks;
    bool stored = false;
};

Result store(const TFormFcdaSelect &form)
{
    Result r;
    r.stored = form.StoreIed(r.fcdaMap, r.reports, r.goose, r.blocks, r.timeTagged);
    return r;
}

const std::string kUrcb = "LD0/LLN0$urcb";
const std::string kGcb1 = "LD0/LLN0$gcb1";

} // namespace

TEST(FcdaSelect, BuildsItsListsAndHandsBackTheSelection)
{
    support::TemplateCopy plant;
    TFormFcdaSelect form(plant.db());
    EXPECT_EQ(form.windowTitle(), QString("IED FCDA List"));
    EXPECT_FALSE(form.PageControl->isTabVisible(2)); // "Control" is hidden
    EXPECT_EQ(form.PageControl->tabText(0), QString("Reports"));
    EXPECT_EQ(form.EditIntPrd->text(), QString("5"));
    form.LoadIed(5, smallModel(), {}, {}, {}, {});
    ASSERT_EQ(form.ListViewRCB->topLevelItemCount(), 1);
    QTreeWidgetItem *rcb = form.ListViewRCB->topLevelItem(0);
    EXPECT_EQ(rcb->text(0), QString::fromStdString(kUrcb));
    EXPECT_EQ(rcb->text(1), QString("DS1"));
    EXPECT_EQ(rcb->text(2), QString("unbuffered"));
    EXPECT_EQ(rcb->text(3), QString("4"));
    EXPECT_EQ(rcb->text(4), QString("1"));
    EXPECT_EQ(rcb->checkState(0), Qt::Unchecked);
    EXPECT_EQ(form.ListViewGSE->topLevelItemCount(), 2);
    EXPECT_EQ(form.ListViewControl->topLevelItemCount(), 1);
    EXPECT_EQ(form.ListViewFCDA->topLevelItemCount(), 0); // empty until a block is selected

    form.ListViewRCB->setCurrentItem(rcb);
    ASSERT_EQ(form.ListViewFCDA->topLevelItemCount(), 2);
    EXPECT_EQ(form.ListViewFCDA->topLevelItem(0)->text(0), QString::fromStdString(kHz));
    EXPECT_EQ(form.ListViewFCDA->topLevelItem(0)->text(1), QString("M_MF"));
    EXPECT_EQ(form.ListViewFCDA->topLevelItem(1)->text(2), QString("N"));
    // Not selected yet: gray and italic.
    EXPECT_EQ(form.ListViewFCDA->topLevelItem(0)->foreground(0).color(), QColor(128, 128, 128));
    EXPECT_TRUE(form.ListViewFCDA->topLevelItem(0)->font(0).italic());

    rcb->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(form.ButtonAdd->isEnabled());
    highlight(form.ListViewFCDA, {kPos});
    form.ButtonAddWTt->click();
    highlight(form.ListViewFCDA, {kHz});
    form.ButtonAdd->click();
    EXPECT_EQ(row(form.ListViewFCDA, kPos)->text(2), QString("Y"));
    EXPECT_EQ(row(form.ListViewFCDA, kHz)->foreground(0).color(), QColor(0, 0, 255));
    EXPECT_TRUE(row(form.ListViewFCDA, kHz)->font(0).bold());
    highlight(form.ListViewControl, {kOper});
    form.Button1->click();
    // GOOSE gcb1 on DS2, which holds Pos too: "Add" time-tags, the GOOSE key wins for Pos.
    form.ListViewGSE->setCurrentItem(row(form.ListViewGSE, kGcb1));
    row(form.ListViewGSE, kGcb1)->setCheckState(0, Qt::Checked);
    ASSERT_EQ(form.ListViewFCDAGse->topLevelItemCount(), 1);

    form.ButtonOk->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    Result r = store(form);
    ASSERT_TRUE(r.stored);
    EXPECT_EQ(r.fcdaMap, (TextMap{{kHz, kDs1}, {kPos, "LD0/LLN0$DS2"}, {kOper, "-"}}));
    EXPECT_EQ(r.reports, TextSet{kUrcb});
    EXPECT_EQ(r.goose, TextSet{kGcb1});
    EXPECT_EQ(r.timeTagged, TextSet{kPos});

    // What the dialog handed back is what the import writes.
    ASSERT_TRUE(ImportIedIntoPlant(plant.db(), "E1", 5, smallModel(), r.fcdaMap, r.reports, r.goose, r.timeTagged).ok());
    EXPECT_EQ(count(plant.db(), "SELECT COUNT(*) FROM EXP_FCDA WHERE IED_ID = 5 AND CONTRIB = 0"), 3);
    EXPECT_EQ(count(plant.db(), "SELECT COUNT(*) FROM DOUBLEPOINTINFORMATION WHERE WTT <> 0"), 1);
    EXPECT_EQ(count(plant.db(), "SELECT COUNT(*) FROM RCB_LIST WHERE IED_ID = 5"), 2);
}

TEST(FcdaSelect, StartsFromThePlantsImportAndKeepsItsTimeTags)
{
    support::TemplateCopy plant;
    ASSERT_TRUE(ImportIedIntoPlant(plant.db(), "E1", 5, smallModel(), {{kPos, kDs1}}, {kUrcb}, {}, {kPos}).ok());
    TFormFcdaSelect form(plant.db());
    form.LoadIed(5, smallModel(), {}, {kUrcb}, {}, {});
    form.ListViewRCB->setCurrentItem(form.ListViewRCB->topLevelItem(0));
    QTreeWidgetItem *pos = row(form.ListViewFCDA, kPos);
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(pos->text(2), QString("Y")); // from the point's WTT
    EXPECT_EQ(form.fcdaState().at(kPos), 7);
    EXPECT_EQ(form.fcdaState().at(kHz), 2);
    highlight(form.ListViewFCDA, {kPos});
    form.ButtonAdd->click(); // already imported: its time tag stays
    EXPECT_EQ(pos->text(2), QString("Y"));
    form.ButtonOk->click();
    Result r = store(form);
    EXPECT_EQ(r.fcdaMap, (TextMap{{kPos, kDs1}}));
    EXPECT_EQ(r.timeTagged, TextSet{kPos});
}

TEST(FcdaSelect, EditsReportSettingsOfTheSelectedBlockOnly)
{
    support::TemplateCopy plant;
    TIedConfig model = smallModel();
    model.Reports.at(kUrcb).IntegrityPeriod = 23;
    TFormFcdaSelect form(plant.db());
    form.LoadIed(5, model, {}, {}, {}, {});
    // No block selected: nothing changes.
    form.EditRptEnaIndex->setText("3");
    form.CheckBoxDchg->click();
    EXPECT_EQ(store(form).blocks.at(kUrcb).EnabledIndex, 1);
    EXPECT_EQ(store(form).blocks.at(kUrcb).TriggerOptions, 0);

    form.ListViewRCB->setCurrentItem(form.ListViewRCB->topLevelItem(0));
    EXPECT_EQ(form.EditIntPrd->text(), QString("20")); // 23 shown on the step
    EXPECT_EQ(store(form).blocks.at(kUrcb).IntegrityPeriod, 23);
    struct Case
    {
        const char *typed;
        int stored;
    } cases[] = {{"0", 1}, {"3", 3}, {"9", 4}, {"", 4}};
    for (const Case &c : cases) {
        form.EditRptEnaIndex->setText(c.typed);
        EXPECT_EQ(store(form).blocks.at(kUrcb).EnabledIndex, c.stored) << c.typed;
    }
    EXPECT_EQ(form.ListViewRCB->topLevelItem(0)->text(4), QString("4"));
    form.CheckBoxQchg->click();
    form.CheckBoxPeriod->click();
    const auto blocks = store(form).blocks;
    EXPECT_EQ(blocks.at(kUrcb).TriggerOptions, 8 + 4 + (form.CheckBoxDchg->isChecked() ? 1 : 0));
    EXPECT_EQ(blocks.at(kUrcb).IntegrityPeriod, 20);
    form.EditIntPrd->setText("250");
    EXPECT_EQ(store(form).blocks.at(kUrcb).IntegrityPeriod, 100);
}

TEST(FcdaSelect, RefusesTwoReportsOnOneDatasetAndCancelTakesNothing)
{
    support::TemplateCopy plant;
    TIedConfig model = smallModel();
    auto second = model.Reports.at(kUrcb);
    second.Name = "urcb2";
    model.Reports["LD0/LLN0$urcb2"] = second;
    TFormFcdaSelect form(plant.db());
    form.LoadIed(5, model, {{kHz, kDs1}}, {kUrcb, "LD0/LLN0$urcb2"}, {}, {});
    platform::ui::MessageBoxHook boxes;
    form.ButtonOk->click();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, QString("ERROR"));
    EXPECT_EQ(boxes.boxes()[0].text, QString("Dataset LD0/LLN0$DS1 used more times"));
    EXPECT_EQ(boxes.boxes()[0].icon, platform::ui::Icon::Error);
    EXPECT_NE(form.result(), QDialog::Accepted);

    form.ButtonCanc->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST(FcdaSelect, AnIedWithoutModelKeepsItsImportedData)
{
    support::TemplateCopy plant;
    ASSERT_TRUE(ImportIedIntoPlant(plant.db(), "E1", 5, smallModel(), {{kPos, kDs1}}, {kUrcb}, {kGcb1}, {}).ok());
    TFormFcdaSelect form(plant.db());
    form.LoadIed(5, TIedConfig{}, {}, {kUrcb}, {kGcb1}, {});
    EXPECT_EQ(form.ListViewRCB->topLevelItemCount(), 0);
    EXPECT_EQ(form.ListViewGSE->topLevelItemCount(), 0);
    form.ButtonOk->click();
    Result r;
    r.reports = {kUrcb};
    r.goose = {kGcb1};
    EXPECT_FALSE(form.StoreIed(r.fcdaMap, r.reports, r.goose, r.blocks, r.timeTagged));
    EXPECT_EQ(r.reports, TextSet{kUrcb});
    EXPECT_EQ(r.goose, TextSet{kGcb1});
    EXPECT_EQ(count(plant.db(), "SELECT COUNT(*) FROM RCB_LIST WHERE IED_ID = 5"), 2);
}
