// Subrack editor: 14 card slots.
#include "plantforge/hardware/TFrmEquipSubNorm.h"

namespace plantforge {

TFrmEquipSubNorm::TFrmEquipSubNorm(platform::db::Connection &db, int rack,
                                   const CardFormRegistry *cardForms, QWidget *parent)
    : TFrmEquipSubNorm(db, rack, RackKind::Subrack, cardForms, parent)
{
    setWindowTitle(QStringLiteral("Subrack number %1 configuration").arg(rack));
}

TFrmEquipSubNorm::TFrmEquipSubNorm(platform::db::Connection &db, int rack, RackKind kind,
                                   const CardFormRegistry *cardForms, QWidget *parent)
    : EquipmentEditor(db, rack, kind, cardForms, parent)
{}

} // namespace plantforge
