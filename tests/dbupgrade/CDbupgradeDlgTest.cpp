// The dialog: its texts, "Upgrade !" on a chosen plant and the result box, offscreen.
#include "OldPlant.h"

#include "dbupgrade/dialog/CDbupgradeDlg.h"

#include "platform/ui/MessageBoxHook.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using dbupgrade::CDbupgradeDlg;
using namespace dbupgrade::test;
using platform::ui::Icon;
using platform::ui::MessageBoxHook;

// An installation: the program folder bin/ beside Template/rtu.mdb and ImpiantiRTU/.
class CDbupgradeDlgTest : public testing::Test
{
protected:
    TempFolder root;
    std::string plant;
    void SetUp() override
    {
        std::filesystem::create_directories(root.path() / "bin");
        std::filesystem::create_directories(root.path() / "Template");
        std::filesystem::create_directories(root.path() / "ImpiantiRTU");
        std::filesystem::copy_file(builtTemplate(), root.file("Template/rtu.mdb"));
        plant = root.file("ImpiantiRTU/impianto.mdb");
        std::filesystem::copy_file(builtTemplate(), plant);
    }
    QString programFolder() const { return QString::fromStdString(root.file("bin")); }
};

TEST_F(CDbupgradeDlgTest, ShowsItsTexts)
{
    CDbupgradeDlg dlg(programFolder());
    EXPECT_EQ(dlg.windowTitle(), "dbupgrade");
    const std::pair<const char *, const char *> labels[] = {
        {"StaticTitle", "Upgrade database version Configuration RTU"},
        {"StaticVersion", "Version 01.12.02"},
    };
    for (const auto &[name, text] : labels) {
        auto *label = dlg.findChild<QLabel *>(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), text);
    }
    EXPECT_EQ(dlg.findChild<QGroupBox *>("GroupDbupgrade")->title(), "Dbupgrade");
    EXPECT_EQ(dlg.findChild<QAbstractButton *>("IDOK")->text(), "Upgrade !");
    EXPECT_EQ(dlg.findChild<QAction *>("IDM_ABOUTBOX")->text(), "Infor&mazioni su dbupgrade...");
}

TEST_F(CDbupgradeDlgTest, TheAboutEntryOpensTheAboutBox)
{
    CDbupgradeDlg dlg(programFolder());
    QString title;
    QString version;
    QTimer::singleShot(0, &dlg, [&] {
        QWidget *about = QApplication::activeModalWidget();
        ASSERT_NE(about, nullptr);
        title = about->windowTitle();
        if (auto *label = about->findChild<QLabel *>("StaticAboutVersion"))
            version = label->text();
        QTest::mouseClick(about->findChild<QAbstractButton *>("IDOK"), Qt::LeftButton);
    });
    dlg.findChild<QAction *>("IDM_ABOUTBOX")->trigger();
    EXPECT_EQ(title, "Info About Dbupgrade");
    EXPECT_EQ(version, "Dbupgrade Version 01.12.02");
}

struct DialogCase
{
    const char *name;
    int version;          // 0: the chosen file is not a database
    const char *plantSql; // run on the plant before the upgrade
    const char *caption;
    const char *text;
    Icon icon;
};

class CDbupgradeDlgResultTest : public CDbupgradeDlgTest,
                                public testing::WithParamInterface<DialogCase>
{
};

TEST_P(CDbupgradeDlgResultTest, ShowsTheResultAndStaysOpen)
{
    const DialogCase &c = GetParam();
    if (c.version == 0) {
        std::filesystem::remove(plant);
        std::ofstream(plant) << "not a plant database";
    } else {
        if (c.version < 268)
            OldPlant::undoTo(plant, c.version);
        if (*c.plantSql)
            sqlite(plant, c.plantSql);
    }
    CDbupgradeDlg dlg(programFolder());
    QString offeredFolder;
    dlg.chooseFile = [&](QWidget *, const QString &folder) {
        offeredFolder = folder;
        return QString::fromStdString(plant);
    };
    dlg.show();
    MessageBoxHook hook;
    QTest::mouseClick(dlg.findChild<QAbstractButton *>("IDOK"), Qt::LeftButton);

    EXPECT_EQ(offeredFolder.toStdString(), root.file("ImpiantiRTU"));
    ASSERT_EQ(hook.boxes().size(), 1u);
    EXPECT_EQ(hook.boxes()[0].caption, c.caption);
    EXPECT_EQ(hook.boxes()[0].icon, c.icon);
    if (c.icon == Icon::Error)
        EXPECT_TRUE(hook.boxes()[0].text.contains(c.text)) << hook.boxes()[0].text.toStdString();
    else
        EXPECT_EQ(hook.boxes()[0].text, c.text);
    EXPECT_TRUE(dlg.isVisible());
    // Enter presses "Upgrade !" again; the plant is current by now unless it was refused.
    hook.clear();
    QTest::keyClick(&dlg, Qt::Key_Return);
    EXPECT_EQ(hook.boxes().size(), 1u);
    EXPECT_TRUE(dlg.isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Results, CDbupgradeDlgResultTest,
    testing::Values(
        DialogCase{"Updated", 265, "", "Dbupgrade", "Done ! Configuration correctly updated.",
                   Icon::None},
        DialogCase{"Differences", 268, "DROP TABLE TC_TEST", "Dbupgrade",
                   "Done !\nConfiguration updated. Check log file: \n\n  impianto.mdb.log  ",
                   Icon::None},
        DialogCase{"NotUpdated", 268, "UPDATE CNFRTU_DB_VERS SET MIN = 3", "Dbupgrade",
                   "Error !\nConfiguration not updated. Check log file: \n\n  impianto.mdb.log  ",
                   Icon::None},
        DialogCase{"DatabaseFailure", 0, "", "dbupgrade", "file is not a database", Icon::Error}),
    [](const testing::TestParamInfo<DialogCase> &info) { return std::string(info.param.name); });

TEST_F(CDbupgradeDlgTest, CancellingTheFileDialogDoesNothing)
{
    CDbupgradeDlg dlg(programFolder());
    dlg.chooseFile = [](QWidget *, const QString &) { return QString(); };
    MessageBoxHook hook;
    QTest::mouseClick(dlg.findChild<QAbstractButton *>("IDOK"), Qt::LeftButton);
    EXPECT_TRUE(hook.boxes().empty());
    EXPECT_FALSE(std::filesystem::exists(plant + ".log"));
}

} // namespace
