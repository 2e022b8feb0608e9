// One-contact single commands with time tag.
#pragma once

#include "plantforge/points_cmd/Tfrm_tc_single_1cnt.h"

namespace plantforge {

class Tfrm_tc_single_1cnt_wtt : public Tfrm_tc_single_1cnt
{
    Q_OBJECT
public:
    explicit Tfrm_tc_single_1cnt_wtt(platform::db::Connection &db, QWidget *mdiParent = nullptr)
        : Tfrm_tc_single_1cnt(db, mdiParent, true)
    {}
};

} // namespace plantforge
