// One-contact double commands with time tag.
#pragma once

#include "plantforge/points_cmd/Tfrm_tc_double.h"

namespace plantforge {

class Tfrm_tc_double_wtt : public Tfrm_tc_double
{
    Q_OBJECT
public:
    explicit Tfrm_tc_double_wtt(platform::db::Connection &db, QWidget *mdiParent = nullptr)
        : Tfrm_tc_double(db, mdiParent, true)
    {}
};

} // namespace plantforge
