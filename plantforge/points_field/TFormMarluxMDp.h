// The Marlux double point editor: the family's form with its kind's row.
#pragma once

#include "plantforge/points_field/TFormBaseTsSerMarlux.h"

namespace plantforge {

class TFormMarluxMDp : public TFormBaseTsSerMarlux
{
    Q_OBJECT
public:
    TFormMarluxMDp(platform::db::Connection &db, QWidget *mdiParent, bool withTimeTag)
        : TFormBaseTsSerMarlux(db, mdiParent, kDoublePoint, withTimeTag)
    {}
};

} // namespace plantforge
