// The incongruence window.
#include "linkwatch/ui/CIncongruenceDlg.h"

#include "linkwatch/core/CardTypes.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace linkwatch {

CIncongruenceDlg::CIncongruenceDlg(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("CIncongruenceDlg"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Configured with:"), this), 0, 0);
    m_configuredLabel = new QLabel(this);
    m_configuredLabel->setObjectName(QStringLiteral("1296"));
    grid->addWidget(m_configuredLabel, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("and equipped :"), this), 1, 0);
    m_equippedLabel = new QLabel(this);
    m_equippedLabel->setObjectName(QStringLiteral("1295"));
    grid->addWidget(m_equippedLabel, 1, 1);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("2"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    grid->addWidget(close, 2, 0, 1, 2, Qt::AlignCenter);
}

void CIncongruenceDlg::SetCardTypes(std::uint8_t configured, std::uint8_t equipped)
{
    if (const auto text = ConfiguredCardText(configured))
        m_configured = *text;
    if (const auto text = EquippedCardText(equipped))
        m_equipped = *text;
}

void CIncongruenceDlg::showEvent(QShowEvent *event)
{
    setWindowTitle(QStringLiteral("Incongruence on card"));
    m_configuredLabel->setText(m_configured);
    m_equippedLabel->setText(m_equipped);
    QDialog::showEvent(event);
}

} // namespace linkwatch
