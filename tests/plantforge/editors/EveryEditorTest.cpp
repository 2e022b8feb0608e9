// Every registered editor, opened the way its menu item opens it, on a plant of the template:
// it opens without an error, names each control once, loads its bindings and closes again.
#include "EditorOpening.h"

#include "plantforge/core/EditorRegistry.h"
#include "plantforge/core/SessionValues.h"
#include "plantforge/editors/DemoPlant.h"
#include "plantforge/editors/RegisterEditors.h"
#include "plantforge/lines/LineFormDialog.h"
#include "plantforge/lines/TFrmConfProtocols.h"
#include "plantforge/framework/Tfrm_base_db_table.h"
#include "plantforge/shell/MenuTree.h"
#include "plantforge/shell/TFormMain.h"
#include "platform/ui/MessageBoxHook.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTabBar>
#include <QTimer>

#include <functional>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace editortest;


// Checks one outcome against the form the menu entry names.
void expectSound(const Outcome &out, const QString &expectedClass)
{
    EXPECT_EQ(out.escaped, "");
    EXPECT_TRUE(out.opened) << "the main window opened nothing";
    ASSERT_TRUE(out.found) << "no form or dialog appeared; boxes: " << describe(out.openBoxes);
    EXPECT_TRUE(out.bypassedBoxes.isEmpty())
        << "message boxes outside the hook: "
        << out.bypassedBoxes.join(QLatin1String(" | ")).toStdString();
    EXPECT_EQ(out.className, QStringLiteral("plantforge::") + expectedClass);
    EXPECT_TRUE(out.visible);
    // A record editor's first load reads every bound column from its SELECT: a binding
    // that does not resolve ends it with an error box, as does any other failure.
    EXPECT_EQ(errorsAmong(out.openBoxes), "")
        << (out.recordForm ? "record editor: a binding or its SELECT failed" : "");
    EXPECT_EQ(out.duplicates, "") << "object names used more than once";
    EXPECT_TRUE(out.closed) << "the editor stayed open";
    // Nothing was changed, so closing has nothing to ask.
    EXPECT_EQ(describe(out.closeBoxes), "");
}

using EveryEditor = MainWindowTest;


// The demo plant as a superuser sees it, with every ZEKB kind switched on, so that only what
// is not built (or what stays disabled by design) is out of reach.
TEST_F(EveryEditor, EveryBuiltEditorOpensFromItsMenuEntryAndTheRestIsShownDisabled)
{
    open("UPDATE PARAMETRI_GENERALI SET ZEKA_TYPE = 3, ENAB_GOOSE_OUT = -1;");
    {
        MessageBoxHook quiet;
        ASSERT_NO_THROW(plantforge::EquipDemoPlant(m_main->database()));
    }
    plantforge::SessionValues::setCurrentUserName(QStringLiteral("superuser"));
    QStringList outOfReach;
    std::size_t opened = 0;
    for (const plantforge::MenuEntry &e : plantforge::mainMenuEntries()) {
        const QString name = QString::fromLatin1(e.name);
        SCOPED_TRACE(e.name);
        QAction *action = m_main->menuItem(name);
        ASSERT_NE(action, nullptr);
        // Only the entries marked hidden (and what lies under them) are never shown; the rest
        // that cannot be used is shown disabled.
        bool hidden = false;
        for (const plantforge::MenuEntry *m = &e; m && !hidden;
             m = m->parent ? plantforge::findMenuEntry(QString::fromLatin1(m->parent)) : nullptr)
            hidden = m->has(plantforge::MenuEntry::Hidden);
        EXPECT_EQ(action->isVisible(), !e.has(plantforge::MenuEntry::Hidden))
            << "hidden instead of disabled, or shown though marked hidden";
        if (!e.has(plantforge::MenuEntry::Editor))
            continue;
        if (hidden) {
            EXPECT_FALSE(m_main->editors().has(name)) << "a built editor under a hidden entry";
            outOfReach << name;
            continue;
        }
        m_main->TimerCheckMenuTimer();
        emit m_main->submenu(QStringLiteral("ZEKB1"))->aboutToShow();
        const bool built = m_main->editors().has(name);
        if (!built || e.has(plantforge::MenuEntry::Disabled)) {
            EXPECT_FALSE(action->isEnabled());
            outOfReach << name;
            continue;
        }
        ASSERT_TRUE(reachable(*m_main, e)) << "a built editor its menu does not reach";
        const Outcome out = openAndCloseBy(*m_main, [&] {
            action->trigger();
            return true;
        });
        expectSound(out, QString::fromLatin1(e.editorClass));
        ++opened;
    }
    // Every built editor was opened from its entry: none is kept disabled.
    EXPECT_EQ(opened, m_main->editors().names().size());
    // For the issue note: what a user sees disabled, with no editor yet or disabled for good.
    std::printf("[ out of reach ] %s\n", outOfReach.join(QLatin1Char(' ')).toUtf8().constData());
}

