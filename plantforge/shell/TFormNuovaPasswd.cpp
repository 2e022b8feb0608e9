// Password change: old password checked, new one typed twice, then stored as a hash.
#include "plantforge/shell/TFormNuovaPasswd.h"

#include "plantforge/core/Messages.h"
#include "plantforge/core/SessionValues.h"
#include "plantforge/shell/PasswordStore.h"
#include "plantforge/shell/TLogin.h"
#include "platform/core/Error.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace plantforge {

namespace {

constexpr int kMsgBadPassword = 46;
constexpr int kMsgNotTheSame = 47;

QLineEdit *passwordEdit(const QString &name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(PasswordStore::kMaxPasswordLength);
    e->setEchoMode(QLineEdit::Password);
    return e;
}

} // namespace

TFormNuovaPasswd::TFormNuovaPasswd(const TLogin &login, QWidget *parent)
    : QDialog(parent), m_login(login), m_edit1(passwordEdit(QStringLiteral("Edit1"), this)),
      m_edit2(passwordEdit(QStringLiteral("Edit2"), this)),
      m_edit3(passwordEdit(QStringLiteral("Edit3"), this))
{
    setObjectName(QStringLiteral("FormNuovaPasswd"));
    setWindowTitle(QStringLiteral("New Password"));
    auto *user = new QLineEdit(SessionValues::currentUserName(), this);
    user->setObjectName(QStringLiteral("EditCurrentUser"));
    user->setReadOnly(true);
    auto *ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("ButtonOk"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Current User"), user);
    form->addRow(QStringLiteral("Old Password"), m_edit1);
    form->addRow(QStringLiteral("New Password"), m_edit2);
    form->addRow(QStringLiteral("Check New Password"), m_edit3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // A changed old password invalidates what was typed after it.
    connect(m_edit1, &QLineEdit::textEdited, this, [this] {
        m_edit2->clear();
        m_edit3->clear();
    });
    connect(m_edit2, &QLineEdit::textEdited, this, [this] { m_edit3->clear(); });
    connect(ok, &QPushButton::clicked, this, &TFormNuovaPasswd::ButtonOkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormNuovaPasswd::ButtonOkClick()
{
    try {
        if (!m_login.VerifyUserPassword(m_edit1->text())) {
            ShowErrorMessage(kMsgBadPassword, this);
            return;
        }
        if (m_edit2->text() != m_edit3->text()) {
            ShowErrorMessage(kMsgNotTheSame, this);
            return;
        }
        m_login.StoreUserPassword(m_edit2->text());
    } catch (const platform::Error &e) {
        platform::ui::errorBox(this, ProgramFileName(),
                               QStringLiteral("The password was not changed: %1")
                                   .arg(QString::fromStdString(e.what())));
        return;
    }
    accept();
}

} // namespace plantforge
