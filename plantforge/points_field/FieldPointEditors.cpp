#include "plantforge/points_field/FieldPointEditors.h"

#include "plantforge/core/EditorContext.h"
#include "plantforge/core/EditorRegistry.h"
#include "plantforge/points_field/TFormMarluxCDc.h"
#include "plantforge/points_field/TFormMarluxCSc.h"
#include "plantforge/points_field/TFormMarluxCSe.h"
#include "plantforge/points_field/TFormMarluxMDp.h"
#include "plantforge/points_field/TFormMarluxMMe.h"
#include "plantforge/points_field/TFormMarluxMSp.h"
#include "plantforge/points_field/Tfrm_addr_alarm.h"
#include "plantforge/points_field/Tfrm_punti_107.h"
#include "plantforge/points_field/Tfrm_ser_tc_bo.h"
#include "plantforge/points_field/Tfrm_ser_tc_dc.h"
#include "plantforge/points_field/Tfrm_ser_tc_rc.h"
#include "plantforge/points_field/Tfrm_ser_tc_sc.h"
#include "plantforge/points_field/Tfrm_ser_tc_se.h"
#include "plantforge/points_field/Tfrm_ser_ts_bo.h"
#include "plantforge/points_field/Tfrm_ser_ts_dp.h"
#include "plantforge/points_field/Tfrm_ser_ts_it.h"
#include "plantforge/points_field/Tfrm_ser_ts_sp.h"
#include "plantforge/points_field/Tfrm_ser_ts_st.h"
#include "plantforge/points_field/Tfrm_serial_me.h"
#include "plantforge/points_field/Tfrm_serial_mef.h"

namespace plantforge {
namespace {

// The main window puts the editor into its MDI area.
template <typename Form> EditorFactory fieldEditor()
{
    return [](EditorContext &context, const QVariant &) -> QWidget * {
        return new Form(context.database());
    };
}

// A monitor kind's editor: its item's argument, or the search's, is the with-time-tag flag.
template <typename Form> EditorFactory marluxEditor()
{
    return [](EditorContext &context, const QVariant &argument) -> QWidget * {
        return new Form(context.database(), nullptr, argument.toInt() != 0);
    };
}

// A command's editor: its menu item's argument is the with-time-tag flag.
template <typename Form> EditorFactory commandEditor()
{
    return [](EditorContext &context, const QVariant &argument) -> QWidget * {
        return new Form(context.database(), nullptr, argument.toInt() != 0);
    };
}

} // namespace

void registerFieldPointEditors(EditorRegistry &registry)
{
    registry.add(QStringLiteral("SPNormalSerial"), fieldEditor<Tfrm_ser_ts_sp>());
    registry.add(QStringLiteral("SPWithTimeTagSerial"), fieldEditor<Tfrm_ser_ts_sp_wtt>());
    registry.add(QStringLiteral("AddressAlarm1"), fieldEditor<Tfrm_addr_alarm>());
    registry.add(QStringLiteral("DPNormalSerial"), fieldEditor<Tfrm_ser_ts_dp>());
    registry.add(QStringLiteral("DPWithTimeTagSerial"), fieldEditor<Tfrm_ser_ts_dp_wtt>());
    for (const char *item : {"Normal7", "WithTimeTag7"})
        registry.add(QLatin1String(item), commandEditor<Tfrm_ser_tc_sc>());
    for (const char *item : {"Normal8", "WithTimeTag8"})
        registry.add(QLatin1String(item), commandEditor<Tfrm_ser_tc_dc>());
    for (const char *item : {"Normal9", "WithTimeTag9"})
        registry.add(QLatin1String(item), commandEditor<Tfrm_ser_tc_rc>());
    for (const char *item : {"Normal14", "WithTimeTag14"})
        registry.add(QLatin1String(item), commandEditor<Tfrm_ser_tc_bo>());
    registry.add(QStringLiteral("SetpointSerial"), fieldEditor<Tfrm_ser_tc_se>());
    registry.add(QStringLiteral("MENormalSerial"), fieldEditor<Tfrm_serial_me>());
    registry.add(QStringLiteral("MeWithTimeTagSerial"), fieldEditor<Tfrm_serial_me_wtt>());
    registry.add(QStringLiteral("Float1"), fieldEditor<Tfrm_serial_mef>());
    registry.add(QStringLiteral("FloatwithTimeTag1"), fieldEditor<Tfrm_serial_mef_wtt>());
    registry.add(QStringLiteral("BONormalSerial"), fieldEditor<Tfrm_ser_ts_bo>());
    registry.add(QStringLiteral("BOWithTimeTagSerial"), fieldEditor<Tfrm_ser_ts_bo_wtt>());
    registry.add(QStringLiteral("ITNormalSerial"), fieldEditor<Tfrm_ser_ts_it>());
    registry.add(QStringLiteral("ITWithTimeTagSerial"), fieldEditor<Tfrm_ser_ts_it_wtt>());
    registry.add(QStringLiteral("STNormalSerial"), fieldEditor<Tfrm_ser_ts_st>());
    registry.add(QStringLiteral("STWithTimeTagSerial"), fieldEditor<Tfrm_ser_ts_st_wtt>());
    registry.add(QStringLiteral("EnergyCounterIEC11071"), fieldEditor<Tfrm_punti_107>());
}

void registerMarluxEditors(EditorRegistry &registry)
{
    registry.add(QStringLiteral("SPWithTimeTagATS"), marluxEditor<TFormMarluxMSp>());
    registry.add(QStringLiteral("SPNormalATS"), marluxEditor<TFormMarluxMSp>());
    registry.add(QStringLiteral("DPWithTimeTagATS"), marluxEditor<TFormMarluxMDp>());
    registry.add(QStringLiteral("DPNormalATS"), marluxEditor<TFormMarluxMDp>());
    registry.add(QStringLiteral("MEWithTimeTagATS"), marluxEditor<TFormMarluxMMe>());
    registry.add(QStringLiteral("MENormalATS"), marluxEditor<TFormMarluxMMe>());
    registry.add(QStringLiteral("SingleCommandATS"), fieldEditor<TFormMarluxCSc>());
    registry.add(QStringLiteral("DoubleCommandATS"), fieldEditor<TFormMarluxCDc>());
    registry.add(QStringLiteral("SetpointATS"), fieldEditor<TFormMarluxCSe>());
}

} // namespace plantforge
