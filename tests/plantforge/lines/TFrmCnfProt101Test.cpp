// The IEC 101 slave line form, opened from the hub: the row a new line gets, what is saved,
// the checks that refuse a save (and write nothing), the blocked-spontaneous point, the
// hub's list and its close pass, and the form on a small screen.
#include "HubLineFormFixture.h"

#include "plantforge/lines/TFrmCnfProt101.h"
#include "platform/settings/Settings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QTemporaryDir>

namespace linestest {
namespace {

using plantforge::LineRowForm;

// The line's own "EditCommAddr" is on its page; the point frame's centre panel has one too.
QWidget *page101(QWidget *form)
{
    return find<QWidget>(form, QStringLiteral("TabSheet101"));
}

class Iec101SlaveForm : public HubLineFormFixture
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_settings.isValid());
        qputenv("VRNO_SETTINGS_DIR", m_settings.path().toUtf8());
        HubLineFormFixture::SetUp();
    }
    void TearDown() override
    {
        HubLineFormFixture::TearDown();
        qunsetenv("VRNO_SETTINGS_DIR");
    }
    void rtuLineType(int type)
    {
        db().execute("UPDATE PARAMETRI_GENERALI SET Rtu_line_type = ?", {type});
    }
    static bool checked(QWidget *form, const char *name)
    {
        return find<QAbstractButton>(form, QLatin1String(name))->isChecked();
    }
    long long blockedPoints(int kind)
    {
        return db()
            .scalar("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE TIPOPUNTO = ?", {kind})
            .toInt();
    }

private:
    QTemporaryDir m_settings;
};

TEST_F(Iec101SlaveForm, ANewLineIsPostedWithItsDefaultRowAndShowsTheDefaults)
{
    ASSERT_TRUE(addLine(1, [&](LineRowForm &f) {
        EXPECT_EQ(f.window()->windowTitle(), QStringLiteral("Protocol IEC870-101 Parameters"));
        // Posted before the engineer sees the form, with a hang-up mode the form offers.
        EXPECT_EQ(text("SELECT N_RETRY || '/' || HANG_MODEM || '/' || TMO_SPONT_CALL || '/' || "
                       "NUM_RETRY_SPONT || '/' || TMO_RETRY_SPONT FROM PARMS_101"),
                  "3/1/0/0/30");
        const std::pair<const char *, const char *> defaults[] = {
            {"ComboBoxCent", "Center A"},   {"ComboBoxPort", "SER PORT A"},
            {"ComboBoxBaud", "1200"},       {"ComboBoxParity", "EVEN"},
            {"ComboBoxStop", "1"},          {"ComboBoxDataBits", "8"},
            {"ComboBoxLineType", "PSTN"},   {"ComboBoxLlc", "Unbalanced"},
            {"ComboBoxLinkAddrLen", "2"},   {"EditLinkAddr", ""},
            {"ComboBoxCommAddrLen", "2"},   {"ComboBoxCauseLen", "1"},
            {"ComboBoxObjAddrLen", "2"},
            {"CB_Ack_Nack", "Not used"},    {"ComboBoxFxCarr", "Yes"},
            {"ComboBoxPream", "No"},        {"EditNRetry", "3"},
            {"EditRTxTout", "10"},          {"EditRTSTx", "50"},
            {"EditTxRTS", "50"},            {"EditRetryCallTmo", "30"},
            {"EditCallRetry", "3"},         {"EditHangTmo", "20"},
            {"EditInitStr", "AT"},          {"EditDialCmd", "ATDT"},
            {"EditSpontCallTmo", "30"},     {"EditSecPasswd", "KLUVERAN"},
        };
        for (auto [name, value] : defaults)
            EXPECT_EQ(shown(&f, name), QLatin1String(value)) << name;
        EXPECT_EQ(shown(page101(&f), "EditCommAddr"), QString());
        EXPECT_TRUE(checked(&f, "RadioButtonEscape"));
        EXPECT_TRUE(checked(&f, "CheckSec"));
        EXPECT_TRUE(checked(&f, "RadioButtonLockSpontNU"));
        EXPECT_FALSE(find<QWidget>(&f, QStringLiteral("FrameLockedSpont"))->isVisible());
        EXPECT_FALSE(find<QWidget>(&f, QStringLiteral("ComboBoxOrigAddr"))->isVisible());
        EXPECT_FALSE(find<QWidget>(&f, QStringLiteral("ComboBoxPort"))->isEnabled());
        // The dial-up RTU starts a new line on "PSTN", with its page.
        auto *pages = find<QTabWidget>(&f, QStringLiteral("PageControl"));
        EXPECT_TRUE(pages->isTabVisible(3));
        EXPECT_EQ(find<QLineEdit>(&f, QStringLiteral("EditSecPasswd"))->echoMode(),
                  QLineEdit::Password);
        cancel(&f);
    }));
    // A line added and cancelled goes, with what its form posted.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROTOCOLS"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_101"), 0);
}

