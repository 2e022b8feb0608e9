// The serial output-signal (32-bit bitstring) command.
#pragma once

#include "plantforge/points_field/Tfrm_ser_tc.h"

namespace plantforge {

class Tfrm_ser_tc_bo : public Tfrm_ser_tc
{
    Q_OBJECT
public:
    static constexpr Row kRow{17,
                              "frm_ser_tc_bo",
                              "Output Signal",
                              "Output Signal with Time Tag",
                              LineTypes({3, 11, 12, 14, 15, 16, 21}),
                              "",
                              "",
                              14,
                              true};

    Tfrm_ser_tc_bo(platform::db::Connection &db, QWidget *mdiParent, bool timeTagged)
        : Tfrm_ser_tc(db, mdiParent, kRow, timeTagged)
    {}
};

} // namespace plantforge
