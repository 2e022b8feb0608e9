// The IEC 104 slave line form: defaults of a new line, the checks of Ok with their messages
// (nothing written when one refuses), the rows saved, and a line loaded and stored back.
#include "Prot104Fixture.h"
#include "support/PastedNumbers.h"
#include "support/Screenshot.h"

#include <QCheckBox>
#include <QScrollArea>

#include <map>

namespace linestest {
namespace {

class Iec104SlaveFormTest : public Prot104Fixture
{
};

TEST_F(Iec104SlaveFormTest, ANewLineOpensWithTheDefaultsAndOkWantsACommonAddress)
{
    const long long id = line(2);
    open(id);
    EXPECT_EQ(w()->windowTitle(), QStringLiteral("Protocol IEC870-104 Parameters"));
    EXPECT_EQ(combo("ComboBoxCent")->currentText(), QStringLiteral("Center A"));
    EXPECT_EQ(combo("ComboBoxCent")->count(), 6);
    EXPECT_EQ(combo("CBPort")->currentText(), QStringLiteral("ETH 1"));
    EXPECT_EQ(combo("ComboBoxCommAddrLen")->currentText(), QStringLiteral("2"));
    EXPECT_EQ(combo("ComboBoxCauseLen")->currentText(), QStringLiteral("2"));
    EXPECT_EQ(combo("ComboBoxObjAddrLen")->currentText(), QStringLiteral("3"));
    EXPECT_EQ(combo("ComboBoxOrigAddr")->currentText(), QStringLiteral("No"));
    EXPECT_EQ(combo("ComboBoxBaud")->currentText(), QStringLiteral("19200"));
    const std::pair<const char *, const char *> ranges[] = {
        {"Edit_t0", "30"}, {"Edit_t1", "15"}, {"Edit_t2", "10"}, {"Edit_t3", "20"},
        {"Edit_k", "12"},  {"Edit_w", "8"},   {"Edit_Tcf", "30"},
    };
    for (const auto &[name, value] : ranges)
        EXPECT_EQ(edit(name)->text(), QLatin1String(value)) << name;
    EXPECT_TRUE(edit("EditCommonAddr")->text().isEmpty());
    EXPECT_TRUE(ip(1)->GetIpText().isEmpty());
    // The port tab stays until a port is picked; the other addresses wait for it.
    auto *pages = find<QTabWidget>(w(), QStringLiteral("PageControl1"));
    EXPECT_TRUE(pages->isTabVisible(1));
    EXPECT_FALSE(ip(2)->isEnabled());

    click(w(), QStringLiteral("BtnOk"));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, QStringLiteral("ERROR"));
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Common address must be 1 to 65534"));
    EXPECT_TRUE(w()->isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_104"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_BIND_CENT"), 0);

    pick("CBPort", 1);
    EXPECT_FALSE(pages->isTabVisible(1));
    EXPECT_TRUE(ip(2)->isEnabled());
}