TEST_F(Iec101SlaveForm, TheOfferedSecurityPasswordIsASetting)
{
    {
        platform::Settings settings(QStringLiteral("plantforge"));
        settings.setValue(QStringLiteral("Iec101Slave/DefaultSecurityPassword"),
                          QStringLiteral("SITE01"));
        settings.sync();
    }
    ASSERT_TRUE(addLine(1, [&](LineRowForm &f) {
        EXPECT_EQ(shown(&f, "EditSecPasswd"), QStringLiteral("SITE01"));
        cancel(&f);
    }));
}

TEST_F(Iec101SlaveForm, CancellingAnExistingLineKeepsItsPostedRowAndWritesNoBinding)
{
    line(1);
    ASSERT_TRUE(configure(0, [&](LineRowForm &f) { cancel(&f); }));
    EXPECT_EQ(text("SELECT HANG_MODEM FROM PARMS_101"), "1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_BIND_CENT"), 0);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("IEC 870-5-101 Slave | ")});
}

TEST_F(Iec101SlaveForm, SavesWhatIsTypedAndTheHubListsItsCentre)
{
    rtuLineType(1);
    ASSERT_TRUE(addLine(1, [&](LineRowForm &f) {
        EXPECT_EQ(find<QComboBox>(&f, QStringLiteral("ComboBoxLineType"))->count(), 1);
        choose(&f, "ComboBoxCent", QStringLiteral("Center B"));
        EXPECT_EQ(shown(&f, "ComboBoxPort"), QStringLiteral("SER PORT B"));
        choose(&f, "ComboBoxBaud", QStringLiteral("9600"));
        choose(&f, "ComboBoxParity", QStringLiteral("ODD"));
        choose(&f, "ComboBoxStop", QStringLiteral("2"));
        choose(&f, "ComboBoxLlc", QStringLiteral("Balanced"));
        choose(&f, "ComboBoxLinkAddrLen", QStringLiteral("1"));
        typeInto(&f, "EditLinkAddr", QStringLiteral("255"));
        choose(&f, "ComboBoxCommAddrLen", QStringLiteral("1"));
        typeInto(page101(&f), "EditCommAddr", QStringLiteral("200"));
        choose(&f, "ComboBoxCauseLen", QStringLiteral("2"));
        EXPECT_TRUE(find<QWidget>(&f, QStringLiteral("ComboBoxOrigAddr"))->isVisible());
        choose(&f, "CB_Ack_Nack", QStringLiteral("As ACK"));
        choose(&f, "ComboBoxFxCarr", QStringLiteral("No"));
        choose(&f, "ComboBoxPream", QStringLiteral("Yes"));
        typeInto(&f, "EditNRetry", QStringLiteral("5"));
        typeInto(&f, "EditRTxTout", QStringLiteral("30"));
        typeInto(&f, "EditRTSTx", QStringLiteral("100"));
        typeInto(&f, "EditTxRTS", QStringLiteral("150"));
        ok(&f);
        EXPECT_FALSE(stillOpen(&f)) << boxTexts().size();
    }));
    EXPECT_EQ(text("SELECT PORT || ',' || BAUD || ',' || PARITY || ',' || STOP || ',' || DATA || "
                   "',' || LINE_TYPE || ',' || LINK_PROT || ',' || LINK_ADDR_LEN || ',' || "
                   "LINK_ADDR || ',' || COM_ADDR_LEN || ',' || COM_ADDR_ASDU || ',' || CAUSE_LEN "
                   "|| ',' || OBJ_ADDR_LEN || ',' || ACK_E5_USE || ',' || FIX_CARR || ',' || "
                   "PREAM || ',' || N_RETRY || ',' || TX_TOUT || ',' || RTS_TX || ',' || TX_RTS "
                   "|| ',' || HANG_MODEM || ',' || MODEM_INIT_STR || ',' || MODEM_DIAL_STR "
                   "FROM PARMS_101"),
              "1,9600,2,2,8,0,0,1,255,1,200,2,2,1,0,1,5,30,100,150,1,AT,ATDT");
    EXPECT_EQ(text("SELECT CENTR_BIND FROM PARMS_BIND_CENT"), "1");
    EXPECT_EQ(listed(), QStringList{QStringLiteral("IEC 870-5-101 Slave | Center B")});
    // Reopened: the stored values, and the originator address hidden again.
    ASSERT_TRUE(configure(0, [&](LineRowForm &f) {
        EXPECT_EQ(shown(&f, "ComboBoxCent"), QStringLiteral("Center B"));
        EXPECT_EQ(shown(&f, "ComboBoxCauseLen"), QStringLiteral("2"));
        EXPECT_EQ(shown(&f, "EditLinkAddr"), QStringLiteral("255"));
        EXPECT_FALSE(find<QWidget>(&f, QStringLiteral("ComboBoxOrigAddr"))->isVisible());
        cancel(&f);
    }));
}

