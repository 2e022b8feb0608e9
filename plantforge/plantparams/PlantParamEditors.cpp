// The menu items that open the plant-wide parameter forms.
#include "plantforge/plantparams/PlantParamEditors.h"

#include "plantforge/plantparams/TFormAuthetication.h"
#include "plantforge/plantparams/TFrmAbout.h"
#include "plantforge/plantparams/TFrmCnfZone.h"
#include "plantforge/plantparams/Tform_cell_parm.h"
#include "plantforge/plantparams/Tform_intestazione.h"
#include "plantforge/plantparams/Tfrm_conf_proc.h"
#include "plantforge/shell/EditorRegistry.h"
#include "plantforge/shell/TFormMain.h"

namespace plantforge {

namespace {

template <typename Form> EditorFactory plantForm()
{
    return [](TFormMain &main, const QVariant &) -> QWidget * {
        return new Form(main.database(), &main);
    };
}

} // namespace

void registerPlantParamEditors(EditorRegistry &registry)
{
    registry.add(QStringLiteral("Identification"), plantForm<Tform_intestazione>());
    registry.add(QStringLiteral("General"), [](TFormMain &main, const QVariant &) -> QWidget * {
        return new Tform_cell_parm(main.database(), main.options().folders.cidTemplatePath(),
                                   &main);
    });
    registry.add(QStringLiteral("PlantZones1"), plantForm<TFrmCnfZone>());
    registry.add(QStringLiteral("IECProcedures1"), plantForm<Tfrm_conf_proc>());
    registry.add(QStringLiteral("Authentication"), plantForm<TFormAuthetication>());
    registry.add(QStringLiteral("About1"), [](TFormMain &main, const QVariant &) -> QWidget * {
        return new TFrmAbout(&main);
    });
}

} // namespace plantforge
