#include "plantforge/points_cmd/LocalCommandEditors.h"

#include "plantforge/core/EditorContext.h"
#include "plantforge/core/EditorRegistry.h"
#include "plantforge/points_cmd/TFormAnalogSetPointMulti.h"
#include "plantforge/points_cmd/TFormTCTest.h"
#include "plantforge/points_cmd/Tfrm_ana_setpnt.h"
#include "plantforge/points_cmd/Tfrm_dig_setpnt.h"
#include "plantforge/points_cmd/Tfrm_tc_bit_str_wtt.h"
#include "plantforge/points_cmd/Tfrm_tc_single_cont.h"
#include "plantforge/points_cmd/Tfrm_tc_up_dw.h"
#include "plantforge/points_cmd/Tfrm_reg_stepcmd_wtt.h"
#include "plantforge/points_cmd/Tfrm_tc_double2cnt_wtt.h"
#include "plantforge/points_cmd/Tfrm_tc_double_wtt.h"
#include "plantforge/points_cmd/Tfrm_tc_single_1cnt_wtt.h"
#include "plantforge/points_cmd/Tfrm_tc_single_2cnt_wtt.h"

namespace plantforge {
namespace {

// The main window puts the editor into its MDI area.
template <typename Form> EditorFactory commandEditor()
{
    return [](EditorContext &context, const QVariant &) -> QWidget * {
        return new Form(context.database());
    };
}

} // namespace

void registerLocalCommandEditors(EditorRegistry &registry)
{
    registry.add(QStringLiteral("Normal1"), commandEditor<Tfrm_tc_single_1cnt>());
    registry.add(QStringLiteral("WithTimeTag1"), commandEditor<Tfrm_tc_single_1cnt_wtt>());
    registry.add(QStringLiteral("Normal2"), commandEditor<Tfrm_tc_single_2cnt>());
    registry.add(QStringLiteral("WithTimeTag2"), commandEditor<Tfrm_tc_single_2cnt_wtt>());
    registry.add(QStringLiteral("Normal3"), commandEditor<Tfrm_tc_single_cont>());
    registry.add(QStringLiteral("WithTimeTag3"), commandEditor<Tfrm_tc_single_cont_wtt>());
    registry.add(QStringLiteral("Normal4"), commandEditor<Tfrm_tc_double>());
    registry.add(QStringLiteral("WithTimeTag4"), commandEditor<Tfrm_tc_double_wtt>());
    registry.add(QStringLiteral("Normal5"), commandEditor<Tfrm_tc_double2cnt>());
    registry.add(QStringLiteral("WithTimeTag5"), commandEditor<Tfrm_tc_double2cnt_wtt>());
    registry.add(QStringLiteral("Normal6"), commandEditor<Tfrm_reg_stepcmd>());
    registry.add(QStringLiteral("WithTimeTag6"), commandEditor<Tfrm_reg_stepcmd_wtt>());
    registry.add(QStringLiteral("LocalUpDwSetPoint"), commandEditor<Tfrm_tc_up_dw>());
    registry.add(QStringLiteral("LocalDigSetPoint"), commandEditor<Tfrm_dig_setpnt>());
    registry.add(QStringLiteral("LocalAnaSetPoint"), commandEditor<Tfrm_ana_setpnt>());
    registry.add(QStringLiteral("MultipleAnalogSetpoint1"),
                 commandEditor<TFormAnalogSetPointMulti>());
    registry.add(QStringLiteral("Normal13"), commandEditor<Tfrm_tc_bit_str>());
    registry.add(QStringLiteral("WithTimeTag13"), commandEditor<Tfrm_tc_bit_str_wtt>());
    registry.add(QStringLiteral("TCtest1"), commandEditor<TFormTCTest>());
}

} // namespace plantforge