TEST_F(Iec101SlaveForm, TheSecurityPasswordIsKeptOnlyWhileTheProcedureIsOn)
{
    ASSERT_TRUE(addLine(1, [&](LineRowForm &f) {
        typeInto(&f, "EditNumtel1", QStringLiteral("0212345"));
        typeInto(&f, "EditLinkAddr", QStringLiteral("3"));
        typeInto(&f, "EditSecPasswd", QStringLiteral("s3cret"));
        ok(&f);
        EXPECT_FALSE(stillOpen(&f));
    }));
    EXPECT_EQ(text("SELECT PASSWD_PROC_SIC FROM PARMS_101"), "s3cret");
    ASSERT_TRUE(configure(0, [&](LineRowForm &f) {
        choose(&f, "ComboBoxLlc", QStringLiteral("Balanced"));
        press(&f, "CheckSec");
        EXPECT_FALSE(find<QWidget>(&f, QStringLiteral("EditSecPasswd"))->isEnabled());
        ok(&f);
        EXPECT_FALSE(stillOpen(&f));
    }));
    EXPECT_EQ(text("SELECT COALESCE(PASSWD_PROC_SIC, '') || '/' || ABIL_PROC_SIC FROM PARMS_101"),
              "/0");
}

TEST_F(Iec101SlaveForm, ADatabaseErrorIsShownAndTakesBackTheWholeSave)
{
    rtuLineType(1);
    const long long id = line(1);
    // Any other failure of the writes, here on the centre binding, the last of them.
    db().execute("CREATE TRIGGER refuse_binding BEFORE INSERT ON PARMS_BIND_CENT BEGIN "
                 "SELECT RAISE(ABORT, 'binding refused by the database'); END");
    ASSERT_TRUE(configure(0, [&](LineRowForm &f) {
        typeInto(&f, "EditLinkAddr", QStringLiteral("9"));
        press(&f, "RadioButtonLockSpontU");
        ok(&f);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_NE(boxes.boxes().front().text.indexOf(QLatin1String("binding refused")), -1);
        EXPECT_TRUE(stillOpen(&f));
        cancel(&f);
    }));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_101 WHERE LINK_ADDR IS NOT NULL AND ID_PROT = " +
                    std::to_string(id)),
              0);
    EXPECT_EQ(blockedPoints(11), 0);
}

// --- checks: a refused save writes nothing; an accepted one what it names ---------------------

struct SaveCase
{
    const char *name;
    int rtuLineType;
    std::function<void(QWidget *)> edit;
    const char *message; // empty: the save is accepted
    const char *sql = "";
    const char *stored = "";
};

void PrintTo(const SaveCase &c, std::ostream *os)
{
    *os << c.name;
}

class Iec101SlaveChecks : public Iec101SlaveForm, public testing::WithParamInterface<SaveCase>
{};

void pstnNumber(QWidget *f)
{
    HubLineFormFixture::typeInto(f, "EditNumtel1", QStringLiteral("0212345"));
}
void linkAddress(QWidget *f)
{
    HubLineFormFixture::typeInto(f, "EditLinkAddr", QStringLiteral("1"));
}

