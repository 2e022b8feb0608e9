// RTU user accounts: load, checks on Apply and Ok, key filter, close question.
#include "PlantFixture.h"

#include "plantforge/plantparams/TFormAuthetication.h"
#include "platform/ui/MessageBoxHook.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace plantparamstest;
using platform::ui::Answer;
using platform::ui::MessageBoxHook;

namespace {

class Authentication : public PlantFixture
{
protected:
    void SetUp() override
    {
        PlantFixture::SetUp();
        db().execute("UPDATE PARAMETRI_GENERALI SET User1 = 'anna', Pwd_User1 = 'abc', "
                     "Priv_Norm_User1 = 0, User2 = 'bruno', Pwd_User2 = 'def', "
                     "Priv_Norm_User2 = 1, User3 = 'carla', Pwd_User3 = 'ghi', "
                     "Priv_Norm_User3 = 0");
    }
    std::string users()
    {
        auto other = platform::db::Connection::open(path().toStdString());
        auto row = other.prepare("SELECT User1, Pwd_User1, Priv_Norm_User1, User2, Pwd_User2, "
                                 "Priv_Norm_User2, User3, Pwd_User3, Priv_Norm_User3 "
                                 "FROM PARAMETRI_GENERALI");
        row.step();
        std::string out;
        for (int i = 0; i < 9; ++i)
            out += row.column(i).toText() + (i < 8 ? "|" : "");
        return out;
    }
};

TEST_F(Authentication, LoadsAccountsAndStartsUnmodified)
{
    plantforge::TFormAuthetication form(db());
    EXPECT_EQ(find<QLineEdit>(&form, "EditUser2")->text(), "bruno");
    EXPECT_EQ(find<QLineEdit>(&form, "EditPwd2")->text(), "def");
    EXPECT_EQ(find<QLineEdit>(&form, "EditRePwd2")->text(), "def");
    EXPECT_EQ(find<QLineEdit>(&form, "EditPwd2")->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(find<QRadioButton>(&form, "RadioGroupLevel2Normal")->isChecked());
    EXPECT_TRUE(find<QRadioButton>(&form, "RadioGroupLevel1Privileged")->isChecked());
    EXPECT_FALSE(find<QPushButton>(&form, "ButtonApply")->isEnabled());
    MessageBoxHook hook;
    form.show();
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(hook.boxes().empty());
}

TEST_F(Authentication, InvalidPasswordStopsApplyAndOk)
{
    struct Case
    {
        const char *name, *pwd2, *retype2, *button;
    } const cases[] = {
        {"ApplyEmptyPassword", "", "", "ButtonApply"},
        {"ApplyMismatch", "xyz", "xyw", "ButtonApply"},
        {"OkEmptyPassword", "", "", "ButtonOk"},
        {"OkMismatch", "xyz", "xyw", "ButtonOk"},
    };
    const std::string before = users();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        plantforge::TFormAuthetication form(db());
        form.show();
        setText(&form, "EditPwd2", c.pwd2);
        setText(&form, "EditRePwd2", c.retype2);
        MessageBoxHook hook(Answer::No);
        click(&form, c.button);
        ASSERT_EQ(hook.boxes().size(), 1u);
        EXPECT_EQ(hook.boxes()[0].text, "Invalid Password");
        // The password never appears in what the user is shown.
        if (*c.pwd2) {
            EXPECT_FALSE(hook.boxes()[0].text.contains(c.pwd2));
        }
        EXPECT_EQ(users(), before);
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(form.IsModified());
        hook.setAnswer(Answer::Yes);
        form.close();
    }
}

TEST_F(Authentication, ApplyWritesNineColumnsAndStaysOpen)
{
    plantforge::TFormAuthetication form(db());
    form.show();
    setText(&form, "EditUser1", "zeta");
    setText(&form, "EditPwd1", "newpw");
    setText(&form, "EditRePwd1", "newpw");
    click(&form, "RadioGroupLevel1Normal");
    click(&form, "RadioGroupLevel2Privileged");
    EXPECT_TRUE(find<QPushButton>(&form, "ButtonApply")->isEnabled());
    MessageBoxHook hook;
    click(&form, "ButtonApply");
    EXPECT_TRUE(hook.boxes().empty());
    EXPECT_EQ(users(), "zeta|newpw|1|bruno|def|0|carla|ghi|0");
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(find<QPushButton>(&form, "ButtonApply")->isEnabled());
    plantforge::TFormAuthetication again(db());
    EXPECT_TRUE(find<QRadioButton>(&again, "RadioGroupLevel1Normal")->isChecked());
}

TEST_F(Authentication, OnlyLowerCaseLettersCanBeTyped)
{
    plantforge::TFormAuthetication form(db());
    for (const char *name : {"EditUser3", "EditPwd3", "EditRePwd3"}) {
        SCOPED_TRACE(name);
        auto *edit = find<QLineEdit>(&form, name);
        edit->clear();
        QTest::keyClicks(edit, "aB1 'z\"q");
        EXPECT_EQ(edit->text(), "azq");
    }
    auto *user = find<QLineEdit>(&form, "EditUser3");
    user->clear();
    QTest::keyClicks(user, "abcdefghijk");
    EXPECT_EQ(user->text(), "abcdefghi");
    auto *pwd = find<QLineEdit>(&form, "EditPwd3");
    pwd->clear();
    QTest::keyClicks(pwd, "abcdefghijk");
    EXPECT_EQ(pwd->text(), "abcdefg");
}

TEST_F(Authentication, CloseWhileModifiedAsksAndNoKeepsTheForm)
{
    plantforge::TFormAuthetication form(db());
    form.show();
    setText(&form, "EditUser1", "other");
    MessageBoxHook hook(Answer::No);
    click(&form, "ButtonCancel");
    ASSERT_EQ(hook.boxes().size(), 1u);
    EXPECT_EQ(hook.boxes()[0].text,
              "Actual record has been modified but not saved.\nClose the window?");
    EXPECT_TRUE(form.isVisible());
    hook.setAnswer(Answer::Yes);
    click(&form, "ButtonCancel");
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(read("SELECT User1 FROM PARAMETRI_GENERALI").toText(), "anna");
}

} // namespace
