// The serial regulating-step command: IEC 101 and 104 master lines only.
#pragma once

#include "plantforge/points_field/Tfrm_ser_tc.h"

namespace plantforge {

class Tfrm_ser_tc_rc : public Tfrm_ser_tc
{
    Q_OBJECT
public:
    static constexpr Row kRow{15,
                              "frm_ser_tc_rc",
                              "Step Command",
                              "Step Command with Time Tag",
                              LineTypes({3, 14, 15, 16}),
                              "",
                              "",
                              14,
                              true};

    Tfrm_ser_tc_rc(platform::db::Connection &db, QWidget *mdiParent, bool timeTagged)
        : Tfrm_ser_tc(db, mdiParent, kRow, timeTagged)
    {}
};

} // namespace plantforge
