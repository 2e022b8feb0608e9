// The single points an IEC 61850 IED feeds, and their time-tagged twin.
#pragma once

#include "plantforge/points_auto/Tfrm_61850_ts_kind.h"

#include "plant/PointKinds.h"

namespace plantforge {

class Tfrm_61850_ts_sp : public Tfrm_61850_ts_kind
{
    Q_OBJECT
public:
    static constexpr Row kRow{plant::code::SinglePoint,
                              1,
                              1,
                              2,
                              2,
                              "frm_61850_ts_sp",
                              "Single Point Information",
                              "Single Point Information Wtt"};

    explicit Tfrm_61850_ts_sp(platform::db::Connection &db, QWidget *mdiParent = nullptr,
                              bool timeTagged = false)
        : Tfrm_61850_ts_kind(db, mdiParent, kRow, timeTagged)
    {}
};

class Tfrm_61850_ts_sp_wtt : public Tfrm_61850_ts_sp
{
    Q_OBJECT
public:
    explicit Tfrm_61850_ts_sp_wtt(platform::db::Connection &db, QWidget *mdiParent = nullptr)
        : Tfrm_61850_ts_sp(db, mdiParent, true)
    {}
};

} // namespace plantforge
