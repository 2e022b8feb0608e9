#include "plantforge/points_auto/AutoPointEditors.h"

#include "plantforge/core/EditorContext.h"
#include "plantforge/core/EditorRegistry.h"
#include "plantforge/points_auto/TFrmAutoms.h"
#include "plantforge/points_auto/TFrmAutomsSe.h"
#include "plantforge/points_auto/Tfrm_61850_ts_dp.h"
#include "plantforge/points_auto/Tfrm_61850_ts_it.h"
#include "plantforge/points_auto/Tfrm_61850_ts_sc.h"
#include "plantforge/points_auto/Tfrm_61850_ts_se.h"
#include "plantforge/points_auto/Tfrm_61850_ts_me.h"
#include "plantforge/points_auto/Tfrm_61850_ts_sp.h"
#include "plantforge/points_auto/Tform_autom_me.h"

namespace plantforge {
namespace {

// The item's argument is the type identification text.
EditorFactory automsEditor()
{
    return [](EditorContext &context, const QVariant &argument) -> QWidget * {
        return new TFrmAutoms(context.database(), argument.toString());
    };
}

template <typename Form> EditorFactory plainEditor()
{
    return [](EditorContext &context, const QVariant &) -> QWidget * {
        return new Form(context.database());
    };
}

// The item's argument is the with-time-tag flag.
EditorFactory automMeEditor()
{
    return [](EditorContext &context, const QVariant &argument) -> QWidget * {
        return new Tform_autom_me(context.database(), argument.toInt() != 0);
    };
}

} // namespace

void registerAutoPointEditors(EditorRegistry &registry)
{
    for (const char *item :
         {"SPWithTimeTagAutom", "SPNormalAutom", "DPWithTimeTagAutom", "DPNormalAutom",
          "STWithTimeTagAutom", "STNormalAutom", "BOWithTimeTagAutom", "BONormalAutom",
          "ITWithTimeTagAutom", "ITNormalAutom", "WithTimeTag10", "Normal10", "WithTimeTag11",
          "Normal11", "WithTimeTag12", "Normal12", "WithTimeTag15", "Normal15"})
        registry.add(QLatin1String(item), automsEditor());
    registry.add(QStringLiteral("SetpointAutom"), plainEditor<TFrmAutomsSe>());
    registry.add(QStringLiteral("MEWithTimeTagAutom"), automMeEditor());
    registry.add(QStringLiteral("MENormalAutom"), automMeEditor());
    registry.add(QStringLiteral("WithTimeTag16"), plainEditor<Tfrm_61850_ts_sp_wtt>());
    registry.add(QStringLiteral("Normal16"), plainEditor<Tfrm_61850_ts_sp>());
    registry.add(QStringLiteral("WithTimeTag17"), plainEditor<Tfrm_61850_ts_dp_wtt>());
    registry.add(QStringLiteral("Normal17"), plainEditor<Tfrm_61850_ts_dp>());
    registry.add(QStringLiteral("WithTimeTag18"), plainEditor<Tfrm_61850_ts_me_wtt>());
    registry.add(QStringLiteral("Normal18"), plainEditor<Tfrm_61850_ts_me>());
    registry.add(QStringLiteral("WithTimeTag19"), plainEditor<Tfrm_61850_ts_it_wtt>());
    registry.add(QStringLiteral("Normal19"), plainEditor<Tfrm_61850_ts_it>());
}

void registerIec61850CommandEditors(EditorRegistry &registry)
{
    // Single and double commands share one editor.
    registry.add(QStringLiteral("SingleCommand1"), plainEditor<Tfrm_61850_ts_sc>());
    registry.add(QStringLiteral("DoubleCommand1"), plainEditor<Tfrm_61850_ts_sc>());
    registry.add(QStringLiteral("SetpointCommand1"), plainEditor<Tfrm_61850_ts_se>());
}

} // namespace plantforge