// Each refused Ok shows its message, writes nothing and keeps what was typed.
TEST_F(Iec104SlaveFormTest, OkChecksTheLineBeforeAnyWrite)
{
    struct Case
    {
        const char *ca, *k, *w, *ip1, *ip4;
        const char *message; // nullptr: saved
        const char *focus;
    };
    const Case cases[] = {
        {"65534", "12", "8", "10.0.0.1", "", nullptr, nullptr},
        {"1", "12", "8", "10.0.0.1", "", nullptr, nullptr},
        {"0", "12", "8", "10.0.0.1", "", "Common address must be 1 to 65534",
         "EditStructCommAddr"},
        {"65535", "12", "8", "10.0.0.1", "", "Common address must be 1 to 65534",
         "EditStructCommAddr"},
        {"7", "12", "9", "10.0.0.1", "", "Last Ack After PDU must be < 2/3 of Max. Diff. Seq. Number",
         "Edit_w"},
        {"7", "3", "2", "10.0.0.1", "", nullptr, nullptr},
        {"7", "1", "40", "10.0.0.1", "", nullptr, nullptr},
        {"7", "60", "1", "10.0.0.1", "", nullptr, nullptr},
        {"7", "12", "8", "10.0.0.1", "10.0.0.1", "Duplicated IP Address", "FrameEditRemIp4_Edit1"},
        {"7", "12", "8", "", "10.0.0.1", "IP Address must be not null", "FrameEditRemIp1_Edit1"},
        {"7", "12", "8", "0.0.0.0", "", "Invalid IP Address", "FrameEditRemIp1_Edit1"},
        // A partly filled address counts as empty.
        {"7", "12", "8", "10.0.0.1", "10.0.0", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.ca) + " k " + c.k + " w " + c.w + " " + c.ip1 + " / " + c.ip4);
        db().execute("DELETE FROM PARMS_104");
        db().execute("DELETE FROM PARMS_BIND_CENT");
        boxes.clear();
        open(line(2));
        pick("CBPort", 1); // a port chosen: the port tab goes, the other addresses open
        typeCommonAddress(QLatin1String(c.ca));
        retype("Edit_k", QLatin1String(c.k));
        retype("Edit_w", QLatin1String(c.w));
        if (*c.ip1)
            typeIp(ip(1), QLatin1String(c.ip1));
        if (*c.ip4)
            typeIp(ip(4), QLatin1String(c.ip4));
        click(w(), QStringLiteral("BtnOk"));
        if (!c.message) {
            EXPECT_TRUE(boxes.boxes().empty()) << boxTexts().front();
            EXPECT_TRUE(accepted());
            EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_104"), 1);
            EXPECT_EQ(text("SELECT COMM_ADDR FROM PARMS_104"), c.ca);
            EXPECT_EQ(text("SELECT IFNULL(REM_IP_ADDR_4, '') FROM PARMS_104"), "");
            continue;
        }
        ASSERT_EQ(boxTexts(), std::vector<std::string>{c.message});
        EXPECT_EQ(boxes.boxes()[0].caption, QStringLiteral("ERROR"));
        EXPECT_TRUE(w()->isVisible());
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(c.focus));
        EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_104"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_BIND_CENT"), 0);
        // Everything typed is still there.
        EXPECT_EQ(edit("EditCommonAddr")->text(), QLatin1String(c.ca));
        EXPECT_EQ(edit("Edit_w")->text(), QLatin1String(c.w));
        EXPECT_EQ(ip(4)->GetIpText(), QString::fromLatin1(c.ip4).count(u'.') == 3
                                          ? QLatin1String(c.ip4)
                                          : QString());
    }
}

// The common address's edit is filled from its structured edit, but a program's text can hold
// anything: one that only begins with a number is refused, and not stored as the raw text.
TEST_F(Iec104SlaveFormTest, ACommonAddressThatIsNoWholeNumberIsRefused)
{
    for (const auto &[name, pasted] : support::notWholeNumbers(QStringLiteral("20"))) {
        SCOPED_TRACE(name);
        boxes.clear();
        open(line(2));
        pick("CBPort", 1);
        typeIp(ip(1), QStringLiteral("10.0.0.1"));
        edit("EditCommonAddr")->setText(pasted);
        // The edit keeps eight characters: the long texts come in as the number 99999999.
        if (edit("EditCommonAddr")->text() == pasted) {
            click(w(), QStringLiteral("BtnOk"));
            EXPECT_EQ(boxTexts(), std::vector<std::string>{"Common address must be 1 to 65534"});
            EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_104"), 0);
        }
    }
}

