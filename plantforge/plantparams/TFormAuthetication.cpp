// RTU user accounts: three triples of PARAMETRI_GENERALI. The passwords are the RTU's own
// credentials and go into the image as they are, so they are never shown or logged here.
#include "plantforge/plantparams/TFormAuthetication.h"

#include "plantforge/core/Messages.h"
#include "plantforge/plantparams/FormControls.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace plantforge {

namespace {

constexpr int kInvalidPassword = 74;
constexpr int kUserLength = 9;
constexpr int kPasswordLength = 7;
const QString kTable = QStringLiteral("PARAMETRI_GENERALI");

// Per user: name, password, level (Normal stores 1). The retyped password is no column.
constexpr Binding kBindings[][3] = {
    {{"EditUser1", u"Username", text("User1", kUserLength)},
     {"EditPwd1", u"Password", text("Pwd_User1", kPasswordLength)},
     {"RadioGroupLevel1Normal", u"Level",
      radioPair("Priv_Norm_User1", "RadioGroupLevel1Privileged")}},
    {{"EditUser2", u"Username", text("User2", kUserLength)},
     {"EditPwd2", u"Password", text("Pwd_User2", kPasswordLength)},
     {"RadioGroupLevel2Normal", u"Level",
      radioPair("Priv_Norm_User2", "RadioGroupLevel2Privileged")}},
    {{"EditUser3", u"Username", text("User3", kUserLength)},
     {"EditPwd3", u"Password", text("Pwd_User3", kPasswordLength)},
     {"RadioGroupLevel3Normal", u"Level",
      radioPair("Priv_Norm_User3", "RadioGroupLevel3Privileged")}},
};

QLineEdit *edit(QWidget *form, const QString &name)
{
    return form->findChild<QLineEdit *>(name);
}

} // namespace

TFormAuthetication::TFormAuthetication(platform::db::Connection &db, QWidget *parent)
    : Tfrm_base_db_table(db, SingleRow{kTable}, parent)
{
    setObjectName(QStringLiteral("FormAuthetication"));
    setWindowTitle(QStringLiteral("Authetication"));
    auto *layout = new QVBoxLayout(ClientArea());
    for (int k = 0; k < kUsers; ++k) {
        const QString n = QString::number(k + 1);
        const Binding(&user)[3] = kBindings[k];
        auto *group = new QGroupBox(QStringLiteral("USER ") + n, ClientArea());
        group->setObjectName(QStringLiteral("GroupBoxUser") + n);
        auto *grid = new QGridLayout(group);
        using controls::Keys;
        QLineEdit *name =
            controls::lineEdit(group, QLatin1String(user[0].control), kUserLength, Keys::LowerCase);
        QLineEdit *password = controls::lineEdit(group, QLatin1String(user[1].control),
                                                 kPasswordLength, Keys::LowerCase);
        QLineEdit *retype = controls::lineEdit(group, QStringLiteral("EditRePwd") + n,
                                               kPasswordLength, Keys::LowerCase);
        password->setEchoMode(QLineEdit::Password);
        retype->setEchoMode(QLineEdit::Password);
        auto *level = new QGroupBox(QString::fromUtf16(user[2].caption), group);
        level->setObjectName(QStringLiteral("RadioGroupLevel") + n);
        auto *levelLayout = new QHBoxLayout(level);
        levelLayout->addWidget(controls::radio(level, QLatin1String(user[2].column.other),
                                               QStringLiteral("Privileged")));
        levelLayout->addWidget(
            controls::radio(level, QLatin1String(user[2].control), QStringLiteral("Normal")));
        grid->addWidget(new QLabel(QString::fromUtf16(user[0].caption), group), 0, 0);
        grid->addWidget(name, 0, 1);
        grid->addWidget(new QLabel(QString::fromUtf16(user[1].caption), group), 1, 0);
        grid->addWidget(password, 1, 1);
        grid->addWidget(new QLabel(QStringLiteral("Retype Password"), group), 2, 0);
        grid->addWidget(retype, 2, 1);
        grid->addWidget(level, 0, 2, 3, 1);
        layout->addWidget(group);
        BindControls(kTable, user);
        // The retyped password starts as the stored one and counts as an edit.
        WatchForChanges(retype);
    }
    LoadSingleRow();
}

void TFormAuthetication::AfterLoadRecord()
{
    for (int k = 1; k <= kUsers; ++k) {
        const QString n = QString::number(k);
        edit(this, QStringLiteral("EditRePwd") + n)
            ->setText(edit(this, QStringLiteral("EditPwd") + n)->text());
    }
}

bool TFormAuthetication::Validate()
{
    for (int k = 1; k <= kUsers; ++k) {
        const QString n = QString::number(k);
        QLineEdit *password = edit(this, QStringLiteral("EditPwd") + n);
        if (password->text().isEmpty() ||
            password->text() != edit(this, QStringLiteral("EditRePwd") + n)->text()) {
            password->setFocus();
            ShowErrorMessage(kInvalidPassword, this);
            return false;
        }
    }
    return true;
}

} // namespace plantforge
