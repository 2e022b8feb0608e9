// Binds a protocol line to one or more serial ports of a communication card and holds the
// serial settings of that binding (PARMS_BIND_Elkan).
#pragma once

#include "plantforge/lines/CardPortFrame.h"

namespace plantforge {

class TFrameBindElkan : public CardPortFrame
{
    Q_OBJECT
public:
    TFrameBindElkan(platform::db::Connection &db, QWidget *parent = nullptr);

    // Fills the card list with the allowed cards, marks the ports other lines take and selects
    // the line's card, ports and settings. `multiPort`: the line takes a set of ports stored as
    // one row of port bits (the dial-up master line).
    void LoadBinding(long long lineId, const std::set<int> &allowedCardTypes, bool multiPort);
    // Replaces the line's rows by the choice shown; with no card or no port chosen shows its
    // message and aborts the host's save before anything is written. Runs in the host's
    // transaction.
    void SaveBinding(long long lineId);

    QComboBox *ComboBoxBaud() const { return m_baud; }
    QComboBox *ComboBoxParity() const { return m_parity; }
    QComboBox *ComboBoxStop() const { return m_stop; }
    QComboBox *ComboBoxData() const { return m_data; }
    QComboBox *ComboBoxTipoInt() const { return m_interface; }

    void ShowPorts() override;

protected:
    void portClick(int port) override;

private:
    void CheckBoxBackupClick();
    void enableSettings(bool on);

    bool m_multiPort = false;
    QComboBox *m_baud, *m_parity, *m_stop, *m_data, *m_interface;
};

} // namespace plantforge
