// The IEC 104 master line window: its defaults, the timer and window rules, the GI time-out,
// the card's addresses, and a save that writes everything or nothing.
#include "Iec104MasterFixture.h"

#include "support/PastedNumbers.h"
#include "support/Screenshot.h"

#include <QLabel>

namespace linestest {
namespace {

using Iec104MasterLineForm = Iec104Master;

TEST_F(Iec104MasterLineForm, ANewLineOpensWithTheDefaultsAndOkWritesItsRows)
{
    // Bound already, but without its row: the card's addresses stay unread.
    db().execute("INSERT INTO PARMS_BIND_Frenn_ETH (ID_PROT, ID_SK, LINE_Frenn) VALUES (?, ?, 0)",
                 {m_line, m_card});
    open();
    const std::pair<const char *, const char *> defaults[] = {
        {"Edit_t0", "30"}, {"Edit_t1", "15"}, {"Edit_t2", "10"},    {"Edit_t3", "20"},
        {"Edit_k", "12"},  {"Edit_w", "8"},   {"EditGiTmo", "10"}, {"EditSWTmo", "120"}};
    for (const auto &[name, value] : defaults)
        EXPECT_EQ(shown(name), QLatin1String(value)) << name;
    EXPECT_EQ(find<QComboBox>(form, QStringLiteral("ComboBoxOrigAddr"))->currentText(),
              QStringLiteral("No"));
    EXPECT_TRUE(ipShown("FrameEditLocIpAddr").isEmpty());
    EXPECT_FALSE(find<QLabel>(form, QStringLiteral("LabelBckIP"))->isVisible());
    EXPECT_FALSE(find<QLineEdit>(form, QStringLiteral("EditSWTmo"))->isVisible());

    fillProtocol();
    addRemote(QStringLiteral("10.0.0.51"), QStringLiteral("5"));
    ok();
    EXPECT_TRUE(boxTexts().empty()) << boxTexts().front();
    EXPECT_FALSE(stillOpen());
    EXPECT_EQ(text("SELECT COM_ADDR_LEN || CAUSE_LEN || OBJ_ADDR_LEN || '/' || ORIG_ADD_USED || "
                   "'/' || T0 || ',' || T1 || ',' || T2 || ',' || T3 || ',' || K || ',' || W || "
                   "'/' || GI_ACT_TERM_TMO || '/' || SWITCH_TMO FROM PARMS_104_MST"),
              "223/0/30,15,10,20,12,8/10/120");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_104_MST"), 1);
    EXPECT_EQ(text("SELECT IP_ADDR || ' ' || NET_MASK || ' ' || DEF_GTW FROM "
                   "ParametriScheda_GruppoFrennETH"),
              "10.0.0.1 255.255.255.0 10.0.0.254");
    EXPECT_EQ(text("SELECT REM_IP_ADDR || ' ' || COMM_ADDR || ' ' || SLAVE_INDX || ' ' || "
                   "TMO_RECONN || ' ' || ROUTER || CLOCK_SYNC || TIME_STAMP_CP56 || IsRedundant "
                   "FROM FRONTEND_104_MST"),
              "10.0.0.51 5 1 15 0-1-10");
}

TEST_F(Iec104MasterLineForm, StoredValuesOutsideTheirRangesAreShownWithinThem)
{
    storedLine();
    db().execute("UPDATE PARMS_104_MST SET T0 = 250, K = 0");
    storedRemote(1, "10.0.0.51", 5);
    open();
    EXPECT_EQ(shown("Edit_t0"), QStringLiteral("100"));
    EXPECT_EQ(shown("Edit_k"), QStringLiteral("1"));
    EXPECT_EQ(ipShown("FrameEditLocIpAddr"), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(ipShown("FrameEditIpDefGtw"), QStringLiteral("10.0.0.254"));
}

// Each row is typed into a new line's window; a refused save writes nothing and keeps the
// window open with every value as typed.
TEST_F(Iec104MasterLineForm, TheTimerWindowAndGiRulesDecideTheSave)
{
    struct Case
    {
        const char *t1, *t2, *k, *w, *gi, *message; // nullptr: the save passes
    };
    const char *t2 = "Tmo. Acknowledge must be less than Tmo. Test/Send";
    const char *w = "Last Ack After PDU must be < 2/3 of Max. Diff. Seq. Number";
    const char *gi = "GI Act_Term Tmo must be between 5 and 2000 seconds";
    const Case cases[] = {
        {"15", "15", "12", "8", "10", t2},   {"15", "16", "12", "8", "10", t2},
        {"15", "10", "12", "9", "10", w},    {"15", "10", "2", "2", "10", w},
        {"15", "10", "12", "8", "4", gi},    {"15", "10", "12", "8", "2001", gi},
        {"15", "10", "12", "8", "", gi},     {"15", "10", "12", "8", "1x", gi},
        {"15", "14", "12", "8", "5", nullptr}, {"15", "10", "1", "40", "2000", nullptr},
        {"15", "10", "40", "1", "10", nullptr}, {"15", "10", "2", "1", "10", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.t1) + "/" + c.t2 + " k" + c.k + " w" + c.w + " gi" + c.gi);
        for (const char *table : {"PARMS_104_MST", "FRONTEND_104_MST", "PARMS_BIND_Frenn_ETH"})
            db().execute(std::string("DELETE FROM ") + table);
        db().execute("UPDATE ParametriScheda_GruppoFrennETH SET NET_MASK = ''");
        boxes.clear();
        open();
        fillProtocol();
        const std::pair<const char *, const char *> typed[] = {
            {"Edit_t1", c.t1}, {"Edit_t2", c.t2}, {"Edit_k", c.k}, {"Edit_w", c.w},
            {"EditGiTmo", c.gi}};
        for (const auto &[name, value] : typed)
            typeInto(name, QLatin1String(value));
        addRemote(QStringLiteral("10.0.0.51"), QStringLiteral("5"));
        ok();
        if (c.message) {
            ASSERT_EQ(boxTexts(), std::vector<std::string>{c.message});
            EXPECT_EQ(boxes.boxes()[0].caption, QStringLiteral("ERROR"));
            EXPECT_EQ(written(), 0);
            EXPECT_TRUE(stillOpen());
            for (const auto &[name, value] : typed)
                EXPECT_EQ(shown(name), QLatin1String(value)) << name;
            EXPECT_EQ(ipShown("FrameEditIpAddr"), QStringLiteral("10.0.0.51"));
        } else {
            EXPECT_TRUE(boxTexts().empty());
            EXPECT_EQ(text("SELECT T1 || ',' || T2 || ',' || K || ',' || W || ',' || "
                           "GI_ACT_TERM_TMO FROM PARMS_104_MST"),
                      std::string(c.t1) + "," + c.t2 + "," + c.k + "," + c.w + "," + c.gi);
        }
    }
}

// The GI time-out's edit takes any key, and a paste: only a whole number of seconds from 5 to
// 2000 is saved, and it is stored as that number.
TEST_F(Iec104MasterLineForm, AGiTimeoutThatIsNoWholeNumberIsRefusedOnItsEdit)
{
    const char *gi = "GI Act_Term Tmo must be between 5 and 2000 seconds";
    for (const auto &[name, pasted] : support::notWholeNumbers(QStringLiteral("20"))) {
        SCOPED_TRACE(name);
        boxes.clear();
        open();
        fillProtocol();
        addRemote(QStringLiteral("10.0.0.51"), QStringLiteral("5"));
        QLineEdit *timeout = edit("EditGiTmo");
        timeout->setText(pasted);
        const QString kept = timeout->text(); // at most five characters
        ok();
        ASSERT_EQ(boxTexts(), std::vector<std::string>{gi});
        EXPECT_EQ(form->focusWidget(), timeout);
        EXPECT_EQ(written(), 0);
        EXPECT_TRUE(stillOpen());
        EXPECT_EQ(timeout->text(), kept);
    }
    boxes.clear();
    open();
    fillProtocol();
    addRemote(QStringLiteral("10.0.0.51"), QStringLiteral("5"));
    edit("EditGiTmo")->setText(QStringLiteral(" +20 "));
    ok();
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(text("SELECT typeof(GI_ACT_TERM_TMO) || ' ' || GI_ACT_TERM_TMO FROM PARMS_104_MST"),
              "integer 20");
}

TEST_F(Iec104MasterLineForm, ACardWithACompanionTakesTheBackupAddressOfItsNeighbour)
{
    const long long pair = frennCard(29, 0, 5, "10.0.0.3");
    const long long neighbour = frennCard(27, 0, 6, "10.0.0.4");
    // The same rack and position in another cell is no neighbour.
    db().execute("INSERT INTO Equipaggiamento (IndiceCella, IndiceSubtelaio, idTipoScheda, "
                 "PostoCarta) VALUES (2, 0, 27, 6)");
    const long long otherCell = db().lastInsertId();
    db().execute("INSERT INTO ParametriScheda_GruppoFrennETH (ID_SCHEDA, IP_ADDR) VALUES (?, "
                 "'10.0.0.5')",
                 {otherCell});
    open();
    chooseCard(1);
    EXPECT_TRUE(find<QLabel>(form, QStringLiteral("LabelBckIP"))->isVisible());
    EXPECT_TRUE(find<QLineEdit>(form, QStringLiteral("EditSWTmo"))->isVisible());
    EXPECT_TRUE(ipShown("FrameEditBckIpAddr").isEmpty());
    tab("TabSheet1");
    typeAddress("FrameEditLocIpAddr", QStringLiteral("10.0.0.3"));
    typeAddress("FrameEditIpNetmask", QStringLiteral("255.255.255.0"));
    typeAddress("FrameEditIpDefGtw", QStringLiteral("10.0.0.254"));
    addRemote(QStringLiteral("10.0.0.51"), QStringLiteral("5"));
    ok();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"IP Address must be configured"});
    boxes.clear();
    typeAddress("FrameEditBckIpAddr", QStringLiteral("10.0.0.3"));
    ok();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"IP Address is already used"});
    EXPECT_EQ(written(), 0);
    boxes.clear();
    typeAddress("FrameEditBckIpAddr", QStringLiteral("10.0.0.8"));
    ok();
    EXPECT_TRUE(boxTexts().empty());
    auto ipOf = [this](long long id) {
        return text("SELECT IP_ADDR FROM ParametriScheda_GruppoFrennETH WHERE ID_SCHEDA = " +
                    std::to_string(id));
    };
    EXPECT_EQ(ipOf(pair), "10.0.0.3");
    EXPECT_EQ(ipOf(neighbour), "10.0.0.8");
    EXPECT_EQ(ipOf(otherCell), "10.0.0.5");
    EXPECT_EQ(count("SELECT ID_SK FROM PARMS_BIND_Frenn_ETH"), pair);
}

