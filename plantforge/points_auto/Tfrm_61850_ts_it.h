// The integrated totals an IEC 61850 IED feeds, and their time-tagged twin.
#pragma once

#include "plantforge/points_auto/Tfrm_61850_ts_kind.h"

#include "plant/PointKinds.h"

namespace plantforge {

class Tfrm_61850_ts_it : public Tfrm_61850_ts_kind
{
    Q_OBJECT
public:
    static constexpr Row kRow{plant::code::IntegratedTotal,
                              5,
                              12,
                              11,
                              11,
                              "frm_61850_ts_it",
                              "Integrated Totals",
                              "Integrated Totals With Time Tag"};

    explicit Tfrm_61850_ts_it(platform::db::Connection &db, QWidget *mdiParent = nullptr,
                              bool timeTagged = false)
        : Tfrm_61850_ts_kind(db, mdiParent, kRow, timeTagged)
    {}
};

class Tfrm_61850_ts_it_wtt : public Tfrm_61850_ts_it
{
    Q_OBJECT
public:
    explicit Tfrm_61850_ts_it_wtt(platform::db::Connection &db, QWidget *mdiParent = nullptr)
        : Tfrm_61850_ts_it(db, mdiParent, true)
    {}
};

} // namespace plantforge
