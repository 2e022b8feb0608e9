// Password change of the logged-in user.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace plantforge {

class TLogin;

class TFormNuovaPasswd : public QDialog
{
    Q_OBJECT
public:
    TFormNuovaPasswd(const TLogin &login, QWidget *parent = nullptr);

private:
    void ButtonOkClick();

    const TLogin &m_login;
    QLineEdit *m_edit1;
    QLineEdit *m_edit2;
    QLineEdit *m_edit3;
};

} // namespace plantforge
