// The IEC procedure options of the six control centres (CONF_PROC, one row per Centro).
#pragma once

#include "plantforge/framework/Tfrm_base_db_table.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace plantforge {

class TGestRange;

class Tfrm_conf_proc : public Tfrm_base_db_table
{
    Q_OBJECT
public:
    static constexpr int kCentres = 6;

    struct Record
    {
        int eoi = 0, selectResp = 0, executeResp = 0, timeSyncResp = 0;
        bool cp56 = false, backgroundScan = false;
        int scanTime = 30;
        bool notTaggedEvent = false, allowSync = false, allowReset = false;
        int timeTaggedValidity = 0;
        int reportDelay = 0;
    };

    Tfrm_conf_proc(platform::db::Connection &db, QWidget *parent = nullptr);

protected:
    // The six rows, matched to centres by Centro.
    void AfterLoadRecord() override;
    // Range editors read with their warning before anything is written.
    bool Validate() override;
    void AfterSave() override;

private:
    void showRecord(const Record &r);
    Record takeControls();
    void tabChanged(int index);
    // Set while a record is shown, so its controls' changes are no edits.
    bool m_showing = false;

    std::array<Record, kCentres> m_records{};
    int m_tab = 0;
    QTabBar *m_tabs = nullptr;
    QComboBox *m_eoi = nullptr, *m_select = nullptr, *m_execute = nullptr, *m_time = nullptr;
    QRadioButton *m_cp56 = nullptr, *m_cp24 = nullptr;
    QCheckBox *m_background = nullptr, *m_notTagged = nullptr, *m_allowSync = nullptr,
              *m_allowReset = nullptr, *m_timeTag = nullptr;
    QLabel *m_scanLabel = nullptr, *m_scanUnit = nullptr, *m_validityLabel = nullptr;
    TGestRange *m_scanTime = nullptr, *m_validity = nullptr, *m_delay = nullptr;
};

} // namespace plantforge
