// The serial master line form as the engineer uses it: remotes added, addressed and deleted key
// by key, their points ticked on their tabs, "&Ok" checked before anything is written.
#include "LinesFixture.h"
#include "support/ModalHelper.h"
#include "support/PastedNumbers.h"
#include "support/Screenshot.h"

#include "plantforge/lines/LineFormDialog.h"
#include "plantforge/lines/LineFormRegistry.h"
#include "plantforge/lines/LineForms.h"
#include "plantforge/lines/TFrmCnfProt101Mst.h"
#include "plantforge/lines/TFrmConfProtocols.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace linestest;
using plantforge::LineFormDialog;
using plantforge::TFrmCnfProt101Mst;

constexpr int kLeased = 3, kDialUp = 14, kIec103 = 17;

class MasterLineForm : public LinesFixture
{
public:
    // The form of line `id` open as the hub opens it, shown so that keys reach its controls.
    TFrmCnfProt101Mst *open(long long id, int type)
    {
        m_dialog = lineWindow(type);
        if (!m_dialog)
            return nullptr;
        m_dialog->LoadProtocol(id, type);
        activate(m_dialog.get());
        return form();
    }
    TFrmCnfProt101Mst *form() { return m_dialog->form<TFrmCnfProt101Mst>(); }
    // A new line of `type` on a new card of `cardType`, its form open.
    TFrmCnfProt101Mst *openNewLine(int type, int cardType = 18)
    {
        m_card = card(cardType, 0, 2);
        m_line = line(type);
        return open(m_line, type);
    }
    // The template copied afresh, no box shown yet.
    void freshPlant()
    {
        SetUp();
        boxes.clear();
    }
    // `run` once for each of `cases`, each on a fresh plant; its form goes with its plant.
    template <class Cases, class Run> void eachCase(const Cases &cases, Run run)
    {
        for (const auto &c : cases) {
            freshPlant();
            run(c);
            m_dialog.reset();
            TearDown();
        }
    }
    void type(const char *name, const QString &keys)
    {
        auto *e = find<QLineEdit>(form(), QLatin1String(name));
        ASSERT_NE(e, nullptr);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, keys);
    }
    void press(const char *name) { click(form(), QLatin1String(name)); }
    void page(const char *sheet)
    {
        find<QTabWidget>(form(), QStringLiteral("PageControl"))
            ->setCurrentWidget(find<QWidget>(form(), QLatin1String(sheet)));
    }
    void choose(const char *combo, int position)
    {
        find<QComboBox>(form(), QLatin1String(combo))->setCurrentIndex(position);
    }
    // The card at position 0 of the binding frame's list, port 1.
    void bindFirstPort()
    {
        choose("ComboBoxLinee", 0);
        press("BtnPort1");
    }
    void addRemote(const QString &link, const QString &common)
    {
        page("TabSheetRemote");
        press("BtAdd");
        type("EditDataLinkAddr", link);
        type("EditCommonAddr", common);
    }
    // "&Ok": true when the form closed saved.
    bool ok()
    {
        press("ButtonOk");
        return m_dialog->result() == QDialog::Accepted && !m_dialog->isVisible();
    }
    std::string lastBox() const
    {
        const auto t = boxTexts();
        return t.empty() ? std::string() : t.back();
    }
    long long stored101(int rtu)
    {
        db().execute("INSERT INTO FRONTEND_101_MST (LINE_ID, RTU_INDX, LINK_ADDR, COMM_ADDR, "
                     "CLOCK_SYNC) VALUES (?, ?, ?, ?, -1)",
                     {m_line, rtu, 4 + rtu, 6 + rtu});
        return db().lastInsertId();
    }
    void boundLine(int type, int cardType)
    {
        m_card = card(cardType, 0, 2);
        m_line = line(type);
        db().execute("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, "
                     "STOP, DATA, SER_TYPE) VALUES (?, ?, 0, 9600, 1, 0, 1, 0)",
                     {m_line, m_card});
    }

    std::unique_ptr<LineFormDialog> m_dialog;
    long long m_card = 0, m_line = 0;
};

// --- 101 leased line ----------------------------------------------------------------------

TEST_F(MasterLineForm, ANewRemoteAndItsPointsAreWrittenWithTheLine)
{
    openNewLine(kLeased);
    EXPECT_EQ(form()->windowTitle(), QStringLiteral("Protocol IEC870-101 Parameters"));
    bindFirstPort();
    addRemote(QStringLiteral("5"), QStringLiteral("7"));
    page("TabSheetGI");
    press("CheckBoxGI");
    page("TabSheetScanState");
    press("RBTsScanWtt");
    ASSERT_TRUE(ok()) << lastBox();

    EXPECT_EQ(
        count("SELECT COUNT(*) FROM [PARMS_101-Elkan] WHERE ID_PROT = " + std::to_string(m_line)),
        1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_BIND_Elkan WHERE LINE_Elkan = 0"), 1);
    EXPECT_EQ(text("SELECT LINK_ADDR || '/' || COMM_ADDR || '/' || RTU_INDX FROM FRONTEND_101_MST"),
              "5/7/1");
    EXPECT_EQ(text("SELECT DESCRIZIONE || '/' || TIPOPUNTO FROM SINGLECOMMAND WHERE INDICESC = "
                   "(SELECT ID_TC_GEN_INT FROM FRONTEND_101_MST)"),
              "TC GI/11");
    EXPECT_EQ(text("SELECT DESCRIZIONE || '/' || TIPOPUNTO || '/' || WTT FROM "
                   "SINGLEPOINTINFORMATION WHERE INDICESPI = (SELECT ID_TS_SCAN_STATE FROM "
                   "FRONTEND_101_MST)"),
              "Remote n.1 scan state/7/-1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLECOMMAND"), 1) << "only the ticked command";
}

