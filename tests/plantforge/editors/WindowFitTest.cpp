// Every window a menu entry of the demo plant opens, and every line form of the hub, in a main
// window of a given size: the window lies inside the main window's client area and shows what
// its layout asks for, scrolling only where the client area is smaller than that.
#include "EditorOpening.h"

#include "plantforge/editors/DemoPlant.h"
#include "plantforge/lines/LineFormDialog.h"
#include "plantforge/lines/TFrmConfProtocols.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace editortest;

// How one window came out.
struct Fit
{
    QString opener;           // the menu entry or the hub's Add item
    QString form;             // the class shown
    QSize hint;               // what the form's layout asks for
    QSize room;               // the most the client area leaves the form
    QSize shown;              // what the form got
    QStringList scrollBars;   // the form's scroll areas showing a bar
    QString outside;          // the window's part beyond the client area, when any
    bool mainScrolls = false; // the main window's client area shows a scroll bar

    // The form got what its layout asks for, or all the client area has, and scrolls nothing.
    bool whole() const
    {
        const QSize wanted = hint.boundedTo(room);
        return shown.width() >= wanted.width() && shown.height() >= wanted.height() &&
               scrollBars.isEmpty() && outside.isEmpty() && !mainScrolls;
    }
    bool fits() const { return hint.width() <= room.width() && hint.height() <= room.height(); }
    std::string text() const
    {
        std::string s = opener.toStdString() + " (" + form.toStdString() + "): hint " +
                        std::to_string(hint.width()) + "x" + std::to_string(hint.height()) +
                        ", shown " + std::to_string(shown.width()) + "x" +
                        std::to_string(shown.height());
        if (!scrollBars.isEmpty())
            s += ", scroll bars in " + scrollBars.join(QLatin1Char(' ')).toStdString();
        if (!outside.isEmpty())
            s += ", " + outside.toStdString();
        if (mainScrolls)
            s += ", the main window's client area scrolls";
        return s;
    }
};

// The scroll areas of the form itself that show a bar: grids, lists and text boxes scroll their
// rows, not the form, and are not counted.
QStringList formScrollBars(QWidget &form)
{
    QStringList shown;
    for (QScrollArea *area : form.findChildren<QScrollArea *>()) {
        if (!area->isVisibleTo(&form))
            continue;
        if (area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible())
            shown << (area->objectName().isEmpty() ? QStringLiteral("(unnamed)")
                                                   : area->objectName());
    }
    return shown;
}

QString beyond(const QRect &window, const QRect &client)
{
    if (client.contains(window))
        return {};
    return QStringLiteral("window %1,%2 %3x%4 outside the client area %5x%6")
        .arg(window.x())
        .arg(window.y())
        .arg(window.width())
        .arg(window.height())
        .arg(client.width())
        .arg(client.height());
}

// Looks at an open form: an MDI child of the main window, or a dialog over it.
Fit measure(TFormMain &main, QWidget &form, const QString &opener)
{
    Fit fit;
    fit.opener = opener;
    QWidget *shown = &form;
    if (auto *dialog = qobject_cast<plantforge::LineFormDialog *>(&form))
        shown = dialog->form();
    fit.form = QString::fromLatin1(shown->metaObject()->className())
                   .remove(QStringLiteral("plantforge::"));
    fit.hint = form.sizeHint();
    fit.shown = form.size();
    fit.scrollBars = formScrollBars(form);
    QMdiArea *area = main.mdiArea();
    fit.mainScrolls =
        area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible();
    QWidget *viewport = area->viewport();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(form.parentWidget())) {
        fit.room = viewport->size() - (sub->size() - form.size());
        fit.outside = beyond(sub->geometry(), viewport->rect());
    } else {
        const QRect client(viewport->mapToGlobal(QPoint()), viewport->size());
        fit.room = client.size() - (form.frameGeometry().size() - form.size());
        fit.outside = beyond(form.frameGeometry(), client);
    }
    return fit;
}

class WindowFit : public MainWindowTest
{
protected:
    // Every window the demo plant's menus open, then the hub's line forms, in a main window
    // of `size`.
    std::vector<Fit> survey(QSize size)
    {
        open("UPDATE PARAMETRI_GENERALI SET ZEKA_TYPE = 3, ENAB_GOOSE_OUT = -1;", size);
        {
            MessageBoxHook quiet;
            plantforge::EquipDemoPlant(m_main->database());
        }
        plantforge::SessionValues::setCurrentUserName(QStringLiteral("superuser"));
        std::vector<Fit> fits;
        for (const plantforge::MenuEntry &e : plantforge::mainMenuEntries()) {
            const QString name = QString::fromLatin1(e.name);
            if (!e.has(plantforge::MenuEntry::Editor))
                continue;
            m_main->TimerCheckMenuTimer();
            emit m_main->submenu(QStringLiteral("ZEKB1"))->aboutToShow();
            if (!reachable(*m_main, e))
                continue;
            QAction *action = m_main->menuItem(name);
            const Outcome out = openAndCloseBy(
                *m_main,
                [&] {
                    action->trigger();
                    return true;
                },
                [&](QWidget &form) { fits.push_back(measure(*m_main, form, name)); });
            EXPECT_TRUE(out.found) << e.name << ": nothing opened";
        }
        surveyHub(fits);
        return fits;
    }