// The hub's Add menu offers the line types the hub serves, and each type with a form opens it.
TEST_F(EveryEditor, EachLineTypeOfTheHubOpensItsForm)
{
    open();
    plantforge::SessionValues::setCurrentUserName(QStringLiteral("superuser"));
    m_main->TimerCheckMenuTimer();
    QAction *communications = m_main->menuItem(QStringLiteral("Communications1"));
    ASSERT_TRUE(reachable(*m_main, *plantforge::findMenuEntry(QStringLiteral("Communications1"))));
    communications->trigger();
    ASSERT_FALSE(m_main->mdiArea()->subWindowList().isEmpty());
    auto *hub = qobject_cast<plantforge::TFrmConfProtocols *>(
        m_main->mdiArea()->subWindowList().constLast()->widget());
    ASSERT_NE(hub, nullptr);
    auto *add = hub->findChild<QMenu *>(QStringLiteral("PopupMenuAdd"));
    ASSERT_NE(add, nullptr);
    QStringList offered;
    for (const QAction *a : add->actions())
        offered << a->objectName();
    EXPECT_EQ(offered, (QStringList{"AddProt1", "AddProt2", "AddProt3", "AddProt11", "AddProt12",
                                    "AddProt15", "AddProt17"}));
    const std::map<int, const char *> forms = {{1, "TFrmCnfProt101"},     {2, "TFrmCnfProt104"},
                                               {3, "TFrmCnfProt101Mst"},  {11, "TFrmCnfProtModbus"},
                                               {12, "TFrmCnfProtModbus"}, {15, "TFrmCnfProt104_Mst"},
                                               {17, "TFrmCnfProt101Mst"}};
    for (const auto &[type, form] : forms) {
        SCOPED_TRACE(type);
        QString shown;
        MessageBoxHook hook(Answer::Yes);
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<plantforge::LineFormDialog *>(
                QApplication::activeModalWidget());
            if (!dialog || !shown.isEmpty())
                return;
            shown = QString::fromLatin1(dialog->form()->metaObject()->className());
            dialog->QDialog::done(QDialog::Rejected);
        });
        watch.start();
        QAction *a = hub->findChild<QAction *>(QStringLiteral("AddProt%1").arg(type));
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isEnabled());
        a->trigger();
        watch.stop();
        EXPECT_EQ(shown, form ? QStringLiteral("plantforge::") + QLatin1String(form) : QString());
        EXPECT_EQ(errorsAmong(hook.boxes()), "");
        // A line whose form was not confirmed is not kept.
        EXPECT_EQ(m_main->database().scalar("SELECT COUNT(*) FROM PROTOCOLS").toInt(), 0);
    }
}

