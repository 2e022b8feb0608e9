// Plant zones: the grid, the panel rules, the index checks, warnings and the save.
#include "PlantFixture.h"

#include "plantforge/plantparams/TFrmCnfZone.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/PastedNumbers.h"

#include <QCheckBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>

using namespace plantparamstest;
using platform::ui::MessageBoxHook;

namespace {

class Zones : public PlantFixture
{
protected:
    std::string zoneRows()
    {
        auto other = platform::db::Connection::open(path().toStdString());
        auto rows = other.prepare("SELECT ZONA, ID_TC, ID_TS FROM ZONE ORDER BY ZONA");
        std::string out;
        while (rows.step())
            out += rows.column(0).toText() + "/" +
                   (rows.column(1).isNull() ? "null" : rows.column(1).toText()) + "/" +
                   rows.column(2).toText() + ";";
        return out;
    }
    // Selects zone `number` (1-32) in the grid.
    static void selectZone(QWidget *form, int number)
    {
        find<QTableWidget>(form, "DrawGridZone")
            ->setCurrentCell((number - 1) % 16, (number - 1) / 16);
    }
    static QStringList texts(const MessageBoxHook &hook)
    {
        QStringList out;
        for (const auto &b : hook.boxes())
            out << b.caption + ": " + b.text;
        return out;
    }
};

TEST_F(Zones, EmptyPlantShowsDisabledZonesAndOkWritesNothing)
{
    plantforge::TFrmCnfZone form(db());
    form.show();
    for (int i = 0; i < plantforge::TFrmCnfZone::kZones; ++i)
        EXPECT_FALSE(form.record(i).enabled) << i;
    EXPECT_EQ(find<QLabel>(&form, "LabelZona")->text(), "1");
    EXPECT_FALSE(find<QLineEdit>(&form, "EditAddrTSRem")->isEnabled());
    EXPECT_FALSE(find<QCheckBox>(&form, "CheckBoxTCRem")->isEnabled());
    MessageBoxHook hook;
    click(&form, "ButtonOk");
    EXPECT_TRUE(hook.boxes().empty());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(zoneRows(), "");
}

TEST_F(Zones, EnablingZoneSeventeenNeedsTcIndexThenWritesIndexSixteen)
{
    plantforge::TFrmCnfZone form(db());
    form.show();
    selectZone(&form, 17);
    EXPECT_EQ(find<QLabel>(&form, "LabelZona")->text(), "17");
    click(&form, "CheckBoxAbil");
    EXPECT_TRUE(find<QCheckBox>(&form, "CheckBoxTCRem")->isChecked());
    EXPECT_TRUE(find<QLineEdit>(&form, "EditAddrTC")->isEnabled());
    EXPECT_EQ(find<QLineEdit>(&form, "EditAddrTC")->text(), "");
    setText(&form, "EditAddrTSRem", "5");
    MessageBoxHook hook;
    click(&form, "ButtonOk");
    EXPECT_EQ(texts(hook), QStringList{"ERROR: Bad TC Addres on zone 17"});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(zoneRows(), "");

    hook.clear();
    setText(&form, "EditAddrTC", "7");
    click(&form, "ButtonOk");
    EXPECT_EQ(texts(hook),
              (QStringList{"ERROR: Automation Index 7 of zone 17 doesn't correspond to a Single "
                           "Command Normal",
                           "ERROR: Automation Index 5 of zone 17 doesn't correspond to a Single "
                           "Point Normal"}));
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(zoneRows(), "16/7/5;");
}

TEST_F(Zones, BadIndexTextsStopTheSaveAndKeepTheRows)
{
    db().execute("INSERT INTO ZONE (ZONA, ID_TC, ID_TS) VALUES (0, NULL, 40)");
    struct Case
    {
        const char *name, *ts, *message;
    } const cases[] = {
        {"Zero", "0", "ERROR: Bad TS Addres on zone 2"},
        {"Empty", "", "ERROR: Bad TS Addres on zone 2"},
        {"NotANumber", "12a", "ERROR: Zone 2: \"12a\" is not a valid automation index"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        plantforge::TFrmCnfZone form(db());
        form.show();
        selectZone(&form, 2);
        click(&form, "CheckBoxAbil");
        click(&form, "CheckBoxTCRem"); // no remote command
        EXPECT_FALSE(find<QLineEdit>(&form, "EditAddrTC")->isEnabled());
        setText(&form, "EditAddrTSRem", c.ts);
        MessageBoxHook hook;
        click(&form, "ButtonOk");
        EXPECT_EQ(texts(hook), QStringList{c.message});
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(zoneRows(), "0/null/40;");
    }
}

// The index edits take any key: a pasted text is an index only when all of it is a number (a
// NUL inside would cut it to its leading digits and the text would be stored as it stands).
TEST_F(Zones, APastedIndexThatIsNoWholeNumberStopsTheSave)
{
    db().execute("INSERT INTO ZONE (ZONA, ID_TC, ID_TS) VALUES (0, NULL, 40)");
    const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    for (const char *control : {"EditAddrTC", "EditAddrTSRem"}) {
        SCOPED_TRACE(control);
        for (const auto &[name, text] : support::notWholeNumbers()) {
            SCOPED_TRACE(name);
            plantforge::TFrmCnfZone form(db());
            form.show();
            selectZone(&form, 2);
            click(&form, "CheckBoxAbil");
            setText(&form, "EditAddrTC", "7");
            setText(&form, "EditAddrTSRem", "5");
            auto *edit = find<QLineEdit>(&form, control);
            edit->setText(text);
            // The edit keeps eight characters: a text cut down to digits is a number.
            if (digits.match(edit->text()).hasMatch())
                continue;
            MessageBoxHook hook;
            click(&form, "ButtonOk");
            EXPECT_EQ(texts(hook),
                      QStringList{QStringLiteral("ERROR: Zone 2: \"%1\" is not a valid automation "
                                                 "index")
                                      .arg(edit->text())});
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(zoneRows(), "0/null/40;");
        }
    }
}

TEST_F(Zones, LoadsRowsAndFindsIndexesAmongAutomationPoints)
{
    db().executeScript(
        "INSERT INTO SINGLECOMMAND (INDICESC, WTT, TIPOPUNTO) VALUES (11, 0, 10);"
        "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, AUTOM_INDX) VALUES (11, 0, 700);"
        "INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT, TIPOPUNTO) VALUES (12, 0, 3);"
        "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, AUTOM_INDX) VALUES (12, 0, 800);"
        "INSERT INTO ZONE (ZONA, ID_TC, ID_TS) VALUES (4, 700, 800);");
    plantforge::TFrmCnfZone form(db());
    form.show();
    EXPECT_TRUE(form.record(4).enabled);
    EXPECT_TRUE(form.record(4).remoteCommand);
    EXPECT_EQ(form.record(4).tc, "700");
    EXPECT_EQ(form.record(4).ts, "800");
    selectZone(&form, 5);
    EXPECT_TRUE(find<QCheckBox>(&form, "CheckBoxAbil")->isChecked());
    EXPECT_EQ(find<QLineEdit>(&form, "EditAddrTC")->text(), "700");
    MessageBoxHook hook;
    click(&form, "ButtonOk");
    EXPECT_TRUE(hook.boxes().empty()) << texts(hook).join('\n').toStdString();
    EXPECT_EQ(zoneRows(), "4/700/800;");
}

TEST_F(Zones, DisablingZoneWithCommandsWarnsAndRemovesIt)
{
    db().executeScript("INSERT INTO ZONE (ZONA, ID_TC, ID_TS) VALUES (2, NULL, 9);"
                       "INSERT INTO ZONE (ZONA, ID_TC, ID_TS) VALUES (5, NULL, 10);"
                       "INSERT INTO DOUBLECOMMAND (INDICEDC, ZONA) VALUES (1, 3);");
    plantforge::TFrmCnfZone form(db());
    form.show();
    selectZone(&form, 3);
    click(&form, "CheckBoxAbil");
    EXPECT_FALSE(find<QCheckBox>(&form, "CheckBoxTCRem")->isEnabled());
    MessageBoxHook hook;
    click(&form, "ButtonOk");
    ASSERT_FALSE(hook.boxes().empty());
    EXPECT_EQ(texts(hook)[0], "ERROR: Zone 3 has some points associated!");
    EXPECT_EQ(zoneRows(), "5/null/10;");
}

TEST_F(Zones, DatabaseRefusalShowsDuplicatedIndexAndWritesNothing)
{
    db().executeScript("CREATE UNIQUE INDEX ZoneTs ON ZONE (ID_TS);"
                       "INSERT INTO ZONE (ZONA, ID_TC, ID_TS) VALUES (0, NULL, 9);");
    plantforge::TFrmCnfZone form(db());
    form.show();
    selectZone(&form, 2);
    click(&form, "CheckBoxAbil");
    click(&form, "CheckBoxTCRem");
    setText(&form, "EditAddrTSRem", "9");
    MessageBoxHook hook;
    click(&form, "ButtonOk");
    EXPECT_EQ(texts(hook).last(), "ERROR: There is a duplicated automation Index");
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(zoneRows(), "0/null/9;");
}

// Each zone keeps what was typed for it while the engineer moves between zones, the state of its
// remote-command box included, so a remote command left without index is still refused.
TEST_F(Zones, EachZoneKeepsItsEditsAcrossSelections)
{
    plantforge::TFrmCnfZone form(db());
    form.show();
    auto *tc = find<QLineEdit>(&form, "EditAddrTC");
    auto *ts = find<QLineEdit>(&form, "EditAddrTSRem");
    auto *remote = find<QCheckBox>(&form, "CheckBoxTCRem");
    selectZone(&form, 3);
    click(&form, "CheckBoxAbil");
    click(&form, "CheckBoxTCRem"); // no remote command
    QTest::keyClicks(ts, "12");
    selectZone(&form, 20);
    click(&form, "CheckBoxAbil"); // a remote command whose index is still to come
    QTest::keyClicks(ts, "13");

    selectZone(&form, 3);
    EXPECT_EQ(ts->text(), "12");
    EXPECT_FALSE(remote->isChecked());
    EXPECT_FALSE(tc->isEnabled());
    selectZone(&form, 20);
    EXPECT_EQ(ts->text(), "13");
    EXPECT_TRUE(remote->isChecked());
    EXPECT_TRUE(tc->isEnabled());
    EXPECT_EQ(tc->text(), "");
    selectZone(&form, 1);

    MessageBoxHook hook;
    click(&form, "ButtonOk");
    EXPECT_EQ(texts(hook), QStringList{"ERROR: Bad TC Addres on zone 20"});
    EXPECT_EQ(zoneRows(), "");
    selectZone(&form, 20);
    QTest::keyClicks(tc, "077");
    hook.clear();
    click(&form, "ButtonOk");
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(zoneRows(), "2/null/12;19/77/13;");
}

TEST_F(Zones, CancelClosesWithoutQuestionAndIndexesHoldEightCharacters)
{
    plantforge::TFrmCnfZone form(db());
    form.show();
    click(&form, "CheckBoxAbil");
    auto *ts = find<QLineEdit>(&form, "EditAddrTSRem");
    QTest::keyClicks(ts, "123456789");
    EXPECT_EQ(ts->text(), "12345678");
    MessageBoxHook hook;
    click(&form, "ButtonCancel");
    EXPECT_TRUE(hook.boxes().empty());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(zoneRows(), "");
}

} // namespace

// A box shown over an open write transaction keeps the plant locked for as long as the user
// leaves it open; every box of a save comes after the commit or the rollback.
TEST_F(Zones, SaveShowsItsBoxesOnlyAfterTheTransactionEnds)
{
    struct Case
    {
        const char *name, *setup, *ts;
        QStringList expected;
        const char *rows;
    } const cases[] = {
        {"CommittedWithWarning", "", "5",
         {"ERROR: Automation Index 5 of zone 2 doesn't correspond to a Single Point Normal"},
         "1/null/5;"},
        {"RolledBackWithWarning",
         "CREATE UNIQUE INDEX ZoneTs ON ZONE (ID_TS);"
         "INSERT INTO ZONE (ZONA, ID_TC, ID_TS) VALUES (0, NULL, 9);",
         "9",
         {"ERROR: Automation Index 9 of zone 1 doesn't correspond to a Single Point Normal",
          "ERROR: Automation Index 9 of zone 2 doesn't correspond to a Single Point Normal",
          "ERROR: There is a duplicated automation Index"},
         "0/null/9;"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().executeScript("DROP INDEX IF EXISTS ZoneTs; DELETE FROM ZONE;");
        db().executeScript(c.setup);
        plantforge::TFrmCnfZone form(db());
        form.show();
        selectZone(&form, 2);
        click(&form, "CheckBoxAbil");
        click(&form, "CheckBoxTCRem");
        setText(&form, "EditAddrTSRem", c.ts);
        std::vector<bool> openDuringBox;
        MessageBoxHook hook([&](const platform::ui::ShownBox &) {
            openDuringBox.push_back(db().inTransaction());
            return platform::ui::Answer::Ok;
        });
        click(&form, "ButtonOk");
        EXPECT_EQ(texts(hook), c.expected);
        EXPECT_EQ(openDuringBox, std::vector<bool>(c.expected.size(), false));
        EXPECT_EQ(zoneRows(), c.rows);
    }
}
