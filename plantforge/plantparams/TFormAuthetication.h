// The RTU's three user accounts of the plant (names, passwords, privilege).
#pragma once

#include "plantforge/framework/Tfrm_base_db_table.h"

namespace plantforge {

class TFormAuthetication : public Tfrm_base_db_table
{
    Q_OBJECT
public:
    static constexpr int kUsers = 3;

    TFormAuthetication(platform::db::Connection &db, QWidget *parent = nullptr);

protected:
    // Every password must be given and retyped alike.
    bool Validate() override;
    void AfterLoadRecord() override;
};

} // namespace plantforge
