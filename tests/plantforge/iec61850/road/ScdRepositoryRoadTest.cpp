// plantforge started with -scdrep: "Communications" refreshes the listed IEDs from the archive
// (unpacked by the program's archiver, bsdtar) and its Ok imports them into the plant.
#include "plantforge/shell/ShellFixture.h"

#include "plantforge/core/SessionValues.h"
#include "plantforge/editors/RegisterEditors.h"
#include "plantforge/iec61850/IedListPage.h"
#include "plantforge/lines/TFrmConfProtocols.h"
#include "plantforge/shell/TFormMain.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/SclSamples.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QTreeWidget>

namespace {

TEST(ScdRepositoryRoad, TheHubRefreshesListedIedsFromTheArchiveAndOkImportsThem)
{
    shelltest::ProgramTree tree;
    const QString plant = tree.makePlant(
        QStringLiteral("p.mdb"),
        "INSERT INTO FRONTEND_61850 (LINE_ID, IED_NAME, REM_IP_ADDR, PSEL, SSEL, TSEL, ICD_FILE_NAME) "
        "VALUES (0, 'IED2', '10.2.2.2', 1, 1, 1, 'old.icd'), (0, 'OTHER', '10.3.3.3', 1, 1, 1, 'other.icd');");
    // A member in a folder, with an upper-case extension.
    const QString src = tree.path(QStringLiteral("src"));
    QDir().mkpath(src + QStringLiteral("/site"));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(support::sclSample("valid2007B4.scd")),
                            src + QStringLiteral("/site/SUB.SCD")));
    const QString archive = tree.path(QStringLiteral("ieds.tgz"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("bsdtar"), {"-czf", archive, "-C", src, "site/SUB.SCD"}), 0);

    plantforge::SessionValues::reset();
    platform::ui::MessageBoxHook boxes;
    auto main = std::make_unique<plantforge::TFormMain>(tree.options());
    plantforge::registerAllEditors(main->editors());
    ASSERT_TRUE(main->FormCreate({QStringLiteral("x"), QStringLiteral("-scdrep"), archive,
                                  QStringLiteral("-plant"), plant}));
    ASSERT_TRUE(main->OpenEditorForm(QStringLiteral("Communications1")));
    auto *hub = main->findChild<plantforge::TFrmConfProtocols *>();
    ASSERT_NE(hub, nullptr);
    auto *page = qobject_cast<plantforge::iec61850::IedListPage *>(hub->IedPage());
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->ButtonImport->isVisibleTo(page));
    EXPECT_FALSE(page->ButtonDelIed->isVisibleTo(page));
    ASSERT_EQ(page->ListViewIED->topLevelItemCount(), 2);
    EXPECT_EQ(page->ListViewIED->topLevelItem(0)->text(2), QStringLiteral("site/SUB.SCD"));
    EXPECT_EQ(page->ListViewIED->topLevelItem(1)->text(2), QStringLiteral("other.icd"));
    EXPECT_EQ(QDir(tree.path(QStringLiteral("Temp"))).entryList(QDir::Files).size(), 0)
        << "the temporary copies are removed";

    hub->findChild<QPushButton *>(QStringLiteral("ButtonOk"))->click();
    QApplication::processEvents();
    EXPECT_TRUE(boxes.boxes().empty()) << boxes.boxes()[0].text.toStdString();
    auto db = platform::db::Connection::open(plant.toStdString());
    auto one = [&](const std::string &sql) { return db.scalar(sql).toText(); };
    EXPECT_EQ(one("SELECT REM_IP_ADDR || '|' || ICD_FILE_NAME || '|' || ICD_FILE_SZ || '|' || ICD_REV "
                  "FROM FRONTEND_61850 WHERE IED_NAME = 'IED2'"),
              "10.2.2.2|SUB.SCD|30816|143");
    EXPECT_EQ(one("SELECT ICD_FILE_NAME FROM FRONTEND_61850 WHERE IED_NAME = 'OTHER'"), "other.icd");
    EXPECT_NE(one("SELECT COUNT(*) FROM LN_TYPE WHERE IED_ID = (SELECT ID FROM FRONTEND_61850 "
                  "WHERE IED_NAME = 'IED2')"),
              "0");
    EXPECT_EQ(one("SELECT COUNT(*) FROM FRONTEND_61850"), "2") << "nothing added";
    main->ClosePlant();
    plantforge::SessionValues::reset();
}

} // namespace
