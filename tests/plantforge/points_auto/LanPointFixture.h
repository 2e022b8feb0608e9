// The shared point-editor fixture with datasets to choose from, opening the LAN point editors
// the way their menu items open them.
#pragma once

#include "plantforge/framework/PointEditorFixture.h"
#include "plantforge/points_auto/LanPointEditors.h"

#include <ostream>

namespace plantforge::test {

class LanPointTest : public PointEditorTest
{
public:
    void SetUp() override
    {
        PointEditorTest::SetUp();
        SessionValues::setCentreMask(0x7);
        // Two buffered datasets, one with priority, one unbuffered.
        db().execute("INSERT INTO DATASET_LIST (ID, TYPE, INDX) VALUES (11, 1, 1), (12, 1, 2), "
                     "(21, 2, 1), (31, 3, 1)");
    }

    // The editor the main menu's item opens; the item and the "From LAN" menu must be shown and
    // enabled.
    template <class Form> Form *fromMenu(const char *item)
    {
        const MenuEntry *entry = menuEntry(item);
        for (const MenuEntry *e = entry; e; e = e->parent ? findMenuEntry(QLatin1String(e->parent))
                                                          : nullptr)
            EXPECT_FALSE(e->has(MenuEntry::Disabled) || e->has(MenuEntry::Hidden)) << e->name;
        return fromEntry<Form>(entry, item, &registerLanPointEditors);
    }
    // Add, then what every LAN point needs: the peer and its address, a description.
    static void addPoint(QWidget *form, const char *ip = "192.168.10.7", const char *remote = "4321")
    {
        trigger(form, "Add");
        setText(form, "EditIp", QLatin1String(ip));
        setText(form, "EditExtIec", QLatin1String(remote));
        child<QPlainTextEdit>(form, "MemoDescr")->setPlainText(QStringLiteral("Feeder 7"));
    }
};

} // namespace plantforge::test
