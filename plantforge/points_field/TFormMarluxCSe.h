// The Marlux set point editor: the family's form with its kind's row.
#pragma once

#include "plantforge/points_field/TFormBaseTsSerMarlux.h"

namespace plantforge {

class TFormMarluxCSe : public TFormBaseTsSerMarlux
{
    Q_OBJECT
public:
    explicit TFormMarluxCSe(platform::db::Connection &db, QWidget *mdiParent = nullptr)
        : TFormBaseTsSerMarlux(db, mdiParent, kSetPoint, false)
    {}
};

} // namespace plantforge
