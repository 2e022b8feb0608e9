// Two-contact single commands with time tag.
#pragma once

#include "plantforge/points_cmd/Tfrm_tc_single_2cnt.h"

namespace plantforge {

class Tfrm_tc_single_2cnt_wtt : public Tfrm_tc_single_2cnt
{
    Q_OBJECT
public:
    explicit Tfrm_tc_single_2cnt_wtt(platform::db::Connection &db, QWidget *mdiParent = nullptr)
        : Tfrm_tc_single_2cnt(db, mdiParent, true)
    {}
};

} // namespace plantforge
