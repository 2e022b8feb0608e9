// The IEC 104 over GPRS line form, opened from the hub: its checks as a table of cases (each
// refusal writes nothing), what it saves (the link constants whatever the row held), a
// cancelled new line, and the form on a small screen.
#include "HubLineFormFixture.h"

#include "plantforge/core/Messages.h"
#include "plantforge/lines/TFrmCnfProt104_GPRS_Pass.h"
#include "support/PastedNumbers.h"

#include <QCheckBox>

namespace linestest {
namespace {

using plantforge::LineRowForm;

class GprsForm : public HubLineFormFixture
{
public:
    static void ip(QWidget *f, const char *frame, const QString &keys)
    {
        auto *pages = find<QTabWidget>(f, QStringLiteral("PageControl"));
        pages->setCurrentIndex(0);
        typeIp(find<plantforge::TFrameEditIp>(f, QLatin1String(frame)), keys);
    }
    // What every accepted case has: a common address and a fixed remote address.
    static void valid(QWidget *f)
    {
        typeInto(f, "EditCommAddr", QStringLiteral("10"));
        ip(f, "FrameEditRemIp1", QStringLiteral("10.1.1.9"));
    }
    void local(const char *column, const char *address)
    {
        db().execute(std::string("UPDATE COMUNICATIONS SET ") + column + " = ?", {address});
    }
};

struct CheckCase
{
    const char *name;
    std::function<void(GprsForm &, QWidget *)> edit;
    const char *message; // empty: accepted
    bool programCaption = false; // the box is captioned with the program's name, not "ERROR"
    const char *sql = "";
    const char *stored = "";
};

void PrintTo(const CheckCase &c, std::ostream *os)
{
    *os << c.name;
}

class GprsChecks : public GprsForm, public testing::WithParamInterface<CheckCase>
{};

const char *const kAlreadyUsed = "IP Address is already used";

const CheckCase kChecks[] = {
    {"EmptyCommonAddress",
     [](GprsForm &, QWidget *f) { GprsForm::ip(f, "FrameEditRemIp1", QStringLiteral("10.1.1.9")); },
     "Common address must be 1 to 65534"},
    {"CommonAddressZero",
     [](GprsForm &, QWidget *f) {
         GprsForm::valid(f);
         GprsForm::typeInto(f, "EditCommAddr", QStringLiteral("0"));
     },
     "Common address must be 1 to 65534"},
    {"CommonAddressAbove65534",
     [](GprsForm &, QWidget *f) {
         GprsForm::valid(f);
         GprsForm::typeInto(f, "EditCommAddr", QStringLiteral("65535"));
     },
     "Common address must be 1 to 65534"},
    {"StandbyEqualToRemoteBeforeCompleteness",
     [](GprsForm &, QWidget *f) {
         GprsForm::typeInto(f, "EditCommAddr", QStringLiteral("10"));
         GprsForm::press(f, "CheckBoxStandby");
     },
     kAlreadyUsed, true},
    {"RemoteIncomplete",
     [](GprsForm &, QWidget *f) {
         GprsForm::typeInto(f, "EditCommAddr", QStringLiteral("10"));
         GprsForm::ip(f, "FrameEditRemIp1", QStringLiteral("10.1.1"));
     },
     "IP Address must be not null"},
    {"RemoteAllZero",
     [](GprsForm &, QWidget *f) {
         GprsForm::typeInto(f, "EditCommAddr", QStringLiteral("10"));
         GprsForm::ip(f, "FrameEditRemIp1", QStringLiteral("0.0.0.0"));
     },
     "Invalid IP Address"},
    {"RemoteIsTheCpuPortB2",
     [](GprsForm &t, QWidget *f) {
         t.local("IP_ADDR_PORT_B2", "10.1.1.9");
         GprsForm::valid(f);
     },
     kAlreadyUsed, true},
    {"RemoteIsAnEthernetZeroPort",
     [](GprsForm &t, QWidget *f) {
         t.local("IP_ADDR_PORT_C2_ETH0", "10.1.1.9");
         GprsForm::valid(f);
     },
     kAlreadyUsed, true},
    {"StandbyIsALocalAddress",
     [](GprsForm &t, QWidget *f) {
         t.local("IP_ADDR_PORT_C1A", "10.1.1.10");
         GprsForm::valid(f);
         GprsForm::press(f, "CheckBoxStandby");
         GprsForm::ip(f, "FrameEditStndByIp", QStringLiteral("10.1.1.10"));
     },
     kAlreadyUsed, true},
    {"LeadingZerosAreAnotherText",
     [](GprsForm &t, QWidget *f) {
         t.local("IP_ADDR_PORT_A1", "010.1.1.9");
         GprsForm::valid(f);
     },
     "", false, "SELECT REM_IP_ADDR_1 FROM PARMS_104_GPRS", "10.1.1.9"},
    {"DhcpRemoteIsNotChecked",
     [](GprsForm &, QWidget *f) {
         GprsForm::typeInto(f, "EditCommAddr", QStringLiteral("10"));
         GprsForm::press(f, "CheckBoxIP1Assigned");
     },
     "", false, "SELECT COALESCE(REM_IP_ADDR_1, 'kept') || '/' || IP_REM_1_ASSIGNED FROM PARMS_104_GPRS",
     "kept/-1"},
    {"T2EqualToT1",
     [](GprsForm &, QWidget *f) {
         GprsForm::valid(f);
         GprsForm::typeInto(f, "Edit_t2", QStringLiteral("15"));
     },
     "Tmo. Acknowledge must be less than Tmo. Test/Send"},
    {"T2OneBelowT1",
     [](GprsForm &, QWidget *f) {
         GprsForm::valid(f);
         GprsForm::typeInto(f, "Edit_t2", QStringLiteral("14"));
     },
     "", false, "SELECT T1 || '/' || T2 FROM PARMS_104_GPRS", "15/14"},
    {"WindowAboveTwoThirds",
     [](GprsForm &, QWidget *f) {
         GprsForm::valid(f);
         GprsForm::typeInto(f, "Edit_k", QStringLiteral("6"));
         GprsForm::typeInto(f, "Edit_w", QStringLiteral("5"));
     },
     "Last Ack After PDU must be < 2/3 of Max. Diff. Seq. Number"},
    {"WindowAtTwoThirds",
     [](GprsForm &, QWidget *f) {
         GprsForm::valid(f);
         GprsForm::typeInto(f, "Edit_k", QStringLiteral("6"));
         GprsForm::typeInto(f, "Edit_w", QStringLiteral("4"));
     },
     "", false, "SELECT K || '/' || W FROM PARMS_104_GPRS", "6/4"},
    {"KOneAcceptsAnyWindow",
     [](GprsForm &, QWidget *f) {
         GprsForm::valid(f);
         GprsForm::typeInto(f, "Edit_w", QStringLiteral("40"));
     },
     "", false,
     "SELECT K || '/' || W || '/' || MODEM_HNG_UP_STR || '/' || IPCP_MASK || '/' || LCP_MASK || "
     "'/' || ASYN_MASK_MAP FROM PARMS_104_GPRS",
     "1/40/ATH/1/31/655360"},
    {"EmptySpinIsItsMinimumAndBeyondIsClamped",
     [](GprsForm &, QWidget *f) {
         GprsForm::valid(f);
         GprsForm::typeInto(f, "Edit_t3", QString());
         GprsForm::typeInto(f, "Edit_t0", QStringLiteral("250"));
     },
     "", false, "SELECT T0 || '/' || T3 FROM PARMS_104_GPRS", "100/1"},
    {"PortOfAnotherGprsLine",
     [](GprsForm &t, QWidget *f) {
         t.db().execute("INSERT INTO PARMS_104_GPRS (ID_PROT, PORT) VALUES (900, 0)");
         GprsForm::valid(f);
     },
     "Port already used"},
    {"CentreOfAnotherLine",
     [](GprsForm &t, QWidget *f) {
         t.db().execute("INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND) VALUES (900, 0)");
         GprsForm::valid(f);
     },
     "Binding to the center already defined"},
};

TEST_P(GprsChecks, RefusesOrStores)
{
    const CheckCase &c = GetParam();
    const long long id = line(16);
    bool opened = false;
    const bool accepted = openByHub(16, id, [&](LineRowForm &f) {
        opened = true;
        c.edit(*this, &f);
        ok(&f);
        if (*c.message) {
            ASSERT_EQ(boxTexts(), std::vector<std::string>{c.message});
            EXPECT_EQ(boxes.boxes().front().caption,
                      c.programCaption ? plantforge::ProgramFileName() : QStringLiteral("ERROR"));
            EXPECT_TRUE(stillOpen(&f));
            cancel(&f);
        } else {
            EXPECT_TRUE(boxTexts().empty()) << boxTexts().front();
            EXPECT_FALSE(stillOpen(&f));
        }
    });
    ASSERT_TRUE(opened);
    const bool refused = *c.message != '\0';
    EXPECT_EQ(accepted, !refused);
    const std::string line = std::to_string(id);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_104_GPRS WHERE ID_PROT = " + line), refused ? 0 : 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_BIND_CENT WHERE ID_PROT = " + line), refused ? 0 : 1);
    if (!refused) {
        EXPECT_EQ(text(c.sql), c.stored);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GprsChecks, testing::ValuesIn(kChecks),
                         [](const auto &info) { return std::string(info.param.name); });

// The common address takes digits as keys, but a paste or a program's text can hold anything:
// only a whole number of 1..65534 is saved, and it is stored as that number.
TEST_F(GprsForm, APastedCommonAddressThatIsNoWholeNumberIsRefusedOnItsEdit)
{
    const long long id = line(16);
    for (const support::PastedText &hostile : support::notWholeNumbers(QStringLiteral("20"))) {
        // Named apart: clang 14 lets no lambda capture a structured binding.
        const char *name = hostile.name;
        const QString &pasted = hostile.text;
        SCOPED_TRACE(name);
        boxes.clear();
        bool opened = false;
        openByHub(16, id, [&](LineRowForm &f) {
            opened = true;
            valid(&f);
            auto *edit = find<QLineEdit>(&f, QStringLiteral("EditCommAddr"));
            edit->setText(pasted);
            ok(&f);
            EXPECT_EQ(boxTexts(), std::vector<std::string>{"Common address must be 1 to 65534"});
            EXPECT_EQ(f.focusWidget(), edit);
            EXPECT_TRUE(stillOpen(&f));
            cancel(&f);
        });
        ASSERT_TRUE(opened);
        EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_104_GPRS"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_BIND_CENT"), 0);
    }
    boxes.clear();
    openByHub(16, id, [&](LineRowForm &f) {
        valid(&f);
        find<QLineEdit>(&f, QStringLiteral("EditCommAddr"))->setText(QStringLiteral(" +20 "));
        ok(&f);
        EXPECT_TRUE(boxTexts().empty());
    });
    EXPECT_EQ(text("SELECT typeof(COMM_ADDR) || ' ' || COMM_ADDR FROM PARMS_104_GPRS"),
              "integer 20");
}

