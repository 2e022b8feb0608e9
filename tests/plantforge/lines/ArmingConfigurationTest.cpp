// The arming tab of the IEC 104 slave line form: one load's triggers in the grid, edited key by
// key, checked and written on "&Apply" (or with the line on "&Ok"), and the loads stepped through.
#include "Prot104Fixture.h"
#include "support/PastedNumbers.h"


#include <QPushButton>

namespace linestest {
namespace {

enum { kIp, kCa, kIoa, kType, kAnomaly, kDescr };

class ArmingConfigurationTest : public Prot104Fixture
{
protected:
    QPushButton *button(const char *name) { return find<QPushButton>(w(), QLatin1String(name)); }
    QString cell(int row, int column) { return grid()->item(row, column)->text(); }
    void typeRow(int row, const QString &ip, const QString &ca, const QString &ioa,
                 const QString &anomaly = {})
    {
        typeCell(row, kIp, ip);
        typeCell(row, kCa, ca);
        typeCell(row, kIoa, ioa);
        if (!anomaly.isEmpty())
            typeCell(row, kAnomaly, anomaly);
    }
    void openArming(long long id)
    {
        open(id);
        find<QTabWidget>(w(), QStringLiteral("PageControl1"))->setCurrentIndex(2);
    }
};

TEST_F(ArmingConfigurationTest, WithoutALoadTheTabIsDisabled)
{
    openArming(line(2));
    EXPECT_FALSE(grid()->isEnabled());
    for (const char *b : {"ButtonPrevLoad", "ButtonNextLoad", "ButtonApply", "ButtonExp",
                          "ButtonImp", "ButtonDelete"})
        EXPECT_FALSE(button(b)->isEnabled()) << b;
}

TEST_F(ArmingConfigurationTest, ALoadShowsItsTriggersAndEmptyRowsUpToFifty)
{
    const long long id = line(2);
    const long long key = load(71, 72, "Carico uno");
    automationPoint(90, "Anomalia uno");
    trigger(id, key, "10.0.0.5", 3, 4000, 1, 90);
    openArming(id);
    EXPECT_EQ(edit("EditLoadID")->text(), QStringLiteral("71"));
    EXPECT_EQ(edit("EditLoadDescr")->text(), QStringLiteral("Carico uno"));
    ASSERT_EQ(grid()->rowCount(), 50);
    EXPECT_EQ(grid()->verticalHeaderItem(49)->text(), QStringLiteral("50"));
    const QString first[] = {"10.0.0.5", "3", "4000", "Vincolato", "90", "Anomalia uno"};
    const QString empty[] = {"", "0", "0", "Permanente", "0", ""};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(cell(0, c), first[c]) << c;
        EXPECT_EQ(cell(49, c), empty[c]) << c;
    }
    EXPECT_TRUE(grid()->isEnabled());
    for (const char *b : {"ButtonPrevLoad", "ButtonNextLoad", "ButtonExp", "ButtonImp"})
        EXPECT_TRUE(button(b)->isEnabled()) << b;
    EXPECT_FALSE(button("ButtonApply")->isEnabled());

