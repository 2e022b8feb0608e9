// The Marlux double command editor: the family's form with its kind's row.
#pragma once

#include "plantforge/points_field/TFormBaseTsSerMarlux.h"

namespace plantforge {

class TFormMarluxCDc : public TFormBaseTsSerMarlux
{
    Q_OBJECT
public:
    explicit TFormMarluxCDc(platform::db::Connection &db, QWidget *mdiParent = nullptr)
        : TFormBaseTsSerMarlux(db, mdiParent, kDoubleCommand, false)
    {}
};

} // namespace plantforge
