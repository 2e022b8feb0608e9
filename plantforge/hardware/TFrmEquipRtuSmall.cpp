// Small-RTU editor.
#include "plantforge/hardware/TFrmEquipRtuSmall.h"

namespace plantforge {

TFrmEquipRtuSmall::TFrmEquipRtuSmall(platform::db::Connection &db,
                                     const CardFormRegistry *cardForms, QWidget *parent)
    : EquipmentEditor(db, 0, RackKind::SmallRtu, cardForms, parent)
{
    setWindowTitle(QStringLiteral("Main rack configuration"));
}

} // namespace plantforge