TEST_F(MasterLineForm, DuplicateLinkAddressesAreRefusedAgainstTheOtherLiveRemotes)
{
    struct Case
    {
        const char *what;
        QString first, second;
        bool deleteFirst;
        std::string box; // empty: accepted
    } cases[] = {
        {"two new remotes on one address", "5", "5", false,
         "Duplicated Data Link address on remote 2"},
        {"two stored remotes swap their addresses", "6", "5", false, ""},
        {"a deleted remote's address taken by another", "6", "5", true, ""},
    };
    eachCase(cases, [this](const Case &c) {
        SCOPED_TRACE(c.what);
        boundLine(kLeased, 18);
        const bool stored = c.box.empty();
        if (stored) {
            stored101(1); // link 5
            stored101(2); // link 6
        }
        open(m_line, kLeased);
        page("TabSheetRemote");
        if (!stored) {
            addRemote(c.first, QStringLiteral("1"));
            addRemote(c.second, QStringLiteral("2"));
        } else if (c.deleteFirst) {
            press("BtDeleteRem"); // remote 1 (link 5) goes; remote 2 is shown
            type("EditDataLinkAddr", c.second);
        } else {
            type("EditDataLinkAddr", c.first);
            press("Button1");
            type("EditDataLinkAddr", c.second);
        }
        const bool saved = ok();
        if (c.box.empty()) {
            EXPECT_TRUE(saved) << lastBox();
            EXPECT_EQ(count("SELECT COUNT(*) FROM FRONTEND_101_MST WHERE LINK_ADDR = 5"), 1);
        } else {
            EXPECT_FALSE(saved);
            EXPECT_EQ(lastBox(), c.box);
            // Checked before the first write: nothing of the line is stored.
            EXPECT_EQ(count("SELECT COUNT(*) FROM FRONTEND_101_MST"), 0);
            EXPECT_EQ(count("SELECT COUNT(*) FROM [PARMS_101-Elkan]"), 0);
        }
    });
}

TEST_F(MasterLineForm, AddressLimitsOfARemote)
{
    struct Case
    {
        int linkLength, commonLength;
        QString link, common;
        std::string box;
    } cases[] = {
        {1, 2, "254", "0", ""},
        {1, 2, "255", "1", "Data Link address range goes from 1 to 254 "},
        {2, 2, "65534", "65535", ""},
        {2, 2, "65535", "1", "Data Link address range goes from 1 to 65534 "},
        {2, 1, "3", "256", "Common Adress range is from 0 to 255 "},
        {2, 2, "3", "65536", "Common Adress range is from 0 to 65535 "},
        {2, 2, "", "1", "Data Link address can't be null"},
        {2, 2, "5x", "1", "Data Link address range goes from 1 to 65534 "}, // not a number
        {2, 2, "3", "", "Common address can't be null"},
    };
    eachCase(cases, [this](const Case &c) {
        SCOPED_TRACE(c.link.toStdString() + "/" + c.common.toStdString());
        openNewLine(kLeased);
        bindFirstPort();
        choose("CBLinkAddrLen", c.linkLength);
        choose("CBCommAddrLen", c.commonLength - 1);
        addRemote(c.link, c.common);
        EXPECT_EQ(ok(), c.box.empty());
        EXPECT_EQ(lastBox(), c.box);
    });
}

// The address edits take any key: a pasted text is an address only when all of it is a number
// in the range (a NUL inside would otherwise cut it to its leading digits).
TEST_F(MasterLineForm, APastedRemoteAddressThatIsNoWholeNumberIsRefused)
{
    const std::pair<const char *, std::string> fields[] = {
        {"EditDataLinkAddr", "Data Link address range goes from 1 to 65534 "},
        {"EditCommonAddr", "Common Adress range is from 0 to 65535 "}};
    eachCase(fields, [this](const auto &field) {
        SCOPED_TRACE(field.first);
        openNewLine(kLeased);
        bindFirstPort();
        choose("CBLinkAddrLen", 2);
        choose("CBCommAddrLen", 1);
        addRemote(QStringLiteral("3"), QStringLiteral("4"));
        auto *edit = find<QLineEdit>(form(), QLatin1String(field.first));
        for (const auto &[name, text] : support::notWholeNumbers()) {
            SCOPED_TRACE(name);
            edit->setText(text);
            boxes.clear();
            EXPECT_FALSE(ok());
            EXPECT_EQ(boxTexts(), std::vector<std::string>{field.second});
            EXPECT_EQ(count("SELECT COUNT(*) FROM FRONTEND_101_MST"), 0);
            EXPECT_EQ(edit->text(), text);
        }
        edit->setText(QStringLiteral(" 5"));
        boxes.clear();
        EXPECT_TRUE(ok());
        EXPECT_EQ(count("SELECT COUNT(*) FROM FRONTEND_101_MST WHERE " +
                        std::string(field.first == std::string("EditDataLinkAddr")
                                        ? "LINK_ADDR = 5 AND COMM_ADDR = 4"
                                        : "LINK_ADDR = 3 AND COMM_ADDR = 5")),
                  1);
    });
}

