// The diagnostic points of Modbus slaves, made in the line form: the link-status points of a
// DCS line with backup (replaced as a whole at each save, and only they), the exception
// register of a master line's slave and the alarm register of a meter, each tied to its slave
// by its own slave address and removed with it.
#include "HubLineFormFixture.h"

#include "plantforge/lines/TFrmCnfProtModbus.h"
#include "support/PastedNumbers.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

namespace linestest {
namespace {

using plantforge::LineRowForm;

class ModbusDiagnosticPoints : public HubLineFormFixture
{
protected:
    // A line on a card of `cardType`; `ports` rows of PARMS_BIND_Elkan (two: with backup).
    long long boundLine(int type, int cardType, int ports = 1)
    {
        const long long sk = card(cardType, 0, 1);
        const long long id = line(type);
        for (int p = 0; p < ports; ++p)
            db().execute("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, "
                         "STOP, DATA, SER_TYPE) VALUES (?, ?, ?, 9600, 0, 0, 1, 0)",
                         {id, sk, p});
        return id;
    }
    void slaveRow(long long id, int n, const char *address)
    {
        db().execute("INSERT INTO SLAVES_MODBUS (ID_PROT, NUM_SLV, SLV_ADDR, SLV_ADDR_107) "
                     "VALUES (?, ?, ?, ?)",
                     {id, n, address, address});
    }
    // Slave 50's stored link points on both ports, IEC indexes 700 and 701.
    void storedLinkPoints(long long id, bool timeTagged)
    {
        for (int port = 0; port < 2; ++port) {
            db().execute("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, TIPOPUNTO, WTT) VALUES "
                         "(?, 3, ?)",
                         {700 + port, timeTagged ? -1 : 0});
            db().execute("INSERT INTO BRIX_M_SP (ID_PT, ID_LINEA, SLAVE_ADDR, POINT_ADDR, BYTE, "
                         "IEC_ADDR) VALUES (?, ?, 50, 0, ?, ?)",
                         {db().lastInsertId(), id, port, 700 + port});
        }
    }
    std::string linkPoints(long long id)
    {
        return text("SELECT group_concat(r, '|') FROM (SELECT B.SLAVE_ADDR || ':' || B.BYTE || ':' "
                    "|| P.INDICESPI || ':' || B.IEC_ADDR || ':' || ifnull(P.DESCRIZIONE, '') || ':' "
                    "|| (P.CENTROA <> 0) || (P.WTT <> 0) AS r FROM SINGLEPOINTINFORMATION P JOIN BRIX_M_SP B ON "
                    "B.ID_PT = P.ID WHERE B.POINT_ADDR = 0 AND B.IEC_ADDR IS NOT NULL AND "
                    "B.ID_LINEA = " + std::to_string(id) + " ORDER BY B.SLAVE_ADDR, B.BYTE)");
    }
    static bool checked(QWidget *f, const char *name)
    {
        return find<QRadioButton>(f, QLatin1String(name))->isChecked();
    }
};

TEST_F(ModbusDiagnosticPoints, LinkStatusPointsAreReplacedAndOrdinaryPointsAtRegisterZeroStay)
{
    const long long id = boundLine(10, 20, 2);
    db().execute("INSERT INTO PARMS_MODBUS (ID_PROT, TIPO_SLAVE) VALUES (?, 0)", {id});
    slaveRow(id, 0, "5");
    slaveRow(id, 1, "50");
    // An ordinary point of slave 5 at register 0, and the stored link points of slave 50.
    db().execute("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, TIPOPUNTO) VALUES (900, 3)");
    const long long ordinary = db().lastInsertId();
    db().execute("INSERT INTO BRIX_M_SP (ID_PT, ID_LINEA, SLAVE_ADDR, POINT_ADDR, BYTE) VALUES "
                 "(?, ?, 5, 0, 0)",
                 {ordinary, id});
    storedLinkPoints(id, true);
    const long long next = count("SELECT MAX(INDICE_IEC) FROM QUERY_INDICI_IEC") + 1;
    const std::string a = std::to_string(next), b = std::to_string(next + 1);

    EXPECT_TRUE(openByHub(10, id, [&](LineRowForm &f) {
        auto *pages = find<QTabWidget>(&f, QStringLiteral("PageControl"));
        EXPECT_TRUE(pages->isTabVisible(3));
        // Slave 5 has none of slave 50's points.
        EXPECT_TRUE(checked(&f, "RBNotAlarm"));
        press(&f, "RBAlarmUsed");
        EXPECT_EQ(shown(&f, "EditIecAddrPortA").toStdString(), a);
        EXPECT_EQ(shown(&f, "EditIecAddrPortB").toStdString(), b);
        typeInto(&f, "DescriptionAlPortA", QStringLiteral("Port A down"));
        press(&f, "CkBoxCentA");
        EXPECT_TRUE(find<QWidget>(&f, QStringLiteral("CkBoxEvA"))->isVisibleTo(&f));
        press(&f, "Button1");
        EXPECT_EQ(find<QLabel>(&f, QStringLiteral("StaticTextNumSlvAl"))->text(),
                  QStringLiteral("2"));
        EXPECT_TRUE(checked(&f, "RBAlarmWTTag"));
        EXPECT_EQ(shown(&f, "EditIecAddrPortA"), QStringLiteral("700"));
        ok(&f);
        EXPECT_FALSE(stillOpen(&f)) << (boxTexts().empty() ? "" : boxTexts().front());
    }));
    EXPECT_EQ(linkPoints(id), "5:0:" + a + ":" + a + ":Port A down:10|5:1:" + b + ":" + b +
                                  "::10|50:0:700:700::01|50:1:701:701::01");
    EXPECT_EQ(count("SELECT COUNT(*) FROM BRIX_M_SP WHERE ID_PT = " + std::to_string(ordinary)),
              1);

    // "No" on slave 50: its points go at the next save, the others stay.
    EXPECT_TRUE(openByHub(10, id, [&](LineRowForm &f) {
        EXPECT_TRUE(checked(&f, "RBAlarmUsed"));
        press(&f, "Button1");
        press(&f, "RBNotAlarm");
        EXPECT_EQ(shown(&f, "EditIecAddrPortA"), QString());
        ok(&f);
        EXPECT_FALSE(stillOpen(&f));
    }));
    EXPECT_EQ(linkPoints(id), "5:0:" + a + ":" + a + ":Port A down:10|5:1:" + b + ":" + b + "::10");
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE INDICESPI IN (700, 701)"),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE ID = " +
                    std::to_string(ordinary)),
              1);
}

