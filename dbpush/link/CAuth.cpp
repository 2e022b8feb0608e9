// The authentication dialog.
#include "dbpush/link/CAuth.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dbpush {

CAuth::CAuth(QWidget *parent)
    : QDialog(parent), m_userEdit(new QLineEdit(this)), m_passwordEdit(new QLineEdit(this))
{
    setObjectName(QStringLiteral("CAuth"));
    setWindowTitle(QStringLiteral("Authetication"));
    m_userEdit->setObjectName(QStringLiteral("1042"));
    m_passwordEdit->setObjectName(QStringLiteral("1043"));
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CAuth::accept);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Username"), m_userEdit);
    form->addRow(QStringLiteral("Password"), m_passwordEdit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

CAuth::~CAuth()
{
    // The password lives only as long as the session needs it.
    m_password.fill(u'\0');
    m_passwordEdit->clear();
}

void CAuth::accept()
{
    m_user = m_userEdit->text();
    m_password = m_passwordEdit->text();
    QDialog::accept();
}

} // namespace dbpush
