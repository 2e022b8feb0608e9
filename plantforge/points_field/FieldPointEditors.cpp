#include "plantforge/points_field/FieldPointEditors.h"

#include "plantforge/core/EditorContext.h"
#include "plantforge/core/EditorRegistry.h"
#include "plantforge/points_field/Tfrm_ser_ts_sp.h"

namespace plantforge {
namespace {

// The main window puts the editor into its MDI area.
template <typename Form> EditorFactory fieldEditor()
{
    return [](EditorContext &context, const QVariant &) -> QWidget * {
        return new Form(context.database());
    };
}

} // namespace

void registerFieldPointEditors(EditorRegistry &registry)
{
    registry.add(QStringLiteral("SPNormalSerial"), fieldEditor<Tfrm_ser_ts_sp>());
    registry.add(QStringLiteral("SPWithTimeTagSerial"), fieldEditor<Tfrm_ser_ts_sp_wtt>());
}

} // namespace plantforge
