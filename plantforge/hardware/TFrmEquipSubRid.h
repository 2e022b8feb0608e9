// Editor of the main rack of a normal RTU: seven card slots, CPUs, GPS and power supplies.
#pragma once

#include "plantforge/hardware/TFrmEquipSubNorm.h"

namespace plantforge {

class TFrmEquipSubRid : public TFrmEquipSubNorm
{
    Q_OBJECT

public:
    TFrmEquipSubRid(platform::db::Connection &db, const CardFormRegistry *cardForms,
                    QWidget *parent = nullptr);
};

} // namespace plantforge