TEST_F(ModbusDiagnosticPoints, ALinkIndexOutOfRangeStopsTheSaveAndWritesNothing)
{
    const long long id = boundLine(10, 20, 2);
    slaveRow(id, 0, "5");
    EXPECT_TRUE(openByHub(10, id, [&](LineRowForm &f) {
        press(&f, "RBAlarmUsed");
        for (const char *bad : {"", "0", "16777216"}) {
            SCOPED_TRACE(bad);
            typeInto(&f, "EditIecAddrPortB", QLatin1String(bad));
            ok(&f);
            EXPECT_EQ(boxTexts().back(), "IEC Address must be 1 to 16777215");
            EXPECT_TRUE(stillOpen(&f));
            EXPECT_EQ(linkPoints(id), "");
            EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_MODBUS WHERE TMO_RX IS NOT NULL"), 0);
        }
        typeInto(&f, "EditIecAddrPortB", QStringLiteral("16777215"));
        ok(&f);
        EXPECT_FALSE(stillOpen(&f));
    }));
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE INDICESPI = 16777215"), 1);
}

// The index edits take digits as keys, but a paste or a program's text can hold anything: an
// index is all of its text, and one that merely begins with a number is refused as no number.
TEST_F(ModbusDiagnosticPoints, ALinkIndexThatIsNoWholeNumberStopsTheSaveAndWritesNothing)
{
    const long long id = boundLine(10, 20, 2);
    slaveRow(id, 0, "5");
    EXPECT_TRUE(openByHub(10, id, [&](LineRowForm &f) {
        press(&f, "RBAlarmUsed");
        for (const char *edit : {"EditIecAddrPortA", "EditIecAddrPortB"}) {
            QLineEdit *e = find<QLineEdit>(&f, QLatin1String(edit));
            const QString proposed = e->text();
            for (const auto &[name, pasted] : support::notWholeNumbers(QStringLiteral("20"))) {
                SCOPED_TRACE(std::string(edit) + " " + name);
                e->setText(pasted);
                // The edit keeps eight characters: the long texts come in as the number 99999999.
                if (e->text() != pasted)
                    continue;
                boxes.clear();
                ok(&f);
                EXPECT_EQ(boxTexts(),
                          std::vector<std::string>{"IEC Address must be 1 to 16777215"});
                EXPECT_TRUE(stillOpen(&f));
                EXPECT_EQ(linkPoints(id), "");
                EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_MODBUS WHERE TMO_RX IS NOT NULL"), 0);
            }
            e->setText(proposed);
        }
        find<QLineEdit>(&f, QStringLiteral("EditIecAddrPortA"))->setText(QStringLiteral(" +0020"));
        boxes.clear();
        ok(&f);
        EXPECT_FALSE(stillOpen(&f)) << (boxTexts().empty() ? "" : boxTexts().front());
    }));
    EXPECT_EQ(text("SELECT typeof(P.INDICESPI) || ' ' || P.INDICESPI || ' ' || typeof(B.IEC_ADDR) "
                   "|| ' ' || B.IEC_ADDR FROM SINGLEPOINTINFORMATION P JOIN BRIX_M_SP B ON B.ID_PT "
                   "= P.ID WHERE B.BYTE = 0"),
              "integer 20 integer 20");
}