    void surveyHub(std::vector<Fit> &fits)
    {
        m_main->TimerCheckMenuTimer();
        m_main->menuItem(QStringLiteral("Communications1"))->trigger();
        ASSERT_FALSE(m_main->mdiArea()->subWindowList().isEmpty());
        auto *hub = qobject_cast<plantforge::TFrmConfProtocols *>(
            m_main->mdiArea()->subWindowList().constLast()->widget());
        ASSERT_NE(hub, nullptr);
        auto *add = hub->findChild<QMenu *>(QStringLiteral("PopupMenuAdd"));
        ASSERT_NE(add, nullptr);
        for (QAction *a : add->actions()) {
            const Outcome out = openAndCloseBy(
                *m_main,
                [&] {
                    a->trigger();
                    return true;
                },
                [&](QWidget &form) {
                    fits.push_back(measure(*m_main, form,
                                           QStringLiteral("Communications1/") + a->objectName()));
                });
            EXPECT_TRUE(out.dialog) << a->objectName().toStdString() << ": no line form";
        }
        m_main->mdiArea()->closeAllSubWindows();
    }
};

// The point editor the search's E&dit opens over the main window shows whole too.
TEST_F(WindowFit, ThePointEditorTheSearchOpensIsWhole)
{
    open({}, QSize(1280, 800));
    {
        MessageBoxHook quiet;
        plantforge::EquipDemoPlant(m_main->database());
    }
    m_main->TimerCheckMenuTimer();
    m_main->menuItem(QStringLiteral("Find1"))->trigger();
    ASSERT_FALSE(m_main->mdiArea()->subWindowList().isEmpty());
    QWidget *search = m_main->mdiArea()->subWindowList().constLast()->widget();
    for (const char *popup : {"PMTipiTelesegn", "PMTipiGrp"}) {
        auto *menu = search->findChild<QMenu *>(QLatin1String(popup));
        ASSERT_NE(menu, nullptr) << popup;
        for (QAction *a : menu->actions())
            if (a->text() == QLatin1String("&All"))
                a->trigger();
    }
    search->findChild<QPushButton *>(QStringLiteral("BtnFind"))->click();
    auto *list = search->findChild<QTreeWidget *>(QStringLiteral("ListView"));
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->topLevelItemCount(), 0);
    list->setCurrentItem(list->topLevelItem(0));
    // The editor is a modal window with a loop of its own: looked at and closed from inside it.
    std::vector<Fit> fits;
    MessageBoxHook answers(Answer::Yes);
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget *editor = QApplication::activeModalWidget();
        if (!editor || !fits.empty())
            return;
        QCoreApplication::processEvents();
        fits.push_back(measure(*m_main, *editor, QStringLiteral("E&dit")));
        editor->close();
    });
    watch.start();
    search->findChild<QPushButton *>(QStringLiteral("ButtonEdit"))->click();
    watch.stop();
    ASSERT_EQ(fits.size(), 1u) << "no editor opened";
    EXPECT_TRUE(fits[0].whole()) << fits[0].text();
    m_main->mdiArea()->closeAllSubWindows();
}

// A user on a common screen (the main window maximised at 1280x800) sees every window whole.
TEST_F(WindowFit, EveryWindowIsWholeInAMainWindowOf1280x800)
{
    const std::vector<Fit> fits = survey(QSize(1280, 800));
    // The menus and the hub open over a hundred windows; fewer means the survey missed some.
    EXPECT_GT(fits.size(), 100u);
    for (const Fit &f : fits) {
        EXPECT_TRUE(f.fits()) << "larger than the client area: " << f.text();
        EXPECT_TRUE(f.whole()) << f.text();
    }
}

// On the smallest screen the tools run on (the client area is 1024x520 below the menu, the tool
// bar and above the status bar; an MDI child's form gets at most 1016x492 of it), a window larger
// than the client area still lies inside it and scrolls what does not fit. Those still too large
// are listed: a window that grows back beyond the client area fails the test, and one made to fit
// leaves the list.
TEST_F(WindowFit, AtTheSmallest1024x600WhatDoesNotFitScrollsInsideTheClientArea)
{
    // Each window still too large, and whether it scrolls or shows whole at the least size its
    // layout allows.
    const QStringList stillTooLarge{
        QStringLiteral("AnomaliaRete (TFormAnomaliaRete) scrolls"),
        QStringLiteral("AssociazioneCaricoGoose1 (TFrmCaricoGoose) scrolls"),
        QStringLiteral("General (Tform_cell_parm) at its least width"),
        QStringLiteral("MeasurandsI1 (Tfrm_me_I_103) at its least width"),
        QStringLiteral("MeasurandsII1 (Tfrm_me_II_103) scrolls"),
    };
    const std::vector<Fit> fits = survey(QSize(1024, 600));
    EXPECT_GT(fits.size(), 100u);
    QStringList tooLarge;
    for (const Fit &f : fits) {
        // An MDI child too large to shrink that far is scrolled into view by the main window.
        if (!f.mainScrolls) {
            EXPECT_EQ(f.outside, QString()) << f.text();
        }
        if (f.fits()) {
            EXPECT_TRUE(f.whole()) << "cut off though the client area has room: " << f.text();
            continue;
        }
        const bool scrolls = !f.scrollBars.isEmpty() || f.mainScrolls;
        const QString how =
            scrolls ? QStringLiteral("scrolls") : QStringLiteral("at its least width");
        tooLarge << f.opener + QStringLiteral(" (") + f.form + QStringLiteral(") ") + how;
        // Larger than the client area: as large as it can be, and what does not fit is reached
        // by a scroll bar or shown whole at the least size the layout allows.
        const QSize shown = f.hint.boundedTo(f.room);
        EXPECT_TRUE(f.shown.width() >= shown.width() && f.shown.height() >= shown.height())
            << f.text();
        std::printf("[ too large at 1024x600 ] %s\n", f.text().c_str());
    }
    tooLarge.sort();
    EXPECT_EQ(tooLarge.join(u'\n').toStdString(), stillTooLarge.join(u'\n').toStdString());
}

} // namespace
