// What the road tests of the clean-up share: the editors opened as the main window's menu items
// open them, the points an editor lists, the hub closed through its form, and an image rebuilt
// into a plant that plantforge opens.
#pragma once

#include "road/RoadSupport.h"

#include "dbpush/rebuild/PlantRebuild.h"
#include "plant/PointKinds.h"
#include "plantforge/core/EditorRegistry.h"
#include "plantforge/editors/RegisterEditors.h"
#include "plantforge/framework/Tfrm_base_db_table.h"
#include "plantforge/points_auto/LanPointEditors.h"
#include "plantforge/shell/MenuTree.h"
#include "plantforge/shell/PlantSession.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/BoxTexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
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

// A LAN point made in the editor of the main menu's `item`, made as the item makes it: a point of
// peer `ip` and remote address `remote`, treated towards centre A, Apply; no box on the way.
inline void makeLanPoint(platform::db::Connection &db, const char *item, const char *ip,
                         const char *remote)
{
    const plantforge::MenuEntry *entry = plantforge::findMenuEntry(QLatin1String(item));
    ASSERT_NE(entry, nullptr);
    ASSERT_FALSE(entry->has(plantforge::MenuEntry::Disabled));
    plantforge::EditorRegistry registry;
    plantforge::registerLanPointEditors(registry);
    const plantforge::EditorFactory *factory = registry.find(QLatin1String(item));
    ASSERT_NE(factory, nullptr);
    const EditorForm form(db, *factory, entry->argument);
    platform::ui::MessageBoxHook hook;
    named<QAction>(form.get(), "Add")->trigger();
    type(form.get(), "EditIp", QLatin1String(ip));
    type(form.get(), "EditExtIec", QLatin1String(remote));
    named<QAbstractButton>(form.get(), "CBCentA")->setChecked(true);
    named<QAction>(form.get(), "Apply")->trigger();
    ASSERT_TRUE(hook.boxes().empty()) << hook.boxes().front().text.toStdString();
    ASSERT_FALSE(static_cast<plantforge::Tfrm_base_db_table *>(form.get())->IsModified());
}

// The question the rack editor's Delete Card asks.
inline const QString kDeleteCardQuestion =
    QStringLiteral("Deleting the card, all points on card will be deleted.\nContinue?");

// The rack editor's Delete Card on the card at `slot` of rack `rack` (0: the main rack), the
// editor opened from the racks overview of the main menu's "Equipment", as the engineer opens
// it, and its question answered Yes; the boxes shown.
inline QStringList deleteCardThroughTheRacks(platform::db::Connection &db, int rack, int slot)
{
    platform::ui::MessageBoxHook yes(platform::ui::Answer::Yes);
    MenuEditor racks(db, "Equipment");
    if (!racks.form())
        return {};
    bool deleted = false;
    const auto remove = [slot, &deleted](plantforge::EquipmentEditor &editor) {
        editor.DrawGridClick(slot);
        auto *action = editor.findChild<QAction *>(QStringLiteral("Elimina1"));
        deleted = action && action->isEnabled();
        if (deleted)
            action->trigger();
        editor.reject();
    };
    if (rack == 0)
        support::whenModal<plantforge::TFrmEquipSubRid>(remove);
    else
        support::whenModal<plantforge::TFrmEquipSubNorm>(remove);
    const std::string button = rack == 0 ? "BitBtnTelBase" : "BitBtnSub" + std::to_string(rack);
    press(racks.form(), button.c_str());
    EXPECT_TRUE(deleted) << "no Delete Card at slot " << slot << " of rack " << rack;
    return support::boxTexts(yes);
}

// The points of the plant by table, and (under "on a line that is gone") the rows of the
// serial, Marlux and IEC 103 devices whose line the plant no longer has.
inline std::map<std::string, long long> pointsByTable(const QString &path)
{
    auto db = platform::db::Connection::open(path.toStdString());
    std::map<std::string, long long> out;
    long long gone = 0;
    for (const plant::PointKind &k : plant::kPointKinds) {
        out[k.table] = db.scalar(std::string("SELECT COUNT(*) FROM ") + k.table).toInt();
        for (const plant::Source source :
             {plant::Source::Serial, plant::Source::Marlux, plant::Source::Iec103})
            for (const char *t : k.detailTablesOf(source))
                gone += db.scalar(std::string("SELECT COUNT(*) FROM ") + t +
                                  " WHERE NOT EXISTS (SELECT 1 FROM PROTOCOLS P WHERE P.ID = " +
                                  t + ".ID_LINEA)")
                            .toInt();
    }
    out["on a line that is gone"] = gone;
    return out;
}

// The plant built and downloaded by dbpush's window, its image rebuilt and built again (the
// same image), then rebuilt once more: each rebuilt plant holds the points the plant holds, and
// none on a line that is gone.
inline void expectTwoRoundsKeepThePoints(const QTemporaryDir &dir, const QString &templ,
                                         const QString &plant, const char *address)
{
    const std::map<std::string, long long> held = pointsByTable(plant);
    EXPECT_EQ(held.at("on a line that is gone"), 0);
    QByteArray first;
    ASSERT_NO_FATAL_FAILURE(downloadThroughTheWindow(dir, plant, address, first));
    ASSERT_NO_FATAL_FAILURE(expectRebuildDownloadsTheSameImage(dir, templ, plant, address, first));
    EXPECT_EQ(pointsByTable(rebuiltPlantOf(dir, plant)), held) << "after the first rebuild";
    // The second image is the first: the second rebuild reads it.
    const QString again = rebuildPlant(dir, templ, first, QStringLiteral("second-round"));
    EXPECT_EQ(pointsByTable(again), held) << "after the second rebuild";
}

} // namespace road
