// The BRAX slave line form: its binding alone, refused without a card.
#include "HubLineFormFixture.h"

#include "plantforge/lines/TFrmCnfProtBrax.h"

namespace linestest {
namespace {

using plantforge::LineRowForm;

class BraxForm : public HubLineFormFixture
{};

TEST_F(BraxForm, WritesOnlyItsBindingAndNeedsACard)
{
    card(5, 0, 1);
    const long long id = line(5);
    EXPECT_FALSE(openByHub(5, id, [&](LineRowForm &f) {
        EXPECT_EQ(f.window()->windowTitle(), QStringLiteral("Protocol Brax Parameters"));
        EXPECT_FALSE(find<QWidget>(&f, QStringLiteral("CheckBoxBackup"))->isVisible());
        EXPECT_EQ(shown(&f, "ComboBoxBaud"), QStringLiteral("9600"));
        EXPECT_EQ(shown(&f, "ComboBoxParity"), QStringLiteral("EVEN"));
        ok(&f);
        EXPECT_EQ(boxTexts(), std::vector<std::string>{"Select a card"});
        EXPECT_TRUE(stillOpen(&f));
        cancel(&f);
    }));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_BIND_Elkan"), 0);
    ASSERT_TRUE(openByHub(5, id, [&](LineRowForm &f) {
        choose(&f, "ComboBoxLinee", QStringLiteral("SUB: 0; P.C.: 2"));
        press(&f, "BtnPort3");
        ok(&f);
        EXPECT_FALSE(stillOpen(&f));
    }));
    EXPECT_EQ(text("SELECT ID_PROT || '/' || LINE_Elkan || '/' || BAUD || '/' || PARITY FROM "
                   "PARMS_BIND_Elkan"),
              std::to_string(id) + "/2/9600/1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_BRIX"), 0);
    EXPECT_TRUE(closeHub());
}

TEST_F(BraxForm, FitsASmallScreen)
{
    plantforge::TFrmCnfProtBrax form(db());
    form.LoadProtocol(line(5), 5);
    expectFitsSmallScreen(form, QStringLiteral("brax"));
}

} // namespace
} // namespace linestest
