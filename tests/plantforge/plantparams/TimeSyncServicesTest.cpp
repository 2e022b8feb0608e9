// General parameters: time synchronisation sources, multicast services, GOOSE output.
#include "CellParmFixture.h"
#include "support/PastedNumbers.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <functional>

using namespace plantparamstest;
using platform::ui::Answer;
using platform::ui::MessageBoxHook;

namespace {

using Edit = std::function<void(QWidget *)>;

QStringList texts(const std::vector<platform::ui::ShownBox> &boxes)
{
    QStringList out;
    for (const auto &b : boxes)
        out << b.text;
    return out;
}

class TimeSync : public CellParm
{
protected:
    void SetUp() override
    {
        CellParm::SetUp();
        db().execute("UPDATE PARAMETRI_GENERALI SET Sincr_orario = 5, PTPV2_TMORX = 50, "
                     "PTPV2_MAXPPS = 5000, PTPV2_POLLTMO = 100, PTPV2_ETH1 = -1, "
                     "PTPV2_VLAN1 = 7, PTPV2_ETH2 = -1, PTPV2_VLAN2 = 9");
    }
    std::string ptpColumns()
    {
        auto other = platform::db::Connection::open(path().toStdString());
        auto row = other.prepare("SELECT PTPV2_TMORX, PTPV2_MAXPPS, PTPV2_POLLTMO, PTPV2_ETH1, "
                                 "PTPV2_VLAN1, PTPV2_ETH2, PTPV2_VLAN2 FROM PARAMETRI_GENERALI");
        row.step();
        std::string out;
        for (int i = 0; i < 7; ++i)
            out += row.column(i).toText() + (i < 6 ? "," : "");
        return out;
    }
};

TEST_F(TimeSync, EachSourceWritesItsCodeReceiverAndPtpColumns)
{
    struct Case
    {
        const char *name;
        std::vector<const char *> clicks;
        long long code, gpsType;
        const char *ptp;
        bool sntpShown, gpsShown, ptpShown;
    } const cases[] = {
        {"GpsBasedQuenlo",
         {"RadioButtonGPSBased", "RadioButtonGPS_Quenlo"},
         1,
         1,
         "10,20000,30,0,0,0,0",
         false,
         true,
         false},
        {"GpsBasedTrimble",
         {"RadioButtonGPSBased", "RadioButtonGPS_Trimble"},
         1,
         0,
         "10,20000,30,0,0,0,0",
         false,
         true,
         false},
        {"RemoteIgnoresReceiver",
         {"RadioButtonGPSBased", "RadioButtonGPS_Quenlo", "RadioButtonRemote"},
         0,
         0,
         "10,20000,30,0,0,0,0",
         false,
         false,
         false},
        {"Sntp", {"RadioButtonSNTP"}, 3, 0, "10,20000,30,0,0,0,0", true, false, false},
        {"Irigb", {"RadioButtonIRIGB"}, 4, 0, "10,20000,30,0,0,0,0", false, false, false},
        {"Ptpv2KeepsItsValues", {}, 5, 0, "50,5000,100,-1,7,-1,9", false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("UPDATE PARAMETRI_GENERALI SET Sincr_orario = 5, SNPT_ADDR = '10.1.2.3', "
                     "PTPV2_TMORX = 50, PTPV2_MAXPPS = 5000, PTPV2_POLLTMO = 100, "
                     "PTPV2_ETH1 = -1, PTPV2_VLAN1 = 7, PTPV2_ETH2 = -1, PTPV2_VLAN2 = 9");
        auto form = open();
        for (const char *name : c.clicks)
            click(form.get(), name);
        EXPECT_EQ(find<QWidget>(form.get(), "PanelSNPT")->isHidden(), !c.sntpShown);
        EXPECT_EQ(find<QWidget>(form.get(), "PanelGPS")->isHidden(), !c.gpsShown);
        EXPECT_EQ(find<QWidget>(form.get(), "PanelPTPv2")->isHidden(), !c.ptpShown);
        EXPECT_EQ(find<QWidget>(form.get(), "PanelPTPv2_2")->isHidden(), !c.ptpShown);
        EXPECT_TRUE(texts(ok(*form)).isEmpty());
        EXPECT_EQ(general("Sincr_orario").toInt(), c.code);
        EXPECT_EQ(general("GPS_TYPE").toInt(), c.gpsType);
        EXPECT_EQ(ptpColumns(), c.ptp);
    }
}

TEST_F(TimeSync, SntpNeedsAWholeServerAddress)
{
    struct Case
    {
        const char *name;
        const char *octets[4];
        const char *message;
        const char *written;
    } const cases[] = {
        {"ThreeOctetsCountAsEmpty",
         {"10", "0", "0", ""},
         "SNTP Server IP Address must be configured",
         nullptr},
        {"WholeAddressIsWritten", {"10", "0", "0", "7"}, nullptr, "10.0.0.7"},
        {"OctetAbove255IsHeldAt255", {"10", "0", "0", "999"}, nullptr, "10.0.0.255"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("UPDATE PARAMETRI_GENERALI SET NO_LOCAL_SNTP = 0");
        auto form = open();
        click(form.get(), "RadioButtonSNTP");
        for (int i = 0; i < 4; ++i) {
            const std::string name = "FrameEditIpSnpt_" + std::to_string(i + 1);
            auto *edit = form->findChild<QLineEdit *>(QString::fromStdString(name));
            ASSERT_NE(edit, nullptr) << name;
            edit->clear();
            QTest::keyClicks(edit, QString::fromLatin1(c.octets[i]));
        }
        click(form.get(), "CheckBoxNoLocalSntp");
        const QStringList shown = texts(ok(*form));
        if (c.message) {
            EXPECT_EQ(shown, QStringList{c.message});
            EXPECT_EQ(general("Sincr_orario").toInt(), 5);
            EXPECT_EQ(general("NO_LOCAL_SNTP").toInt(), 0);
        } else {
            EXPECT_TRUE(shown.isEmpty());
            EXPECT_EQ(general("Sincr_orario").toInt(), 3);
            EXPECT_EQ(general("SNPT_ADDR").toText(), c.written);
            EXPECT_EQ(general("NO_LOCAL_SNTP").toInt(), -1);
        }
    }
}

TEST_F(TimeSync, ClearingUsAvailableFallsBackToRemote)
{
    db().execute("UPDATE PARAMETRI_GENERALI SET Sincr_orario = 1");
    db().execute("UPDATE CONFIGHW_CELLA SET SincronismoGPS = -1");
    auto form = open();
    auto *gpsBased = find<QRadioButton>(form.get(), "RadioButtonGPSBased");
    auto *cellGps = find<QCheckBox>(form.get(), "CheckBoxGPS");
    EXPECT_TRUE(gpsBased->isChecked());
    EXPECT_TRUE(cellGps->isChecked());
    EXPECT_TRUE(cellGps->isEnabled());
    EXPECT_TRUE(cellGps->isHidden());
    click(form.get(), "CheckBoxUS");
    EXPECT_TRUE(find<QRadioButton>(form.get(), "RadioButtonRemote")->isChecked());
    EXPECT_FALSE(gpsBased->isEnabled());
    EXPECT_TRUE(find<QWidget>(form.get(), "PanelGPS")->isHidden());
    EXPECT_FALSE(cellGps->isChecked());
    EXPECT_FALSE(cellGps->isEnabled());
    EXPECT_TRUE(texts(ok(*form)).isEmpty());
    EXPECT_EQ(general("Sincr_orario").toInt(), 0);
    EXPECT_EQ(read("SELECT US_Presente FROM CONFIGHW_CELLA").toInt(), 0);
    EXPECT_EQ(read("SELECT SincronismoGPS FROM CONFIGHW_CELLA").toInt(), 0);
}

TEST_F(TimeSync, VlanFollowsItsEthernetBox)
{
    db().execute("UPDATE PARAMETRI_GENERALI SET PTPV2_ETH1 = 0, PTPV2_ETH2 = -1");
    auto form = open();
    EXPECT_FALSE(find<QLineEdit>(form.get(), "EditPTPv2_VLAN1")->isEnabled());
    EXPECT_FALSE(find<QWidget>(form.get(), "EditPTPv2_VLAN1Up")->isEnabled());
    EXPECT_TRUE(find<QLineEdit>(form.get(), "EditPTPv2_VLAN2")->isEnabled());
    click(form.get(), "CheckBoxPTPv2_Eth1");
    EXPECT_TRUE(find<QLineEdit>(form.get(), "EditPTPv2_VLAN1")->isEnabled());
    click(form.get(), "CheckBoxPTPv2_Eth2");
    EXPECT_FALSE(find<QLineEdit>(form.get(), "EditPTPv2_VLAN2")->isEnabled());
}

TEST_F(TimeSync, TimeZoneStaysWithinTwelveHoursAndKeepsItsEncoding)
{
    struct Case
    {
        const char *name;
        double stored;
        const char *button;
        const char *shown;
        double written;
    } const cases[] = {
        {"UpAtTwelveStays", 12.0, "EditTimeZoneUp", "+12:00", 12.0},
        {"DownAtMinusTwelveStays", -12.0, "EditTimeZoneDown", "-12:00", -12.0},
        {"MinusOneThirtyDown", -1.30, "EditTimeZoneDown", "-2:00", -2.0},
        {"UntouchedQuarterHourKept", 5.45, nullptr, "+5:45", 5.45},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("UPDATE PARAMETRI_GENERALI SET Fuso_Orario = ?", {c.stored});
        auto form = open();
        if (c.button)
            click(form.get(), c.button);
        EXPECT_EQ(find<QLineEdit>(form.get(), "EditTimeZone")->text(), c.shown);
        EXPECT_TRUE(texts(ok(*form)).isEmpty());
        EXPECT_DOUBLE_EQ(general("Fuso_Orario").toDouble(), c.written);
    }
}

class Multicast : public CellParm
{
protected:
    void SetUp() override
    {
        CellParm::SetUp();
        reset();
    }
    void reset()
    {
        db().executeScript(
            "UPDATE PARAMETRI_GENERALI SET MULTICAST_PORTNUM = 5000, UNICAST_PORTNUM = 5001, "
            "MULTICAST_PORTNUM_ETH2 = 5002, UNICAST_PORTNUM_ETH2 = 5003, IED_NAME = 'IED1', "
            "AP_NAME = 'AP1', ZEKA_TYPE = 0, ENAB_GOOSE_OUT = 0, MULTICAST_ZEKA_1 = '';"
            "DELETE FROM GOOSE_OUT_61850; DELETE FROM ARMAMENTI;"
            "INSERT INTO GOOSE_OUT_61850 (NAME) VALUES ('g1');"
            "INSERT INTO GOOSE_OUT_61850 (NAME) VALUES ('g2');"
            "INSERT INTO ARMAMENTI (GOOSE_ID, ABIL_GOOSE) VALUES (5, -1);");
    }
    void gooseAtLoad()
    {
        db().execute("UPDATE PARAMETRI_GENERALI SET ZEKA_TYPE = 2, ENAB_GOOSE_OUT = -1, "
                     "MULTICAST_ZEKA_1 = '239.0.0.1'");
    }
    void makeCidTemplate()
    {
        QFile f(cidTemplate());
        f.open(QIODevice::WriteOnly);
        f.write("<SCL/>");
    }
    long long gooseRows() { return count("SELECT COUNT(*) FROM GOOSE_OUT_61850"); }
};

TEST_F(Multicast, AddressAndPortChecks)
{
    struct Case
    {
        const char *name;
        Edit setup;
        const char *message;
    } const cases[] = {
        {"ListenerWithoutAddresses", [](QWidget *f) { click(f, "CBListener"); },
         "IP Address must be configured"},
        {"ListenerWithUnicastOnEth2Passes",
         [](QWidget *f) {
             click(f, "CBListener");
             for (int i = 1; i <= 4; ++i)
                 setText(f, ("FrameEditIpUnicList_ETH2_" + std::to_string(i)).c_str(), "9");
         },
         nullptr},
        {"ZekaWithoutGroups",
         [](QWidget *f) {
             click(f, "CBZeka");
             for (int i = 1; i <= 4; ++i)
                 setText(f, ("FrameEditIpListener_" + std::to_string(i)).c_str(), "9");
         },
         "IP Address must be configured"},
        {"ZekaWithOneGroupPasses",
         [](QWidget *f) {
             click(f, "CBZeka");
             for (int i = 1; i <= 4; ++i)
                 setText(f, ("FrameEditIpZEKA5_ETH2_" + std::to_string(i)).c_str(), "9");
         },
         nullptr},
        {"PortZero",
         [](QWidget *f) {
             click(f, "CBListener");
             for (int i = 1; i <= 4; ++i)
                 setText(f, ("FrameEditIpListener_" + std::to_string(i)).c_str(), "9");
             setText(f, "EditMulticPN", "0");
         },
         "Port Number must be between 1 and 65535"},
        {"Port65536",
         [](QWidget *f) {
             click(f, "CBListener");
             for (int i = 1; i <= 4; ++i)
                 setText(f, ("FrameEditIpListener_" + std::to_string(i)).c_str(), "9");
             setText(f, "EditUnicPN_ETH2", "65536");
         },
         "Port Number must be between 1 and 65535"},
        {"PortEmpty",
         [](QWidget *f) {
             click(f, "CBListener");
             for (int i = 1; i <= 4; ++i)
                 setText(f, ("FrameEditIpListener_" + std::to_string(i)).c_str(), "9");
             setText(f, "EditMulticPN_ETH2", "");
         },
         "Port Number must be between 1 and 65535"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("UPDATE PARAMETRI_GENERALI SET ZEKA_TYPE = 0");
        auto form = open();
        c.setup(form.get());
        const QStringList shown = texts(ok(*form));
        if (c.message) {
            EXPECT_EQ(shown, QStringList{c.message});
            EXPECT_EQ(general("ZEKA_TYPE").toInt(), 0);
            EXPECT_TRUE(form->IsModified());
        } else {
            EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
            EXPECT_NE(general("ZEKA_TYPE").toInt(), 0);
        }
    }
}

// A port's edit takes digits as keys, but a paste or a program's text can hold anything: while
// a role checks the ports, only a whole number of 1..65535 is saved, stored as that number.
TEST_F(Multicast, APastedPortThatIsNoWholeNumberIsRefusedWhileARoleIsOn)
{
    for (const char *port :
         {"EditMulticPN", "EditUnicPN", "EditMulticPN_ETH2", "EditUnicPN_ETH2"}) {
        for (const auto &[name, pasted] : support::notWholeNumbers(QStringLiteral("20"))) {
            SCOPED_TRACE(std::string(port) + " " + name);
            auto form = open();
            click(form.get(), "CBListener");
            for (int i = 1; i <= 4; ++i)
                setText(form.get(), ("FrameEditIpListener_" + std::to_string(i)).c_str(), "9");
            setText(form.get(), port, pasted);
            EXPECT_EQ(texts(ok(*form)),
                      QStringList{QStringLiteral("Port Number must be between 1 and 65535")});
            EXPECT_EQ(general("ZEKA_TYPE").toInt(), 0);
            EXPECT_EQ(read("SELECT MULTICAST_PORTNUM || ' ' || UNICAST_PORTNUM || ' ' || "
                           "MULTICAST_PORTNUM_ETH2 || ' ' || UNICAST_PORTNUM_ETH2 FROM "
                           "PARAMETRI_GENERALI")
                          .toText(),
                      "5000 5001 5002 5003");
        }
    }
    auto form = open();
    click(form.get(), "CBListener");
    for (int i = 1; i <= 4; ++i)
        setText(form.get(), ("FrameEditIpListener_" + std::to_string(i)).c_str(), "9");
    setText(form.get(), "EditUnicPN_ETH2", "020");
    EXPECT_TRUE(texts(ok(*form)).isEmpty());
    EXPECT_EQ(read("SELECT typeof(UNICAST_PORTNUM_ETH2) || ' ' || UNICAST_PORTNUM_ETH2 FROM "
                   "PARAMETRI_GENERALI")
                  .toText(),
              "integer 20");
}

TEST_F(Multicast, PortsAreWrittenAsTypedWhileNoRoleIsOn)
{
    auto form = open();
    setText(form.get(), "EditMulticPN", "99999");
    setText(form.get(), "EditUnicPN_ETH2", "");
    setText(form.get(), "EditTestFrameInterv", "120");
    EXPECT_TRUE(texts(ok(*form)).isEmpty());
    EXPECT_EQ(general("MULTICAST_PORTNUM").toInt(), 99999);
    EXPECT_EQ(read("SELECT typeof(MULTICAST_PORTNUM) FROM PARAMETRI_GENERALI").toText(), "integer");
    EXPECT_TRUE(general("UNICAST_PORTNUM_ETH2").isNull());
    EXPECT_EQ(general("UNICAST_PORTNUM").toInt(), 5001);
    EXPECT_EQ(general("TEST_FRAME_INTERV").toInt(), 120);
}

TEST_F(Multicast, RolesEnableTheirControls)
{
    auto form = open();
    QWidget *f = form.get();
    const char *listenerOnly[] = {"FrameEditIpListener", "FrameEditIpUnicList_ETH2", "EditNumMulti",
                                  "EditTestFrameInterv", "EditTTLCSS"};
    const char *zekaOnly[] = {"FrameEditIpZEKA3_ETH2", "EditTmoArm", "CBGooseOut", "CBRxUnicast"};
    const char *ports[] = {"EditMulticPN", "EditUnicPN_ETH2"};
    auto enabled = [f](const char *n) { return find<QWidget>(f, n)->isEnabled(); };
    for (const char *n : listenerOnly)
        EXPECT_FALSE(enabled(n)) << n;
    for (const char *n : ports)
        EXPECT_FALSE(enabled(n)) << n;
    click(f, "CBListener");
    for (const char *n : listenerOnly)
        EXPECT_TRUE(enabled(n)) << n;
    for (const char *n : zekaOnly)
        EXPECT_FALSE(enabled(n)) << n;
    for (const char *n : ports)
        EXPECT_TRUE(enabled(n)) << n;
    click(f, "CBListener");
    click(f, "CBZeka");
    for (const char *n : zekaOnly)
        EXPECT_TRUE(enabled(n)) << n;
    for (const char *n : ports)
        EXPECT_TRUE(enabled(n)) << n;
    EXPECT_TRUE(find<QWidget>(f, "PanelGooseOut")->isHidden());
    click(f, "CBGooseOut");
    EXPECT_FALSE(find<QWidget>(f, "PanelGooseOut")->isHidden());
    click(f, "CBZeka");
    EXPECT_TRUE(find<QWidget>(f, "PanelGooseOut")->isHidden());
}

TEST_F(Multicast, KeyFiltersOfPortsAndNames)
{
    auto form = open();
    click(form.get(), "CBListener");
    click(form.get(), "CBZeka");
    struct Case
    {
        const char *edit, *typed, *expected;
    } const cases[] = {
        {"EditMulticPN", "12a3 4567", "12345"},
        {"EditTestFrameInterv", "x9-9", "99"},
        {"EditNameIED", "my ied 1", "myied1"},
        {"EditNameAP", " a p", "ap"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.edit);
        auto *edit = find<QLineEdit>(form.get(), c.edit);
        edit->clear();
        QTest::keyClicks(edit, c.typed);
        EXPECT_EQ(edit->text(), c.expected);
    }
}

TEST_F(Multicast, GooseOutputChecksAndClearing)
{
    struct Case
    {
        const char *name;
        bool atLoad, cidTemplate;
        Edit setup;
        Answer answer;
        QStringList messages;
        long long enabled, gooseRows, armedGoose;
    } const cases[] = {
        {"IedNameMissing",
         true,
         true,
         [](QWidget *f) { setText(f, "EditNameIED", ""); },
         Answer::Yes,
         {"IED Name must not be null"},
         -1,
         2,
         5},
        {"ApNameMissing",
         true,
         true,
         [](QWidget *f) { setText(f, "EditNameAP", ""); },
         Answer::Yes,
         {"Access Point Name must not be null"},
         -1,
         2,
         5},
        {"CidTemplateMissing",
         true,
         false,
         [](QWidget *) {},
         Answer::Yes,
         {"File CID Template not found: %1"},
         -1,
         2,
         5},
        {"KeptOnWritesNames",
         true,
         true,
         [](QWidget *f) { setText(f, "EditNameIED", "IED9"); },
         Answer::Yes,
         {},
         -1,
         2,
         5},
        {"SwitchedOffAnswerNo",
         true,
         true,
         [](QWidget *f) { click(f, "CBGooseOut"); },
         Answer::No,
         {"If you continue, all Goose configured will be deleted.\nContinue?"},
         -1,
         2,
         5},
        {"SwitchedOffAnswerYes",
         true,
         true,
         [](QWidget *f) { click(f, "CBGooseOut"); },
         Answer::Yes,
         {"If you continue, all Goose configured will be deleted.\nContinue?"},
         0,
         0,
         0},
        {"ZekaOffClearsWithoutAsking",
         true,
         true,
         [](QWidget *f) { click(f, "CBZeka"); },
         Answer::Yes,
         {},
         0,
         0,
         0},
        {"OffAtLoadClearsOnEverySave", false, true, [](QWidget *) {}, Answer::Yes, {}, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        if (c.atLoad)
            gooseAtLoad();
        if (c.cidTemplate)
            makeCidTemplate();
        auto form = open();
        if (c.atLoad) {
            EXPECT_EQ(find<QLineEdit>(form.get(), "EditNameIED")->text(), "IED1");
            EXPECT_FALSE(find<QWidget>(form.get(), "PanelGooseOut")->isHidden());
        }
        c.setup(form.get());
        QStringList expected;
        for (const QString &m : c.messages)
            expected << (m.contains("%1") ? m.arg(cidTemplate()) : m);
        const auto boxes = ok(*form, c.answer);
        EXPECT_EQ(texts(boxes), expected);
        EXPECT_EQ(general("ENAB_GOOSE_OUT").toInt(), c.enabled);
        EXPECT_EQ(gooseRows(), c.gooseRows);
        EXPECT_EQ(count("SELECT SUM(GOOSE_ID) FROM ARMAMENTI"), c.armedGoose);
        if (std::string(c.name) == "CidTemplateMissing") {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].caption, "ERROR");
        }
        if (std::string(c.name) == "KeptOnWritesNames") {
            EXPECT_EQ(general("IED_NAME").toText(), "IED9");
            EXPECT_EQ(general("AP_NAME").toText(), "AP1");
        }
        QFile::remove(cidTemplate());
    }
}

} // namespace
