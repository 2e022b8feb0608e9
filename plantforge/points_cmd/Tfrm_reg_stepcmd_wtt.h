// Regulating step commands with time tag.
#pragma once

#include "plantforge/points_cmd/Tfrm_reg_stepcmd.h"

namespace plantforge {

class Tfrm_reg_stepcmd_wtt : public Tfrm_reg_stepcmd
{
    Q_OBJECT
public:
    explicit Tfrm_reg_stepcmd_wtt(platform::db::Connection &db, QWidget *mdiParent = nullptr)
        : Tfrm_reg_stepcmd(db, mdiParent, true)
    {}
};

} // namespace plantforge
