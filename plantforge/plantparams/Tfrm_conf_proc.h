// The IEC procedure options of the six control centres (CONF_PROC, one row per Centro).
#pragma once

#include "plantforge/framework/Tfrm_base_db_table.h"

#include <array>
#include <vector>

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

protected:
    // The six rows, matched to centres by Centro.
    void AfterLoadRecord() override;
    // Range editors read with their warning before anything is written.
    bool Validate() override;
    void AfterSave() override;

private:
    // One centre's row as the column texts of m_access, in its order.
    using Row = std::vector<QString>;

    void bindColumns();
    void showRow(const Row &row);
    Row takeControls();
    void tabChanged(int index);

    std::vector<BoundAccess> m_access;
    std::array<Row, kCentres> m_rows;
    int m_tab = 0;
    QTabBar *m_tabs = nullptr;
    QCheckBox *m_background = nullptr, *m_timeTag = nullptr;
    QLabel *m_scanLabel = nullptr, *m_scanUnit = nullptr, *m_validityLabel = nullptr;
    TGestRange *m_scanTime = nullptr, *m_validity = nullptr, *m_delay = nullptr;
};

} // namespace plantforge