TEST_F(GprsForm, ANewLineCancelledLeavesNoRow)
{
    const long long id = line(16);
    EXPECT_FALSE(openByHub(16, id, [&](LineRowForm &f) {
        EXPECT_EQ(f.window()->windowTitle(),
                  QStringLiteral("IEC870-104 Passive on GPRS Parameters"));
        const std::pair<const char *, const char *> defaults[] = {
            {"ComboBoxCent", "Center A"}, {"CBPort", "Port A"},     {"ComboBoxBaud", "9600"},
            {"ComboBoxParity", "EVEN"},   {"ComboBoxStop", "1"},    {"ComboBoxDataBits", "8"},
            {"ComboBoxCommAddrLen", "2"}, {"ComboBoxCauseLen", "2"}, {"ComboBoxObjAddrLen", "3"},
            {"ComboBoxOrigAddr", "No"},   {"EditCommAddr", ""},     {"Edit_t0", "30"},
            {"Edit_t1", "15"},            {"Edit_t2", "10"},        {"Edit_t3", "20"},
            {"Edit_k", "1"},              {"Edit_w", "1"},          {"EditHangUpStr", "ATH"},
            {"EditAsyncMap", "0x000A0000"},
        };
        for (auto [name, value] : defaults)
            EXPECT_EQ(shown(&f, name), QLatin1String(value)) << name;
        EXPECT_FALSE(find<QWidget>(&f, QStringLiteral("FrameEditStndByIp"))->isEnabled());
        EXPECT_EQ(find<QLineEdit>(&f, QStringLiteral("EditLogin"))->echoMode(), QLineEdit::Password);
        EXPECT_EQ(find<QLineEdit>(&f, QStringLiteral("EditPasswd"))->echoMode(),
                  QLineEdit::Password);
        cancel(&f);
    }));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_104_GPRS"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_BIND_CENT"), 0);
}

