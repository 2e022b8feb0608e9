// The plant's identification header (PARAMETRIGENERALI_IDENTIFICAZIONE).
#pragma once

#include "plantforge/framework/Tfrm_base_db_table.h"

namespace plantforge {

class Tform_intestazione : public Tfrm_base_db_table
{
    Q_OBJECT
public:
    Tform_intestazione(platform::db::Connection &db, QWidget *parent = nullptr);

    void ButtonTodayClick();
};

} // namespace plantforge
