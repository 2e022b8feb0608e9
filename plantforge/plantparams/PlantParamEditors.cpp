// The menu items that open the plant-wide parameter forms.
#include "plantforge/plantparams/PlantParamEditors.h"

#include "plantforge/core/EditorContext.h"
#include "plantforge/core/EditorRegistry.h"
#include "plantforge/core/ProgramFolders.h"
#include "plantforge/plantparams/TFormAuthetication.h"
#include "plantforge/plantparams/TFrmAbout.h"
#include "plantforge/plantparams/TFrmCnfZone.h"
#include "plantforge/plantparams/Tform_cell_parm.h"
#include "plantforge/plantparams/Tform_intestazione.h"
#include "plantforge/plantparams/Tfrm_conf_proc.h"

namespace plantforge {

namespace {

template <typename Form> EditorFactory plantForm()
{
    return [](EditorContext &context, const QVariant &) -> QWidget * {
        return new Form(context.database(), context.editorParent());
    };
}

} // namespace

void registerPlantParamEditors(EditorRegistry &registry)
{
    registry.add(QStringLiteral("Identification"), plantForm<Tform_intestazione>());
    registry.add(
        QStringLiteral("General"), [](EditorContext &context, const QVariant &) -> QWidget * {
            return new Tform_cell_parm(context.database(), context.folders().cidTemplatePath(),
                                       context.editorParent());
        });
    registry.add(QStringLiteral("PlantZones1"), plantForm<TFrmCnfZone>());
    registry.add(QStringLiteral("IECProcedures1"), plantForm<Tfrm_conf_proc>());
    registry.add(QStringLiteral("Authentication"), plantForm<TFormAuthetication>());
    registry.add(QStringLiteral("About1"),
                 [](EditorContext &context, const QVariant &) -> QWidget * {
                     return new TFrmAbout(context.editorParent());
                 });
}

} // namespace plantforge
