// Menu entries of the search and documentation forms.
#include "plantforge/search_doc/SearchDocEditors.h"

#include "plantforge/core/EditorRegistry.h"

namespace plantforge {

void registerSearchDocEditors(EditorRegistry &)
{
    // "P&lant Doc." is a hidden entry of the main menu, so TFormGenPlantDoc is not registered
    // under it: a hidden entry has no editor behind it.
}

} // namespace plantforge
