// A private copy of the template per test, points of the IED import added by SQL, and helpers
// that open an editor as its menu item does and drive it through its controls.
#pragma once

#include "support/QtPrinters.h"
#include "plantforge/core/EditorContext.h"
#include "plantforge/core/EditorRegistry.h"
#include "plantforge/core/ProgramFolders.h"
#include "plantforge/core/SessionValues.h"
#include "plantforge/points_auto/AutoPointEditors.h"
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

#include <memory>
#include <ostream>
#include <string>
#include <vector>


namespace plantforge::test {

class AutoPointTest : public ::testing::Test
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

    // An IED and a point of `table` as the IED import writes them: TIPOPUNTO 20, one centre
    // row per centre (IEC address `iec`, common address 1) and the FCDA that feeds it.
    long long ied(const char *name)
    {
        db().execute("INSERT INTO FRONTEND_61850 (IED_NAME, LINE_ID) VALUES (?, 1)", {name});
        return db().lastInsertId();
    }
    void importPoint(const char *table, const char *indexColumn, long long point, bool wtt,
                     long long iedId, int tipoPt, const char *var, int iec,
                     const std::string &extraColumns = {}, const std::string &extraValues = {})
    {
        const std::string wttColumn = std::string(table) == "SETPOINTCOMMAND" ? "" : ", WTT";
        const std::string wttValue = wttColumn.empty() ? "" : (wtt ? ", -1" : ", 0");
        db().execute(std::string("INSERT INTO ") + table + " (" + indexColumn + ", TIPOPUNTO" +
                         wttColumn + extraColumns + ") VALUES (?, 20" + wttValue + extraValues +
                         ")",
                     {point});
        for (int c = 0; c < 6; ++c)
            db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, IEC_ADDR, COMM_ADDR, CENTRO, TIPO_PT, "
                         "AUTOM_INDX, TREAT, DATASET_ID, INVERT) VALUES (?, ?, 1, ?, 0, 0, 0, 0, 0)",
                         {point, iec, c});
        db().execute("INSERT INTO EXP_FCDA (IED_ID, ID_TS, TIPO_PT, VAR_NAME, DATASET, POS, "
                     "CONTRIB) VALUES (?, ?, ?, ?, 'DS1', 0, 0)",
                     {iedId, point, tipoPt, var});
    }

    // The editor the main menu's item opens: its registered factory with the item's argument.
    template <class Form> Form *fromMenu(const char *item)
    {
        const MenuEntry *entry = findMenuEntry(QLatin1String(item));
        EXPECT_NE(entry, nullptr) << item;
        if (!entry)
            return nullptr;
        EXPECT_FALSE(entry->has(MenuEntry::Disabled)) << item;
        EditorRegistry registry;
        registerAutoPointEditors(registry);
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
    // An editor no menu item opens (the hidden Control Direction > ZEKB commands), built directly.
    template <class Form> Form *open()
    {
        auto *form = new Form(*m_db);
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
    static bool enabled(QWidget *form, const char *action)
    {
        QAction *a = form->findChild<QAction *>(QLatin1String(action));
        return a && a->isEnabled();
    }
    static void setText(QWidget *form, const char *name, const QString &text)
    {
        child<QLineEdit>(form, name)->setText(text);
    }
    static void check(QWidget *form, const char *name, bool on = true)
    {
        child<QAbstractButton>(form, name)->setChecked(on);
    }

    platform::ui::MessageBoxHook boxes;

private:
    std::unique_ptr<support::TemplateCopy> m_plant;
    platform::db::Connection *m_db = nullptr;
    std::vector<QPointer<QWidget>> m_forms;
};

} // namespace plantforge::test