const SaveCase kSaveCases[] = {
    {"PstnNeedsTelephoneNumber", 2, [](QWidget *) {}, "Telephone Number 1 is mandatory"},
    {"PstnNeedsInitString", 2,
     [](QWidget *f) {
         pstnNumber(f);
         HubLineFormFixture::typeInto(f, "EditInitStr", QStringLiteral("  "));
     },
     "Modem's init string is mandatory"},
    {"PstnNeedsDialString", 2,
     [](QWidget *f) {
         pstnNumber(f);
         HubLineFormFixture::typeInto(f, "EditDialCmd", QString());
     },
     "Modem's dial string is mandatory"},
    {"UnbalancedPstnNeedsSecurity", 2,
     [](QWidget *f) {
         pstnNumber(f);
         HubLineFormFixture::press(f, "CheckSec");
     },
     "Security Procedure is mandator if unbalanced datalink on PSTN"},
    {"SecurityNeedsPassword", 2,
     [](QWidget *f) {
         pstnNumber(f);
         HubLineFormFixture::typeInto(f, "EditSecPasswd", QString());
     },
     "Security Procedure Password is mandatory"},
    {"BalancedPstnWithoutSecurity", 2,
     [](QWidget *f) {
         pstnNumber(f);
         linkAddress(f);
         HubLineFormFixture::choose(f, "ComboBoxLlc", QStringLiteral("Balanced"));
         HubLineFormFixture::press(f, "CheckSec");
     },
     "", "SELECT LINE_TYPE || '/' || LINK_PROT || '/' || ABIL_PROC_SIC FROM PARMS_101", "1/0/0"},
    {"UnbalancedNeedsLinkAddressLength", 1,
     [](QWidget *f) { HubLineFormFixture::choose(f, "ComboBoxLinkAddrLen", QStringLiteral("0")); },
     "Link Address Length must be\ngreater than 0"},
    {"LinkAddressIsMandatoryWithALength", 1, [](QWidget *) {}, "Link Address must be not null"},
    {"BalancedWithoutLinkAddressStoresNull", 1,
     [](QWidget *f) {
         HubLineFormFixture::choose(f, "ComboBoxLlc", QStringLiteral("Balanced"));
         HubLineFormFixture::choose(f, "ComboBoxLinkAddrLen", QStringLiteral("0"));
     },
     "", "SELECT COALESCE(LINK_ADDR, 'null') FROM PARMS_101", "null"},
    {"OneByteLinkAddressAbove255", 1,
     [](QWidget *f) {
         HubLineFormFixture::choose(f, "ComboBoxLinkAddrLen", QStringLiteral("1"));
         HubLineFormFixture::typeInto(f, "EditLinkAddr", QStringLiteral("256"));
     },
     "Address too big"},
    {"OneByteLinkAddress255", 1,
     [](QWidget *f) {
         HubLineFormFixture::choose(f, "ComboBoxLinkAddrLen", QStringLiteral("1"));
         HubLineFormFixture::typeInto(f, "EditLinkAddr", QStringLiteral("255"));
     },
     "", "SELECT LINK_ADDR FROM PARMS_101", "255"},
    {"OneByteCommonAddressAbove255", 1,
     [](QWidget *f) {
         linkAddress(f);
         HubLineFormFixture::choose(f, "ComboBoxCommAddrLen", QStringLiteral("1"));
         HubLineFormFixture::typeInto(page101(f), "EditCommAddr", QStringLiteral("256"));
     },
     "Common Address must be < 256"},
    {"TwoByteCommonAddressUpToTheSpin", 1,
     [](QWidget *f) {
         linkAddress(f);
         HubLineFormFixture::typeInto(page101(f), "EditCommAddr", QStringLiteral("65534"));
     },
     "", "SELECT COM_ADDR_ASDU FROM PARMS_101", "65534"},
    {"PortOfAnotherLine", 1,
     [](QWidget *f) {
         linkAddress(f);
         qobject_cast<LineRowForm *>(f)->Database().execute(
             "INSERT INTO PARMS_101 (ID_PROT, PORT) VALUES (900, 0)");
     },
     "Port already used"},
    {"CentreOfAnotherLine", 1,
     [](QWidget *f) {
         linkAddress(f);
         qobject_cast<LineRowForm *>(f)->Database().execute(
             "INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND) VALUES (900, 0)");
     },
     "Binding to the center already defined"},
};

