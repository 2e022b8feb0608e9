// The address-alarm editor on a copy of the template: the remotes it lists and how it shows
// them, and what Ok writes for "Used", "Wtt" and "Not Used".
#include "FieldPointFixture.h"

#include "plantforge/points_field/Tfrm_addr_alarm.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace plantforge::test {
namespace {

class AddressAlarm : public FieldPointTest
{
protected:
    // A remote: a serial point of slave `slave` on line `lineId`.
    void remote(long long lineId, int slave)
    {
        db().execute("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT, TIPOPUNTO) "
                     "VALUES ((SELECT COALESCE(MAX(INDICESPI), 0) + 100 FROM "
                     "SINGLEPOINTINFORMATION), 0, 3)");
        db().execute("INSERT INTO BRIX_M_SP (ID_PT, ID_LINEA, SLAVE_ADDR, POINT_ADDR) "
                     "VALUES (?, ?, ?, 1)",
                     {db().lastInsertId(), lineId, slave});
    }
    Tfrm_addr_alarm *openAlarms() { return open<Tfrm_addr_alarm>(); }
    static QString label(QWidget *f, const char *name) { return child<QLabel>(f, name)->text(); }
    static void click(QWidget *f, const char *name) { child<QAbstractButton>(f, name)->click(); }
    long long alarmPoints()
    {
        return count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE TIPOPUNTO = 7");
    }
};

TEST_F(AddressAlarm, UsedThenOkCreatesThePointAndItsRowAndNotUsedRemovesBoth)
{
    const long long brix = line(4, 1, 3);
    remote(brix, 7);
    Tfrm_addr_alarm *f = openAlarms();
    EXPECT_EQ(label(f, "LabelSubRack"), QStringLiteral("1"));
    EXPECT_EQ(label(f, "LabelCard"), QStringLiteral("4"));
    EXPECT_EQ(label(f, "LabelLine"), QStringLiteral("1"));
    EXPECT_EQ(label(f, "LabelLinkAddrTitle"), QStringLiteral("Link Address: "));
    EXPECT_EQ(label(f, "LabelLinkAddr"), QStringLiteral("7"));
    EXPECT_EQ(label(f, "LabelRecNum"), QStringLiteral("1"));
    EXPECT_TRUE(child<QRadioButton>(f, "RadioButtonAddrAlarmNU")->isChecked());
    EXPECT_FALSE(child<QWidget>(f, "FrameAddrAlarm")->isVisibleTo(f));

    click(f, "RadioButtonAddrAlarm");
    EXPECT_TRUE(child<QWidget>(f, "FrameAddrAlarm")->isVisibleTo(f));
    EXPECT_TRUE(child<QPushButton>(f, "ButtonApply")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(f, "ButtonNext")->isEnabled());
    // Nothing is written before Ok.
    EXPECT_EQ(alarmPoints(), 0);
    click(f, "ButtonOk");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE TIPOPUNTO = 7 AND "
                    "WTT = 0 AND DESCRIZIONE = 'Address Alarm'"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TABELLA_ALLIND_BRIX AS T, SINGLEPOINTINFORMATION AS P "
                    "WHERE T.ID_PT = P.ID AND P.TIPOPUNTO = 7 AND T.SLAVE_ADDR = 7 AND "
                    "T.ID_LINEA = " + std::to_string(brix)),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST AS I, SINGLEPOINTINFORMATION AS P "
                    "WHERE I.ID_PT = P.INDICESPI AND P.TIPOPUNTO = 7"),
              6);

    Tfrm_addr_alarm *again = openAlarms();
    EXPECT_TRUE(child<QRadioButton>(again, "RadioButtonAddrAlarm")->isChecked());
    click(again, "RadioButtonAddrAlarmNU");
    click(again, "ButtonOk");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(alarmPoints(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TABELLA_ALLIND_BRIX"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 0);
    // The remote's own point stays.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), 1);
}

TEST_F(AddressAlarm, WttAfterUsedMakesTheSamePendingPointTimeTagged)
{
    remote(line(4), 7);
    Tfrm_addr_alarm *f = openAlarms();
    click(f, "RadioButtonAddrAlarm");
    click(f, "RadioButtonAddrAlarmWtt");
    click(f, "ButtonOk");
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE TIPOPUNTO = 7 AND "
                    "WTT <> 0"),
              1);
    EXPECT_EQ(alarmPoints(), 1);
}

