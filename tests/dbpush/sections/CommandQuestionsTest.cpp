// The ending-point questions of the command compilers through the question box, the zone check
// and the set points that no table would take: the exact text the engineer sees, the log line
// a No leaves, and the refused build.
#include "CommandBuild.h"

#include <string>
#include <vector>

namespace command_test {
namespace {

// Card 10 at position 3; SPI 100 (AUTOM_INDX 500) -> 1, DPI 200 (600) -> 2; the commands'
// rows towards centre A follow with IOA 4000 + their index.
void addBase(PlantFixture &p)
{
    p.execAll({
        "INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
        "idTipoScheda) VALUES (10, 1, 0, 3, 3)",
        "INSERT INTO QueryTS_Semplice (IndiceSPI, WTT, Descrizione, TipoPunto, ID_scheda, "
        "Posizione, TSS_StatoRiposo, TSS_FiltroAntiR) VALUES (100, 0, 'Fine corsa', 0, 10, 1, 0, "
        "20)",
        "INSERT INTO QueryTS_Doppio (IndiceDPI, WTT, Descrizione, TipoPunto, ID_schedaC1, "
        "ID_schedaC2, PosizioneC1, PosizioneC2, TSD_C1_StatoRiposo, TSD_C2_StatoRiposo, "
        "TSD_FiltroAntiR) VALUES (200, 0, 'Interruttore', 0, 10, 10, 20, 21, 1, 0, 20)",
        "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, TREAT, DATASET_ID, AUTOM_INDX) "
        "VALUES (100, 0, 1100, 1, 0, 500), (200, 0, 1200, 1, 0, 600)",
    });
}

std::string oneContact(int index, int zona, int asduType, int automationIndex)
{
    return "INSERT INTO QueryTS_1contatto (IndiceSC, Descrizione, TipoPunto, Zona, AsduType, "
           "Trattamento, Trigger, AutomationIndex, Modalita, WTT, ShortPulse, LongPulse, "
           "Posizione, ID_scheda) VALUES (" +
           std::to_string(index) + ", 'Comando', 0, " + std::to_string(zona) + ", " +
           std::to_string(asduType) + ", 0, 0, " + std::to_string(automationIndex) +
           ", 1, 0, 0.5, 1.0, " + std::to_string(index % 100) + ", 10)";
}

std::string addressOf(int index)
{
    return "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, TREAT, DATASET_ID, AUTOM_INDX) "
           "VALUES (" +
           std::to_string(index) + ", 0, " + std::to_string(4000 + index) + ", 1, 0, 0)";
}

struct QuestionCase
{
    const char *what;
    std::vector<std::string> rows;
    std::vector<std::string> questions;
    // The log line a No leaves; the build is refused with it.
    std::string message;
};

std::vector<QuestionCase> questionCases()
{
    return {
        {"single command, single point no monitor table holds",
         {oneContact(300, 0, 0, 999), addressOf(300)},
         {"Single Point 999 not defined. Command ended by timeout?"},
         "Single Point 999 not defined for ending command."},
        {"second single command on the same single point",
         {oneContact(300, 0, 0, 500), oneContact(301, 0, 0, 500), addressOf(300), addressOf(301)},
         {"Single Point 500 already defined for ending command. Continue anyway?"},
         "Single Point 500 already defined for ending command."},
        {"double command, time-tagged telemeasure missing in its On block",
         {"INSERT INTO QueryTC_Doppio (IndiceDC, Descrizione, TipoPunto, Zona, AsduTypeOn, "
          "TrattamentoOn, TriggerOn, AutomationIndexOn, AsduTypeOff, TrattamentoOff, TriggerOff, "
          "AutomationIndexOff, Modalita, WTT, ShortPulse, LongPulse, PosizioneC1, PosizioneC2, "
          "ID_schedaC1, ID_schedaC2) VALUES (400, 'Manovra', 0, 0, 5, 1, 0, 999, -1, 0, 0, 0, 1, "
          "0, 0.5, 1.0, 10, 11, 10, 10)",
          addressOf(400)},
         {"Telemeasure WTT 999 not defined for ending command. Command ended by timeout?"},
         "Telemeasure 999 not defined for ending command."},
        {"double command whose On point a single command claimed",
         {oneContact(300, 0, 2, 600), addressOf(300),
          "INSERT INTO QueryTC_Doppio (IndiceDC, Descrizione, TipoPunto, Zona, AsduTypeOn, "
          "TrattamentoOn, TriggerOn, AutomationIndexOn, AsduTypeOff, TrattamentoOff, TriggerOff, "
          "AutomationIndexOff, Modalita, WTT, ShortPulse, LongPulse, PosizioneC1, PosizioneC2, "
          "ID_schedaC1, ID_schedaC2) VALUES (400, 'Manovra', 0, 0, 2, 0, 0, 600, -1, 0, 0, 0, 1, "
          "0, 0.5, 1.0, 10, 11, 10, 10)",
          addressOf(400)},
         {"Double Point 600 already defined for ending command. Continue anyway?"},
         "Double Point 600 already defined for ending command."},
        {"regulating-step command on a step position that is missing",
         {"INSERT INTO QueryTC_Step (IndiceRSC, Descrizione, TipoPunto, Zona, AsduTypeOn, "
          "TrattamentoOn, TriggerOn, AutomationIndexOn, AsduTypeOff, TrattamentoOff, TriggerOff, "
          "AutomationIndexOff, Modalita, WTT, ShortPulse, LongPulse, PosizioneC1, PosizioneC2, "
          "ID_schedaC1, ID_schedaC2) VALUES (500, 'Regolatore', 0, 0, 6, 0, 0, 999, 0, 0, 0, "
          "500, 1, 0, 0.5, 1.0, 12, 13, 10, 10)",
          addressOf(500)},
         // The Off block is not looked at after a step position.
         {"Step Position 999 not defined. Command ended by timeout?"},
         "Single Point 999 not defined for ending command."},
    };
}

class EndingQuestions : public testing::TestWithParam<QuestionCase>
{
};

TEST_P(EndingQuestions, NoLogsTheLineAndRefusesTheBuild)
{
    PlantFixture plant;
    addBase(plant);
    plant.execAll(GetParam().rows);
    const Built b = build(plant, Answer::No);
    EXPECT_EQ(b.questions, GetParam().questions);
    EXPECT_FALSE(b.ok);
    EXPECT_NE(b.messages.find(GetParam().message), std::string::npos) << b.messages;
}

TEST_P(EndingQuestions, YesEndsTheCommandAsAnsweredAndBuilds)
{
    PlantFixture plant;
    addBase(plant);
    plant.execAll(GetParam().rows);
    const Built b = build(plant, Answer::Yes);
    EXPECT_EQ(b.questions, GetParam().questions);
    EXPECT_TRUE(b.ok) << b.messages;
}

INSTANTIATE_TEST_SUITE_P(Commands, EndingQuestions, testing::ValuesIn(questionCases()),
                         [](const auto &info) { return std::to_string(info.index); });

TEST(EndingQuestionAnswers, YesGivesBothCommandsThePointOrEndsByTimeout)
{
    PlantFixture plant;
    addBase(plant);
    plant.execAll({oneContact(300, 0, 0, 500), oneContact(301, 0, 0, 500),
                   oneContact(302, 0, 0, 999), addressOf(300), addressOf(301), addressOf(302)});
    const Built b = build(plant, Answer::Yes);
    ASSERT_TRUE(b.ok) << b.messages;
    const auto *table = tableOf(b.points, 13);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->count, 3);
    // 300 -> 3 and 301 -> 4 both end on single point 1; 302 -> 5 ends by timeout.
    EXPECT_EQ(testing_image::hexAt(table->recordAt(0), 68, 6), "01 00 01 00 01 00");
    EXPECT_EQ(testing_image::hexAt(table->recordAt(1), 68, 6), "01 00 01 00 01 00");
    EXPECT_EQ(testing_image::hexAt(table->recordAt(2), 68, 6), "00 00 00 00 00 00");
}

TEST(CommandZones, ZoneWithoutItsRowIsReportedAndLeftZero)
{
    PlantFixture plant;
    addBase(plant);
    plant.execAll({oneContact(300, 5, -1, 0), addressOf(300)});
    const Built refused = build(plant);
    EXPECT_FALSE(refused.ok);
    // Reported once: by the compiler whose table takes the command.
    EXPECT_EQ(refused.messages.find("Invalid zone"), refused.messages.rfind("Invalid zone"));
    EXPECT_NE(refused.messages.find("Invalid zone configured on point with IOA_A = 4300"),
              std::string::npos)
        << refused.messages;

    // With its row (zone 5 is ZONA 4) the field is the zone's single point, 1.
    plant.exec("INSERT INTO ZONE (ZONA, ID_TS, ID_TC) VALUES (4, 500, 0)");
    const Built built = build(plant);
    ASSERT_TRUE(built.ok) << built.messages;
    const auto *table = tableOf(built.points, 13);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(testing_image::hexAt(table->recordAt(0), 64, 4), "00 00 00 01");
}

TEST(SetPointChecks, SetPointsNoTableWouldTakeAreReported)
{
    const struct
    {
        const char *what;
        std::vector<std::string> rows;
        std::string message;
    } cases[] = {
        {"IEC_Type of no table",
         {"INSERT INTO SETPOINTCOMMAND (INDICESPC, DESCRIZIONE, TIPOPUNTO, ZONA, IEC_Type, "
          "Modalita) VALUES (600, 'Automatico', 10, 0, 2, 1)",
          addressOf(600)},
         "SETPOINTCOMMAND, IndiceSPC = 600: IEC_Type 2 is neither normalized (0) nor scaled (1)"},
        {"two set points of one point number",
         {"INSERT INTO SETPOINTCOMMAND (INDICESPC, DESCRIZIONE, TIPOPUNTO, ZONA, IEC_Type, "
          "Modalita) VALUES (600, 'Primo', 10, 0, 0, 1), (600, 'Secondo', 20, 0, 1, 1)",
          addressOf(600)},
         "SETPOINTCOMMAND, IndiceSPC = 600: shares point number 3 with an earlier set point"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PlantFixture plant;
        addBase(plant);
        plant.execAll(c.rows);
        const Built b = build(plant);
        EXPECT_FALSE(b.ok);
        EXPECT_NE(b.messages.find(c.message), std::string::npos) << b.messages;
    }
}

} // namespace
} // namespace command_test
