// What the road tests of the clean-up share: the editors opened as the main window's menu items
// open them, the points an editor lists, the hub closed through its form, and an image rebuilt
// into a plant that plantforge opens.
#pragma once

#include "road/RoadSupport.h"

#include "dbpush/rebuild/PlantRebuild.h"
#include "plantforge/core/EditorRegistry.h"
#include "plantforge/editors/RegisterEditors.h"
#include "plantforge/framework/Tfrm_base_db_table.h"
#include "plantforge/shell/MenuTree.h"
#include "plantforge/shell/PlantSession.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/BoxTexts.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace road {

// The editor of main-menu entry `item` (shown or hidden), made as the entry makes it, shown.
class MenuEditor
{
public:
    MenuEditor(platform::db::Connection &db, const char *item)
    {
        plantforge::registerAllEditors(m_registry);
        plantforge::registerHiddenEntryEditors(m_hidden);
        const plantforge::MenuEntry *entry = plantforge::findMenuEntry(QLatin1String(item));
        if (!entry) {
            ADD_FAILURE() << "no menu entry " << item;
            return;
        }
        const plantforge::EditorFactory *factory = m_registry.find(QLatin1String(item));
        if (!factory)
            factory = m_hidden.find(QLatin1String(item));
        if (!factory) {
            ADD_FAILURE() << "no editor registered for " << item;
            return;
        }
        m_form.emplace(db, *factory, entry->argument);
    }
    QWidget *form() const { return m_form ? m_form->get() : nullptr; }
    plantforge::Tfrm_base_db_table *table() const
    {
        return qobject_cast<plantforge::Tfrm_base_db_table *>(form());
    }

private:
    plantforge::EditorRegistry m_registry, m_hidden;
    std::optional<EditorForm> m_form;
};

// How many records the editor of `item` lists: its last record's number, 0 when it shows none.
inline int listed(platform::db::Connection &db, const char *item)
{
    platform::ui::MessageBoxHook quiet;
    MenuEditor editor(db, item);
    plantforge::Tfrm_base_db_table *form = editor.table();
    if (!form) {
        ADD_FAILURE() << item << " is no record editor";
        return -1;
    }
    if (form->CurrentKeyText().isEmpty())
        return 0;
    form->findChild<QAction *>(QStringLiteral("MoveLast"))->trigger();
    return form->findChild<QLabel *>(QStringLiteral("LabelRecNum"))->text().toInt();
}

// The communications hub opened from its menu entry and closed with its Ok, as the engineer
// closes it; the boxes it showed. `closed` tells whether the form went away.
inline QStringList closeHub(platform::db::Connection &db, bool &closed)
{
    platform::ui::MessageBoxHook hook;
    MenuEditor hub(db, "Communications1");
    closed = false;
    if (!hub.form())
        return {};
    auto *ok = hub.form()->findChild<QPushButton *>(QStringLiteral("ButtonOk"));
    if (!ok) {
        ADD_FAILURE() << "the hub has no ButtonOk";
        return {};
    }
    ok->click();
    closed = !hub.form()->isVisible();
    return support::boxTexts(hook);
}

// The image rebuilt by dbpush into a fresh copy of the template named `name`, in a folder of its
// own; its path. The rebuild's log goes into the failure.
inline QString rebuildPlant(const QTemporaryDir &dir, const QString &templ,
                            const QByteArray &image, const QString &name)
{
    const QString file = dir.filePath(name + QStringLiteral(".bin"));
    linktest::writeFile(file, image);
    const QString folder = dir.filePath(QStringLiteral("rebuilt-") + name);
    EXPECT_TRUE(QDir().mkpath(folder));
    const QString rebuilt = QDir(folder).filePath(name + QStringLiteral(".mdb"));
    EXPECT_TRUE(QFile::copy(templ, rebuilt));
    EXPECT_TRUE(QFile::setPermissions(rebuilt, QFile::ReadOwner | QFile::WriteOwner));
    platform::ui::MessageBoxHook hook;
    auto db = platform::db::Connection::open(rebuilt.toStdString());
    std::string log;
    EXPECT_EQ(dbpush::RebuildPlantFromImage(db, file.toStdString(), {},
                                            [&log](const std::string &l) { log += l + '\n'; }),
              0)
        << log;
    return rebuilt;
}

} // namespace road
