// The single commands the RTU sends to an IEC 61850 IED.
#pragma once

#include "plantforge/points_auto/Tfrm_61850_tc_kind.h"

#include "plant/PointKinds.h"

namespace plantforge {

class Tfrm_61850_ts_sc : public Tfrm_61850_tc_kind
{
    Q_OBJECT
public:
    static constexpr Row kRow{plant::code::SingleCommand, 6, 13, "frm_61850_ts_sc",
                              "Single Command"};

    explicit Tfrm_61850_ts_sc(platform::db::Connection &db, QWidget *mdiParent = nullptr)
        : Tfrm_61850_tc_kind(db, mdiParent, kRow)
    {}
};

} // namespace plantforge
