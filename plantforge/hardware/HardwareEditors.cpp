// The menu items of the hardware editors.
#include "plantforge/hardware/HardwareEditors.h"

#include "plantforge/core/EditorContext.h"
#include "plantforge/core/EditorRegistry.h"
#include "plantforge/core/CardFormRegistry.h"
#include "plantforge/hardware/TFrmConsumo.h"
#include "plantforge/hardware/TFrmEquipPrimo.h"
#include "plantforge/hardware/TFrmEquipRtuSmall.h"
#include "platform/db/Connection.h"

namespace plantforge {

void registerHardwareEditors(EditorRegistry &registry,
                             std::shared_ptr<const CardFormRegistry> cardForms)
{
    registry.add(QStringLiteral("Equipment"),
                 [cardForms](EditorContext &context, const QVariant &) -> QWidget * {
                     platform::db::Connection &db = context.database();
                     // A small RTU has one rack, edited modally; otherwise the overview.
                     if (db.scalar("SELECT Rtu_type FROM Parametri_Generali ").toInt() == 2)
                         return new TFrmEquipRtuSmall(db, cardForms.get(), context.editorParent());
                     return new TFrmEquipPrimo(db, cardForms.get(), context.editorParent());
                 });
    registry.add(QStringLiteral("PowerConsumption1"),
                 [](EditorContext &context, const QVariant &) -> QWidget * {
                     return new TFrmConsumo(context.database(), context.editorParent());
                 });
}

} // namespace plantforge
