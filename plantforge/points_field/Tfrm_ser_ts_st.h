// The serial step position.
#pragma once

#include "plantforge/points_field/Tfrm_ser_ts_kind.h"

namespace plantforge {

class Tfrm_ser_ts_st : public Tfrm_ser_ts_kind
{
    Q_OBJECT
public:
    static constexpr Row kRow{4,
                              "frm_ser_ts_st",
                              "Step Position Information",
                              "Step Position Information with Time Tag",
                              LineTypes({3, 4, 5, 8, 9, 14, 15}),
                              "RANGE_MST_LW",
                              "RANGE_MST_HI",
                              true};

    explicit Tfrm_ser_ts_st(platform::db::Connection &db, QWidget *mdiParent = nullptr,
                            bool timeTagged = false)
        : Tfrm_ser_ts_kind(db, mdiParent, kRow, timeTagged)
    {
        CreateKind();
    }
};

class Tfrm_ser_ts_st_wtt : public Tfrm_ser_ts_st
{
    Q_OBJECT
public:
    explicit Tfrm_ser_ts_st_wtt(platform::db::Connection &db, QWidget *mdiParent = nullptr)
        : Tfrm_ser_ts_st(db, mdiParent, true)
    {}
};

} // namespace plantforge
