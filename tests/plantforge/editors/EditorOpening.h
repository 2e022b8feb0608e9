// Opening an editor the way the main window does, from its menu entry, and looking at it while
// it is open: shared by the tests of every editor.
#pragma once

#include "plantforge/shell/ShellFixture.h"

#include "plantforge/core/EditorRegistry.h"
#include "plantforge/core/SessionValues.h"
#include "plantforge/editors/RegisterEditors.h"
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
#include <QMessageBox>
#include <QPointer>
#include <QTabBar>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace editortest {

using plantforge::TFormMain;
using platform::ui::Answer;
using platform::ui::Icon;
using platform::ui::MessageBoxHook;
using platform::ui::ShownBox;

// Qt's own parts of composite controls (viewports, spin box editors, tab scroll buttons)
// carry fixed names of their own; they are not the form's controls.
inline bool isQtPart(const QObject &o)
{
    const QString name = o.objectName();
    return name.startsWith(QLatin1String("qt_")) || name.startsWith(QLatin1String("_q_")) ||
           qobject_cast<const QTabBar *>(o.parent()) != nullptr;
}

// A named frame of the program's own names its controls as a form does: a frame placed
// several times (one per centre, one per fault) names each of its controls once per instance.
inline const QObject *namingScope(const QObject &o, const QWidget &form)
{
    for (const QObject *p = o.parent(); p && p != &form; p = p->parent())
        if (!p->objectName().isEmpty() &&
            QByteArray(p->metaObject()->className()).startsWith("plantforge::"))
            return p;
    return &form;
}

// Every object name that more than one control or action of `form` (or of one of its frames)
// carries.
inline std::string duplicateNames(const QWidget &form)
{
    QMap<QString, int> count;
    for (const QObject *o : form.findChildren<QObject *>()) {
        if (!o->isWidgetType() && !qobject_cast<const QAction *>(o))
            continue;
        if (o->objectName().isEmpty() || isQtPart(*o))
            continue;
        const QObject *scope = namingScope(*o, form);
        const QString in = scope == &form ? QString() : scope->objectName() + u'/';
        ++count[in + o->objectName()];
    }
    std::string out;
    for (auto it = count.cbegin(); it != count.cend(); ++it) {
        if (it.value() > 1)
            out += it.key().toStdString() + " x" + std::to_string(it.value()) + "; ";
    }
    return out;
}

inline std::string describe(const std::vector<ShownBox> &boxes)
{
    std::string out;
    for (const ShownBox &b : boxes)
        out += "[" + b.caption.toStdString() + ": " + b.text.toStdString() + "] ";
    return out;
}

inline std::string errorsAmong(const std::vector<ShownBox> &boxes)
{
    std::vector<ShownBox> errors;
    for (const ShownBox &b : boxes) {
        if (b.icon == Icon::Error)
            errors.push_back(b);
    }
    return describe(errors);
}

// What one editor did from its opening to its closing.
struct Outcome
{
    bool opened = false; // what the main window reported
    bool found = false;  // a form or dialog could be seen
    bool dialog = false;
    bool visible = false;
    bool recordForm = false;
    bool closed = false;
    QString className;
    std::string duplicates;
    std::vector<ShownBox> openBoxes;
    std::vector<ShownBox> closeBoxes;
    QStringList bypassedBoxes; // QMessageBoxes not shown through the platform hook
    std::string escaped;       // an exception that left the opening
};

inline void inspect(QWidget &form, Outcome &out)
{
    out.found = true;
    out.visible = form.isVisible();
    out.className = QString::fromLatin1(form.metaObject()->className());
    out.recordForm = qobject_cast<plantforge::Tfrm_base_db_table *>(&form) != nullptr;
    out.duplicates = duplicateNames(form);
}

// Opens an editor by `open`, answering every box with its default button, hands the open form
// (the dialog, or the MDI child's widget) to `look`, then closes the editor answering Yes.
using Look = std::function<void(QWidget &form)>;
inline Outcome openAndCloseBy(TFormMain &main, const std::function<bool()> &open,
                              const Look &look = {})
{
    Outcome out;
    MessageBoxHook hook;
    // A modal editor runs its own event loop: it is looked at and closed from inside it.
    QTimer modalWatch;
    modalWatch.setInterval(0);
    QObject::connect(&modalWatch, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || out.dialog)
            return;
        if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
            out.bypassedBoxes << box->text();
            box->QDialog::done(QDialog::Rejected);
            return;
        }
        out.dialog = true;
        inspect(*dialog, out);
        if (look)
            look(*dialog);
        out.openBoxes = hook.boxes();
        hook.clear();
        hook.setAnswer(Answer::Yes);
        dialog->close();
        out.closed = !dialog->isVisible();
        if (!out.closed) // never leave the test waiting in the dialog's loop
            dialog->QDialog::done(QDialog::Rejected);
        out.closeBoxes = hook.boxes();
    });
    modalWatch.start();
    const int before = int(main.mdiArea()->subWindowList().size());
    try {
        out.opened = open();
    } catch (const std::exception &error) {
        out.escaped = error.what();
    }
    modalWatch.stop();
    if (out.dialog)
        return out;

    const auto windows = main.mdiArea()->subWindowList();
    if (windows.size() != before + 1 || !windows.constLast()->widget()) {
        out.openBoxes = hook.boxes();
        return out;
    }
    QMdiSubWindow *sub = windows.constLast();
    QPointer<QWidget> form(sub->widget());
    inspect(*form, out);
    if (look) {
        // What the form and the main window do once shown (layout requests, the first load).
        QCoreApplication::processEvents();
        look(*form);
    }
    out.openBoxes = hook.boxes();
    hook.clear();
    hook.setAnswer(Answer::Yes);
    sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    out.closed = form.isNull() && main.mdiArea()->subWindowList().size() == before;
    out.closeBoxes = hook.boxes();
    return out;
}

// Opens `item` as a menu click does (OpenEditorForm is the slot of every editor entry).
inline Outcome openAndClose(TFormMain &main, const QString &item, const Look &look = {})
{
    return openAndCloseBy(
        main, [&] { return main.OpenEditorForm(item); }, look);
}

class MainWindowTest : public testing::Test
{
protected:
    // `size`: the main window's, when not its own.
    void open(const std::string &sql = {}, QSize size = {})
    {
        plantforge::SessionValues::reset();
        m_plant = m_tree.makePlant(QStringLiteral("a.mdb"), sql);
        m_main = std::make_unique<TFormMain>(m_tree.options());
        plantforge::registerAllEditors(m_main->editors());
        // Editors load their first record when shown, as under the program's own window.
        if (size.isValid())
            m_main->resize(size);
        m_main->show();
        ASSERT_TRUE(m_main->OpenPlant(m_plant));
    }
    void TearDown() override
    {
        MessageBoxHook hook(Answer::Yes);
        m_main.reset();
    }

    shelltest::ProgramTree m_tree;
    QString m_plant;
    std::unique_ptr<TFormMain> m_main;
};

// Whether a user can reach the entry: it and every menu above it shown and enabled.
inline bool reachable(TFormMain &main, const plantforge::MenuEntry &entry)
{
    for (const plantforge::MenuEntry *e = &entry; e;
         e = e->parent ? plantforge::findMenuEntry(QString::fromLatin1(e->parent)) : nullptr) {
        const QAction *a = main.menuItem(QString::fromLatin1(e->name));
        if (!a || !a->isVisible() || !a->isEnabled())
            return false;
    }
    return true;
}

} // namespace editortest