TEST_P(Iec101SlaveChecks, RefusesOrStores)
{
    const SaveCase &c = GetParam();
    rtuLineType(c.rtuLineType);
    const long long id = line(1);
    ASSERT_TRUE(configure(0, [&](LineRowForm &f) {
        // A pending point of the line, so a refused save shows it kept back too.
        press(&f, "RadioButtonLockSpontU");
        c.edit(&f);
        ok(&f);
        if (*c.message) {
            ASSERT_EQ(boxTexts(), std::vector<std::string>{c.message});
            EXPECT_EQ(boxes.boxes().front().caption, QStringLiteral("ERROR"));
            EXPECT_TRUE(stillOpen(&f));
            cancel(&f);
        } else {
            EXPECT_TRUE(boxTexts().empty()) << boxTexts().front();
            EXPECT_FALSE(stillOpen(&f));
        }
    }));
    const bool refused = *c.message != '\0';
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_BIND_CENT WHERE ID_PROT = " + std::to_string(id)),
              refused ? 0 : 1);
    EXPECT_EQ(blockedPoints(11), refused ? 0 : 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_101 WHERE BAUD IS NOT NULL AND ID_PROT = " +
                    std::to_string(id)),
              refused ? 0 : 1);
    if (!refused) {
        EXPECT_EQ(text(c.sql), c.stored);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Iec101SlaveChecks, testing::ValuesIn(kSaveCases),
                         [](const auto &info) { return std::string(info.param.name); });

// --- blocked-spontaneous point --------------------------------------------------------------

TEST_F(Iec101SlaveForm, TheBlockedSpontaneousPointIsCreatedReplacedAndKeptByTheHub)
{
    rtuLineType(1);
    ASSERT_TRUE(addLine(1, [&](LineRowForm &f) {
        typeInto(&f, "EditLinkAddr", QStringLiteral("1"));
        press(&f, "RadioButtonLockSpontU");
        EXPECT_TRUE(find<QWidget>(&f, QStringLiteral("FrameLockedSpont"))->isVisible());
        ok(&f);
        EXPECT_FALSE(stillOpen(&f));
    }));
    ASSERT_EQ(blockedPoints(11), 1);
    EXPECT_EQ(text("SELECT DESCRIZIONE || '/' || (WTT <> 0) FROM SINGLEPOINTINFORMATION"),
              "Blocked Spont/0");
    const long long first = count("SELECT INDICESPI FROM SINGLEPOINTINFORMATION");
    EXPECT_GT(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = " + std::to_string(first)),
              0);

    // Not used, then time-tagged: the old point goes with its addresses, a new one comes.
    ASSERT_TRUE(configure(0, [&](LineRowForm &f) {
        EXPECT_TRUE(checked(&f, "RadioButtonLockSpontU"));
        press(&f, "RadioButtonLockSpontNU");
        press(&f, "RadioButtonLockSpontWtt");
        ok(&f);
        EXPECT_FALSE(stillOpen(&f));
    }));
    ASSERT_EQ(blockedPoints(11), 1);
    const long long second = count("SELECT INDICESPI FROM SINGLEPOINTINFORMATION");
    EXPECT_NE(second, first);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = " + std::to_string(first)),
              0);
    EXPECT_EQ(count("SELECT WTT <> 0 FROM SINGLEPOINTINFORMATION"), 1);
    ASSERT_TRUE(configure(0, [&](LineRowForm &f) {
        EXPECT_TRUE(checked(&f, "RadioButtonLockSpontWtt"));
        cancel(&f);
    }));

    EXPECT_TRUE(closeHub());
    EXPECT_EQ(blockedPoints(11), 1);
}

TEST_F(Iec101SlaveForm, ABlockedSpontaneousPointOfCentreBIsOwnedByCentreB)
{
    rtuLineType(1);
    ASSERT_TRUE(addLine(1, [&](LineRowForm &f) {
        choose(&f, "ComboBoxCent", QStringLiteral("Center B"));
        typeInto(&f, "EditLinkAddr", QStringLiteral("1"));
        press(&f, "RadioButtonLockSpontWtt");
        ok(&f);
        EXPECT_FALSE(stillOpen(&f));
    }));
    EXPECT_EQ(blockedPoints(12), 1);
    EXPECT_EQ(blockedPoints(11), 0);
    ASSERT_TRUE(configure(0, [&](LineRowForm &f) {
        EXPECT_TRUE(checked(&f, "RadioButtonLockSpontWtt"));
        cancel(&f);
    }));
    EXPECT_TRUE(closeHub());
    EXPECT_EQ(blockedPoints(12), 1);
}

TEST_F(Iec101SlaveForm, EveryPageFitsASmallScreen)
{
    plantforge::TFrmCnfProt101 form(db());
    form.LoadProtocol(line(1), 1);
    // With the point frame shown, the fullest page.
    press(&form, "RadioButtonLockSpontU");
    expectFitsSmallScreen(form, QStringLiteral("iec101-slave"));
}

} // namespace
} // namespace linestest
