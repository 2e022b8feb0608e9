// Menu entries of the search and documentation forms.
#include "plantforge/search_doc/SearchDocEditors.h"

#include "plantforge/core/EditorContext.h"
#include "plantforge/core/EditorRegistry.h"
#include "plantforge/search_doc/TFrmSearch.h"

namespace plantforge {

void registerSearchDocEditors(EditorRegistry &registry, FormByClass formByClass)
{
    registry.add(QStringLiteral("Find1"),
                 [formByClass](EditorContext &context, const QVariant &) -> QWidget * {
                     EditorContext *ctx = &context;
                     return new TFrmSearch(
                         context.database(),
                         [ctx, formByClass](const QString &formClass, const QVariant &arg) {
                             return formByClass ? formByClass(*ctx, formClass, arg) : nullptr;
                         },
                         context.editorParent());
                 });
    // "P&lant Doc." is a hidden entry of the main menu, so TFormGenPlantDoc is not registered
    // under it: a hidden entry has no editor behind it.
}

} // namespace plantforge
