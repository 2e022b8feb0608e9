// The RTU's three user accounts of the plant (names, passwords, privilege).
#pragma once

#include "plantforge/plantparams/PlainParamForm.h"

#include <array>

class QLineEdit;
class QRadioButton;

namespace plantforge {

class TFormAuthetication : public PlainParamForm
{
    Q_OBJECT
public:
    static constexpr int kUsers = 3;

    TFormAuthetication(platform::db::Connection &db, QWidget *parent = nullptr);

    void ButtonOkClick();
    void ButtonApplyClick();
    void ButtonCancelClick();

private:
    struct UserControls
    {
        QLineEdit *user, *password, *retype;
        QRadioButton *privileged, *normal;
    };
    // The first user whose password is empty or differs from its retype text; -1 if none.
    int firstInvalidUser() const;
    bool checkAndSave();

    std::array<UserControls, kUsers> m_users{};
};

} // namespace plantforge
