// The double points an IEC 61850 IED feeds, and their time-tagged twin.
#pragma once

#include "plantforge/points_auto/Tfrm_61850_ts_kind.h"

#include "plant/PointKinds.h"

namespace plantforge {

class Tfrm_61850_ts_dp : public Tfrm_61850_ts_kind
{
    Q_OBJECT
public:
    static constexpr Row kRow{plant::code::DoublePoint,
                              2,
                              3,
                              4,
                              2,
                              "frm_61850_ts_dp",
                              "Double Point Information",
                              "Double Point Information With Time Tag"};

    explicit Tfrm_61850_ts_dp(platform::db::Connection &db, QWidget *mdiParent = nullptr,
                              bool timeTagged = false)
        : Tfrm_61850_ts_kind(db, mdiParent, kRow, timeTagged)
    {}
};

class Tfrm_61850_ts_dp_wtt : public Tfrm_61850_ts_dp
{
    Q_OBJECT
public:
    explicit Tfrm_61850_ts_dp_wtt(platform::db::Connection &db, QWidget *mdiParent = nullptr)
        : Tfrm_61850_ts_dp(db, mdiParent, true)
    {}
};

} // namespace plantforge
