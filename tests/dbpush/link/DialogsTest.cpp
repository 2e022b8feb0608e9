// The connection settings, identification and cell index dialogs.
#include "LinkTestSupport.h"

#include "dbpush/link/CAboutDlg.h"
#include "dbpush/link/CConfCom.h"
#include "dbpush/link/CDialogGetCella.h"
#include "dbpush/link/CIdentification.h"
#include "platform/settings/Settings.h"
#include "platform/ui/MessageBoxHook.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cstring>

using dbpush::CConfCom;

namespace {

constexpr std::uint32_t ip(int a, int b, int c, int d)
{
    return static_cast<std::uint32_t>(a << 24 | b << 16 | c << 8 | d);
}

// CPU A's address in the profile the settings cases start from.
constexpr const char *kCpuA = "127.0.0.5";

class SettingsDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qputenv("VRNO_SETTINGS_DIR", dir.path().toUtf8());
    }
    template <class T> T *child(QWidget &w, const char *name)
    {
        T *c = w.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QTemporaryDir dir;
    std::array<std::uint32_t, 6> addresses{ip(127, 0, 0, 5), 0, 0, 0, 0, ip(127, 0, 0, 6)};
    platform::ui::MessageBoxHook hook;
};

TEST_F(SettingsDialog, OpensWithSlipShowingTheFirstAddressesGreyed)
{
    platform::Settings profile(QStringLiteral("dbpush"));
    CConfCom dlg(addresses, profile);
    EXPECT_TRUE(child<QRadioButton>(dlg, "1001")->isChecked());
    EXPECT_TRUE(child<QLineEdit>(dlg, "1000")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(dlg, "1003")->text(), kCpuA);
    EXPECT_TRUE(child<QCheckBox>(dlg, "1039")->isChecked());
    EXPECT_FALSE(child<QLineEdit>(dlg, "1003")->isEnabled());
    // In SLIP mode only the ETH0 addresses count: CPU B's is on port B.
    EXPECT_EQ(child<QLineEdit>(dlg, "1004")->text(), "");
    EXPECT_FALSE(child<QCheckBox>(dlg, "1040")->isChecked());
}

TEST_F(SettingsDialog, WritesItsProfileAndTheNextStartShowsIt)
{
    {
        platform::Settings profile(QStringLiteral("dbpush"));
        CConfCom dlg(addresses, profile);
        child<QRadioButton>(dlg, "1002")->click();
        EXPECT_TRUE(child<QLineEdit>(dlg, "1003")->isEnabled());
        // CPU B's only address is on port B, which SLIP does not show; checking it opens it.
        EXPECT_FALSE(child<QLineEdit>(dlg, "1004")->isEnabled());
        child<QCheckBox>(dlg, "1040")->click();
        EXPECT_TRUE(child<QLineEdit>(dlg, "1004")->isEnabled());
        child<QLineEdit>(dlg, "1004")->setText("127.0.0.6");
        child<QCheckBox>(dlg, "1041")->setChecked(true);
        child<QPushButton>(dlg, "1")->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_FALSE(dlg.IsSlip());
        EXPECT_TRUE(dlg.GetEraseAutomation());
        EXPECT_EQ(dlg.GetCpuAddress(1), "127.0.0.6");
    }
    platform::Settings again(QStringLiteral("dbpush"));
    EXPECT_EQ(again.value("COM/RAS").toString(), "NO");
    EXPECT_EQ(again.value("COM/IPADDRA").toString(), kCpuA);
    EXPECT_EQ(again.value("COM/IPADDRB").toString(), "127.0.0.6");
    CConfCom second(addresses, again);
    EXPECT_TRUE(child<QRadioButton>(second, "1002")->isChecked());
    EXPECT_FALSE(child<QLineEdit>(second, "1000")->isEnabled());
    // Ethernet at start: CPU B's first non-zero address, from port B.
    EXPECT_EQ(child<QLineEdit>(second, "1004")->text(), "127.0.0.6");
    EXPECT_TRUE(child<QCheckBox>(second, "1040")->isChecked());
    EXPECT_TRUE(hook.boxes().empty());
}