TEST_F(EveryEditor, RegistryHoldsTheItemsOfEveryEditorLibrary)
{
    open();
    const std::vector<QString> names = m_main->editors().names();
    for (const char *item :
         {"Identification", "General", "PlantZones1", "IECProcedures1", "StructAddrFormat",
          "Authentication", "About1", "Equipment", "PowerConsumption1", "LocalSPNormal",
          "LocalSPWtt", "LocalSPRCE", "LocalDPNormal", "LocalDPWtt", "Communications1", "PROXIERoutingInfo"}) {
        SCOPED_TRACE(item);
        EXPECT_NE(std::find(names.begin(), names.end(), QString::fromLatin1(item)), names.end());
    }
}

TEST_F(EveryEditor, EachOpensCleanlyNamesItsControlsOnceAndCloses)
{
    open();
    const std::vector<QString> names = m_main->editors().names();
    ASSERT_FALSE(names.empty());
    for (const QString &item : names) {
        SCOPED_TRACE(item.toStdString());
        // An editor no menu entry reaches is a registration under a wrong name.
        const plantforge::MenuEntry *entry = plantforge::findMenuEntry(item);
        ASSERT_NE(entry, nullptr) << "no menu entry of that name";
        ASSERT_TRUE(entry->has(plantforge::MenuEntry::Editor));
        EXPECT_NE(m_main->menuItem(item), nullptr);
        const Outcome out = openAndClose(*m_main, item);
        expectSound(out, QString::fromLatin1(entry->editorClass));
        EXPECT_EQ(out.dialog, entry->has(plantforge::MenuEntry::Modal));
    }
}

// The editors of the entries the menu keeps hidden are built only for the point search, by
// their form class: each is its entry's class and opens and closes cleanly, and the main
// window offers none of them.
TEST_F(EveryEditor, EachEditorOfAHiddenEntryOpensCleanlyForTheSearch)
{
    open();
    plantforge::EditorRegistry hidden;
    plantforge::registerHiddenEntryEditors(hidden);
    const std::vector<QString> names = hidden.names();
    for (const char *item : {"SPNormalATS", "SPWithTimeTagATS", "DPNormalATS", "DPWithTimeTagATS",
                             "MENormalATS", "MEWithTimeTagATS", "SingleCommandATS",
                             "DoubleCommandATS", "SetpointATS", "SingleCommand1", "DoubleCommand1",
                             "SetpointCommand1"})
        EXPECT_NE(std::find(names.begin(), names.end(), QString::fromLatin1(item)), names.end())
            << item;
    for (const QString &item : names) {
        SCOPED_TRACE(item.toStdString());
        const plantforge::MenuEntry *entry = plantforge::findMenuEntry(item);
        ASSERT_NE(entry, nullptr) << "no menu entry of that name";
        ASSERT_TRUE(entry->has(plantforge::MenuEntry::Editor));
        bool underHidden = false;
        for (const plantforge::MenuEntry *m = entry; m && !underHidden;
             m = m->parent ? plantforge::findMenuEntry(QString::fromLatin1(m->parent)) : nullptr)
            underHidden = m->has(plantforge::MenuEntry::Hidden);
        EXPECT_TRUE(underHidden) << "a shown entry belongs in the main window's registry";
        EXPECT_FALSE(m_main->editors().has(item));
        const Outcome out = openAndCloseBy(*m_main, [&] {
            QWidget *editor = (*hidden.find(item))(*m_main, entry->argument);
            if (!editor)
                return false;
            editor->setAttribute(Qt::WA_DeleteOnClose);
            QMdiSubWindow *sub = m_main->mdiArea()->addSubWindow(editor);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            editor->show();
            sub->show();
            return true;
        });
        expectSound(out, QString::fromLatin1(entry->editorClass));
    }
}

TEST_F(EveryEditor, EquipmentOfASmallRtuOpensItsModalEditorCleanly)
{
    open("UPDATE Parametri_Generali SET Rtu_type = 2;");
    const Outcome out = openAndClose(*m_main, QStringLiteral("Equipment"));
    expectSound(out, QStringLiteral("TFrmEquipRtuSmall"));
    EXPECT_TRUE(out.dialog);
}

} // namespace
