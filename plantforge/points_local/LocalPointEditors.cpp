#include "plantforge/points_local/LocalPointEditors.h"

#include "plantforge/core/EditorContext.h"
#include "plantforge/core/EditorRegistry.h"
#include "plantforge/points_local/Tform_telemis_ana_wtt.h"
#include "plantforge/points_local/Tform_ts_doppio_wtt.h"
#include "plantforge/points_local/Tform_ts_semplice_wtt.h"
#include "plantforge/points_local/Tfrm_sp_rce.h"

namespace plantforge {
namespace {

// The main window puts the editor into its MDI area.
template <typename Form> EditorFactory localEditor()
{
    return [](EditorContext &context, const QVariant &) -> QWidget * {
        return new Form(context.database());
    };
}

} // namespace

void registerLocalPointEditors(EditorRegistry &registry)
{
    registry.add(QStringLiteral("LocalSPNormal"), localEditor<Tform_ts_semplice>());
    registry.add(QStringLiteral("LocalSPWtt"), localEditor<Tform_ts_semplice_wtt>());
    registry.add(QStringLiteral("LocalSPRCE"), localEditor<Tfrm_sp_rce>());
    registry.add(QStringLiteral("LocalDPNormal"), localEditor<Tform_ts_doppio>());
    registry.add(QStringLiteral("LocalDPWtt"), localEditor<Tform_ts_doppio_wtt>());
    registry.add(QStringLiteral("LocalMEAnNormal"), localEditor<Tfrm_telemis_ana>());
    registry.add(QStringLiteral("LocalMEAnWtt"), localEditor<Tform_telemis_ana_wtt>());
}

} // namespace plantforge
