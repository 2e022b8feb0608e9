// Registers every editor library's forms with the main window's menu entries.
#include "plantforge/editors/RegisterEditors.h"

#include "plantforge/automation/AutomationEditors.h"
#include "plantforge/cardparams/CardParamForms.h"
#include "plantforge/cardparams/TfrmFileTransf.h"
#include "plantforge/core/EditorContext.h"
#include "plantforge/core/EditorRegistry.h"
#include "plantforge/framework/TFormStructAddr.h"
#include "plantforge/hardware/HardwareEditors.h"
#include "plantforge/iec61850/Iec61850Editors.h"
#include "plantforge/lines/LineEditors.h"
#include "plantforge/lines/LineFormRegistry.h"
#include "plantforge/lines/LineForms.h"
#include "plantforge/plantparams/PlantParamEditors.h"
#include "plantforge/points_103/Iec103Editors.h"
#include "plantforge/points_auto/AutoPointEditors.h"
#include "plantforge/points_auto/LanPointEditors.h"
#include "plantforge/points_cmd/LocalCommandEditors.h"
#include "plantforge/points_field/FieldPointEditors.h"
#include "plantforge/points_local/LocalPointEditors.h"
#include "plantforge/search_doc/SearchDocEditors.h"
#include "plantforge/shell/MenuTree.h"

#include <memory>

namespace plantforge {

void registerAllEditors(EditorRegistry &registry)
{
    registerPlantParamEditors(registry);
    registerHardwareEditors(registry, CardParamForms());
    registerLocalPointEditors(registry);
    registerLocalCommandEditors(registry);
    registerFieldPointEditors(registry);
    registerIec103Editors(registry);
    registerAutoPointEditors(registry);
    registerLanPointEditors(registry);
    registerAutomationEditors(registry);
    auto lineForms = std::make_shared<LineFormRegistry>();
    registerLineForms(*lineForms);
    registerIec61850Editors(registry, *lineForms);
    registerLineEditors(registry, lineForms);
    // The search opens a found point's editor by its form class: through the menu entries
    // that name the class, shown or hidden, the one whose argument matches first.
    auto hidden = std::make_shared<EditorRegistry>();
    registerHiddenEntryEditors(*hidden);
    registerSearchDocEditors(registry, [&registry, hidden](EditorContext &context,
                                                           const QString &formClass,
                                                           const QVariant &argument) -> QWidget * {
        const MenuEntry *chosen = nullptr;
        const EditorFactory *factory = nullptr;
        for (const MenuEntry &e : mainMenuEntries()) {
            if (!e.has(MenuEntry::Editor) || formClass != QLatin1String(e.editorClass))
                continue;
            const QString name = QString::fromLatin1(e.name);
            const EditorFactory *f = registry.find(name);
            if (!f)
                f = hidden->find(name);
            if (!f)
                continue;
            if (!chosen || (argument.isValid() && e.argument == argument)) {
                chosen = &e;
                factory = f;
            }
        }
        if (!chosen)
            return nullptr;
        return (*factory)(context, argument.isValid() ? argument : chosen->argument);
    });
    registry.add(QStringLiteral("FileTransferParams1"),
                 [](EditorContext &context, const QVariant &) -> QWidget * {
                     return new TfrmFileTransf(context.database(), context.editorParent());
                 });
    registry.add(QStringLiteral("StructAddrFormat"),
                 [](EditorContext &context, const QVariant &) -> QWidget * {
                     return new TFormStructAddr(context.database(), context.editorParent());
                 });
}

void registerHiddenEntryEditors(EditorRegistry &registry)
{
    registerMarluxEditors(registry);
    registerIec61850CommandEditors(registry);
}

} // namespace plantforge
