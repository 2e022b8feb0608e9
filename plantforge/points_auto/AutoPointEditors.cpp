#include "plantforge/points_auto/AutoPointEditors.h"

#include "plantforge/core/EditorContext.h"
#include "plantforge/core/EditorRegistry.h"
#include "plantforge/points_auto/TFrmAutoms.h"
#include "plantforge/points_auto/TFrmAutomsSe.h"

namespace plantforge {
namespace {

// The item's argument is the type identification text.
EditorFactory automsEditor()
{
    return [](EditorContext &context, const QVariant &argument) -> QWidget * {
        return new TFrmAutoms(context.database(), argument.toString());
    };
}

template <typename Form> EditorFactory plainEditor()
{
    return [](EditorContext &context, const QVariant &) -> QWidget * {
        return new Form(context.database());
    };
}

} // namespace

void registerAutoPointEditors(EditorRegistry &registry)
{
    for (const char *item :
         {"SPWithTimeTagAutom", "SPNormalAutom", "DPWithTimeTagAutom", "DPNormalAutom",
          "STWithTimeTagAutom", "STNormalAutom", "BOWithTimeTagAutom", "BONormalAutom",
          "ITWithTimeTagAutom", "ITNormalAutom", "WithTimeTag10", "Normal10", "WithTimeTag11",
          "Normal11", "WithTimeTag12", "Normal12", "WithTimeTag15", "Normal15"})
        registry.add(QLatin1String(item), automsEditor());
    registry.add(QStringLiteral("SetpointAutom"), plainEditor<TFrmAutomsSe>());
}

} // namespace plantforge