TEST_F(AddressAlarm, APlantWithoutRemotesShowsDashesAndClosesWithoutAQuestion)
{
    Tfrm_addr_alarm *f = openAlarms();
    for (const char *l : {"LabelSubRack", "LabelCard", "LabelLine", "LabelLinkAddr",
                          "LabelTipoSk", "LabelRecNum"})
        EXPECT_EQ(label(f, l), QStringLiteral("-")) << l;
    EXPECT_FALSE(child<QRadioButton>(f, "RadioButtonAddrAlarm")->isEnabled());
    click(f, "ButtonOk");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_FALSE(f->isVisible());
}

TEST_F(AddressAlarm, ClosingWithoutOkAsksAndNoKeepsTheWindowOpen)
{
    remote(line(4), 7);
    Tfrm_addr_alarm *f = openAlarms();
    boxes.setAnswer(platform::ui::Answer::No);
    click(f, "ButtonCancel");
    EXPECT_EQ(shown(),
              QStringList{"Actual record has been modified but not saved.\nClose the window?"});
    EXPECT_TRUE(f->isVisible());
}

TEST_F(AddressAlarm, APortSetAndAnEthernetRemoteAreShownAsTheirLine)
{
    const long long serial = line(4, 0, 2, 0x50);
    remote(serial, 3);
    db().execute("INSERT INTO PROTOCOLS (TYPE) VALUES (15)");
    const long long eth = db().lastInsertId();
    db().execute("INSERT INTO FRONTEND_104_MST (LINE_ID, SLAVE_INDX, REM_IP_ADDR) "
                 "VALUES (?, 2, '10.0.0.9')",
                 {eth});
    remote(eth, 2);
    Tfrm_addr_alarm *f = openAlarms();
    EXPECT_EQ(f->RemoteCount(), 2);
    EXPECT_EQ(label(f, "LabelLine"), QStringLiteral("1-3"));
    click(f, "ButtonNext");
    EXPECT_EQ(label(f, "LabelRecNum"), QStringLiteral("2"));
    EXPECT_EQ(label(f, "LabelLine"), QStringLiteral("ETH"));
    EXPECT_EQ(label(f, "LabelLinkAddrTitle"), QStringLiteral("Remote IP: "));
    EXPECT_EQ(label(f, "LabelLinkAddr"), QStringLiteral("10.0.0.9"));
    // A line no card binds: sub-rack 0, card 1.
    EXPECT_EQ(label(f, "LabelSubRack"), QStringLiteral("0"));
    EXPECT_EQ(label(f, "LabelCard"), QStringLiteral("1"));
    click(f, "ButtonNext");
    EXPECT_EQ(label(f, "LabelRecNum"), QStringLiteral("2"));
}

// A stored row naming no point shows its remote as "Not Used" and makes no point of its own;
// the next Ok deletes it, and the row of a remote no longer polled as well.
TEST_F(AddressAlarm, ARowNamingNoPointIsShownUnusedAndDeletedByOk)
{
    const long long brix = line(4);
    remote(brix, 7);
    db().execute("INSERT INTO TABELLA_ALLIND_BRIX (ID_LINEA, SLAVE_ADDR, ID_PT) VALUES "
                 "(?, 7, 999), (?, 8, 998)",
                 {brix, brix});
    Tfrm_addr_alarm *f = openAlarms();
    EXPECT_EQ(f->RemoteCount(), 1);
    EXPECT_TRUE(child<QRadioButton>(f, "RadioButtonAddrAlarmNU")->isChecked());
    EXPECT_FALSE(child<QWidget>(f, "FrameAddrAlarm")->isVisibleTo(f));
    click(f, "ButtonOk");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM TABELLA_ALLIND_BRIX"), 0);
    EXPECT_EQ(alarmPoints(), 0);
}

// A refused write shows the database's error as it is, writes nothing and keeps the window.
TEST_F(AddressAlarm, ARefusedWriteShowsTheDatabaseErrorAndWritesNothing)
{
    remote(line(4), 7);
    db().execute("CREATE TRIGGER refuse_alarm_row BEFORE INSERT ON TABELLA_ALLIND_BRIX "
                 "BEGIN SELECT RAISE(ABORT, 'alarm row refused'); END");
    Tfrm_addr_alarm *f = openAlarms();
    click(f, "RadioButtonAddrAlarm");
    click(f, "ButtonOk");
    ASSERT_EQ(shown().size(), 1);
    const QString box = shown().front();
    EXPECT_TRUE(box.contains(QLatin1String("alarm row refused"))) << box.toStdString();
    EXPECT_FALSE(box.contains(QLatin1String("address alarms"))) << box.toStdString();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(alarmPoints(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 0);
}

} // namespace
} // namespace plantforge::test