// A link point the plant refuses to take ends the save on its slave; the points of the line are
// as they were, those the save had deleted included.
TEST_F(ModbusDiagnosticPoints, ALinkPointThePlantRefusesBringsBackTheLinesPointsAndShowsItsSlave)
{
    const long long id = boundLine(10, 20, 2);
    slaveRow(id, 0, "5");
    slaveRow(id, 1, "50");
    storedLinkPoints(id, false);
    const std::string before = linkPoints(id);
    db().executeScript("CREATE TRIGGER refuse BEFORE INSERT ON BRIX_M_SP WHEN NEW.SLAVE_ADDR = 50 "
                       "AND NEW.BYTE = 1 BEGIN SELECT RAISE(ABORT, 'taken'); END;");
    // Cancelled after the refusal: the form closes without its save.
    EXPECT_FALSE(openByHub(10, id, [&](LineRowForm &f) {
        press(&f, "RBAlarmUsed");
        ok(&f);
        EXPECT_TRUE(stillOpen(&f));
        EXPECT_EQ(boxTexts(), std::vector<std::string>{"IEC Address non unique"});
        EXPECT_EQ(find<QLabel>(&f, QStringLiteral("StaticTextNumSlvAl"))->text(),
                  QStringLiteral("2"));
        EXPECT_EQ(shown(&f, "EditIecAddrPortA"), QStringLiteral("700"));
        EXPECT_EQ(linkPoints(id), before);
        EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_MODBUS WHERE TMO_RX IS NOT NULL"), 0);
        cancel(&f);
    }));
    EXPECT_EQ(linkPoints(id), before);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), 2);
}

