// Analog telemeasures with time tag: the analog editor on the measures with WTT set.
#pragma once

#include "plantforge/points_local/Tfrm_telemis_ana.h"

namespace plantforge {

class Tform_telemis_ana_wtt : public Tfrm_telemis_ana
{
    Q_OBJECT
public:
    Tform_telemis_ana_wtt(platform::db::Connection &db, QWidget *mdiParent = nullptr)
        : Tfrm_telemis_ana(db, mdiParent, true)
    {}
};

} // namespace plantforge
