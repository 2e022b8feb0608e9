// Double telesignals with time tag: the double point editor on the points with WTT set.
#pragma once

#include "plantforge/points_local/Tform_ts_doppio.h"

namespace plantforge {

class Tform_ts_doppio_wtt : public Tform_ts_doppio
{
    Q_OBJECT
public:
    Tform_ts_doppio_wtt(platform::db::Connection &db, QWidget *mdiParent = nullptr)
        : Tform_ts_doppio(db, mdiParent, true)
    {}
};

} // namespace plantforge