TEST_F(Iec104SlaveFormTest, OkStoresTheLineAndItsCentre)
{
    const long long id = line(2);
    open(id);
    pick("ComboBoxCent", 2);
    pick("CBPort", 1);
    pick("ComboBoxOrigAddr", 1);
    typeCommonAddress(QStringLiteral("4660"));
    typeIp(ip(1), QStringLiteral("192.168.1.10"));
    typeIp(ip(10), QStringLiteral("192.168.1.20"));
    retype("Edit_t0", QStringLiteral("45"));
    retype("Edit_t3", QStringLiteral("200")); // above 100: kept at the maximum
    retype("Edit_Tcf", QStringLiteral("15"));
    auto *cpu = find<QCheckBox>(w(), QStringLiteral("CheckBoxCPUSlaveOpen"));
    cpu->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(cpu, Qt::Key_Space);
    click(w(), QStringLiteral("BtnOk"));
    EXPECT_TRUE(boxes.boxes().empty()) << boxTexts().front();
    ASSERT_TRUE(accepted());
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_104"), 1);
    EXPECT_EQ(text("SELECT ID_PROT || '|' || PORT || '|' || COM_ADDR_LEN || '|' || CAUSE_LEN || "
                   "'|' || ORIG_ADD_USED || '|' || OBJ_ADDR_LEN || '|' || COMM_ADDR || '|' || "
                   "REM_IP_ADDR_1 || '|' || IFNULL(REM_IP_ADDR_2, '') || '|' || REM_IP_ADDR_10 "
                   "|| '|' || TMO_TCF || '|' || CPU_SLAVE_OPEN || '|' || T0 || '|' || T1 || '|' "
                   "|| T2 || '|' || T3 || '|' || K || '|' || W FROM PARMS_104"),
              std::to_string(id) +
                  "|4|2|2|-1|3|4660|192.168.1.10||192.168.1.20|15|1|45|15|10|100|12|8");
    // The serial parameters of an Ethernet line are not written.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_104 WHERE BAUD IS NULL AND PARITY IS NULL"), 1);
    EXPECT_EQ(text("SELECT ID_PROT || '|' || CENTR_BIND FROM PARMS_BIND_CENT"),
              std::to_string(id) + "|2");
}

TEST_F(Iec104SlaveFormTest, AStoredLineIsShownAndStoredBack)
{
    const long long id = line(2);
    db().execute("INSERT INTO PARMS_104 (ID_PROT, PORT, COM_ADDR_LEN, CAUSE_LEN, ORIG_ADD_USED, "
                 "OBJ_ADDR_LEN, REM_IP_ADDR_1, TMO_TCF, CPU_SLAVE_OPEN, COMM_ADDR, T0, T1, T2, T3, "
                 "K, W, BAUD, PARITY, STOP, DATA) VALUES (?, 4, 2, 2, -1, 3, '10.0.0.9', 33, 1, "
                 "12, 0, 15, 10, 20, 12, 8, 9600, 2, 2, 8)",
                 {id});
    db().execute("INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND) VALUES (?, 3)", {id});
    open(id);
    EXPECT_EQ(combo("CBPort")->currentText(), QStringLiteral("ETH 2"));
    EXPECT_EQ(combo("ComboBoxCent")->currentText(), QStringLiteral("Center D"));
    EXPECT_EQ(combo("ComboBoxOrigAddr")->currentText(), QStringLiteral("Yes"));
    EXPECT_TRUE(find<QCheckBox>(w(), QStringLiteral("CheckBoxCPUSlaveOpen"))->isChecked());
    EXPECT_EQ(edit("Edit_Tcf")->text(), QStringLiteral("30"));
    EXPECT_EQ(edit("Edit_t0")->text(), QStringLiteral("1"));
    EXPECT_EQ(combo("ComboBoxBaud")->currentText(), QStringLiteral("9600"));
    EXPECT_EQ(combo("ComboBoxParity")->currentText(), QStringLiteral("ODD"));
    EXPECT_FALSE(find<QTabWidget>(w(), QStringLiteral("PageControl1"))->isTabVisible(1));
    EXPECT_TRUE(ip(10)->isEnabled());
    // A choice on the hidden port tab is never stored.
    combo("ComboBoxBaud")->setCurrentIndex(0);
    click(w(), QStringLiteral("BtnOk"));
    ASSERT_TRUE(accepted()) << (boxes.boxes().empty() ? "" : boxTexts().front());
    EXPECT_EQ(text("SELECT PORT || '|' || TMO_TCF || '|' || T0 || '|' || CPU_SLAVE_OPEN || '|' "
                   "|| ORIG_ADD_USED || '|' || BAUD || '|' || PARITY FROM PARMS_104"),
              "4|30|1|1|-1|9600|2");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_104"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_BIND_CENT"), 1);
}

