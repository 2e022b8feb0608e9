// Editor of subrack 1 to 15 of a normal RTU.
#pragma once

#include "plantforge/hardware/EquipmentEditor.h"

namespace plantforge {

class TFrmEquipSubNorm : public EquipmentEditor
{
    Q_OBJECT

public:
    TFrmEquipSubNorm(platform::db::Connection &db, int rack, const CardFormRegistry *cardForms,
                     QWidget *parent = nullptr);

protected:
    TFrmEquipSubNorm(platform::db::Connection &db, int rack, RackKind kind,
                     const CardFormRegistry *cardForms, QWidget *parent);
};

} // namespace plantforge
