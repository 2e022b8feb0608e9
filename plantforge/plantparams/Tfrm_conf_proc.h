// The IEC procedure options of the six control centres (CONF_PROC, one row per Centro).
#pragma once

#include "plantforge/framework/RowSetBinding.h"
#include "plantforge/framework/Tfrm_base_db_table.h"

class QCheckBox;
class QLabel;
class QTabBar;

namespace plantforge {

class TGestRange;

class Tfrm_conf_proc : public Tfrm_base_db_table
{
    Q_OBJECT
public:
    static constexpr int kCentres = 6;

    Tfrm_conf_proc(platform::db::Connection &db, QWidget *parent = nullptr);

private:
    void bindColumns();
    void tabChanged(int index);

    // The six rows, matched to centres by Centro; a centre without its row gets one on save.
    // Range editors are read with their warning before anything is written.
    RowSetBinding m_centres;
    QTabBar *m_tabs = nullptr;
    QCheckBox *m_background = nullptr, *m_timeTag = nullptr;
    QLabel *m_scanLabel = nullptr, *m_scanUnit = nullptr, *m_validityLabel = nullptr;
    TGestRange *m_scanTime = nullptr, *m_validity = nullptr, *m_delay = nullptr;
};

} // namespace plantforge
