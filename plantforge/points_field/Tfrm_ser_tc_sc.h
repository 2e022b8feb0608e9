// The serial single command. On a Pexolt line (19) the address check refuses every address.
#pragma once

#include "plantforge/points_field/Tfrm_ser_tc.h"

namespace plantforge {

class Tfrm_ser_tc_sc : public Tfrm_ser_tc
{
    Q_OBJECT
public:
    static constexpr Row kRow{13,
                              "frm_ser_tc_sc",
                              "Single Command",
                              "Single Command with Time Tag",
                              LineTypes({3, 4, 5, 8, 9, 10, 11, 12, 14, 15, 16, 19, 20, 21}),
                              "RANGE_CSC_LW",
                              "RANGE_CSC_HI",
                              13,
                              true};

    Tfrm_ser_tc_sc(platform::db::Connection &db, QWidget *mdiParent, bool timeTagged)
        : Tfrm_ser_tc(db, mdiParent, kRow, timeTagged)
    {}
};

} // namespace plantforge
