// The login dialog: "user" or "superuser" with its password.
#pragma once

#include <QDialog>

class QFrame;
class QLineEdit;
class QPushButton;

namespace plantforge {

class PasswordStore;

class TLogin : public QDialog
{
    Q_OBJECT
public:
    TLogin(const PasswordStore &passwords, QWidget *parent = nullptr);

    // The password check of the user named by CurrentUserName, also used by the password change.
    bool VerifyUserPassword(const QString &password) const;
    void StoreUserPassword(const QString &password) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BtnokClick();
    void superuserShortcut();

    const PasswordStore &m_passwords;
    QLineEdit *m_editUser;
    QLineEdit *m_pw;
    QPushButton *m_btnOk;
    QPushButton *m_btnCancel;
    QFrame *m_panelFake;
    bool m_ctrlPressed = false;
};

} // namespace plantforge
