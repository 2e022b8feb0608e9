// The menu items of the hardware editors.
#include "plantforge/hardware/HardwareEditors.h"

#include "plantforge/hardware/CardFormRegistry.h"
#include "plantforge/hardware/TFrmConsumo.h"
#include "plantforge/hardware/TFrmEquipPrimo.h"
#include "plantforge/hardware/TFrmEquipRtuSmall.h"
#include "plantforge/shell/EditorRegistry.h"
#include "plantforge/shell/TFormMain.h"
#include "platform/db/Connection.h"

namespace plantforge {

void registerHardwareEditors(EditorRegistry &registry,
                             std::shared_ptr<const CardFormRegistry> cardForms)
{
    registry.add(QStringLiteral("Equipment"),
                 [cardForms](TFormMain &main, const QVariant &) -> QWidget * {
                     platform::db::Connection &db = main.database();
                     // A small RTU has one rack, edited modally; otherwise the overview.
                     if (db.scalar("SELECT Rtu_type FROM Parametri_Generali ").toInt() == 2)
                         return new TFrmEquipRtuSmall(db, cardForms.get(), &main);
                     return new TFrmEquipPrimo(db, cardForms.get(), &main);
                 });
    registry.add(QStringLiteral("PowerConsumption1"),
                 [](TFormMain &main, const QVariant &) -> QWidget * {
                     return new TFrmConsumo(main.database(), &main);
                 });
}

} // namespace plantforge
