// Registers every editor library's forms with the main window's menu entries.
#include "plantforge/editors/RegisterEditors.h"

#include "plantforge/cardparams/CardParamForms.h"
#include "plantforge/cardparams/TfrmFileTransf.h"
#include "plantforge/core/EditorContext.h"
#include "plantforge/core/EditorRegistry.h"
#include "plantforge/framework/TFormStructAddr.h"
#include "plantforge/hardware/HardwareEditors.h"
#include "plantforge/lines/LineEditors.h"
#include "plantforge/lines/LineFormRegistry.h"
#include "plantforge/lines/LineForms.h"
#include "plantforge/plantparams/PlantParamEditors.h"
#include "plantforge/points_103/Iec103Editors.h"
#include "plantforge/points_cmd/LocalCommandEditors.h"
#include "plantforge/points_field/FieldPointEditors.h"
#include "plantforge/points_local/LocalPointEditors.h"
#include "plantforge/search_doc/SearchDocEditors.h"

namespace plantforge {

void registerAllEditors(EditorRegistry &registry)
{
    registerPlantParamEditors(registry);
    registerHardwareEditors(registry, CardParamForms());
    registerLocalPointEditors(registry);
    registerLocalCommandEditors(registry);
    registerFieldPointEditors(registry);
    registerIec103Editors(registry);
    auto lineForms = std::make_shared<LineFormRegistry>();
    registerLineForms(*lineForms);
    registerLineEditors(registry, lineForms);
    registerSearchDocEditors(registry);
    registry.add(QStringLiteral("FileTransferParams1"),
                 [](EditorContext &context, const QVariant &) -> QWidget * {
                     return new TfrmFileTransf(context.database(), context.editorParent());
                 });
    registry.add(QStringLiteral("StructAddrFormat"),
                 [](EditorContext &context, const QVariant &) -> QWidget * {
                     return new TFormStructAddr(context.database(), context.editorParent());
                 });
}

} // namespace plantforge
