// Dialog 156: the user name and password that a download's authentication carries.
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

namespace dbpush {

class CAuth : public QDialog
{
    Q_OBJECT
public:
    explicit CAuth(QWidget *parent = nullptr);
    ~CAuth() override;

    QString GetUserName() const { return m_user; }
    QString GetPassword() const { return m_password; }

    void accept() override;

private:
    QLineEdit *m_userEdit;
    QLineEdit *m_passwordEdit;
    QString m_user;
    QString m_password;
};

} // namespace dbpush
