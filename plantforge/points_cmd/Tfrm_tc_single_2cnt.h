// Single commands on two contacts of a Velmar pair card.
#pragma once

#include "plantforge/points_cmd/Tfrm_tc_singolo.h"

namespace plantforge {

class Tfrm_tc_single_2cnt : public Tfrm_tc_singolo
{
    Q_OBJECT
public:
    explicit Tfrm_tc_single_2cnt(platform::db::Connection &db, QWidget *mdiParent = nullptr)
        : Tfrm_tc_single_2cnt(db, mdiParent, false)
    {}

protected:
    Tfrm_tc_single_2cnt(platform::db::Connection &db, QWidget *mdiParent, bool timeTagged)
        : Tfrm_tc_singolo(db, mdiParent, Tfrm_tc_singolo::Kind::Single2Contacts, timeTagged)
    {}
};

} // namespace plantforge
