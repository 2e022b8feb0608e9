// The connection dialog and the profile keys "RAS" and "IPADDR" of section "COM".
#include "linkwatch/ui/CCommSetupDlg.h"

#include "linkwatch/ui/LinkwatchStrings.h"
#include "platform/settings/Settings.h"
#include "platform/ui/MessageBox.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace linkwatch {

namespace {
const QString kProfile = QStringLiteral("linkwatch");
const QString kRasKey = QStringLiteral("COM/RAS");
const QString kAddressKey = QStringLiteral("COM/IPADDR");
} // namespace

CCommSetupDlg::CCommSetupDlg(const LinkwatchConfig &config, QWidget *parent)
    : QDialog(parent), m_config(config)
{
    setObjectName(QStringLiteral("CCommSetupDlg"));
    setWindowTitle(QStringLiteral("Configure Communication to VRNO-RTU"));
    m_slipButton = new QRadioButton(QStringLiteral("SLIP Connection"), this);
    m_slipButton->setObjectName(QStringLiteral("1001"));
    m_ethernetButton = new QRadioButton(QStringLiteral("Ethernet"), this);
    m_ethernetButton->setObjectName(QStringLiteral("1002"));
    m_addressEdit = new QLineEdit(this);
    m_addressEdit->setObjectName(QStringLiteral("1000"));
    m_addressEdit->setPlaceholderText(QStringLiteral("   .   .   ."));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CCommSetupDlg::accept);
    connect(m_slipButton, &QRadioButton::clicked, this, [this] { m_addressEdit->setEnabled(false); });
    connect(m_ethernetButton, &QRadioButton::clicked, this,
            [this] { m_addressEdit->setEnabled(true); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_slipButton);
    layout->addWidget(m_ethernetButton);
    layout->addWidget(m_addressEdit);
    layout->addWidget(ok, 0, Qt::AlignRight);
    OnInitDialog();
}

void CCommSetupDlg::OnInitDialog()
{
    platform::Settings profile(kProfile);
    if (profile.value(kRasKey, QStringLiteral("YES")).toString() == QLatin1String("YES")) {
        m_slipButton->setChecked(true);
        m_addressEdit->setEnabled(false);
    } else {
        m_ethernetButton->setChecked(true);
        m_addressEdit->setEnabled(true);
        m_addressEdit->setText(profile.value(kAddressKey, m_config.defaultAddress).toString());
    }
}

int CCommSetupDlg::FilledFields() const
{
    const QStringList parts = m_addressEdit->text().split(QLatin1Char('.'));
    int filled = 0;
    for (int i = 0; i < std::min<qsizetype>(4, parts.size()); ++i) {
        bool ok = false;
        const int v = parts[i].trimmed().toInt(&ok);
        if (ok && v >= 0 && v <= 255)
            ++filled;
    }
    return parts.size() > 4 ? 0 : filled;
}

void CCommSetupDlg::accept()
{
    if (m_slipButton->isChecked()) {
        m_address = m_config.slipPeer;
        m_slip = true;
    } else {
        if (FilledFields() != 4) {
            platform::ui::errorBox(this, windowTitle(), LoadString(127));
            return;
        }
        QStringList parts;
        for (const QString &part : m_addressEdit->text().split(QLatin1Char('.')))
            parts << QString::number(part.trimmed().toInt());
        m_address = parts.join(QLatin1Char('.'));
        m_slip = false;
    }
    platform::Settings profile(kProfile);
    profile.setValue(kRasKey, m_slip ? QStringLiteral("YES") : QStringLiteral("NO"));
    profile.setValue(kAddressKey, m_slip ? QString() : m_address);
    profile.sync();
    QDialog::accept();
}

} // namespace linkwatch