TEST_F(MasterLineForm, GiTimeoutAndBalancedLinkLimits)
{
    struct Case
    {
        QString gi;
        bool balanced;
        int remotes;
        std::string box;
    } cases[] = {
        {"5", false, 1, ""},
        {"2000", false, 1, ""},
        {"4", false, 1, "GI Act_Term Tmo must be between 5 and 2000 seconds"},
        {"2001", false, 1, "GI Act_Term Tmo must be between 5 and 2000 seconds"},
        {"", false, 1, "GI Act_Term Tmo must be between 5 and 2000 seconds"},
        {"10", false, 0, "At least one slave must be configured"},
        {"10", true, 2, "With Data Link Procedure Balanced you can configure only one remote "},
    };
    eachCase(cases, [this](const Case &c) {
        SCOPED_TRACE(c.gi.toStdString() + " " + c.box);
        openNewLine(kLeased);
        bindFirstPort();
        for (int r = 0; r < c.remotes; ++r)
            addRemote(QString::number(r + 1), QString::number(r + 1));
        if (c.balanced)
            choose("CBLinkProt", 1);
        type("EditGiTmo", c.gi);
        EXPECT_EQ(ok(), c.box.empty());
        EXPECT_EQ(lastBox(), c.box);
    });
}

// The GI time-out takes digits as keys, but a paste or a program's text can hold anything:
// only a whole number of seconds from 5 to 2000 is saved, and it is stored as that number.
TEST_F(MasterLineForm, AGiTimeoutThatIsNoWholeNumberIsRefusedOnItsEdit)
{
    openNewLine(kLeased);
    bindFirstPort();
    addRemote(QStringLiteral("1"), QStringLiteral("1"));
    auto *edit = find<QLineEdit>(form(), QStringLiteral("EditGiTmo"));
    for (const auto &[name, text] : support::notWholeNumbers(QStringLiteral("20"))) {
        SCOPED_TRACE(name);
        edit->setText(text);
        const QString kept = edit->text(); // at most five characters
        boxes.clear();
        EXPECT_FALSE(ok());
        EXPECT_EQ(boxTexts(),
                  std::vector<std::string>{"GI Act_Term Tmo must be between 5 and 2000 seconds"});
        EXPECT_EQ(form()->focusWidget(), edit);
        EXPECT_EQ(count("SELECT COUNT(*) FROM [PARMS_101-Elkan] WHERE GI_ACT_TERM_TMO IS NOT NULL"),
                  0);
        EXPECT_EQ(edit->text(), kept);
    }
    edit->setText(QStringLiteral(" 020"));
    boxes.clear();
    EXPECT_TRUE(ok()) << lastBox();
    EXPECT_EQ(text("SELECT typeof(GI_ACT_TERM_TMO) || ' ' || GI_ACT_TERM_TMO FROM "
                   "[PARMS_101-Elkan]"),
              "integer 20");
}

TEST_F(MasterLineForm, DeletingARemoteTakesItsPointsAndTheSerialPointsOfThatSlave)
{
    boundLine(kLeased, 18);
    // Remote 1 (link 5) with a GI command made through the form, and a serial single point.
    open(m_line, kLeased);
    addRemote(QStringLiteral("5"), QStringLiteral("7"));
    page("TabSheetGI");
    press("CheckBoxGI");
    ASSERT_TRUE(ok()) << lastBox();
    db().execute("INSERT INTO SinglePointInformation (INDICESPI, TIPOPUNTO) VALUES (900, 3)");
    const long long serialPoint = db().lastInsertId();
    db().execute("INSERT INTO BRIX_M_SP (ID_LINEA, SLAVE_ADDR, ID_PT) VALUES (?, 5, ?)",
                 {m_line, serialPoint});
    ASSERT_EQ(count("SELECT COUNT(*) FROM SINGLECOMMAND WHERE TIPOPUNTO = 11"), 1);

    open(m_line, kLeased);
    page("TabSheetRemote");
    boxes.setAnswer(platform::ui::Answer::No);
    press("BtDeleteRem");
    EXPECT_EQ(form()->LiveRemotes(), 1) << "No keeps the remote";
    boxes.setAnswer(platform::ui::Answer::Yes);
    press("BtDeleteRem");
    EXPECT_EQ(boxes.boxes().back().text,
              QStringLiteral(
                  "Are you sure to delete the remote \n and all the points configured on it?\n"));
    EXPECT_FALSE(find<QLineEdit>(form(), QStringLiteral("EditCommonAddr"))->isEnabled());
    EXPECT_FALSE(ok());
    EXPECT_EQ(lastBox(), "At least one slave must be configured");
    addRemote(QStringLiteral("8"), QStringLiteral("9"));
    // The slot taken again starts as a new remote: no GI command of the old one.
    page("TabSheetGI");
    EXPECT_FALSE(find<QCheckBox>(form(), QStringLiteral("CheckBoxGI"))->isChecked());
    ASSERT_TRUE(ok()) << lastBox();
    EXPECT_EQ(text("SELECT LINK_ADDR || '/' || ID_TC_GEN_INT FROM FRONTEND_101_MST"), "8/0");
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLECOMMAND"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SinglePointInformation WHERE INDICESPI = 900"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BRIX_M_SP"), 1) << "the referring row stays";
}