TEST_F(Iec104MasterLineForm, TheLocalAddressMustBeFreeOfOtherCardsRemotesAndSlaves)
{
    frennCard(27, 0, 7, "10.0.0.7");
    const long long other = line(15);
    db().execute("INSERT INTO FRONTEND_104_MST (LINE_ID, REM_IP_ADDR, COMM_ADDR, SLAVE_INDX) "
                 "VALUES (?, '10.0.0.60', 3, 1)",
                 {other});
    db().execute("INSERT INTO SLAVES_MODBUS (REM_IP_ADDR) VALUES ('10.0.0.70')");
    const std::pair<const char *, bool> cases[] = {
        {"10.0.0.1", true}, {"10.0.0.7", false}, {"10.0.0.60", false}, {"10.0.0.70", false}};
    for (const auto &[address, passes] : cases) {
        SCOPED_TRACE(address);
        db().execute("DELETE FROM PARMS_104_MST");
        db().execute("DELETE FROM FRONTEND_104_MST WHERE LINE_ID = ?", {m_line});
        boxes.clear();
        open();
        fillProtocol(QLatin1String(address));
        addRemote(QStringLiteral("10.0.0.51"), QStringLiteral("5"));
        ok();
        if (passes)
            EXPECT_TRUE(boxTexts().empty());
        else
            EXPECT_EQ(boxTexts(), std::vector<std::string>{"IP Address is already used"});
        EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_104_MST"), passes ? 1 : 0);
    }
}

