// Registers every editor library's forms with the main window's menu entries.
#pragma once

namespace plantforge {

class EditorRegistry;

// One place that knows every editor library, so the program and the tests see the same menus.
void registerAllEditors(EditorRegistry &registry);
// The editors of the entries the main menu keeps hidden, under those entries' names: the main
// window does not offer them, the search's E&dit builds them by their form class.
void registerHiddenEntryEditors(EditorRegistry &registry);

} // namespace plantforge