TEST_F(MasterLineForm, DeletingARemoteTakesThePointsEachSerialTableMapsForThatSlave)
{
    boundLine(kLeased, 18);
    open(m_line, kLeased);
    addRemote(QStringLiteral("5"), QStringLiteral("7"));
    addRemote(QStringLiteral("6"), QStringLiteral("8"));
    ASSERT_TRUE(ok()) << lastBox();
    // By hand from the remote clean-up before it read the serial tables' rows: which mapping
    // tables take their points with the remote.
    struct Case
    {
        const char *mapping, *points;
        bool removed;
    };
    const Case cases[] = {
        {"BRIX_M_SP", "SINGLEPOINTINFORMATION", true},
        {"BRIX_M_DP", "DOUBLEPOINTINFORMATION", true},
        {"BRIX_M_BO", "BITSTRING32BIT", true},
        {"BRIX_M_ST", "STEPPOSITIONINFORMATION", true},
        {"BRIX_M_IT", "INTEGRATEDTOTALS", true},
        {"BRIX_M_ME", "MEASUREDNORMALIZEDVALUE", true},
        {"BRIX_C_SC", "SINGLECOMMAND", true},
        {"BRIX_C_DC", "DOUBLECOMMAND", true},
        {"BRIX_C_RC", "REGULATINGSTEPCOMMAND", true},
        {"BRIX_C_SE", "SETPOINTCOMMAND", true},
        {"TABELLA_ALLIND_BRIX", "SINGLEPOINTINFORMATION", true},
        {"BRIX_C_BO", "BITSTRING32BIT_OUTPUT", false},
        {"MARLUX_M_SP", "SINGLEPOINTINFORMATION", false},
        {"MARLUX_C_SE", "SETPOINTCOMMAND", false},
    };
    // Each table maps one point of slave 5 and one of slave 6.
    std::vector<std::pair<long long, long long>> ids;
    for (const Case &c : cases) {
        std::pair<long long, long long> pair;
        for (long long *id : {&pair.first, &pair.second}) {
            db().execute(std::string("INSERT INTO ") + c.points + " (TIPOPUNTO) VALUES (3)");
            *id = db().lastInsertId();
        }
        db().execute(std::string("INSERT INTO ") + c.mapping +
                         " (ID_LINEA, SLAVE_ADDR, ID_PT) VALUES (?, 5, ?), (?, 6, ?)",
                     {m_line, pair.first, m_line, pair.second});
        ids.push_back(pair);
    }

    open(m_line, kLeased);
    page("TabSheetRemote");
    boxes.setAnswer(platform::ui::Answer::Yes);
    press("BtDeleteRem");
    ASSERT_TRUE(ok()) << lastBox();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.mapping);
        const std::string point = std::string("SELECT COUNT(*) FROM ") + c.points + " WHERE ID = ";
        EXPECT_EQ(count(point + std::to_string(ids[i].first)), c.removed ? 0 : 1);
        EXPECT_EQ(count(point + std::to_string(ids[i].second)), 1) << "slave 6 keeps its points";
        EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + c.mapping), 2)
            << "the mapping rows stay";
    }
}

TEST_F(MasterLineForm, AStoredRemoteKeepsItsRowAndDropsThePointsItNoLongerHas)
{
    boundLine(kLeased, 18);
    open(m_line, kLeased);
    addRemote(QStringLiteral("5"), QStringLiteral("7"));
    page("TabSheetStartScan");
    press("CheckBoxStartScan");
    page("TabSheetGI");
    press("CheckBoxGI");
    ASSERT_TRUE(ok()) << lastBox();
    const long long row = count("SELECT ID FROM FRONTEND_101_MST");
    // The start-scan command goes behind the form's back; sub-RTU files name the remote.
    db().execute("DELETE FROM SINGLECOMMAND WHERE INDICESC = (SELECT ID_TC_START_SCAN FROM "
                 "FRONTEND_101_MST)");
    db().execute("INSERT INTO FILE_TS_FROM_Elkan_PARMS (SOE_COMM_ADDR_SUBRTU) VALUES (7), (8)");

    open(m_line, kLeased);
    page("TabSheetStartScan");
    EXPECT_FALSE(find<QCheckBox>(form(), QStringLiteral("CheckBoxStartScan"))->isChecked());
    page("TabSheetGI");
    ASSERT_TRUE(find<QCheckBox>(form(), QStringLiteral("CheckBoxGI"))->isChecked());
    press("CheckBoxGI");
    page("TabSheetRemote");
    type("EditCommonAddr", QStringLiteral("9"));
    ASSERT_TRUE(ok()) << lastBox();
    EXPECT_EQ(count("SELECT ID FROM FRONTEND_101_MST"), row) << "updated in place";
    EXPECT_EQ(text("SELECT COMM_ADDR || '/' || ID_TC_START_SCAN || '/' || ID_TC_GEN_INT FROM "
                   "FRONTEND_101_MST"),
              "9/0/0");
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLECOMMAND"), 0);
    EXPECT_EQ(text("SELECT GROUP_CONCAT(SOE_COMM_ADDR_SUBRTU) FROM (SELECT SOE_COMM_ADDR_SUBRTU "
                   "FROM FILE_TS_FROM_Elkan_PARMS ORDER BY 1)"),
              "8,9");
}

