// The main menu of plantforge as data: every entry with its name, caption and editor.
#pragma once

#include <QString>
#include <QVariant>

#include <vector>

namespace plantforge {

struct MenuEntry
{
    enum Flag {
        None = 0,
        Submenu = 1, // holds the entries that name it as parent
        Separator = 2,
        Hidden = 4,   // never shown
        Disabled = 8, // never enabled
        Editor = 16,  // opens an editor form (enabled once the editor is registered)
        Modal = 32,   // shown modally by its handler
    };

    const char *parent; // name of the submenu it belongs to; nullptr for the menu bar
    const char *name;   // object name of the item
    const char *caption;
    int flags;
    const char *editorClass; // the form the entry opens, for Editor entries
    QVariant argument;       // extra constructor argument of the editor, if any

    bool has(Flag f) const { return (flags & f) != 0; }
};

// All entries, each submenu before its children, in menu order.
const std::vector<MenuEntry> &mainMenuEntries();
const MenuEntry *findMenuEntry(const QString &name);

} // namespace plantforge