// A link point's IEC index must be free: not another single point's (normal or time-tagged),
// not the other port's nor another slave's of the same save. The line's own link points give
// theirs up, since the save replaces them.
TEST_F(ModbusDiagnosticPoints, ALinkIndexAnotherPointHasStopsTheSaveAndWritesNothing)
{
    const long long id = boundLine(10, 20, 2);
    slaveRow(id, 0, "5");
    slaveRow(id, 1, "50");
    db().execute("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, TIPOPUNTO, WTT) VALUES "
                 "(300, 0, 0), (301, 0, 1)");
    storedLinkPoints(id, false);
    const std::string before = linkPoints(id);
    struct Case
    {
        const char *name;
        const char *portA, *portB; // slave 5's
        const char *slaveShown;    // the slave the refusal shows
    };
    const Case cases[] = {
        {"APlainSinglePointsIndex", "300", "400", "1"},
        {"ATimeTaggedSinglePointsIndex", "400", "301", "1"},
        {"ThePortsShareOne", "400", "400", "1"},
        // Slave 50 comes after slave 5 and takes the index slave 5 now has.
        {"AnotherSlavesOfTheSameSave", "701", "400", "2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        EXPECT_FALSE(openByHub(10, id, [&](LineRowForm &f) {
            press(&f, "RBAlarmUsed");
            typeInto(&f, "EditIecAddrPortA", QLatin1String(c.portA));
            typeInto(&f, "EditIecAddrPortB", QLatin1String(c.portB));
            ok(&f);
            EXPECT_TRUE(stillOpen(&f));
            EXPECT_EQ(boxTexts(), std::vector<std::string>{"IEC Address non unique"});
            EXPECT_EQ(find<QLabel>(&f, QStringLiteral("StaticTextNumSlvAl"))->text(),
                      QLatin1String(c.slaveShown));
            EXPECT_EQ(linkPoints(id), before);
            EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_MODBUS WHERE TMO_RX IS NOT NULL"), 0);
            cancel(&f);
        }));
        EXPECT_EQ(linkPoints(id), before);
        EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), 4);
    }
    // Slave 50's own indexes are free for it again.
    EXPECT_TRUE(openByHub(10, id, [&](LineRowForm &f) {
        press(&f, "RBAlarmUsed");
        typeInto(&f, "EditIecAddrPortA", QStringLiteral("400"));
        typeInto(&f, "EditIecAddrPortB", QStringLiteral("401"));
        ok(&f);
        EXPECT_FALSE(stillOpen(&f)) << (boxTexts().empty() ? "" : boxTexts().front());
    }));
    EXPECT_EQ(linkPoints(id), "5:0:400:400::00|5:1:401:401::00|50:0:700:700::00|50:1:701:701::00");
}

TEST_F(ModbusDiagnosticPoints, AnExceptionRegisterFollowsItsSlaveAndGoesWithIt)
{
    const long long id = boundLine(11, 23);
    slaveRow(id, 0, "5");
    slaveRow(id, 1, "15");
    auto registers = [&] {
        return text("SELECT group_concat(B.SLAVE_ADDR || ':' || B.POINT_ADDR || ':' || "
                    "P.TIPOPUNTO, '|') FROM BITSTRING32BIT P JOIN BRIX_M_BO B ON B.ID_PT = P.ID "
                    "WHERE B.ID_LINEA = " + std::to_string(id));
    };
    EXPECT_TRUE(openByHub(11, id, [&](LineRowForm &f) {
        auto *pages = find<QTabWidget>(&f, QStringLiteral("PageControl"));
        EXPECT_FALSE(pages->isTabVisible(5));
        for (int slave = 0; slave < 2; ++slave) {
            choose(&f, "ComboBoxExcReg", QStringLiteral("Y"));
            EXPECT_TRUE(pages->isTabVisible(5));
            press(&f, "RBExcpUsed");
            EXPECT_TRUE(find<QWidget>(&f, QStringLiteral("FrameDataProcExcpReg"))->isVisibleTo(&f));
            press(&f, "ButtonNextSlave");
        }
        ok(&f);
        EXPECT_FALSE(stillOpen(&f)) << (boxTexts().empty() ? "" : boxTexts().front());
    }));
    EXPECT_EQ(registers(), "5:0:1|15:0:1");
    // A new address keeps the point; the mapping row takes the address.
    EXPECT_TRUE(openByHub(11, id, [&](LineRowForm &f) {
        EXPECT_TRUE(checked(&f, "RBExcpUsed"));
        typeInto(&f, "EditSlaveAddr", QStringLiteral("6"));
        ok(&f);
        EXPECT_FALSE(stillOpen(&f));
    }));
    EXPECT_EQ(registers(), "6:0:1|15:0:1");
    // The slave removed takes its register, point and mapping row; the other slave keeps its.
    EXPECT_TRUE(openByHub(11, id, [&](LineRowForm &f) {
        typeInto(&f, "EditSlaveAddr", QString());
        ok(&f);
        EXPECT_FALSE(stillOpen(&f));
    }));
    EXPECT_EQ(registers(), "15:0:1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM BRIX_M_BO"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BITSTRING32BIT B WHERE NOT EXISTS (SELECT 1 FROM "
                    "BRIX_M_BO M WHERE M.ID_PT = B.ID) AND B.TIPOPUNTO = 1"),
              0);
}

