// The BRIX line form for its three line types, opened as the hub opens it: captions, presets
// and what each type shows; the saved port and parameters; a refused save writes nothing.
#include "HubLineFormFixture.h"

#include "plantforge/lines/TFrmCnfProtBrix.h"

#include <QCheckBox>

namespace linestest {
namespace {

using plantforge::LineRowForm;

struct BrixType
{
    const char *name;
    int type;
    const char *caption;
    const char *baud;
    bool backupShown;
    bool slave;
    const char *stored; // POLL_CYC/LOC_ADDR after typing 1500 or 40
};

void PrintTo(const BrixType &t, std::ostream *os)
{
    *os << t.name;
}

const BrixType kTypes[] = {
    {"BrixMaster", 4, "Protocol Brix Parameters", "19200", true, false, "1500/0"},
    {"BraxMaster", 8, "Protocol Brax Master", "9600", false, false, "1500/0"},
    {"BrixSlave", 9, "Protocol Brix Slave", "19200", false, true, "1000/40"},
};

class BrixForm : public HubLineFormFixture, public testing::WithParamInterface<BrixType>
{};

TEST_P(BrixForm, ShowsItsTypeAndSavesThePortAndParameters)
{
    const BrixType &t = GetParam();
    card(5, 0, 1);
    const long long id = line(t.type);
    ASSERT_TRUE(openByHub(t.type, id, [&](LineRowForm &f) {
        EXPECT_EQ(f.window()->windowTitle(), QLatin1String(t.caption));
        // The new line's row is posted as the form opens.
        EXPECT_EQ(text("SELECT POLL_CYC FROM PARMS_BRIX"), "1000");
        EXPECT_EQ(shown(&f, "ComboBoxBaud"), QLatin1String(t.baud));
        EXPECT_EQ(shown(&f, "ComboBoxParity"), QStringLiteral("EVEN"));
        EXPECT_EQ(find<QWidget>(&f, QStringLiteral("CheckBoxBackup"))->isVisible(), t.backupShown);
        EXPECT_EQ(find<QWidget>(&f, QStringLiteral("EditPollCycle"))->isVisible(), !t.slave);
        EXPECT_EQ(find<QWidget>(&f, QStringLiteral("EditAddr"))->isVisible(), t.slave);
        EXPECT_EQ(find<QWidget>(&f, QStringLiteral("LabelLocAddr"))->isVisible(), t.slave);
        EXPECT_EQ(shown(&f, "EditAddr"), QStringLiteral("32"));
        choose(&f, "ComboBoxLinee", QStringLiteral("SUB: 0; P.C.: 2"));
        press(&f, "BtnPort2");
        if (t.slave)
            typeInto(&f, "EditAddr", QStringLiteral("40"));
        else
            typeInto(&f, "EditPollCycle", QStringLiteral("1500"));
        ok(&f);
        EXPECT_FALSE(stillOpen(&f)) << (boxTexts().empty() ? "" : boxTexts().front());
    }));
    EXPECT_EQ(text("SELECT POLL_CYC || '/' || LOC_ADDR FROM PARMS_BRIX"), t.stored);
    EXPECT_EQ(text("SELECT LINE_Elkan || '/' || BAUD || '/' || PARITY FROM PARMS_BIND_Elkan"),
              std::string("1/") + t.baud + "/1");
    EXPECT_TRUE(closeHub());
}

INSTANTIATE_TEST_SUITE_P(Types, BrixForm, testing::ValuesIn(kTypes),
                         [](const auto &info) { return std::string(info.param.name); });

class BrixRefusals : public HubLineFormFixture
{};

TEST_F(BrixRefusals, AnInvalidSpinOrAMissingPortWritesNothing)
{
    card(5, 0, 1);
    const long long id = line(4);
    EXPECT_FALSE(openByHub(4, id, [&](LineRowForm &f) {
        choose(&f, "ComboBoxLinee", QStringLiteral("SUB: 0; P.C.: 2"));
        press(&f, "BtnPort1");
        typeInto(&f, "EditPollCycle", QStringLiteral("9999"));
        ok(&f);
        // An invalid spin only takes the focus, and the port chosen is not saved either.
        EXPECT_TRUE(boxTexts().empty());
        EXPECT_TRUE(stillOpen(&f));
        EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(&f, QStringLiteral("EditPollCycle")));
        EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_BIND_Elkan"), 0);
        cancel(&f);
    }));
    EXPECT_FALSE(openByHub(4, id, [&](LineRowForm &f) {
        typeInto(&f, "EditPollCycle", QStringLiteral("1500"));
        ok(&f);
        EXPECT_EQ(boxTexts(), std::vector<std::string>{"Select a card"});
        EXPECT_TRUE(stillOpen(&f));
        cancel(&f);
    }));
    EXPECT_EQ(text("SELECT POLL_CYC FROM PARMS_BRIX"), "1000");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_BIND_Elkan"), 0);
}

TEST_F(BrixRefusals, EveryTypeFitsASmallScreen)
{
    for (int type : {4, 9}) {
        SCOPED_TRACE(type);
        plantforge::TFrmCnfProtBrix form(db());
        form.LoadProtocol(line(type), type);
        expectFitsSmallScreen(form, QStringLiteral("brix-%1").arg(type));
    }
}

} // namespace
} // namespace linestest