    // The first keystroke makes the load modified: no stepping away, no transfer.
    typeCell(1, kCa, QStringLiteral("5"));
    EXPECT_TRUE(button("ButtonApply")->isEnabled());
    for (const char *b : {"ButtonPrevLoad", "ButtonNextLoad", "ButtonExp", "ButtonImp"})
        EXPECT_FALSE(button(b)->isEnabled()) << b;
    // Space on the type toggles it.
    grid()->setFocus();
    grid()->setCurrentCell(1, kType);
    QTest::keyClick(grid(), Qt::Key_Space);
    EXPECT_EQ(cell(1, kType), QStringLiteral("Vincolato"));
    QTest::keyClick(grid(), Qt::Key_Space);
    EXPECT_EQ(cell(1, kType), QStringLiteral("Permanente"));
    // The anomaly's description follows its number.
    typeCell(2, kAnomaly, QStringLiteral("90"));
    EXPECT_EQ(cell(2, kDescr), QStringLiteral("Anomalia uno"));
    typeCell(2, kAnomaly, QStringLiteral("91"));
    EXPECT_EQ(cell(2, kDescr), QString());
}

TEST_F(ArmingConfigurationTest, ClearedRowsAreDroppedAndTheRestKeepTheirOrder)
{
    const long long id = line(2);
    const long long key = load(71, 72, "Carico");
    for (int i = 1; i <= 5; ++i)
        trigger(id, key, "10.0.0.1", i, 100 + i);
    openArming(id);
    for (int row : {2, 3}) {
        grid()->setCurrentCell(row, kCa);
        ASSERT_TRUE(button("ButtonDelete")->isEnabled());
        click(w(), QStringLiteral("ButtonDelete"));
        EXPECT_FALSE(button("ButtonDelete")->isEnabled());
        EXPECT_EQ(cell(row, kIp), QString());
        EXPECT_EQ(cell(row, kCa), QStringLiteral("0"));
    }
    // An entry without an address is dropped even with CA and IOA set.
    typeCell(7, kCa, QStringLiteral("9"));
    typeCell(7, kIoa, QStringLiteral("9"));
    click(w(), QStringLiteral("ButtonApply"));
    EXPECT_TRUE(boxes.boxes().empty()) << boxTexts().front();
    EXPECT_EQ(triggers(id, key), (std::vector<std::string>{"10.0.0.1/1/101/0/0",
                                                            "10.0.0.1/2/102/0/0",
                                                            "10.0.0.1/5/105/0/0"}));
    EXPECT_FALSE(button("ButtonApply")->isEnabled());
    EXPECT_TRUE(button("ButtonExp")->isEnabled());
}

// Each refused Apply shows its message and leaves the stored rows and the modified load.
TEST_F(ArmingConfigurationTest, ApplyChecksEveryEntry)
{
    struct Row
    {
        const char *ip, *ca, *ioa, *anomaly;
    };
    struct Case
    {
        const char *name;
        std::vector<Row> rows;
        const char *message; // nullptr: stored
    };
    const Case cases[] = {
        {"last octet 0", {{"10.0.0.0", "1", "1", ""}}, nullptr},
        {"last octet 255", {{"10.0.0.255", "1", "1", ""}}, "Invalid IP address for listener"},
        {"three octets", {{"10.0.1", "1", "1", ""}}, "Invalid IP address for listener"},
        {"octet above 255", {{"10.0.0.256", "1", "1", ""}}, "Invalid IP address for listener"},
        {"CA 65534", {{"10.0.0.1", "65534", "1", ""}}, nullptr},
        {"CA 65535", {{"10.0.0.1", "65535", "1", ""}}, "CA must be 1 to 65535"},
        {"CA 0", {{"10.0.0.1", "0", "1", ""}}, "CA must be 1 to 65535"},
        {"IOA 16777214", {{"10.0.0.1", "1", "16777214", ""}}, nullptr},
        {"IOA 16777215", {{"10.0.0.1", "1", "16777215", ""}}, "IOA must be 1 to 16777214"},
        {"same trigger twice",
         {{"10.0.0.1", "2", "3", ""}, {"10.0.0.1", "2", "3", ""}},
         "Duplicated record"},
        {"a leading zero is another text",
         {{"10.0.0.1", "2", "3", ""}, {"010.0.0.1", "2", "3", ""}},
         nullptr},
        {"no automation point", {{"10.0.0.1", "1", "1", "55"}},
         "Invalid Automation ID for Anomaly TS"},
        {"automation point of another load", {{"10.0.0.1", "1", "1", "91"}},
         "Duplicated Automation ID for Anomaly TS"},
        {"automation point twice",
         {{"10.0.0.1", "1", "1", "90"}, {"10.0.0.2", "1", "1", "90"}},
         "Duplicated Automation ID for Anomaly TS"},
        {"automation point once", {{"10.0.0.1", "1", "1", "90"}}, nullptr},
    };
    const long long id = line(2);
    const long long key = load(71, 72, "Carico");
    const long long other = load(73, 74, "Altro");
    automationPoint(90, "Anomalia");
    automationPoint(91, "Anomalia due");
    trigger(line(2), other, "10.9.9.9", 1, 1, 0, 91);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM ARMAMENTI_CFG WHERE CENTRO = ?", {id});
        boxes.clear();
        openArming(id);
        for (std::size_t r = 0; r < c.rows.size(); ++r)
            typeRow(int(r), QLatin1String(c.rows[r].ip), QLatin1String(c.rows[r].ca),
                    QLatin1String(c.rows[r].ioa), QLatin1String(c.rows[r].anomaly));
        click(w(), QStringLiteral("ButtonApply"));
        if (!c.message) {
            EXPECT_TRUE(boxes.boxes().empty()) << boxTexts().front();
            EXPECT_EQ(triggers(id, key).size(), c.rows.size());
            continue;
        }
        EXPECT_EQ(boxTexts(), std::vector<std::string>{c.message});
        EXPECT_TRUE(triggers(id, key).empty());
        EXPECT_TRUE(button("ButtonApply")->isEnabled());
        EXPECT_EQ(cell(0, kIp), QLatin1String(c.rows[0].ip));
    }
}

