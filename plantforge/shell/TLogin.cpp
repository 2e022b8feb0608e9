// Login dialog: unknown names and wrong passwords keep the dialog open.
#include "plantforge/shell/TLogin.h"

#include "plantforge/core/Messages.h"
#include "plantforge/core/ProgramVersion.h"
#include "plantforge/core/SessionValues.h"
#include "plantforge/shell/PasswordStore.h"
#include "platform/core/Error.h"
#include "platform/ui/MessageBox.h"
#include "vrno/Version.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace plantforge {

namespace {

constexpr int kMsgBadPassword = 46;
constexpr int kMsgUnknownUser = 48;

QLabel *label(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

TLogin::TLogin(const PasswordStore &passwords, QWidget *parent)
    : QDialog(parent), m_passwords(passwords),
      m_editUser(new QLineEdit(QStringLiteral("user"), this)), m_pw(new QLineEdit(this)),
      m_btnOk(new QPushButton(QStringLiteral("&Ok"), this)),
      m_btnCancel(new QPushButton(QStringLiteral("&Cancel"), this)), m_panelFake(new QFrame(this))
{
    setObjectName(QStringLiteral("Login"));
    setWindowTitle(QStringLiteral("Login"));
    m_editUser->setObjectName(QStringLiteral("EditUser"));
    m_editUser->setMaxLength(PasswordStore::kMaxPasswordLength);
    m_pw->setObjectName(QStringLiteral("Pw"));
    m_pw->setMaxLength(PasswordStore::kMaxPasswordLength);
    m_pw->setEchoMode(QLineEdit::Password);
    m_btnOk->setObjectName(QStringLiteral("Btnok"));
    m_btnOk->setDefault(true);
    m_btnCancel->setObjectName(QStringLiteral("BtnCancel"));
    m_panelFake->setObjectName(QStringLiteral("PanelFake"));
    m_panelFake->setFrameShape(QFrame::NoFrame);
    m_panelFake->setFixedWidth(12);

    auto *grid = new QGridLayout;
    grid->addWidget(label(QStringLiteral("LabelTitle"),
                          QStringLiteral("Plant configuration software for VRNO RTU"), this),
                    0, 0, 1, 2);
    grid->addWidget(label(QStringLiteral("LabelCode"), QStringLiteral("Code"), this), 1, 0);
    grid->addWidget(
        label(QStringLiteral("LabelCodeValue"), QLatin1String(vrno::kProductCode), this), 1, 1);
    grid->addWidget(label(QStringLiteral("LabelVersion"), QStringLiteral("Version"), this), 2, 0);
    grid->addWidget(label(QStringLiteral("LabelVersionValue"), GetVersionNumber(), this), 2, 1);
    grid->addWidget(label(QStringLiteral("LabelUser"), QStringLiteral("User:"), this), 3, 0);
    grid->addWidget(m_editUser, 3, 1);
    grid->addWidget(label(QStringLiteral("LabelPw"), QStringLiteral("Password :"), this), 4, 0);
    grid->addWidget(m_pw, 4, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnOk);
    buttons->addWidget(m_btnCancel);
    auto *left = new QVBoxLayout;
    left->addLayout(grid);
    left->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(m_panelFake);

    connect(m_btnOk, &QPushButton::clicked, this, &TLogin::BtnokClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    m_panelFake->installEventFilter(this);
    m_editUser->installEventFilter(this);
}

bool TLogin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_panelFake && event->type() == QEvent::MouseButtonDblClick) {
        superuserShortcut();
        return true;
    }
    if (watched == m_editUser && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Control) {
            m_ctrlPressed = true;
        } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_ctrlPressed) {
            m_ctrlPressed = false;
            superuserShortcut();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TLogin::superuserShortcut()
{
    m_editUser->setText(QStringLiteral("superuser"));
    BtnokClick();
}

bool TLogin::VerifyUserPassword(const QString &password) const
{
    return m_passwords.verify(SessionValues::currentUserName(), password);
}

void TLogin::StoreUserPassword(const QString &password) const
{
    m_passwords.store(SessionValues::currentUserName(), password);
}

void TLogin::BtnokClick()
{
    const QString user = m_editUser->text();
    if (!PasswordStore::isKnownUser(user)) {
        ShowErrorMessage(kMsgUnknownUser, this);
        return;
    }
    SessionValues::setCurrentUserName(user);
    bool ok = false;
    try {
        ok = VerifyUserPassword(m_pw->text());
    } catch (const platform::Error &e) {
        platform::ui::errorBox(this, ProgramFileName(),
                               QStringLiteral("The stored passwords cannot be read: %1")
                                   .arg(QString::fromStdString(e.what())));
        return;
    }
    if (ok) {
        accept();
        return;
    }
    ShowErrorMessage(kMsgBadPassword, this);
    m_pw->setFocus();
}

} // namespace plantforge
