// "Configure Communication to VRNO-RTU": SLIP or Ethernet, remembered in the profile.
#pragma once

#include "linkwatch/ui/LinkwatchConfig.h"

#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace linkwatch {

class CCommSetupDlg : public QDialog
{
    Q_OBJECT
public:
    CCommSetupDlg(const LinkwatchConfig &config, QWidget *parent = nullptr);

    bool IsSlip() const { return m_slip; }
    QString GetAddress() const { return m_address; }

    // Fields of the address control that hold a number from 0 to 255.
    int FilledFields() const;

protected:
    void accept() override;

private:
    void OnInitDialog();

    LinkwatchConfig m_config;
    QRadioButton *m_slipButton;
    QRadioButton *m_ethernetButton;
    QLineEdit *m_addressEdit;
    bool m_slip = false;
    QString m_address;
};

} // namespace linkwatch