TEST_F(ArmingConfigurationTest, TheLoadsAreSteppedThrough)
{
    const long long id = line(2);
    const long long first = load(71, 72, "Primo");
    const long long second = load(73, 74, "Secondo");
    trigger(id, first, "10.0.0.1", 1, 1);
    trigger(id, second, "10.0.0.2", 2, 2);
    openArming(id);
    click(w(), QStringLiteral("ButtonPrevLoad")); // already at the first
    EXPECT_EQ(edit("EditLoadDescr")->text(), QStringLiteral("Primo"));
    click(w(), QStringLiteral("ButtonNextLoad"));
    EXPECT_EQ(edit("EditLoadID")->text(), QStringLiteral("73"));
    EXPECT_EQ(edit("EditLoadDescr")->text(), QStringLiteral("Secondo"));
    EXPECT_EQ(cell(0, kIp), QStringLiteral("10.0.0.2"));
    click(w(), QStringLiteral("ButtonNextLoad")); // already at the last
    EXPECT_EQ(edit("EditLoadID")->text(), QStringLiteral("73"));
    click(w(), QStringLiteral("ButtonPrevLoad"));
    EXPECT_EQ(cell(0, kIp), QStringLiteral("10.0.0.1"));
}

// "&Ok" stores a changed load with the line in one save; a refused check stores neither.
// An address or an anomaly index that is not all one number raises the conversion error and
// leaves the entry as it was; "20" followed by a pasted NUL was taken for 20.
TEST_F(ArmingConfigurationTest, AnEntryThatIsNoWholeNumberRaisesTheConversionError)
{
    const long long id = line(2);
    const long long key = load(71, 72, "Carico");
    openArming(id);
    typeRow(0, QStringLiteral("10.0.0.7"), QStringLiteral("7"), QStringLiteral("700"));
    for (const int column : {kCa, kIoa, kAnomaly}) {
        for (const auto &[name, pasted] : support::notWholeNumbers(QStringLiteral("20"))) {
            SCOPED_TRACE(std::to_string(column) + " " + name);
            boxes.clear();
            grid()->item(0, column)->setText(pasted);
            const QString error = QStringLiteral("'%1' is not a valid integer value").arg(pasted);
            EXPECT_EQ(boxTexts(), std::vector<std::string>{error.toStdString()});
        }
    }
    fillLine();
    boxes.clear();
    click(w(), QStringLiteral("BtnOk"));
    EXPECT_TRUE(boxes.boxes().empty()) << boxTexts().front();
    EXPECT_TRUE(accepted());
    EXPECT_EQ(triggers(id, key), std::vector<std::string>{"10.0.0.7/7/700/0/0"});
}

TEST_F(ArmingConfigurationTest, OkSavesTheChangedLoadWithTheLine)
{
    const long long id = line(2);
    const long long key = load(71, 72, "Carico");
    openArming(id);
    typeRow(0, QStringLiteral("10.0.0.7"), QStringLiteral("7"), QStringLiteral("700"));
    typeRow(1, QStringLiteral("10.0.0.7"), QStringLiteral("7"), QStringLiteral("700"));
    fillLine();
    click(w(), QStringLiteral("BtnOk"));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Duplicated record"});
    EXPECT_TRUE(w()->isVisible());
    EXPECT_TRUE(triggers(id, key).empty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_104"), 0);

    // The line's own check refuses after the triggers passed: still nothing written.
    boxes.clear();
    typeCell(1, kIoa, QStringLiteral("701"));
    typeCommonAddress(QStringLiteral("0"));
    click(w(), QStringLiteral("BtnOk"));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Common address must be 1 to 65534"});
    EXPECT_TRUE(triggers(id, key).empty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_104"), 0);

    boxes.clear();
    typeCommonAddress(QStringLiteral("100"));
    click(w(), QStringLiteral("BtnOk"));
    EXPECT_TRUE(boxes.boxes().empty()) << boxTexts().front();
    EXPECT_TRUE(accepted());
    EXPECT_EQ(triggers(id, key),
              (std::vector<std::string>{"10.0.0.7/7/700/0/0", "10.0.0.7/7/701/0/0"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_104"), 1);
}

TEST_F(ArmingConfigurationTest, CancelOfAChangedLoadAsksAndWritesNothing)
{
    const long long id = line(2);
    const long long key = load(71, 72, "Carico");
    openArming(id);
    typeRow(0, QStringLiteral("10.0.0.7"), QStringLiteral("7"), QStringLiteral("700"));
    boxes.setAnswer(platform::ui::Answer::No);
    click(w(), QStringLiteral("BtnCanc"));
    ASSERT_EQ(boxTexts(), std::vector<std::string>{
                              "Actual record has been modified but not saved.\nClose the window?"});
    EXPECT_EQ(boxes.boxes()[0].icon, platform::ui::Icon::Question);
    EXPECT_TRUE(w()->isVisible());
    boxes.setAnswer(platform::ui::Answer::Yes);
    click(w(), QStringLiteral("BtnCanc"));
    EXPECT_FALSE(w()->isVisible());
    EXPECT_NE(window->result(), QDialog::Accepted);
    EXPECT_TRUE(triggers(id, key).empty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_104"), 0);
}

} // namespace
} // namespace linestest