TEST_F(SettingsDialog, SlipChoiceIsRememberedWithAnEmptyAddress)
{
    platform::Settings profile(QStringLiteral("dbpush"));
    profile.setValue("COM/RAS", "NO");
    CConfCom dlg(addresses, profile);
    child<QRadioButton>(dlg, "1001")->click();
    child<QPushButton>(dlg, "1")->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(profile.value("COM/RAS").toString(), "YES");
    EXPECT_TRUE(profile.contains("COM/IPADDR"));
    EXPECT_EQ(profile.value("COM/IPADDR").toString(), "");
    bool a = true, b = true;
    dlg.GetCpuSelection(a, b);
    EXPECT_FALSE(a || b);
}

struct OkCase
{
    const char *name;
    bool slip;
    const char *slipAddress;
    bool cpuA;
    const char *addressA;
    bool cpuB;
    const char *addressB;
    bool accepted;
};

class SettingsOk : public SettingsDialog, public ::testing::WithParamInterface<OkCase>
{
};

TEST_P(SettingsOk, RefusesIncompleteAddressesWithItsMessage)
{
    const OkCase &c = GetParam();
    platform::Settings profile(QStringLiteral("dbpush"));
    CConfCom dlg({}, profile);
    child<QRadioButton>(dlg, c.slip ? "1001" : "1002")->click();
    child<QLineEdit>(dlg, "1000")->setText(QString::fromLatin1(c.slipAddress));
    child<QCheckBox>(dlg, "1039")->setChecked(c.cpuA);
    child<QLineEdit>(dlg, "1003")->setText(QString::fromLatin1(c.addressA));
    child<QCheckBox>(dlg, "1040")->setChecked(c.cpuB);
    child<QLineEdit>(dlg, "1004")->setText(QString::fromLatin1(c.addressB));
    child<QPushButton>(dlg, "1")->click();
    EXPECT_EQ(dlg.result() == QDialog::Accepted, c.accepted);
    if (c.accepted) {
        EXPECT_TRUE(hook.boxes().empty());
    } else {
        ASSERT_EQ(hook.boxes().size(), 1u);
        EXPECT_EQ(hook.boxes()[0].text, "Invalid IP address");
        EXPECT_FALSE(profile.contains("COM/RAS"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, SettingsOk,
    ::testing::Values(OkCase{"SlipComplete", true, "127.0.0.9", false, "", false, "", true},
                      OkCase{"SlipIncomplete", true, "127.0..9", false, "", false, "", false},
                      OkCase{"SlipOutOfRange", true, "127.0.0.256", false, "", false, "", false},
                      OkCase{"EthernetNothing", false, "", false, "", false, "", false},
                      OkCase{"EthernetCpuA", false, "", true, "127.0.0.7", false, "", true},
                      OkCase{"CheckedCpuWithoutAddress", false, "", true, "127.0.0.7", true, "",
                             false}),
    [](const auto &info) { return std::string(info.param.name); });

std::vector<std::uint8_t> record(std::uint8_t flags, std::uint8_t master)
{
    std::vector<std::uint8_t> r(267, 0);
    std::memcpy(&r[0], "REGIME-NAME-15CX", 16); // 16 bytes: the last one is the next field's
    std::memcpy(&r[64], "North", 5);
    r[233] = flags;
    r[234] = 0x3D;
    r[235] = 0xBB;
    r[266] = master;
    return r;
}

QString text(QWidget &w, const char *name)
{
    auto *l = w.findChild<QLabel *>(QString::fromLatin1(name));
    return l ? l->text() : QStringLiteral("<missing %1>").arg(QString::fromLatin1(name));
}

struct IdentCase
{
    const char *name;
    bool redundant;
    bool automation;
    std::uint8_t flags;
    const char *message;
    bool okEnabled;
};

class IdentificationPanel : public ::testing::TestWithParam<IdentCase>
{
};

TEST_P(IdentificationPanel, ShowsTheRecordAndChecksTheFirmwareAgainstThePlant)
{
    const IdentCase &c = GetParam();
    dbpush::CIdentification dlg(c.redundant, c.automation);
    dlg.SetCpuA(dbpush::IdentificationRecord::fromData(record(c.flags, 2)));
    dlg.OnInitDialog();
    EXPECT_EQ(text(dlg, "1016"), "REGIME-NAME-15C");
    EXPECT_EQ(text(dlg, "1020"), "X");
    EXPECT_EQ(text(dlg, "1027"), "North");
    EXPECT_EQ(text(dlg, "1059"), "SLAVE"); // master byte 2
    EXPECT_EQ(text(dlg, "1029"), "BB3D");
    EXPECT_EQ(text(dlg, "1038"), QString::fromLatin1(c.message));
    EXPECT_EQ(dlg.findChild<QPushButton *>(QStringLiteral("1"))->isEnabled(), c.okEnabled);
    EXPECT_EQ(text(dlg, "1022"), "XXXX"); // CPU B absent
}

INSTANTIATE_TEST_SUITE_P(
    Firmware, IdentificationPanel,
    ::testing::Values(IdentCase{"AllSupported", true, true, 0x07, "", true},
                      IdentCase{"NoBackupCpu", true, true, 0x05, "Error: Backup CPU not supported",
                                false},
                      IdentCase{"NoAutomation", true, true, 0x03,
                                "Warning: Automations not supported by firmware", true},
                      IdentCase{"PlantWithoutRedundancy", false, false, 0x00, "", true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(IdentificationDialog, CpuBAloneKeepsCpuAPanelAndEmptyMemoryFlag)
{
    dbpush::CIdentification dlg(false, false);
    dlg.SetCpus(dbpush::IdentificationRecord(),
                dbpush::IdentificationRecord::fromData(record(0x00, 1)));
    dlg.OnInitDialog();
    EXPECT_EQ(text(dlg, "1016"), "XXXX");
    EXPECT_EQ(text(dlg, "1022"), "REGIME-NAME-15C");
    EXPECT_EQ(text(dlg, "1058"), "MASTER");
    EXPECT_EQ(text(dlg, "1053"), "XXXX");
    EXPECT_EQ(text(dlg, "1055"), "No");
}

struct CellCase
{
    const char *name;
    const char *entered;
    bool accepted;
    const char *box;
};

class CellIndex : public ::testing::TestWithParam<CellCase>
{
};

TEST_P(CellIndex, AcceptsOnlyACellOfThePlant)
{
    platform::ui::MessageBoxHook hook;
    int cell = 2;
    dbpush::CDialogGetCella dlg(cell, 3);
    EXPECT_EQ(dlg.findChild<QLineEdit *>(QStringLiteral("1014"))->text(), "2");
    dlg.findChild<QLineEdit *>(QStringLiteral("1014"))->setText(GetParam().entered);
    dlg.accept();
    EXPECT_EQ(dlg.result() == QDialog::Accepted, GetParam().accepted);
    if (GetParam().accepted) {
        EXPECT_EQ(cell, QString::fromLatin1(GetParam().entered).toInt());
        EXPECT_TRUE(hook.boxes().empty());
    } else {
        EXPECT_EQ(cell, 2);
        ASSERT_EQ(hook.boxes().size(), 1u);
        EXPECT_EQ(hook.boxes()[0].text, QString::fromLatin1(GetParam().box));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cells, CellIndex,
    ::testing::Values(CellCase{"Last", "3", true, ""}, CellCase{"First", "1", true, ""},
                      CellCase{"PastTheLast", "4", false, "Invalid index cell"},
                      CellCase{"Zero", "0", false, "Invalid index cell"},
                      CellCase{"Negative", "-1", false, "Invalid index cell"},
                      CellCase{"NotANumber", "x", false, "Enter an integer."}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

namespace {

// The About box names each card program with its product code and lowest firmware version.
TEST(AboutBox, ShowsTheThreeBoardProgramLines)
{
    dbpush::CAboutDlg about;
    const std::pair<const char *, const char *> kLines[] = {
        {"1015", "Elkan Brix/Brax   Prod.Code 917402915  Fw.Ver. >= 2.0.5"},
        {"1016", "Elkan 101/104 Prod.Code 917403251  Fw.Ver. >= 3.09.20"},
        {"1018", "Elkan Modbus      Prod.Code 917403288  Fw.Ver. >= 2.04.01"},
    };
    for (const auto &[name, text] : kLines) {
        const QLabel *label = about.findChild<QLabel *>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text().toStdString(), text);
    }
}

} // namespace