// The chosen card's own address passes only while no other card holds it too.
TEST_F(Iec104MasterLineForm, AnAddressHeldByTheChosenCardAndAnotherIsRefused)
{
    frennCard(27, 0, 7, "10.0.0.1");
    open();
    fillProtocol(QStringLiteral("10.0.0.1"));
    addRemote(QStringLiteral("10.0.0.51"), QStringLiteral("5"));
    ok();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"IP Address is already used"});
    EXPECT_EQ(written(), 0);
}

TEST_F(Iec104MasterLineForm, NoCardChosenOrCancelWritesNothing)
{
    open();
    tab("TabSheet1");
    typeAddress("FrameEditLocIpAddr", QStringLiteral("10.0.0.9"));
    typeAddress("FrameEditIpNetmask", QStringLiteral("255.255.255.0"));
    typeAddress("FrameEditIpDefGtw", QStringLiteral("10.0.0.254"));
    addRemote(QStringLiteral("10.0.0.51"), QStringLiteral("5"));
    tab("TabSheetGI");
    click(form, QStringLiteral("CheckBoxGI"));
    ok();
    // The binding's refusal comes before the line's row is written.
    EXPECT_EQ(boxTexts().size(), 1u);
    EXPECT_EQ(written(), 0);
    EXPECT_TRUE(stillOpen());
    click(form, QStringLiteral("BtnCanc"));
    EXPECT_FALSE(stillOpen());
    EXPECT_EQ(written(), 0);
}

} // namespace
} // namespace linestest

