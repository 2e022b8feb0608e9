// Bitstring output commands with time tag.
#pragma once

#include "plantforge/points_cmd/Tfrm_tc_bit_str.h"

namespace plantforge {

class Tfrm_tc_bit_str_wtt : public Tfrm_tc_bit_str
{
    Q_OBJECT
public:
    explicit Tfrm_tc_bit_str_wtt(platform::db::Connection &db, QWidget *mdiParent = nullptr)
        : Tfrm_tc_bit_str(db, mdiParent, true)
    {}
};

} // namespace plantforge
