// A picture of the main window with its menus open, for a person to look at.
#include "ShellFixture.h"

#include "plantforge/core/SessionValues.h"
#include "plantforge/shell/TFormMain.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTest>
#include "support/BuildPaths.h"

namespace {

// Offscreen, popups are windows of their own: paint each where it stands over the main window.
void paintPopup(QPainter &painter, const QWidget &main, QMenu &menu)
{
    painter.drawPixmap(main.mapFromGlobal(menu.pos()), menu.grab());
}

TEST(Screenshot, MainWindowWithMenusOpen)
{
    shelltest::ProgramTree tree;
    const QString plant = tree.makePlant(QStringLiteral("Demo.mdb"));
    plantforge::SessionValues::setCurrentUserName(QStringLiteral("superuser"));
    plantforge::TFormMain main(tree.options());
    ASSERT_TRUE(main.OpenPlant(plant));
    main.resize(1100, 720);
    main.move(0, 0);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));

    QMenu *monitor = main.submenu(QStringLiteral("MonitorDirection1"));
    QMenu *fromLocal = main.submenu(QStringLiteral("FromLocal1"));
    QMenu *singlePoint = main.submenu(QStringLiteral("LocalSP"));
    const QRect bar = main.menuBar()->actionGeometry(monitor->menuAction());
    monitor->popup(main.menuBar()->mapToGlobal(bar.bottomLeft()));
    const QRect local = monitor->actionGeometry(fromLocal->menuAction());
    fromLocal->popup(monitor->mapToGlobal(local.topRight()));
    const QRect sp = fromLocal->actionGeometry(singlePoint->menuAction());
    singlePoint->popup(fromLocal->mapToGlobal(sp.topRight()));
    QTest::qWait(50);
    EXPECT_TRUE(monitor->isVisible());

    QPixmap picture = main.grab();
    {
        QPainter painter(&picture);
        paintPopup(painter, main, *monitor);
        paintPopup(painter, main, *fromLocal);
        paintPopup(painter, main, *singlePoint);
    }
    const QString folder = QString::fromStdString(support::binaryDir() + "/test-artefacts");
    QDir().mkpath(folder);
    const QString file = folder + QStringLiteral("/plantforge-main-window-menus.png");
    ASSERT_TRUE(picture.save(file));
    EXPECT_GT(QFileInfo(file).size(), 1000);
    singlePoint->hide();
    fromLocal->hide();
    monitor->hide();
}

} // namespace
