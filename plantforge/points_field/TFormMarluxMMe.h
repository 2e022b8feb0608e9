// The Marlux measurement editor: the family's form with its kind's row.
#pragma once

#include "plantforge/points_field/TFormBaseTsSerMarlux.h"

namespace plantforge {

class TFormMarluxMMe : public TFormBaseTsSerMarlux
{
    Q_OBJECT
public:
    TFormMarluxMMe(platform::db::Connection &db, QWidget *mdiParent, bool withTimeTag)
        : TFormBaseTsSerMarlux(db, mdiParent, kMeasurement, withTimeTag)
    {}
};

} // namespace plantforge
