// The power consumption report's text, line by line.
#include "HardwareFixture.h"

#include "plantforge/hardware/PowerReport.h"
#include "plantforge/hardware/TFrmConsumo.h"

#include <QPlainTextEdit>
#include <QStringList>

namespace hardwaretest {
namespace {

class PowerReportTest : public HardwareFixture
{
protected:
    void localPoint(long long card, int occupation, int point, const char *pointTable,
                    const char *detailSql)
    {
        db().execute("INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_OCCUPAZIONE, ID_SCHEDA, POSIZIONE) "
                     "VALUES (?, ?, 0)",
                     {occupation, card});
        db().execute(std::string("INSERT INTO ") + pointTable + " (ID) VALUES (?)", {point});
        db().execute(detailSql, {point, occupation});
    }
};

const std::string kHeader1 =
    std::string(81, ' ') + "Total        Total        Total        Total     ";
const std::string kHeader2 = std::string(17, ' ') +
                             "+5V (mA)     +12V (mA)    -12V (mA)    +24V (mA)       Count    "
                             "+5V (mA)     +12V (mA)    -12V (mA)    +24V (mA) ";
const std::string kSupply =
    "PW. SUPPLY       10000.00      1200.00      1200.00      4000.00          1      10000.00"
    "      1200.00      1200.00      4000.00";

std::string label80(const std::string &label)
{
    return label + std::string(80 - label.size(), ' ');
}

std::vector<std::string> lines(const QString &text)
{
    std::vector<std::string> out;
    for (const QString &line : text.split(QLatin1Char('\n')))
        out.push_back(line.toStdString());
    return out;
}

TEST_F(PowerReportTest, EmptyPlantShowsSupplyAsBalance)
{
    const std::vector<std::string> expected = {
        kHeader1,
        kHeader2,
        "Group Types",
        kSupply,
        "",
        label80("Total Current (Balance)") + " 10000.00      1200.00      1200.00      4000.00",
        "",
        label80("Total Current") + "     0.00         0.00         0.00         0.00",
        "",
        label80("Power (W)") + "     0.00         0.00         0.00         0.00",
        "",
        label80("Total Output Power (W)") + "     0.00",
        label80("Total Input  Power (W)") + "     0.00",
    };
    EXPECT_EQ(lines(plantforge::PowerReportText(db())), expected);
}

TEST_F(PowerReportTest, FixturePlantGroupsCardsContactsAndLines)
{
    addCard(1, 0, 5);
    addCard(1, 1, 5);
    addCard(1, 2, 18);
    const long long haspel = addCard(1, 3, 3);
    addCard(1, 4, 27);
    const long long tumbek = addCard(2, 0, 17);
    db().execute("UPDATE ConfigHW_Cella SET US_Presente = True");
    // Two Haspel inputs, one single and one double command on the Tumbek card.
    localPoint(haspel, 1, 1, "SINGLEPOINTINFORMATION",
               "INSERT INTO TS_SEMPLICE (INDICESPI, ID_OCCUPAZIONE) VALUES (?, ?)");
    localPoint(haspel, 2, 2, "SINGLEPOINTINFORMATION",
               "INSERT INTO TS_SEMPLICE (INDICESPI, ID_OCCUPAZIONE) VALUES (?, ?)");
    localPoint(tumbek, 3, 1, "SINGLECOMMAND",
               "INSERT INTO TELECOMANDOSINGOLO1CONTATTO (INDICESC, ID_OCCUPAZIONE) VALUES (?, ?)");
    db().execute("INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_OCCUPAZIONE, ID_SCHEDA, POSIZIONE) "
                 "VALUES (5, ?, 2)",
                 {tumbek});
    localPoint(tumbek, 4, 1, "DOUBLECOMMAND",
               "INSERT INTO TELECOMANDODOPPIO (INDICEDC, ID_OCCUPAZIONEC1, ID_OCCUPAZIONEC2) "
               "VALUES (?, ?, 5)");
    db().execute("INSERT INTO PARMS_BIND_Elkan (ID_SK, LINE_Elkan) VALUES (3, 0)");
    db().execute("INSERT INTO PARMS_BIND_Elkan (ID_SK, LINE_Elkan) VALUES (3, 1)");

    // +5 V drawn: 90 + 450 + 250 + 152 + 150 + 1 + 39 = 1132; +12 V: 30 + 100 + 80 + 10 = 220;
    // -12 V: 88 + 90 = 178; +24 V: 200 + 60 = 260.
    const std::vector<std::string> expected = {
        kHeader1,
        kHeader2,
        "Group Types",
        kSupply,
        "Haspel             -90.00         0.00         0.00         0.00          1        -90.00"
        "         0.00         0.00         0.00",
        "Elkan             -150.00       -10.00         0.00         0.00          3       -450.00"
        "       -30.00         0.00         0.00",
        "Pemko RTU         -250.00      -100.00         0.00      -200.00          1       -250.00"
        "      -100.00         0.00      -200.00",
        "Tumbek            -152.00       -80.00       -88.00       -60.00          1       -152.00"
        "       -80.00       -88.00       -60.00",
        "Elkan             -150.00       -10.00         0.00         0.00          1       -150.00"
        "       -10.00         0.00         0.00",
        "",
        "Contact Types",
        "Haspel              -0.50         0.00         0.00         0.00          2         -1.00"
        "         0.00         0.00         0.00",
        "Elkan                0.00         0.00       -45.00         0.00          2          0.00"
        "         0.00       -90.00         0.00",
        "Tumbek (DCO)       -13.00         0.00         0.00         0.00          3        -39.00"
        "         0.00         0.00         0.00",
        "",
        label80("Total Current (Balance)") + "  8868.00       980.00      1022.00      3740.00",
        "",
        label80("Total Current") + " -1132.00      -220.00      -178.00      -260.00",
        "",
        label80("Power (W)") + "     5.66         2.64         2.14         6.24",
        "",
        label80("Total Output Power (W)") + "    16.68",
        label80("Total Input  Power (W)") + "    22.23",
    };
    EXPECT_EQ(lines(plantforge::PowerReportText(db())), expected);

    plantforge::TFrmConsumo form(db());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Power Consumption"));
    EXPECT_EQ(find<QPlainTextEdit>(&form, "MemoPw")->toPlainText(),
              plantforge::PowerReportText(db()));
}

} // namespace
} // namespace hardwaretest