TEST_F(MasterLineForm, EveryCheckRunsBeforeTheFirstWrite)
{
    struct Case
    {
        const char *what;
        std::function<void(platform::db::Connection &, long long card)> meanwhile;
        bool bind;
        std::string box; // empty: any database error
    } cases[] = {
        {"no card chosen", {}, false, "Select a card"},
        {"the port taken by another line meanwhile",
         [](platform::db::Connection &db, long long card) {
             db.execute("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan) VALUES "
                        "(999, ?, 0)",
                        {card});
         },
         true, "Port already used"},
        {"a database error while writing",
         [](platform::db::Connection &db, long long) { db.execute("DROP TABLE FRONTEND_101_MST"); },
         true, ""},
    };
    eachCase(cases, [this](const Case &c) {
        SCOPED_TRACE(c.what);
        openNewLine(kLeased);
        if (c.bind)
            bindFirstPort();
        addRemote(QStringLiteral("5"), QStringLiteral("7"));
        if (c.meanwhile)
            c.meanwhile(db(), m_card);
        EXPECT_FALSE(ok());
        ASSERT_FALSE(boxTexts().empty());
        if (!c.box.empty()) {
            EXPECT_EQ(lastBox(), c.box);
        }
        EXPECT_TRUE(m_dialog->isVisible()) << "the form stays open";
        EXPECT_EQ(count("SELECT COUNT(*) FROM [PARMS_101-Elkan]"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_BIND_Elkan WHERE ID_PROT = " +
                        std::to_string(m_line)),
                  0);
    });
}

TEST_F(MasterLineForm, StoredParametersComeBackAsTheyWereStored)
{
    boundLine(kDialUp, 18);
    db().execute("INSERT INTO [PARMS_101-Elkan] (ID_PROT, POLL_CYCLE, CAUSE_LEN, ORIG_ADDR_USED, "
                 "LINK_ADDR_LEN, LINK_PROT, GI_ACT_TERM_TMO, SECURITY_PROC, PASSWORD, MODEM_TYPE, "
                 "N_RETRY, TX_TOUT, RTS_TX, TX_RTS, RECALL_DELAY, RECALL_RETRY, TMAX_CONN, "
                 "TMAX_CALL, DELAY_CALL, HANGUP_TMO, SWITCH_TMO) VALUES (?, 20, 1, -1, 2, 1, 10, "
                 "-1, 'SECRET', 3, 2, 20, 30, 40, 50, 6, 70, 8, 90, 100, 200)",
                 {m_line});
    db().execute("INSERT INTO FRONTEND_101_PSTN (LINE_ID, RTU_INDX, TELEPHON_NUMBER, LINK_ADDR, "
                 "COMM_ADDR) VALUES (?, 4, '0612', 0, 3)",
                 {m_line});
    // The hub's TYPE is not what decides: the stored one is.
    open(m_line, kLeased);
    EXPECT_EQ(form()->windowTitle(), QStringLiteral("Protocol IEC870-101 PSTN Parameters"));
    EXPECT_EQ(find<QComboBox>(form(), QStringLiteral("ComboBoxIECPollCycle"))->currentText(),
              QStringLiteral("10"));
    EXPECT_EQ(find<QComboBox>(form(), QStringLiteral("ComboBoxLineType"))->currentText(),
              QStringLiteral("GSM"));
    EXPECT_TRUE(find<QComboBox>(form(), QStringLiteral("ComboBoxOrigAddr"))->isHidden());
    page("TabSheetPstnRemote");
    EXPECT_EQ(find<QLineEdit>(form(), QStringLiteral("EditNumtel"))->text(),
              QStringLiteral("0612"));
    EXPECT_TRUE(find<QLineEdit>(form(), QStringLiteral("EditPstnLinkAddr"))->text().isEmpty());
    type("EditPstnLinkAddr", QStringLiteral("2"));
    ASSERT_TRUE(ok()) << lastBox();
    EXPECT_EQ(text("SELECT POLL_CYCLE || '/' || ORIG_ADDR_USED || '/' || MODEM_TYPE || '/' || "
                   "PASSWORD || '/' || N_RETRY || TX_TOUT || RTS_TX || TX_RTS || '/' || "
                   "RECALL_DELAY || RECALL_RETRY || TMAX_CONN || TMAX_CALL || DELAY_CALL || "
                   "HANGUP_TMO || '/' || SWITCH_TMO FROM [PARMS_101-Elkan]"),
              "20/-1/3/SECRET/2203040/50670890100/200");
    EXPECT_EQ(text("SELECT RTU_INDX || '/' || LINK_ADDR FROM FRONTEND_101_PSTN"), "4/2");
}

