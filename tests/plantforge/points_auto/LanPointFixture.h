// A private copy of the template per test with datasets to choose from, and helpers that open a
// LAN point editor the way its menu item opens it and drive it through its controls.
#pragma once

#include "support/QtPrinters.h"
#include "plantforge/core/EditorContext.h"
#include "plantforge/core/EditorRegistry.h"
#include "plantforge/core/ProgramFolders.h"
#include "plantforge/core/SessionValues.h"
#include "plantforge/points_auto/LanPointEditors.h"
#include "plantforge/shell/MenuTree.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/BoxTexts.h"
#include "support/TemplateCopy.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <ostream>
#include <string>
#include <vector>


namespace plantforge::test {

class LanPointTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        SessionValues::reset();
        SessionValues::setCentreMask(0x7);
        m_plant = std::make_unique<support::TemplateCopy>();
        m_db = &m_plant->db();
        plant(1, 0);
        // Two buffered datasets, one with priority, one unbuffered.
        db().execute("INSERT INTO DATASET_LIST (ID, TYPE, INDX) VALUES (11, 1, 1), (12, 1, 2), "
                     "(21, 2, 1), (31, 3, 1)");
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

    // The editor the main menu's item opens: its registered factory with the item's argument;
    // the item and the "From LAN" menu must be shown and enabled.
    template <class Form> Form *fromMenu(const char *item)
    {
        const MenuEntry *entry = findMenuEntry(QLatin1String(item));
        EXPECT_NE(entry, nullptr) << item;
        if (!entry)
            return nullptr;
        for (const MenuEntry *e = entry; e; e = e->parent ? findMenuEntry(QLatin1String(e->parent))
                                                          : nullptr)
            EXPECT_FALSE(e->has(MenuEntry::Disabled) || e->has(MenuEntry::Hidden)) << e->name;
        EditorRegistry registry;
        registerLanPointEditors(registry);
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
    void forget(QWidget *form) { form->close(); }
    QStringList shown() const { return support::boxTexts(boxes); }

    template <class W> static W *child(QWidget *form, const char *name)
    {
        W *w = form->findChild<W *>(QLatin1String(name));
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
    static void check(QWidget *form, const char *name, bool on = true)
    {
        child<QAbstractButton>(form, name)->setChecked(on);
    }
    // Add, then what every LAN point needs: the peer and its address, a description.
    static void addPoint(QWidget *form, const char *ip = "192.168.10.7", const char *remote = "4321")
    {
        trigger(form, "Add");
        setText(form, "EditIp", QLatin1String(ip));
        setText(form, "EditExtIec", QLatin1String(remote));
        child<QPlainTextEdit>(form, "MemoDescr")->setPlainText(QStringLiteral("Feeder 7"));
    }

    platform::ui::MessageBoxHook boxes;

private:
    std::unique_ptr<support::TemplateCopy> m_plant;
    platform::db::Connection *m_db = nullptr;
    std::vector<QPointer<QWidget>> m_forms;
};

} // namespace plantforge::test
