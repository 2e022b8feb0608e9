// Main-rack editor.
#include "plantforge/hardware/TFrmEquipSubRid.h"

namespace plantforge {

TFrmEquipSubRid::TFrmEquipSubRid(platform::db::Connection &db, const CardFormRegistry *cardForms,
                                 QWidget *parent)
    : TFrmEquipSubNorm(db, 0, RackKind::MainRack, cardForms, parent)
{
    setWindowTitle(QStringLiteral("Main rack configuration"));
}

} // namespace plantforge