TEST_F(MasterLineForm, GatewaysAndProxiesDoNotMix)
{
    struct Case
    {
        bool secondProxy;
        int causeLength;
        std::string box;
    } cases[] = {
        {false, 1, ""},
        {true, 2, "Remotes must be all gateways or all proxies"},
    };
    eachCase(cases, [this](const Case &c) {
        SCOPED_TRACE(c.box);
        openNewLine(kLeased);
        bindFirstPort();
        choose("ComboBoxCauseLen", c.causeLength - 1);
        addRemote(QStringLiteral("1"), QStringLiteral("1"));
        addRemote(QStringLiteral("2"), QStringLiteral("2"));
        if (c.secondProxy)
            press("RBProxy");
        EXPECT_EQ(ok(), c.box.empty());
        EXPECT_EQ(lastBox(), c.box);
    });
    // Proxies only, with a one-byte cause.
    freshPlant();
    openNewLine(kLeased);
    bindFirstPort();
    addRemote(QStringLiteral("1"), QStringLiteral("1"));
    press("RBProxy");
    EXPECT_FALSE(ok());
    EXPECT_EQ(lastBox(), "Cause length must be 2 bytes if proxies configured");
}

TEST_F(MasterLineForm, TheHubsCloseKeepsThePointsMadeInTheForm)
{
    card(18, 0, 2);
    plantforge::LineFormRegistry forms;
    plantforge::registerLineForms(forms);
    QPointer<plantforge::TFrmConfProtocols> hub = new plantforge::TFrmConfProtocols(db(), &forms);
    hub->setAttribute(Qt::WA_DeleteOnClose, false);
    activate(hub);
    bool saved = false;
    support::whenModal<LineFormDialog>([&](LineFormDialog &d) {
        m_dialog.reset(&d);
        bindFirstPort();
        addRemote(QStringLiteral("5"), QStringLiteral("7"));
        page("TabSheetStartScan");
        press("CheckBoxStartScan");
        page("TabSheetTestCmd");
        press("CheckBoxTestCmd");
        type("EditCycleTestCmd", QStringLiteral("15"));
        // A test command needs its test state.
        EXPECT_FALSE(ok());
        EXPECT_EQ(lastBox(), "Test State must be configured if Test Command used. Check remote 1");
        page("TabSheetTestState");
        press("RBTsTestUsed");
        saved = ok();
        (void)m_dialog.release();
        if (!saved)
            d.reject();
    });
    find<QAction>(hub, QStringLiteral("AddProt3"))->trigger();
    ASSERT_TRUE(saved) << lastBox();
    click(hub, QStringLiteral("ButtonOk"));
    EXPECT_FALSE(hub->isVisible());
    EXPECT_EQ(text("SELECT CYCLE_TC_TEST FROM FRONTEND_101_MST"), "15");
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLECOMMAND WHERE TIPOPUNTO = 11"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE TIPOPUNTO = 7"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT IN (SELECT ID_TC_START_SCAN "
                    "FROM FRONTEND_101_MST)"),
              count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = (SELECT ID_TC_TEST FROM "
                    "FRONTEND_101_MST)"));
    delete hub;
}

TEST_F(MasterLineForm, TheHubsCloseKeepsTheDialUpAnd103Rows)
{
    struct Case
    {
        int type, cardType;
        std::function<void(MasterLineForm &)> fill;
        const char *check; // a count that must be 1 after the hub closed
    } cases[] = {
        {kDialUp, 18,
         [](MasterLineForm &t) {
             t.page("TabSheetPstnRemote");
             t.press("ButtonAddPstnRemote");
             t.type("EditNumtel", QStringLiteral("0612"));
             t.type("EditPstnLinkAddr", QStringLiteral("1"));
             t.type("EditPstnCommAddr", QStringLiteral("1"));
             t.press("CheckBoxTCCall");
             t.page("TabSheetLinkStatus");
             t.press("RBTsLinkUsed");
             t.page("TabSheetLineStatus");
             t.press("RBLineStatusWtt");
         },
         "SELECT (SELECT COUNT(*) FROM SINGLECOMMAND WHERE TIPOPUNTO = 11) * (SELECT COUNT(*) "
         "FROM SINGLEPOINTINFORMATION WHERE TIPOPUNTO = 7) * (SELECT COUNT(*) FROM "
         "SINGLEPOINTINFORMATION WHERE TIPOPUNTO = 14 AND WTT <> 0)"},
        {kIec103, 33,
         [](MasterLineForm &t) { t.addRemote(QStringLiteral("3"), QStringLiteral("1")); },
         "SELECT COUNT(*) FROM FRONTEND_103_MST"},
    };
    eachCase(cases, [this](const Case &c) {
        SCOPED_TRACE(c.type);
        // The hub offers no dial-up line of its own: the form is opened on the stored line.
        openNewLine(c.type, c.cardType);
        bindFirstPort();
        c.fill(*this);
        ASSERT_TRUE(ok()) << lastBox();
        m_dialog.reset();
        std::unique_ptr<plantforge::TFrmConfProtocols> hub(
            new plantforge::TFrmConfProtocols(db(), nullptr));
        hub->setAttribute(Qt::WA_DeleteOnClose, false);
        activate(hub.get());
        click(hub.get(), QStringLiteral("ButtonOk"));
        EXPECT_FALSE(hub->isVisible());
        EXPECT_EQ(count(c.check), 1);
    });
}

