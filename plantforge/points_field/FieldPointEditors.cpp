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

// A monitor kind's editor, with or without time tag as its item says.
template <typename Form> EditorFactory marluxEditor(bool withTimeTag)
{
    return [withTimeTag](EditorContext &context, const QVariant &) -> QWidget * {
        return new Form(context.database(), nullptr, withTimeTag);
    };
}

} // namespace

void registerFieldPointEditors(EditorRegistry &registry)
{
    registry.add(QStringLiteral("SPNormalSerial"), fieldEditor<Tfrm_ser_ts_sp>());
    registry.add(QStringLiteral("SPWithTimeTagSerial"), fieldEditor<Tfrm_ser_ts_sp_wtt>());
    registry.add(QStringLiteral("AddressAlarm1"), fieldEditor<Tfrm_addr_alarm>());
}

void registerMarluxEditors(EditorRegistry &registry)
{
    registry.add(QStringLiteral("SPWithTimeTagATS"), marluxEditor<TFormMarluxMSp>(true));
    registry.add(QStringLiteral("SPNormalATS"), marluxEditor<TFormMarluxMSp>(false));
    registry.add(QStringLiteral("DPWithTimeTagATS"), marluxEditor<TFormMarluxMDp>(true));
    registry.add(QStringLiteral("DPNormalATS"), marluxEditor<TFormMarluxMDp>(false));
    registry.add(QStringLiteral("MEWithTimeTagATS"), marluxEditor<TFormMarluxMMe>(true));
    registry.add(QStringLiteral("MENormalATS"), marluxEditor<TFormMarluxMMe>(false));
    registry.add(QStringLiteral("SingleCommandATS"), fieldEditor<TFormMarluxCSc>());
    registry.add(QStringLiteral("DoubleCommandATS"), fieldEditor<TFormMarluxCDc>());
    registry.add(QStringLiteral("SetpointATS"), fieldEditor<TFormMarluxCSe>());
}

} // namespace plantforge