// The hub's side as the form sees it, noting what the form keeps back from the close pass.
struct RecordingHost : plantforge::LineFormHost
{
    int CurrentLineType() const override { return 18; }
    void KeepBackMeasurement(long long idPt) override { kept.push_back(idPt); }
    std::vector<long long> kept;
};

TEST_F(ModbusDiagnosticPoints, AMetersAlarmRegisterIsWrittenAndKeptBackFromTheClosePass)
{
    const long long id = boundLine(18, 34);
    slaveRow(id, 0, "1001");
    RecordingHost host;
    plantforge::TFrmCnfProtModbus form(db(), host);
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    form.LoadProtocol(id, 18);
    activate(&form);
    press(&form, "CheckBoxError1");
    press(&form, "CheckBoxError3");
    typeInto(&form, "EditAlarmRegAddr", QStringLiteral("AL 'x.1"));
    EXPECT_EQ(shown(&form, "EditAlarmRegAddr"), QStringLiteral("ALx.1"));
    press(&form, "RBAlarmRegUsed");
    EXPECT_TRUE(find<QWidget>(&form, QStringLiteral("FrameAlarmReg"))->isVisibleTo(&form));
    ok(&form);
    ASSERT_TRUE(form.Saved()) << (boxTexts().empty() ? "" : boxTexts().front());
    EXPECT_EQ(text("SELECT SLAVE_ADDR || ':' || POINT_ADDR || ':' || MASK_ALARM_REG || ':' || "
                   "COUNTER_ID || ':' || ID_LINEA FROM BRIX_M_ME"),
              "1001:0:5:ALx.1:" + std::to_string(id));
    const long long written = count("SELECT ID_PT FROM BRIX_M_ME");
    EXPECT_GT(written, 0);
    EXPECT_EQ(host.kept, std::vector<long long>{written});
    EXPECT_EQ(count("SELECT COUNT(*) FROM MEASUREDNORMALIZEDVALUE M JOIN BRIX_M_ME B ON B.ID_PT "
                    "= M.ID WHERE M.TIPOPUNTO = 3"),
              1);
}

// The serial measurement editors show the measured values whose COUNTER_ID is null; a meter's
// alarm register is the line form's, whether or not its register address was typed.
TEST_F(ModbusDiagnosticPoints, AnAlarmRegisterWithoutRegisterAddressIsWrittenWithAnEmptyOne)
{
    const long long id = boundLine(18, 34);
    slaveRow(id, 0, "1001");
    const auto registerAddress = [&] {
        return text("SELECT ifnull(COUNTER_ID, 'null') || ':' || MASK_ALARM_REG FROM BRIX_M_ME");
    };
    EXPECT_TRUE(openByHub(18, id, [&](LineRowForm &f) {
        press(&f, "RBAlarmRegUsed");
        ok(&f);
        EXPECT_FALSE(stillOpen(&f)) << (boxTexts().empty() ? "" : boxTexts().front());
    }));
    EXPECT_EQ(registerAddress(), ":0");
    // Cleared again on an existing register: the update writes it the same way.
    EXPECT_TRUE(openByHub(18, id, [&](LineRowForm &f) {
        typeInto(&f, "EditAlarmRegAddr", QStringLiteral("R1"));
        ok(&f);
        EXPECT_FALSE(stillOpen(&f));
    }));
    EXPECT_EQ(registerAddress(), "R1:0");
    EXPECT_TRUE(openByHub(18, id, [&](LineRowForm &f) {
        EXPECT_EQ(shown(&f, "EditAlarmRegAddr"), QStringLiteral("R1"));
        typeInto(&f, "EditAlarmRegAddr", QString());
        press(&f, "CheckBoxError2");
        ok(&f);
        EXPECT_FALSE(stillOpen(&f));
    }));
    EXPECT_EQ(registerAddress(), ":2");
    EXPECT_EQ(count("SELECT COUNT(*) FROM BRIX_M_ME WHERE COUNTER_ID IS NULL"), 0);
}

} // namespace
} // namespace linestest
