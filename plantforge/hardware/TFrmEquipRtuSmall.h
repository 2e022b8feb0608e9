// Editor of the single rack of a small RTU: three card slots, CPU, GPS and power supply.
#pragma once

#include "plantforge/hardware/EquipmentEditor.h"

namespace plantforge {

class TFrmEquipRtuSmall : public EquipmentEditor
{
    Q_OBJECT

public:
    TFrmEquipRtuSmall(platform::db::Connection &db, const CardFormRegistry *cardForms,
                      QWidget *parent = nullptr);
};

} // namespace plantforge