TEST_F(GprsForm, SavesWhatIsTypedWithTheLinkConstants)
{
    const long long id = line(16);
    // What an older row held: the masks go back to the constants, the compression bit stays.
    db().execute("INSERT INTO PARMS_104_GPRS (ID_PROT, ASYN_MASK_MAP, LCP_MASK, IPCP_MASK, PORT, "
                 "CPU_SLAVE_OPEN, T0, T1, T2, T3, K, W) VALUES (?, 5, 2, 3, 1, 1, 30, 15, 10, 20, "
                 "1, 1)",
                 {id});
    ASSERT_TRUE(openByHub(16, id, [&](LineRowForm &f) {
        EXPECT_TRUE(find<QCheckBox>(&f, QStringLiteral("CheckBoxCPUSlaveOpen"))->isChecked());
        EXPECT_TRUE(find<QCheckBox>(&f, QStringLiteral("CheckBoxNegIpComp"))->isChecked());
        choose(&f, "ComboBoxCent", QStringLiteral("Center C"));
        valid(&f);
        typeInto(&f, "EditLogin", QStringLiteral(" user "));
        typeInto(&f, "EditPasswd", QStringLiteral("pa ss "));
        press(&f, "CheckBoxStandby");
        ip(&f, "FrameEditStndByIp", QStringLiteral("10.1.1.10"));
        press(&f, "CheckBoxCPUSlaveOpen");
        typeIntoMemo(&f, "MemoInitStr", QStringLiteral(" AT+CGDCONT\nATE0 "));
        typeIntoMemo(&f, "EditConnStr", QStringLiteral("ATD*99#"));
        choose(&f, "ComboBoxBaud", QStringLiteral("19200"));
        choose(&f, "ComboBoxParity", QStringLiteral("NONE"));
        ok(&f);
        EXPECT_FALSE(stillOpen(&f)) << (boxTexts().empty() ? "" : boxTexts().front());
    }));
    EXPECT_EQ(text("SELECT ASYN_MASK_MAP || '/' || LCP_MASK || '/' || IPCP_MASK || '/' || PORT "
                   "|| '/' || CPU_SLAVE_OPEN || '/' || COMM_ADDR || '/' || BAUD || '/' || PARITY "
                   "|| '/' || STANDBY_PROT || '/' || STNDBY_IP_ADDR || '/' || LOGIN || '/' || PWD "
                   "FROM PARMS_104_GPRS"),
              "655360/31/3/1/0/10/19200/0/1/10.1.1.10/user/pa ss");
    EXPECT_EQ(text("SELECT MODEM_INIT_STR FROM PARMS_104_GPRS"), "AT+CGDCONT\r\nATE0");
    // The row held no hang-up string, so none is shown or saved ("ATH" is a new line's).
    EXPECT_EQ(text("SELECT MODEM_CONN_STR || '/' || COALESCE(MODEM_HNG_UP_STR, '') FROM "
                   "PARMS_104_GPRS"),
              "ATD*99#/");
    EXPECT_EQ(text("SELECT CENTR_BIND FROM PARMS_BIND_CENT"), "2");

    // "CPU Slave Channel Close" reads checked only for exactly "1".
    db().execute("UPDATE PARMS_104_GPRS SET CPU_SLAVE_OPEN = 2");
    EXPECT_FALSE(openByHub(16, id, [&](LineRowForm &f) {
        EXPECT_FALSE(find<QCheckBox>(&f, QStringLiteral("CheckBoxCPUSlaveOpen"))->isChecked());
        EXPECT_EQ(find<plantforge::TFrameEditIp>(&f, QStringLiteral("FrameEditStndByIp"))->GetIpText(),
                  QStringLiteral("10.1.1.10"));
        EXPECT_EQ(shown(&f, "ComboBoxCent"), QStringLiteral("Center C"));
        cancel(&f);
    }));
    EXPECT_TRUE(closeHub());
}

TEST_F(GprsForm, EveryPageFitsASmallScreen)
{
    plantforge::TFrmCnfProt104_GPRS_Pass form(db());
    form.LoadProtocol(line(16), 16);
    expectFitsSmallScreen(form, QStringLiteral("gprs"));
}

} // namespace
} // namespace linestest
