// The Marlux single command editor: the family's form with its kind's row.
#pragma once

#include "plantforge/points_field/TFormBaseTsSerMarlux.h"

namespace plantforge {

class TFormMarluxCSc : public TFormBaseTsSerMarlux
{
    Q_OBJECT
public:
    explicit TFormMarluxCSc(platform::db::Connection &db, QWidget *mdiParent = nullptr)
        : TFormBaseTsSerMarlux(db, mdiParent, kSingleCommand, false)
    {}
};

} // namespace plantforge
