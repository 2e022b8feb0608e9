#include "plantforge/points_local/LocalPointEditors.h"

#include "plantforge/points_local/Tform_ts_doppio_wtt.h"
#include "plantforge/points_local/Tform_ts_semplice_wtt.h"
#include "plantforge/points_local/Tfrm_sp_rce.h"
#include "plantforge/shell/EditorRegistry.h"
#include "plantforge/shell/TFormMain.h"

namespace plantforge {
namespace {

// The main window puts the editor into its MDI area.
template <typename Form> EditorFactory localEditor()
{
    return [](TFormMain &main, const QVariant &) -> QWidget * { return new Form(main.database()); };
}

} // namespace

void registerLocalPointEditors(EditorRegistry &registry)
{
    registry.add(QStringLiteral("LocalSPNormal"), localEditor<Tform_ts_semplice>());
    registry.add(QStringLiteral("LocalSPWtt"), localEditor<Tform_ts_semplice_wtt>());
    registry.add(QStringLiteral("LocalSPRCE"), localEditor<Tfrm_sp_rce>());
    registry.add(QStringLiteral("LocalDPNormal"), localEditor<Tform_ts_doppio>());
    registry.add(QStringLiteral("LocalDPWtt"), localEditor<Tform_ts_doppio_wtt>());
}

} // namespace plantforge
