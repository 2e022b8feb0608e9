// Dialog 101 "Configure Communication to VRNO-RTU": link kind, CPU addresses, erase automation.
#pragma once

#include "dbpush/link/LinkChoice.h"

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>

class QCheckBox;
class QLineEdit;
class QRadioButton;
namespace platform {
class Settings;
}

namespace dbpush {

class CConfCom : public QDialog
{
    Q_OBJECT
public:
    static constexpr const char *kDefaultSlipAddress = "10.10.10.1";

    // cpuAddresses: the plant's CPU A addresses (ETH0, port A, port B), then CPU B's, as host-
    // order IPv4 numbers, 0 when not set. profile: the program's profile, section "COM".
    CConfCom(const std::array<std::uint32_t, 6> &cpuAddresses, platform::Settings &profile,
             QWidget *parent = nullptr);

    bool IsSlip() const { return m_choice.slip; }
    QString GetSlipAddress() const { return m_choice.slipAddress; }
    QString GetCpuAddress(int cpu) const
    {
        return cpu == 0 ? m_choice.addressA : m_choice.addressB;
    }
    void GetCpuSelection(bool &a, bool &b) const
    {
        a = m_choice.cpuA;
        b = m_choice.cpuB;
    }
    bool GetEraseAutomation() const { return m_choice.eraseAutomation; }
    const LinkChoice &choice() const { return m_choice; }

    void accept() override;

    // An address text with all four fields of 0..255.
    static bool isComplete(const QString &text);
    // The dotted text of an address control, empty fields read as 0.
    static QString dotted(const QString &text);

private:
    void OnInitDialog();
    void updateEnabling();

    std::array<std::uint32_t, 6> m_plantAddresses;
    platform::Settings &m_profile;
    LinkChoice m_choice;
    QRadioButton *m_slip;
    QRadioButton *m_ethernet;
    QLineEdit *m_slipAddress;
    QCheckBox *m_cpuA;
    QLineEdit *m_addressA;
    QCheckBox *m_cpuB;
    QLineEdit *m_addressB;
    QCheckBox *m_erase;
};

} // namespace dbpush
