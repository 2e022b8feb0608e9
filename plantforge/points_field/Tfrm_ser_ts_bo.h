// The serial 32-bit bitstring. On a Pexolt line (19) its address check refuses every address:
// the Pexolt devices have no bitstring register.
#pragma once

#include "plantforge/points_field/Tfrm_ser_ts_kind.h"

namespace plantforge {

class Tfrm_ser_ts_bo : public Tfrm_ser_ts_kind
{
    Q_OBJECT
public:
    static constexpr Row kRow{5,
                              "frm_ser_ts_bo",
                              "Bitstring 32 Bits",
                              "Bitstring 32 Bits With Time Tag",
                              LineTypes({3, 14, 15, 19, 20}),
                              "",
                              "",
                              true};

    explicit Tfrm_ser_ts_bo(platform::db::Connection &db, QWidget *mdiParent = nullptr,
                            bool timeTagged = false)
        : Tfrm_ser_ts_kind(db, mdiParent, kRow, timeTagged)
    {
        CreateKind();
    }

protected:
    bool CheckPointAddress(long long) override { return RefusePexoltAddress(); }
};

class Tfrm_ser_ts_bo_wtt : public Tfrm_ser_ts_bo
{
    Q_OBJECT
public:
    explicit Tfrm_ser_ts_bo_wtt(platform::db::Connection &db, QWidget *mdiParent = nullptr)
        : Tfrm_ser_ts_bo(db, mdiParent, true)
    {}
};

} // namespace plantforge
