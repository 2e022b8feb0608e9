// Single telesignals with time tag: the single point editor on the points with WTT set.
#pragma once

#include "plantforge/points_local/Tform_ts_semplice.h"

namespace plantforge {

class Tform_ts_semplice_wtt : public Tform_ts_semplice
{
    Q_OBJECT
public:
    Tform_ts_semplice_wtt(platform::db::Connection &db, QWidget *mdiParent = nullptr)
        : Tform_ts_semplice(db, mdiParent, true)
    {}
};

} // namespace plantforge