TEST_F(MasterLineForm, ALineHoldsAtMost31RemotesAndADialUpLine16)
{
    openNewLine(kLeased);
    for (int r = 1; r <= 31; ++r)
        addRemote(QString::number(r), QString::number(r));
    EXPECT_EQ(form()->LiveRemotes(), 31);
    press("BtAdd");
    EXPECT_EQ(form()->LiveRemotes(), 31);
    EXPECT_EQ(form()->CurrentSlot(), 30);
    EXPECT_TRUE(boxTexts().empty()) << lastBox();

    m_line = line(kDialUp);
    open(m_line, kDialUp);
    page("TabSheetPstnRemote");
    auto *add = find<QPushButton>(form(), QStringLiteral("ButtonAddPstnRemote"));
    for (int r = 1; r <= 16; ++r) {
        ASSERT_TRUE(add->isEnabled()) << r;
        press("ButtonAddPstnRemote");
        type("EditNumtel", QStringLiteral("06%1").arg(r, 2, 10, QLatin1Char('0')));
        type("EditPstnCommAddr", QStringLiteral("1"));
    }
    EXPECT_FALSE(add->isEnabled());
    press("ButtonDelPstnRemote");
    EXPECT_TRUE(add->isEnabled());
    EXPECT_EQ(form()->PstnRemotes().size(), 15u);
}

TEST_F(MasterLineForm, FitsASmallScreen)
{
    openNewLine(kLeased);
    EXPECT_LE(m_dialog->width(), 1024);
    EXPECT_LE(m_dialog->height(), 600);
    bindFirstPort();
    addRemote(QStringLiteral("1"), QStringLiteral("1"));
    page("TabSheetTestCmd");
    press("CheckBoxTestCmd");
    for (const char *sheet : {"TabSheet101Params", "TabSheetModem", "TabSheetRemote",
                              "TabSheetTestCmd", "TabSheetScanState"}) {
        page(sheet);
        QWidget *p = find<QWidget>(form(), QLatin1String(sheet));
        EXPECT_GE(p->width(), p->minimumSizeHint().width()) << sheet;
        m_dialog->grab().save(
            support::screenshotPath(QStringLiteral("FrmCnfProt101Mst_") + QLatin1String(sheet)));
    }
}

// --- 103 master ----------------------------------------------------------------------------

TEST_F(MasterLineForm, A103LineStartsFromItsDefaultsAndChecksItsFileTransfer)
{
    openNewLine(kIec103, 33);
    EXPECT_EQ(form()->windowTitle(), QStringLiteral("Protocol IEC870-103 Parameters"));
    EXPECT_FALSE(find<QComboBox>(form(), QStringLiteral("CBLinkAddrLen"))->isEnabled());
    bindFirstPort();
    addRemote(QStringLiteral("3"), QStringLiteral("0")); // common address 0 is a valid one
    press("CheckBoxFileTrans");
    EXPECT_FALSE(ok());
    EXPECT_EQ(lastBox(), "Comtrade Description must be not null");
    type("EditComtradeDescr", QStringLiteral("Relay 1"));
    type("EditTmoFTransf", QStringLiteral("256"));
    EXPECT_FALSE(ok());
    EXPECT_EQ(lastBox(), "File transfer time out must be 5 to 255 sec");
    type("EditTmoFTransf", QStringLiteral("30"));
    ASSERT_TRUE(ok()) << lastBox();
    EXPECT_EQ(text("SELECT LINK_ADDR_LEN || CAUSE_LEN || COM_ADDR_LEN || OBJ_ADDR_LEN || '/' || "
                   "N_RETRY || '/' || SWITCH_TMO FROM [PARMS_101-Elkan]"),
              "1112/3/120");
    EXPECT_EQ(text("SELECT LINK_ADDR || '/' || COMM_ADDR || '/' || COMTRADE_DESCR || '/' || "
                   "TMO_FTRANSF || '/' || COMTRADE_TRANSF_ACTIVE FROM FRONTEND_103_MST"),
              "3/0/Relay 1/30/-1");
}

