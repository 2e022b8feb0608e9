// "&Communications" opens the hub over the main window.
#include "plantforge/lines/LineEditors.h"

#include "plantforge/core/EditorContext.h"
#include "plantforge/core/EditorRegistry.h"
#include "plantforge/lines/HubIedPage.h"
#include "plantforge/lines/LineFormRegistry.h"
#include "plantforge/lines/TFormRoutingInfo.h"
#include "plantforge/lines/TFrmConfProtocols.h"

namespace plantforge {

void registerLineEditors(EditorRegistry &registry,
                         std::shared_ptr<const LineFormRegistry> lineForms)
{
    registry.add(QStringLiteral("Communications1"),
                 [lineForms](EditorContext &context, const QVariant &) -> QWidget * {
                     auto *hub = new TFrmConfProtocols(context.database(), lineForms.get(),
                                                       context.editorParent());
                     if (lineForms && lineForms->iedPage())
                         hub->InstallIedPage(lineForms->iedPage()(context, hub));
                     return hub;
                 });
    registry.add(QStringLiteral("PROXIERoutingInfo"),
                 [](EditorContext &context, const QVariant &) -> QWidget * {
                     return new TFormRoutingInfo(context.database(), context.editorParent());
                 });
}

} // namespace plantforge