namespace linestest {
namespace {

// On a 1024 x 600 screen every tab shows whole, its controls inside the window without
// scrolling, and Ok and Cancel stay in view.
TEST_F(Iec104Master, EveryTabFitsASmallScreen)
{
    storedLine();
    storedRemote(1, "10.0.0.51", 5);
    open();
    QWidget *window = dialog();
    EXPECT_LE(window->width(), 1024);
    EXPECT_LE(window->height(), 600);
    tab("TabSheet2");
    click(form, QStringLiteral("CheckBoxRedundant"));
    tab("TabSheetGI");
    click(form, QStringLiteral("CheckBoxGI"));
    auto *pages = find<QTabWidget>(form, QStringLiteral("PageControl1"));
    const QRect inside = window->rect();
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        QCoreApplication::processEvents();
        QWidget *page = pages->widget(i);
        window->grab().save(
            support::screenshotPath(QStringLiteral("Iec104Master_") + page->objectName()));
        for (QWidget *w : page->findChildren<QWidget *>()) {
            if (!w->isVisible() || w->inherits("QTabBar"))
                continue;
            const QRect at(w->mapTo(window, QPoint()), w->size());
            EXPECT_TRUE(inside.contains(at))
                << page->objectName().toStdString() << " " << w->objectName().toStdString();
        }
    }
    for (const char *button : {"BtnOk", "BtnCanc"}) {
        QWidget *b = find<QWidget>(form, QLatin1String(button));
        EXPECT_TRUE(inside.contains(QRect(b->mapTo(window, QPoint()), b->size()))) << button;
    }
}

} // namespace
} // namespace linestest