TEST_F(MasterLineForm, DeletingA103RemoteTakesIts103Rows)
{
    boundLine(kIec103, 33);
    db().execute("INSERT INTO FRONTEND_103_MST (LINE_ID, RTU_INDX, LINK_ADDR, COMM_ADDR) VALUES "
                 "(?, 1, 3, 1), (?, 2, 4, 2)",
                 {m_line, m_line});
    db().execute("INSERT INTO SinglePointInformation (INDICESPI) VALUES (700)");
    const long long sp = db().lastInsertId();
    db().execute("INSERT INTO TI_1_103 (ID_LINEA, SLAVE_ADDR, ID_PT) VALUES (?, 3, ?), (?, 4, ?)",
                 {m_line, sp, m_line, sp + 1000});
    db().execute("INSERT INTO GC_1_103 (ID_LINEA, SLAVE_ADDR) VALUES (?, 3)", {m_line});
    open(m_line, kIec103);
    page("TabSheetRemote");
    press("BtDeleteRem");
    EXPECT_EQ(form()->CurrentSlot(), 1);
    ASSERT_TRUE(ok()) << lastBox();
    EXPECT_EQ(text("SELECT GROUP_CONCAT(RTU_INDX) FROM FRONTEND_103_MST"), "2");
    EXPECT_EQ(text("SELECT GROUP_CONCAT(SLAVE_ADDR) FROM TI_1_103"), "4");
    EXPECT_EQ(count("SELECT COUNT(*) FROM GC_1_103"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SinglePointInformation WHERE INDICESPI = 700"), 0);
}

// --- 101 dial-up master ---------------------------------------------------------------------

TEST_F(MasterLineForm, DialUpRemotesTelephonesAndSecurity)
{
    struct Case
    {
        const char *what;
        QString first, second;
        bool security, balanced;
        std::string box;
    } cases[] = {
        {"numbers differing by a digit appended", "0612", "06123", true, false,
         "Duplicated telephone number on slave 2"},
        {"numbers differing in a digit", "0612", "0613", true, false, ""},
        {"unbalanced without security", "0612", "0613", false, false, "Select a type for slave"},
        {"balanced without security", "0612", "0613", false, true, ""},
    };
    eachCase(cases, [this](const Case &c) {
        SCOPED_TRACE(c.what);
        openNewLine(kDialUp);
        EXPECT_EQ(form()->windowTitle(), QStringLiteral("Protocol IEC870-101 PSTN Parameters"));
        EXPECT_EQ(find<QLineEdit>(form(), QStringLiteral("EditSecProc"))->echoMode(),
                  QLineEdit::Password);
        bindFirstPort();
        page("TabSheetPstnRemote");
        for (const QString &number : {c.first, c.second}) {
            press("ButtonAddPstnRemote");
            type("EditNumtel", number);
            type("EditPstnLinkAddr", QStringLiteral("1"));
            type("EditPstnCommAddr", QStringLiteral("1"));
        }
        if (!c.security) {
            page("TabSheetPstnParams");
            press("CheckBoxSecProc");
        }
        if (c.balanced)
            choose("CBLinkProt", 1);
        EXPECT_EQ(ok(), c.box.empty());
        EXPECT_EQ(lastBox(), c.box);
        if (c.box.empty()) {
            EXPECT_EQ(text("SELECT GROUP_CONCAT(RTU_INDX || ':' || TELEPHON_NUMBER) FROM "
                           "FRONTEND_101_PSTN"),
                      "1:" + c.first.toStdString() + ",2:" + c.second.toStdString());
            EXPECT_EQ(text("SELECT COALESCE(PASSWORD, '') FROM [PARMS_101-Elkan]"),
                      c.security ? "KLUVERAN" : "");
        }
    });
}

TEST_F(MasterLineForm, DialUpStatusPointsFollowTheirButtons)
{
    openNewLine(kDialUp);
    bindFirstPort();
    page("TabSheetPstnRemote");
    press("ButtonAddPstnRemote");
    type("EditNumtel", QStringLiteral("0612"));
    type("EditPstnCommAddr", QStringLiteral("4"));
    type("EditPstnLinkAddr", QStringLiteral("2"));
    press("CheckBoxTCCall");
    page("TabSheetLinkStatus");
    press("RBTsLinkWtt");
    page("TabSheetLineStatus");
    press("RBLineStatusUsed");
    ASSERT_TRUE(ok()) << lastBox();
    EXPECT_EQ(text("SELECT DESCRIZIONE || '/' || TIPOPUNTO FROM SINGLECOMMAND WHERE INDICESC = "
                   "(SELECT ID_TC_CALL FROM FRONTEND_101_PSTN)"),
              "TC Call remote 1/11");
    EXPECT_EQ(
        text("SELECT DESCRIZIONE || '/' || TIPOPUNTO || '/' || WTT FROM SINGLEPOINTINFORMATION "
             "WHERE INDICESPI = (SELECT ID_TS_CALL_ALARM FROM FRONTEND_101_PSTN)"),
        "Remote n.1 connected/7/-1");
    EXPECT_EQ(text("SELECT DESCRIZIONE || '/' || TIPOPUNTO FROM SINGLEPOINTINFORMATION WHERE "
                   "INDICESPI = (SELECT TS_LINE_STATUS_PSTN FROM [PARMS_101-Elkan])"),
              "Modem failure/14");

    // "Not Used" drops the line status point at once; the save removes it.
    open(m_line, kDialUp);
    page("TabSheetLineStatus");
    EXPECT_TRUE(find<QRadioButton>(form(), QStringLiteral("RBLineStatusUsed"))->isChecked());
    press("RBLineStatusNu");
    ASSERT_TRUE(ok()) << lastBox();
    EXPECT_EQ(count("SELECT TS_LINE_STATUS_PSTN FROM [PARMS_101-Elkan]"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE TIPOPUNTO = 14"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE TIPOPUNTO = 7"), 1);
}

} // namespace
