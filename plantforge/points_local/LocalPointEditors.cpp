#include "plantforge/points_local/LocalPointEditors.h"

#include "plantforge/core/EditorContext.h"
#include "plantforge/core/EditorRegistry.h"
#include "plantforge/points_local/Tform_telemis_ana_wtt.h"
#include "plantforge/points_local/Tform_ts_integr_totals.h"
#include "plantforge/points_local/Tform_ts_step_ana.h"
#include "plantforge/points_local/Tfrm_ts_bitstr.h"
#include "plantforge/points_local/Tfrm_ts_step_dig.h"
#include "plantforge/points_local/Tform_ts_doppio_wtt.h"
#include "plantforge/points_local/Tform_ts_semplice_wtt.h"
#include "plantforge/points_local/Tfrm_sp_rce.h"
#include "plantforge/points_local/Tfrm_telemis_digit.h"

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
    registry.add(QStringLiteral("LocalSPDigNormal"), localEditor<Tfrm_telemis_digit>());
    registry.add(QStringLiteral("LocalSPDigWtt"), localEditor<Tfrm_telemis_digit_wtt>());
    registry.add(QStringLiteral("LocalAnaSTNormal"), localEditor<Tform_ts_step_ana>());
    registry.add(QStringLiteral("LocalAnaSTWtt"), localEditor<Tform_ts_step_ana_wtt>());
    registry.add(QStringLiteral("LocalDigSTNormal"), localEditor<Tfrm_ts_step_dig>());
    registry.add(QStringLiteral("LocalDigSTWtt"), localEditor<Tfrm_ts_step_dig_wtt>());
    registry.add(QStringLiteral("LocalBONormal"), localEditor<Tfrm_ts_bitstr>());
    registry.add(QStringLiteral("LocalBOWtt"), localEditor<Tfrm_ts_bitstr_wtt>());
    registry.add(QStringLiteral("LocalITNormal"), localEditor<Tform_ts_integr_totals>());
    registry.add(QStringLiteral("LocalITWtt"), localEditor<Tform_ts_integr_totals_wtt>());
}

} // namespace plantforge