// A centre serves one line: the second line's save is refused before anything is written.
TEST_F(Iec104SlaveFormTest, ASecondLineOnTheSameCentreIsRefusedWithNothingHalfSaved)
{
    const long long first = line(2);
    db().execute("INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND) VALUES (?, 1)", {first});
    const long long second = line(2);
    open(second);
    pick("ComboBoxCent", 1);
    fillLine(QStringLiteral("321"));
    click(w(), QStringLiteral("BtnOk"));
    ASSERT_EQ(boxTexts(), std::vector<std::string>{"Binding to the center already defined"});
    EXPECT_EQ(boxes.boxes()[0].caption, QStringLiteral("ERROR"));
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("ComboBoxCent"));
    EXPECT_TRUE(w()->isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_104"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_BIND_CENT"), 1);
    EXPECT_EQ(edit("EditCommonAddr")->text(), QStringLiteral("321"));
    // Another centre is free.
    boxes.clear();
    pick("ComboBoxCent", 2);
    click(w(), QStringLiteral("BtnOk"));
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_TRUE(accepted());
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_BIND_CENT WHERE CENTR_BIND = 2 AND ID_PROT = " +
                    std::to_string(second)),
              1);
}

TEST_F(Iec104SlaveFormTest, CancelWritesNothing)
{
    open(line(2));
    fillLine();
    click(w(), QStringLiteral("BtnCanc"));
    EXPECT_FALSE(w()->isVisible());
    EXPECT_NE(window->result(), QDialog::Accepted);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_104"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_BIND_CENT"), 0);
}

// The tests and the engineer's tools find every control by a name of its own.
TEST_F(Iec104SlaveFormTest, EveryNamedControlHasItsOwnName)
{
    open(line(2));
    std::map<QString, int> names;
    for (QWidget *c : w()->findChildren<QWidget *>())
        if (!c->objectName().isEmpty() && !c->objectName().startsWith(u"qt_"))
            ++names[c->objectName()];
    for (const auto &[name, n] : names)
        EXPECT_EQ(n, 1) << name.toStdString();
    for (const char *name : {"BtnOk", "BtnCanc", "ButtonApply", "StringGridLoads", "TabSheet3"})
        EXPECT_EQ(names.count(QLatin1String(name)), 1u) << name;
}

// On a 1024 x 600 screen every tab shows whole, without scrolling.
TEST_F(Iec104SlaveFormTest, EveryTabFitsASmallScreen)
{
    open(line(2));
    EXPECT_LE(w()->width(), 1024);
    EXPECT_LE(w()->height(), 600);
    auto *pages = find<QTabWidget>(w(), QStringLiteral("PageControl1"));
    auto *scroll = w()->findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        QApplication::processEvents();
        const QSize need = scroll->widget()->minimumSizeHint();
        EXPECT_LE(need.width(), scroll->viewport()->width()) << i;
        EXPECT_LE(need.height(), scroll->viewport()->height()) << i;
        // For review.
        EXPECT_TRUE(w()->grab().save(support::screenshotPath(QStringLiteral("Iec104Slave_") +
                                                             pages->widget(i)->objectName())));
    }
}

} // namespace
} // namespace linestest
