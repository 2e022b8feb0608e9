// Regulating step commands on two contacts of one output card.
#pragma once

#include "plantforge/points_cmd/Tfrm_tc_singolo.h"

namespace plantforge {

class Tfrm_reg_stepcmd : public Tfrm_tc_singolo
{
    Q_OBJECT
public:
    explicit Tfrm_reg_stepcmd(platform::db::Connection &db, QWidget *mdiParent = nullptr)
        : Tfrm_reg_stepcmd(db, mdiParent, false)
    {}

protected:
    Tfrm_reg_stepcmd(platform::db::Connection &db, QWidget *mdiParent, bool timeTagged)
        : Tfrm_tc_singolo(db, mdiParent, Tfrm_tc_singolo::Kind::Step, timeTagged)
    {}
};

} // namespace plantforge
