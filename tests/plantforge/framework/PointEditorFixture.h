// A private copy of the template per test, and the helpers that open a point editor as its menu
// item opens it and drive it through its controls. Each area's fixture adds its plant rows, the
// registration of its editors and what its menu items must be.
#pragma once

#include "support/QtPrinters.h"
#include "plantforge/core/EditorContext.h"
#include "plantforge/core/EditorRegistry.h"
#include "plantforge/core/ProgramFolders.h"
#include "plantforge/core/SessionValues.h"
#include "plantforge/shell/MenuTree.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/BoxTexts.h"
#include "support/TemplateCopy.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace plantforge::test {

class PointEditorTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        SessionValues::reset();
        m_plant = std::make_unique<support::TemplateCopy>();
        m_db = &m_plant->db();
        plant(1, 0);
    }
    void TearDown() override
    {
        for (QPointer<QWidget> &w : m_forms) {
            if (w) {
                w->setAttribute(Qt::WA_DeleteOnClose, false);
                delete w;
            }
        }
        SessionValues::reset();
    }

    platform::db::Connection &db() { return *m_db; }
    long long count(const std::string &sql) { return db().scalar(sql).toInt(); }
    std::string textOf(const std::string &sql) { return db().scalar(sql).toText(); }
    std::vector<long long> column(const std::string &sql)
    {
        std::vector<long long> out;
        platform::db::Statement st = db().prepare(sql);
        while (st.step())
            out.push_back(st.column(0).isNull() ? -999 : st.column(0).toInt());
        return out;
    }
    void plant(int protVers, int identification)
    {
        db().execute("UPDATE PARAMETRI_GENERALI SET ProtVers = ?, Tipo_Identificazione = ?",
                     {protVers, identification});
        SessionValues::setProtocolVersion(protVers);
    }

    // An editor built directly, as no menu item opens it.
    template <class Form> Form *open()
    {
        auto *form = new Form(db());
        m_forms.emplace_back(form);
        form->show();
        return form;
    }
    void forget(QWidget *form) { form->close(); }
    QStringList shown() const { return support::boxTexts(boxes); }

    template <class W> static W *child(QWidget *form, const char *name)
    {
        W *w = form->findChild<W *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // A control of the centre panel, whose names may repeat the form's own.
    template <class W> static W *centre(QWidget *form, const char *name)
    {
        QWidget *panel = child<QWidget>(form, "PanelCentreTreat");
        W *w = panel ? panel->findChild<W *>(QLatin1String(name)) : nullptr;
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void trigger(QWidget *form, const char *action)
    {
        QAction *a = form->findChild<QAction *>(QLatin1String(action));
        ASSERT_NE(a, nullptr) << action;
        a->trigger();
    }
    static void setText(QWidget *form, const char *name, const QString &text)
    {
        child<QLineEdit>(form, name)->setText(text);
    }
    // Typed as the engineer types: the edit cleared with its own keys, then `text` key by key,
    // so the key filter and the length decide what arrives.
    static void typeKeys(QWidget *form, const char *name, const QString &text)
    {
        QLineEdit *e = child<QLineEdit>(form, name);
        e->setFocus();
        QTest::keyClick(e, Qt::Key_End);
        while (!e->text().isEmpty() && e->cursorPosition() > 0)
            QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    static void check(QWidget *form, const char *name, bool on = true)
    {
        child<QAbstractButton>(form, name)->setChecked(on);
    }
    static void choose(QWidget *form, const char *combo, const QString &text)
    {
        QComboBox *c = child<QComboBox>(form, combo);
        ASSERT_GE(c->findText(text), 0) << combo << " has no " << text.toStdString();
        c->setCurrentIndex(c->findText(text));
    }

    platform::ui::MessageBoxHook boxes;

protected:
    // The main menu's item `item`; the area's fixture checks how it is shown.
    static const MenuEntry *menuEntry(const char *item)
    {
        const MenuEntry *entry = findMenuEntry(QLatin1String(item));
        EXPECT_NE(entry, nullptr) << item;
        return entry;
    }
    // The editor of `entry`: the factory `registerEditors` registers for the item, given the
    // item's argument.
    template <class Form>
    Form *fromEntry(const MenuEntry *entry, const char *item,
                    void (*registerEditors)(EditorRegistry &))
    {
        if (!entry)
            return nullptr;
        EditorRegistry registry;
        registerEditors(registry);
        const EditorFactory *factory = registry.find(QLatin1String(item));
        EXPECT_NE(factory, nullptr) << item;
        if (!factory)
            return nullptr;
        struct Context : EditorContext
        {
            platform::db::Connection *db;
            ProgramFolders folderSet{QString()};
            platform::db::Connection &database() override { return *db; }
            const ProgramFolders &folders() const override { return folderSet; }
            QWidget *editorParent() override { return nullptr; }
        } context;
        context.db = m_db;
        QWidget *w = (*factory)(context, entry->argument);
        auto *form = dynamic_cast<Form *>(w);
        EXPECT_NE(form, nullptr) << item << " opens another form";
        if (!form) {
            delete w;
            return nullptr;
        }
        m_forms.emplace_back(form);
        form->show();
        return form;
    }

private:
    std::unique_ptr<support::TemplateCopy> m_plant;
    platform::db::Connection *m_db = nullptr;
    std::vector<QPointer<QWidget>> m_forms;
};

} // namespace plantforge::test
