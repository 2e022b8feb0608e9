#include "plantforge/automation/AutomationEditors.h"

#include "plantforge/automation/TFormAnomaliaRete.h"
#include "plantforge/automation/TFormArmamentiNew.h"
#include "plantforge/automation/TFormBoolExpr.h"
#include "plantforge/automation/TFormCaricoLogico.h"
#include "plantforge/automation/TFormLogicheAnd.h"
#include "plantforge/automation/TFormLogicheSrr.h"
#include "plantforge/automation/TFormTestCommand.h"
#include "plantforge/core/EditorContext.h"
#include "plantforge/core/EditorRegistry.h"

namespace plantforge {
namespace {

// The main window puts the editor into its MDI area.
template <typename Form> EditorFactory automationEditor()
{
    return [](EditorContext &context, const QVariant &) -> QWidget * {
        return new Form(context.database());
    };
}

} // namespace

void registerAutomationEditors(EditorRegistry &registry)
{
    registry.add(QStringLiteral("LogicheAnd1"), automationEditor<TFormLogicheAnd>());
    registry.add(QStringLiteral("LogiceSRR1"), automationEditor<TFormLogicheSrr>());
    registry.add(QStringLiteral("TestCommand1"), automationEditor<TFormTestCommand>());
    registry.add(QStringLiteral("BooleanExpressions1"), automationEditor<TFormBoolExpr>());
    registry.add(QStringLiteral("CarichiLogici1"), automationEditor<TFormCaricoLogico>());
    registry.add(QStringLiteral("Armamenti1"), automationEditor<TFormArmamentiNew>());
    registry.add(QStringLiteral("AnomaliaRete"), automationEditor<TFormAnomaliaRete>());
}

} // namespace plantforge
