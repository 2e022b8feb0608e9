// The connection settings dialog.
#include "dbpush/link/CConfCom.h"

#include "dbpush/link/ShellStrings.h"
#include "platform/ui/MessageBox.h"

#include "platform/settings/Settings.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QHostAddress>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace dbpush {

namespace {

QString addressText(std::uint32_t a)
{
    return QHostAddress(a).toString();
}

} // namespace

CConfCom::CConfCom(const std::array<std::uint32_t, 6> &cpuAddresses, platform::Settings &profile,
                   QWidget *parent)
    : QDialog(parent), m_plantAddresses(cpuAddresses), m_profile(profile),
      m_slip(new QRadioButton(QStringLiteral("SLIP Connection"), this)),
      m_ethernet(new QRadioButton(QStringLiteral("Ethernet"), this)),
      m_slipAddress(new QLineEdit(this)), m_cpuA(new QCheckBox(QStringLiteral("CPU A"), this)),
      m_addressA(new QLineEdit(this)), m_cpuB(new QCheckBox(QStringLiteral("CPU B"), this)),
      m_addressB(new QLineEdit(this)),
      m_erase(new QCheckBox(QStringLiteral("Erase Automation"), this))
{
    setObjectName(QStringLiteral("CConfCom"));
    setWindowTitle(QStringLiteral("Configure Communication to VRNO-RTU"));
    m_choice.slipAddress = QString::fromLatin1(kDefaultSlipAddress);
    m_slip->setObjectName(QStringLiteral("1001"));
    m_slipAddress->setObjectName(QStringLiteral("1000"));
    m_ethernet->setObjectName(QStringLiteral("1002"));
    m_cpuA->setObjectName(QStringLiteral("1039"));
    m_addressA->setObjectName(QStringLiteral("1003"));
    m_cpuB->setObjectName(QStringLiteral("1040"));
    m_addressB->setObjectName(QStringLiteral("1004"));
    m_erase->setObjectName(QStringLiteral("1041"));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_slip, 0, 0);
    grid->addWidget(m_slipAddress, 0, 1);
    grid->addWidget(m_ethernet, 1, 0);
    grid->addWidget(m_cpuA, 2, 0);
    grid->addWidget(m_addressA, 2, 1);
    grid->addWidget(m_cpuB, 3, 0);
    grid->addWidget(m_addressB, 3, 1);
    grid->addWidget(m_erase, 4, 0, 1, 2);
    grid->addWidget(ok, 5, 1, Qt::AlignRight);

    connect(ok, &QPushButton::clicked, this, &CConfCom::accept);
    connect(m_slip, &QRadioButton::clicked, this, [this] {
        m_choice.slip = true;
        updateEnabling();
    });
    connect(m_ethernet, &QRadioButton::clicked, this, [this] {
        m_choice.slip = false;
        updateEnabling();
    });
    connect(m_cpuA, &QCheckBox::clicked, this, &CConfCom::updateEnabling);
    connect(m_cpuB, &QCheckBox::clicked, this, &CConfCom::updateEnabling);
    OnInitDialog();
}

void CConfCom::OnInitDialog()
{
    const QString ras =
        m_profile.value(QStringLiteral("COM/RAS"), QStringLiteral("YES")).toString();
    m_choice.slip = ras == QLatin1String("YES");
    m_slipAddress->setText(QString::fromLatin1(kDefaultSlipAddress));
    std::uint32_t a = 0, b = 0;
    if (m_choice.slip) {
        a = m_plantAddresses[0];
        b = m_plantAddresses[3];
    } else {
        for (int i = 0; i < 3 && a == 0; ++i)
            a = m_plantAddresses[i];
        for (int i = 3; i < 6 && b == 0; ++i)
            b = m_plantAddresses[i];
    }
    if (a != 0) {
        m_addressA->setText(addressText(a));
        m_cpuA->setChecked(true);
    }
    if (b != 0) {
        m_addressB->setText(addressText(b));
        m_cpuB->setChecked(true);
    }
    m_slip->setChecked(m_choice.slip);
    m_ethernet->setChecked(!m_choice.slip);
    updateEnabling();
}

void CConfCom::updateEnabling()
{
    const bool slip = m_slip->isChecked();
    m_slipAddress->setEnabled(slip);
    m_addressA->setEnabled(!slip && m_cpuA->isChecked());
    m_addressB->setEnabled(!slip && m_cpuB->isChecked());
}

bool CConfCom::isComplete(const QString &text)
{
    const QStringList parts = text.trimmed().split(u'.');
    if (parts.size() != 4)
        return false;
    for (const QString &p : parts) {
        bool ok = false;
        const int v = p.toInt(&ok);
        if (!ok || p.isEmpty() || p.size() > 3 || v < 0 || v > 255)
            return false;
    }
    return true;
}

QString CConfCom::dotted(const QString &text)
{
    QStringList parts = text.trimmed().split(u'.');
    QStringList out;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const int v = i < parts.size() ? parts[i].toInt(&ok) : 0;
        out << QString::number(ok && v >= 0 && v <= 255 ? v : 0);
    }
    return out.join(u'.');
}

void CConfCom::accept()
{
    const QString invalid = ShellStrings::text(10013);
    LinkChoice c = m_choice;
    if (m_slip->isChecked()) {
        if (!isComplete(m_slipAddress->text())) {
            platform::ui::errorBox(this, ShellStrings::appTitle(), invalid);
            return;
        }
        c.slip = true;
        c.slipAddress = dotted(m_slipAddress->text());
        c.cpuA = c.cpuB = false;
    } else {
        const bool aComplete = isComplete(m_addressA->text());
        const bool bComplete = isComplete(m_addressB->text());
        // A checked CPU needs an address of its own: "0.0.0.0" would only fail later.
        const bool checkedButEmpty =
            (m_cpuA->isChecked() && !aComplete) || (m_cpuB->isChecked() && !bComplete);
        if ((!aComplete && !bComplete && !m_cpuA->isChecked() && !m_cpuB->isChecked()) ||
            checkedButEmpty) {
            platform::ui::errorBox(this, ShellStrings::appTitle(), invalid);
            return;
        }
        c.slip = false;
        c.addressA = dotted(m_addressA->text());
        c.addressB = dotted(m_addressB->text());
        c.cpuA = m_cpuA->isChecked();
        c.cpuB = m_cpuB->isChecked();
    }
    if (c.slip) {
        m_profile.setValue(QStringLiteral("COM/RAS"), QStringLiteral("YES"));
        m_profile.setValue(QStringLiteral("COM/IPADDR"), QString());
    } else {
        m_profile.setValue(QStringLiteral("COM/RAS"), QStringLiteral("NO"));
        m_profile.setValue(QStringLiteral("COM/IPADDRA"), c.addressA);
        m_profile.setValue(QStringLiteral("COM/IPADDRB"), c.addressB);
    }
    m_profile.sync();
    c.eraseAutomation = m_erase->isChecked();
    m_choice = c;
    QDialog::accept();
}

} // namespace dbpush
