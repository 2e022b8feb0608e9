#include "plantforge/points_auto/LanPointEditors.h"

#include "plantforge/core/EditorContext.h"
#include "plantforge/core/EditorRegistry.h"
#include "plantforge/points_auto/TTCnfPointsLan.h"
#include "plantforge/points_auto/Tform_lan_me.h"

namespace plantforge {

void registerLanPointEditors(EditorRegistry &registry)
{
    // The measurement's argument is the with-time-tag flag.
    for (const char *item : {"MeNormalLan", "MEWithTimeTagLan"})
        registry.add(QLatin1String(item),
                     [](EditorContext &context, const QVariant &argument) -> QWidget * {
                         return new Tform_lan_me(context.database(), nullptr,
                                                 argument.toInt() != 0);
                     });
    // The other kinds' argument is the type identification.
    for (const char *item : {"SPNormalLan", "SPWithTimeTagLan", "DPNormalLan", "DPWithTimeTagLan",
                             "STNormalLan", "STWithTimeTagLan", "BONormalLan", "BOWithTimeTagLan",
                             "ITNormalLan", "ITWithTimeTagLan"})
        registry.add(QLatin1String(item),
                     [](EditorContext &context, const QVariant &argument) -> QWidget * {
                         return new TTCnfPointsLan(context.database(), argument.toString());
                     });
}

} // namespace plantforge
