#include "plantforge/points_103/Iec103Editors.h"

#include "plantforge/core/EditorContext.h"
#include "plantforge/core/EditorRegistry.h"
#include "plantforge/points_103/Tfrm_103_gen_cmd.h"
#include "plantforge/points_103/Tfrm_103_time_tagged.h"
#include "plantforge/points_103/Tfrm_bo_103.h"
#include "plantforge/points_103/Tfrm_epe_103.h"
#include "plantforge/points_103/Tfrm_me_I_103.h"
#include "plantforge/points_103/Tfrm_me_II_103.h"
#include "plantforge/points_103/Tfrm_me_nc_103.h"

namespace plantforge {
namespace {

// The main window puts the editor into its MDI area.
template <typename Form> EditorFactory editor()
{
    return [](EditorContext &context, const QVariant &) -> QWidget * {
        return new Form(context.database());
    };
}

} // namespace

void registerIec103Editors(EditorRegistry &registry)
{
    registry.add(QStringLiteral("GeneralCommand1"), editor<Tfrm_103_gen_cmd>());
    registry.add(QStringLiteral("Identificationmessage1"), editor<Tfrm_bo_103>());
    registry.add(QStringLiteral("MeasurandsI1"), editor<Tfrm_me_I_103>());
    registry.add(QStringLiteral("MeasurandsII1"), editor<Tfrm_me_II_103>());
    registry.add(QStringLiteral("Timetaggedmessage1"), editor<Tfrm_103_time_tagged>());
    registry.add(QStringLiteral("Timetaggedmessagewithrelativetime1"), editor<Tfrm_epe_103>());
    registry.add(QStringLiteral("Timetaggedmeasurandswithrelativetime1"), editor<Tfrm_me_nc_103>());
}

} // namespace plantforge
