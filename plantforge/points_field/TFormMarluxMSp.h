// The Marlux single point editor: the family's form with its kind's row.
#pragma once

#include "plantforge/points_field/TFormBaseTsSerMarlux.h"

namespace plantforge {

class TFormMarluxMSp : public TFormBaseTsSerMarlux
{
    Q_OBJECT
public:
    TFormMarluxMSp(platform::db::Connection &db, QWidget *mdiParent, bool withTimeTag)
        : TFormBaseTsSerMarlux(db, mdiParent, kSinglePoint, withTimeTag)
    {}
};

} // namespace plantforge
