// RTU user accounts: three triples of PARAMETRI_GENERALI. The passwords are the RTU's own
// credentials and go into the image as they are, so they are never shown or logged here.
#include "plantforge/plantparams/TFormAuthetication.h"

#include "plantforge/plantparams/FormControls.h"
#include "plantforge/shell/Messages.h"
#include "platform/db/Connection.h"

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
} // namespace

TFormAuthetication::TFormAuthetication(platform::db::Connection &db, QWidget *parent)
    : PlainParamForm(db, parent)
{
    setObjectName(QStringLiteral("FormAuthetication"));
    setWindowTitle(QStringLiteral("Authetication"));
    auto *layout = new QVBoxLayout(this);
    for (int k = 0; k < kUsers; ++k) {
        const QString n = QString::number(k + 1);
        auto *group = new QGroupBox(QStringLiteral("USER ") + n, this);
        group->setObjectName(QStringLiteral("GroupBoxUser") + n);
        auto *grid = new QGridLayout(group);
        UserControls &u = m_users[k];
        using controls::Keys;
        u.user =
            controls::lineEdit(group, QStringLiteral("EditUser") + n, kUserLength, Keys::LowerCase);
        u.password = controls::lineEdit(group, QStringLiteral("EditPwd") + n, kPasswordLength,
                                        Keys::LowerCase);
        u.retype = controls::lineEdit(group, QStringLiteral("EditRePwd") + n, kPasswordLength,
                                      Keys::LowerCase);
        u.password->setEchoMode(QLineEdit::Password);
        u.retype->setEchoMode(QLineEdit::Password);
        auto *level = new QGroupBox(QStringLiteral("Level"), group);
        level->setObjectName(QStringLiteral("RadioGroupLevel") + n);
        auto *levelLayout = new QHBoxLayout(level);
        u.privileged = controls::radio(
            level, QStringLiteral("RadioGroupLevel") + n + QStringLiteral("Privileged"),
            QStringLiteral("Privileged"));
        u.normal =
            controls::radio(level, QStringLiteral("RadioGroupLevel") + n + QStringLiteral("Normal"),
                            QStringLiteral("Normal"));
        levelLayout->addWidget(u.privileged);
        levelLayout->addWidget(u.normal);
        grid->addWidget(new QLabel(QStringLiteral("Username"), group), 0, 0);
        grid->addWidget(u.user, 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("Password"), group), 1, 0);
        grid->addWidget(u.password, 1, 1);
        grid->addWidget(new QLabel(QStringLiteral("Retype Password"), group), 2, 0);
        grid->addWidget(u.retype, 2, 1);
        grid->addWidget(level, 0, 2, 3, 1);
        layout->addWidget(group);
        for (QLineEdit *edit : {u.user, u.password, u.retype})
            connect(edit, &QLineEdit::textChanged, this, [this] { markModified(); });
        for (QRadioButton *r : {u.privileged, u.normal})
            connect(r, &QRadioButton::clicked, this, [this] { markModified(); });
    }
    auto *buttons = new QHBoxLayout;
    QPushButton *ok = addButton(QStringLiteral("ButtonOk"), QStringLiteral("&Ok"));
    QPushButton *apply = addButton(QStringLiteral("ButtonApply"), QStringLiteral("&Apply"));
    QPushButton *cancel = addButton(QStringLiteral("ButtonCancel"), QStringLiteral("&Cancel"));
    buttons->addWidget(ok);
    buttons->addWidget(apply);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TFormAuthetication::ButtonOkClick);
    connect(apply, &QPushButton::clicked, this, &TFormAuthetication::ButtonApplyClick);
    connect(cancel, &QPushButton::clicked, this, &TFormAuthetication::ButtonCancelClick);
    setApplyButton(apply);

    auto row = this->db().prepare(
        "SELECT User1, Pwd_User1, Priv_Norm_User1, User2, Pwd_User2, Priv_Norm_User2, "
        "User3, Pwd_User3, Priv_Norm_User3 FROM PARAMETRI_GENERALI");
    const bool found = row.step();
    for (int k = 0; k < kUsers; ++k) {
        UserControls &u = m_users[k];
        const QString user = found ? QString::fromStdString(row.column(3 * k).toText()) : "";
        const QString pwd = found ? QString::fromStdString(row.column(3 * k + 1).toText()) : "";
        const bool normal = found && row.column(3 * k + 2).toBool();
        u.user->setText(user);
        u.password->setText(pwd);
        u.retype->setText(pwd);
        (normal ? u.normal : u.privileged)->setChecked(true);
    }
    m_loading = false;
    setModified(false);
}

int TFormAuthetication::firstInvalidUser() const
{
    for (int k = 0; k < kUsers; ++k) {
        const UserControls &u = m_users[k];
        if (u.password->text().isEmpty() || u.password->text() != u.retype->text())
            return k;
    }
    return -1;
}

bool TFormAuthetication::checkAndSave()
{
    const int bad = firstInvalidUser();
    if (bad >= 0) {
        m_users[bad].password->setFocus();
        ShowErrorMessage(kInvalidPassword, this);
        return false;
    }
    std::vector<platform::db::Value> values;
    for (const UserControls &u : m_users) {
        values.emplace_back(u.user->text().toStdString());
        values.emplace_back(u.password->text().toStdString());
        values.emplace_back(u.normal->isChecked() ? 1 : 0);
    }
    const bool saved = runSave([&] {
        db().execute("UPDATE PARAMETRI_GENERALI SET User1 = ?, Pwd_User1 = ?, "
                     "Priv_Norm_User1 = ?, User2 = ?, Pwd_User2 = ?, Priv_Norm_User2 = ?, "
                     "User3 = ?, Pwd_User3 = ?, Priv_Norm_User3 = ?",
                     values);
    });
    if (saved)
        setModified(false);
    return saved;
}

void TFormAuthetication::ButtonOkClick()
{
    if (checkAndSave())
        closeForm();
}

void TFormAuthetication::ButtonApplyClick()
{
    checkAndSave();
}

void TFormAuthetication::ButtonCancelClick()
{
    closeForm();
}

} // namespace plantforge
