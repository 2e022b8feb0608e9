// Which menu entries the session state enables.
#pragma once

#include <QString>

#include <optional>

namespace plantforge {

struct MenuState
{
    bool plantOpen = false;    // a plant passed every check
    bool editorActive = false; // an editor is open in the main window
    bool superuser = false;    // CurrentUserName is "superuser"
};

// What the 100 ms menu timer sets for the element of that name (menus, items and tool
// buttons); nullopt for elements the timer leaves alone.
std::optional<bool> timerRule(const QString &name, const MenuState &state);

// What opening the ZEKB submenu sets for its entries, from PARAMETRI_GENERALI's ZEKA_TYPE
// (low 8 bits) and ENAB_GOOSE_OUT; nullopt for entries it leaves alone.
std::optional<bool> zekbRule(const QString &name, int zekaType, bool enabGooseOut);

} // namespace plantforge
