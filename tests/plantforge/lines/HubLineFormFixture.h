// Line forms opened as the engineer opens them: from the communications hub, which adds or
// configures a line and shows its form modally; the form is driven key by key while it is open.
#pragma once

#include "LinesFixture.h"
#include "support/ModalHelper.h"
#include "support/Screenshot.h"

#include "plantforge/lines/LineFormDialog.h"
#include "plantforge/lines/LineFormRegistry.h"
#include "plantforge/lines/LineForms.h"
#include "plantforge/lines/LineRowForm.h"
#include "plantforge/lines/TFrmConfProtocols.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTreeWidget>

#include <functional>

namespace linestest {

class HubLineFormFixture : public LinesFixture
{
public:
    using Act = std::function<void(plantforge::LineRowForm &)>;

    void SetUp() override
    {
        LinesFixture::SetUp();
        plantforge::registerLineForms(m_forms);
    }
    void TearDown() override
    {
        delete m_hub.data();
        LinesFixture::TearDown();
    }
    plantforge::TFrmConfProtocols *hub()
    {
        if (!m_hub) {
            m_hub = new plantforge::TFrmConfProtocols(db(), &m_forms);
            m_hub->setAttribute(Qt::WA_DeleteOnClose, false);
            activate(m_hub);
        }
        return m_hub;
    }
    // The hub's "add" of a line of `type`; `act` drives the form while it is open and must
    // close it. Answers whether the form was open at all.
    bool addLine(int type, const Act &act)
    {
        QAction *add = find<QAction>(hub(), QStringLiteral("AddProt%1").arg(type));
        bool opened = false;
        whenOpen([&](plantforge::LineRowForm &f) {
            opened = true;
            act(f);
        });
        add->trigger();
        return opened;
    }
    // The hub's "configure" of the line in list row `row`.
    bool configure(int row, const Act &act)
    {
        QTreeWidget *list = find<QTreeWidget>(hub(), QStringLiteral("ListViewProts"));
        list->setCurrentItem(list->topLevelItem(row));
        list->topLevelItem(row)->setSelected(true);
        bool opened = false;
        whenOpen([&](plantforge::LineRowForm &f) {
            opened = true;
            act(f);
        });
        click(hub(), QStringLiteral("BtnCnf"));
        return opened;
    }
    // The hub's own opening of line `id` of `type` (the road of the types its menus do not
    // offer); true when the form closed with its save.
    bool openByHub(int type, long long id, const Act &act)
    {
        plantforge::TFrmConfProtocols *h = hub();
        whenOpen(act);
        return h->OpenLineForm(type, id);
    }
    QStringList listed()
    {
        QTreeWidget *list = find<QTreeWidget>(hub(), QStringLiteral("ListViewProts"));
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(0) + QStringLiteral(" | ") +
                       list->topLevelItem(i)->text(1);
        return out;
    }
    // Closes the hub with its Ok, which runs the close pass; true when it closed.
    bool closeHub()
    {
        click(hub(), QStringLiteral("ButtonOk"));
        return !m_hub->isVisible();
    }

    // --- driving a form key by key ---
    static void typeInto(QWidget *form, const char *name, const QString &text)
    {
        auto *edit = find<QLineEdit>(form, QLatin1String(name));
        ASSERT_NE(edit, nullptr);
        showPage(edit);
        edit->setFocus(Qt::MouseFocusReason);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    static void typeIntoMemo(QWidget *form, const char *name, const QString &text)
    {
        auto *memo = find<QPlainTextEdit>(form, QLatin1String(name));
        ASSERT_NE(memo, nullptr);
        showPage(memo);
        memo->setFocus(Qt::MouseFocusReason);
        memo->selectAll();
        QTest::keyClick(memo, Qt::Key_Backspace);
        // A line break is the Return key.
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(memo, Qt::Key_Return);
            QTest::keyClicks(memo, lines[i]);
        }
    }
    // Picks an item with the keyboard: Home, then Down until it shows.
    static void choose(QWidget *form, const char *name, const QString &item)
    {
        auto *combo = find<QComboBox>(form, QLatin1String(name));
        ASSERT_NE(combo, nullptr);
        ASSERT_GE(combo->findText(item), 0) << name << " has no " << item.toStdString();
        showPage(combo);
        combo->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(combo, Qt::Key_Home);
        for (int i = 0; i < combo->count() && combo->currentText() != item; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        ASSERT_EQ(combo->currentText(), item);
    }
    static void press(QWidget *form, const char *name)
    {
        auto *b = find<QAbstractButton>(form, QLatin1String(name));
        ASSERT_NE(b, nullptr);
        showPage(b);
        b->click();
    }
    static QString shown(QWidget *form, const char *name)
    {
        if (auto *combo = form->findChild<QComboBox *>(QLatin1String(name)))
            return combo->currentText();
        if (auto *edit = form->findChild<QLineEdit *>(QLatin1String(name)))
            return edit->text();
        if (auto *memo = form->findChild<QPlainTextEdit *>(QLatin1String(name)))
            return memo->toPlainText();
        ADD_FAILURE() << "no control " << name;
        return {};
    }
    static void ok(QWidget *form) { press(form, "ButtonOk"); }
    static void cancel(QWidget *form) { press(form, "ButtonCancel"); }
    // The form's dialog is still open (a refused save leaves it open).
    static bool stillOpen(QWidget *form) { return form->window()->isVisible(); }

    // Every page of a form (made apart from the hub) shown in a small screen without scroll bars, Ok and Cancel in view.
    static void expectFitsSmallScreen(plantforge::LineRowForm &form, const QString &name)
    {
        auto *scroll = find<QScrollArea>(&form, QStringLiteral("ScrollClientArea"));
        auto *pages = form.findChild<QTabWidget *>(QStringLiteral("PageControl"));
        const int count = pages ? pages->count() : 1;
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            if (pages) {
                if (!pages->isTabVisible(i))
                    continue;
                pages->setCurrentIndex(i);
            }
            const support::ScrolledShot shot = support::grabScrolledInScreen(
                &form, QStringLiteral("%1-%2").arg(name).arg(i), scroll);
            EXPECT_FALSE(shot.vertical);
            EXPECT_FALSE(shot.horizontal);
            for (const char *button : {"ButtonOk", "ButtonCancel"}) {
                auto *b = find<QAbstractButton>(&form, QLatin1String(button));
                EXPECT_TRUE(shot.visible.contains(QRect(b->mapTo(&form, QPoint()), b->size())))
                    << button;
            }
        }
    }

private:
    static void showPage(QWidget *w)
    {
        for (QWidget *child = w, *p = w->parentWidget(); p && !child->isWindow();
             child = p, p = p->parentWidget())
            if (auto *tabs = qobject_cast<QTabWidget *>(p->parentWidget()))
                if (tabs->indexOf(child) >= 0)
                    tabs->setCurrentWidget(child);
    }
    void whenOpen(const Act &act)
    {
        support::whenModal<plantforge::LineFormDialog>(
            [act](plantforge::LineFormDialog &d) {
                // The engineer's focus is in the dialog, so typed keys go to its controls.
                QApplication::setActiveWindow(&d);
                d.activateWindow();
                act(*d.form<plantforge::LineRowForm>());
                // A form the test left open goes without a save.
                if (d.isVisible())
                    d.reject();
            });
    }

    plantforge::LineFormRegistry m_forms;
    QPointer<plantforge::TFrmConfProtocols> m_hub;
};

} // namespace linestest
