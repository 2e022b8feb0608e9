// Double commands on two contacts of one output card.
#pragma once

#include "plantforge/points_cmd/Tfrm_tc_singolo.h"

namespace plantforge {

class Tfrm_tc_double : public Tfrm_tc_singolo
{
    Q_OBJECT
public:
    explicit Tfrm_tc_double(platform::db::Connection &db, QWidget *mdiParent = nullptr)
        : Tfrm_tc_double(db, mdiParent, false)
    {}

protected:
    Tfrm_tc_double(platform::db::Connection &db, QWidget *mdiParent, bool timeTagged)
        : Tfrm_tc_singolo(db, mdiParent, Tfrm_tc_singolo::Kind::Double1Contact, timeTagged)
    {}
};

} // namespace plantforge
