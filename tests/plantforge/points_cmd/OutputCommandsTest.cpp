// The set points and bitstring outputs on the RTU's own output cards: what a new one writes,
// what Delete takes away, how their outputs are booked and re-booked, and the values their
// controls store.
#include "CommandFixture.h"

#include "plantforge/points_cmd/Tfrm_ana_setpnt.h"
#include "plantforge/points_cmd/Tfrm_dig_setpnt.h"
#include "plantforge/points_cmd/Tfrm_tc_bit_str_wtt.h"

#include <QAction>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace plantforge::test {
namespace {

template <class Form> QWidget *opener(CommandTest &t)
{
    return t.open<Form>();
}

struct OutputCase
{
    const char *name;
    QWidget *(*open)(CommandTest &);
    QWidget *(*openTwin)(CommandTest &); // the other time-tag flag, or none
    int cardType, position;
    const char *table, *index, *detail;
    int positions, tipoPunto, iecKind, wtt; // wtt -1: no time-tag column
};

const OutputCase kOutputs[] = {
    // One BCD digit and its strobe.
    {"Digital", opener<Tfrm_dig_setpnt>, nullptr, 10, 5, "SETPOINTCOMMAND", "INDICESPC",
     "SETPOINTDIGITALE", 5, 1, 16, -1},
    {"Analog", opener<Tfrm_ana_setpnt>, nullptr, 11, 3, "SETPOINTCOMMAND", "INDICESPC",
     "SETPOINTANALOGICO", 1, 1, 16, -1},
    {"Bitstring", opener<Tfrm_tc_bit_str>, opener<Tfrm_tc_bit_str_wtt>, 10, 7,
     "BITSTRING32BIT_OUTPUT", "INDICEBITOUT", "SEGNALIUSCITA", 1, 0, 17, 0},
    {"BitstringWithTimeTag", opener<Tfrm_tc_bit_str_wtt>, opener<Tfrm_tc_bit_str>, 10, 7,
     "BITSTRING32BIT_OUTPUT", "INDICEBITOUT", "SEGNALIUSCITA", 1, 0, 17, 1},
};

class OutputKind : public CommandTest, public testing::WithParamInterface<OutputCase>
{
};

TEST_P(OutputKind, ANewPointLandsInExactlyItsRowsAndDeleteTakesExactlyThem)
{
    const OutputCase &k = GetParam();
    plant(1, 0);
    const long long cardId = card(k.cardType, 0, 4);
    // Another point's rows, which neither the save nor the delete may touch.
    db().execute("INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_SCHEDA, SEZIONEMISTA, POSIZIONE) "
                 "VALUES (?, 0, 0)",
                 {cardId});
    db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR) "
                 "VALUES (9000, 0, 77, 1)");

    QWidget *f = k.open(*this);
    trigger(f, "Add");
    QTest::keyClicks(child<QPlainTextEdit>(f, "MemoDescr"), QStringLiteral("feeder 4"));
    chooseCard(f, 0);
    ASSERT_TRUE(pick(f, k.position).shown);
    typeIec(f, 300);
    trigger(f, "Apply");
    ASSERT_EQ(boxTexts(), QStringList());

    const std::string t = k.table, d = k.detail;
    std::string own = "SELECT COUNT(*) FROM " + t + " WHERE DESCRIZIONE = 'feeder 4' AND "
                      "TIPOPUNTO = " + std::to_string(k.tipoPunto);
    if (k.wtt >= 0)
        own += k.wtt ? " AND WTT <> 0" : " AND WTT = 0";
    EXPECT_EQ(count("SELECT COUNT(*) FROM " + t), 1);
    EXPECT_EQ(count(own), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM " + d + " AS B, " + t + " AS A WHERE B." + k.index +
                    " = A.ID"),
              1);
    std::vector<long long> positions;
    for (int i = 0; i < k.positions; ++i)
        positions.push_back(k.position + i);
    EXPECT_EQ(column("SELECT POSIZIONE FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE POSIZIONE > 0 "
                     "ORDER BY POSIZIONE"),
              positions);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST AS L, " + t + " AS A WHERE L.ID_PT = A." +
                    k.index + " AND L.IEC_ADDR = 300 AND L.TIPO_PT = " +
                    std::to_string(k.iecKind)),
              6);

    if (k.openTwin) {
        // The other time-tag flag's editor has nothing to show and nothing to delete.
        QWidget *twin = k.openTwin(*this);
        EXPECT_FALSE(child<QPlainTextEdit>(twin, "MemoDescr")->isEnabled());
        trigger(twin, "Delete");
        EXPECT_EQ(count("SELECT COUNT(*) FROM " + t), 1);
    }

    trigger(f, "Delete");
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM " + t), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM " + d), 0);
    EXPECT_EQ(column("SELECT POSIZIONE FROM OCCUPAZIONEPOSIZIONEPUNTI"), std::vector<long long>{0});
    EXPECT_EQ(column("SELECT ID_PT FROM IEC_ADDR_LIST"), std::vector<long long>{9000});
}

INSTANTIATE_TEST_SUITE_P(Kinds, OutputKind, testing::ValuesIn(kOutputs),
                         [](const auto &info) { return std::string(info.param.name); });

// --- digital set point: the word kind sets the outputs --------------------------------------

// Each step types its word and saves; the outputs then booked, or the message refusing them.
struct WordStep
{
    const char *kindButton, *countEdit, *count;
    int first, last; // the booked outputs after the step (unchanged after a refusal)
    int storedKind;
    const char *message;
};

TEST_F(CommandTest, TheDigitalSetPointRebooksItsOutputsWhenItsWordChanges)
{
    plant(1, 0);
    card(10, 0, 4);
    auto *f = open<Tfrm_dig_setpnt>();
    trigger(f, "Add");
    chooseCard(f, 0);
    ASSERT_TRUE(pick(f, 48).shown);
    typeIec(f, 310);
    const WordStep steps[] = {
        {"RBBcd", "EditNumBitsBcd", "3", 48, 60, 0, nullptr},  // 3 digits and the strobe
        {"RBBin", "EditNumBitsBin", "8", 48, 56, 2, nullptr},  // fewer outputs, same first
        // 16 bits and the strobe would end past the card's 64 outputs, like 4 digits would.
        {"RBBin", "EditNumBitsBin", "16", 48, 56, 2, "Contigous position unavailable on board"},
        {"RBBcd", "EditNumBitsBcd", "4", 48, 56, 2, "Contigous position unavailable on board"},
        {"RBBcd", "EditNumBitsBcd", "1", 48, 52, 0, nullptr},
    };
    for (const WordStep &s : steps) {
        SCOPED_TRACE(testing::Message() << s.kindButton << " " << s.count);
        boxes.clear();
        click(f, s.kindButton);
        type(f, s.countEdit, QLatin1String(s.count));
        trigger(f, "Apply");
        EXPECT_EQ(boxTexts(), s.message ? QStringList{QLatin1String(s.message)} : QStringList());
        std::vector<long long> booked;
        for (int p = s.first; p <= s.last; ++p)
            booked.push_back(p);
        EXPECT_EQ(column("SELECT O.POSIZIONE FROM OCCUPAZIONEPOSIZIONEPUNTI AS O, "
                         "SETPOINTDIGITALE AS D WHERE O.INDICESPD = D.INDICESPC "
                         "ORDER BY O.POSIZIONE"),
                  booked);
        EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI"), s.last - s.first + 1);
        EXPECT_EQ(value("SELECT SPD_Tipo FROM SETPOINTDIGITALE"), s.storedKind);
        // The detail row names the first of them.
        EXPECT_EQ(value("SELECT O.POSIZIONE FROM OCCUPAZIONEPOSIZIONEPUNTI AS O, "
                        "SETPOINTDIGITALE AS D WHERE O.ID_OCCUPAZIONE = D.ID_OCCUPAZIONEC1"),
                  s.first);
    }
}

// A stored output state other than 0 shows "Closed" and is saved back as 1; "Open" is 0.
TEST_F(CommandTest, TheDigitalOutputStateLoadsAndSavesAsItsTwoCodes)
{
    plant(1, 0);
    card(10, 0, 4);
    auto *f = open<Tfrm_dig_setpnt>();
    trigger(f, "Add");
    chooseCard(f, 0);
    pick(f, 0);
    typeIec(f, 320);
    trigger(f, "Apply");
    ASSERT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(value("SELECT SPD_StatoUscite FROM SETPOINTDIGITALE"), 1);
    db().execute("UPDATE SETPOINTDIGITALE SET SPD_StatoUscite = 5");
    f = open<Tfrm_dig_setpnt>();
    EXPECT_TRUE(child<QRadioButton>(f, "RadioButtonClose")->isChecked());
    QTest::keyClicks(child<QPlainTextEdit>(f, "MemoDescr"), QStringLiteral("x"));
    trigger(f, "Apply");
    EXPECT_EQ(value("SELECT SPD_StatoUscite FROM SETPOINTDIGITALE"), 1);
    // Choosing "Open" is a change of the record like any other.
    EXPECT_FALSE(child<QAction>(f, "Apply")->isEnabled());
    click(f, "RadioButtonOpen");
    EXPECT_TRUE(child<QAction>(f, "Apply")->isEnabled());
    trigger(f, "Apply");
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(value("SELECT SPD_StatoUscite FROM SETPOINTDIGITALE"), 0);
}

// --- bitstring output: bits and criterion --------------------------------------------------

TEST_F(CommandTest, TheBitstringBooksItsBitsAndTheValidationOutputWithinTheCard)
{
    plant(1, 0);
    card(10, 0, 4);
    auto *f = open<Tfrm_tc_bit_str>();
    trigger(f, "Add");
    chooseCard(f, 0);
    type(f, "EditNumBits", QStringLiteral("32"));
    click(f, "CheckBoxDataVal");
    typeIec(f, 330);
    // 33 outputs from position 32 would end past the 64th.
    ASSERT_TRUE(pick(f, 32).shown);
    trigger(f, "Apply");
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Contigous position unavailable on board")});
    EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI"), 0);
    boxes.clear();
    ASSERT_TRUE(pick(f, 31).shown);
    trigger(f, "Apply");
    ASSERT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI AS O, "
                    "BITSTRING32BIT_OUTPUT AS B WHERE O.INDICESU = B.ID"),
              33);
    EXPECT_EQ(value("SELECT MAX(POSIZIONE) FROM OCCUPAZIONEPOSIZIONEPUNTI"), 63);
    EXPECT_NE(value("SELECT SU_UsaCriterioDatoValido FROM SEGNALIUSCITA"), 0);

    // Without the validation output one output fewer is booked.
    click(f, "CheckBoxDataVal");
    trigger(f, "Apply");
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(value("SELECT MAX(POSIZIONE) FROM OCCUPAZIONEPOSIZIONEPUNTI"), 62);
    EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI"), 32);
    EXPECT_EQ(value("SELECT SU_UsaCriterioDatoValido FROM SEGNALIUSCITA"), 0);
}

// Flags stored as "True" show as set and are written back as numbers.
TEST_F(CommandTest, TheBitstringReadsTrueFlagsAndWritesThemAsOne)
{
    plant(1, 0);
    card(10, 0, 4);
    auto *f = open<Tfrm_tc_bit_str>();
    trigger(f, "Add");
    chooseCard(f, 0);
    pick(f, 0);
    typeIec(f, 340);
    trigger(f, "Apply");
    ASSERT_EQ(boxTexts(), QStringList());
    db().execute("UPDATE SEGNALIUSCITA SET SU_UsaCriterioDatoValido = 'True', "
                 "SU_CriterioDatoValido = 'True'");
    f = open<Tfrm_tc_bit_str>();
    EXPECT_TRUE(child<QCheckBox>(f, "CheckBoxDataVal")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(f, "RadioButtonPulse")->isChecked());
    EXPECT_TRUE(child<QWidget>(f, "GroupBoxDataVal")->isVisible());
    type(f, "EditPulseDur", QStringLiteral("200"));
    trigger(f, "Apply");
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM SEGNALIUSCITA WHERE SU_UsaCriterioDatoValido <> 0 AND "
                    "SU_CriterioDatoValido = 1 AND SU_DurMinImpulsoDato = 200"),
              1);
}

// --- analog set point ------------------------------------------------------------------------

// "Not Used" stores the defaults of the controls it leaves unused, whatever they showed.
TEST_F(CommandTest, TheAnalogSetPointStoresDefaultsForUnusedCriteria)
{
    plant(1, 0);
    card(11, 0, 4);
    auto *f = open<Tfrm_ana_setpnt>();
    trigger(f, "Add");
    chooseCard(f, 0);
    pick(f, 2);
    typeIec(f, 350);
    click(f, "RadioButtonAlarm");
    click(f, "CheckBoxLineTmo");
    type(f, "EditLineTmo", QStringLiteral("30"));
    type(f, "EditMaxVar", QStringLiteral("50"));
    click(f, "RadioButtonPulse");
    type(f, "EditPulseDur", QStringLiteral("250"));
    click(f, "RadioButtonVNU");
    click(f, "RBRangeC");
    click(f, "RGCurr8");
    trigger(f, "Apply");
    ASSERT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM SETPOINTANALOGICO WHERE SPA_CriterioConvalida = 0 AND "
                    "SPA_TimeoutAggLinea = 10 AND SPA_VarMaxAcc = 100 AND SPA_UsaTimeout = 0 AND "
                    "SPA_DurMinImpulsoDato = 100 AND SPA_CriterioDatoValido = 0 AND Range = 14 "
                    "AND MULTI = 0"),
              1);
    // A voltage code shows its voltage item.
    db().execute("UPDATE SETPOINTANALOGICO SET Range = 5");
    f = open<Tfrm_ana_setpnt>();
    EXPECT_TRUE(child<QRadioButton>(f, "RBRangeV")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(f, "RGVolt5")->isChecked());
    EXPECT_FALSE(child<QWidget>(f, "RGCurr")->isVisible());
}

// An output that a multiple set point drives (bit i of its mask row) is used for the plain
// editor too, also when the multiple set point took it after the output was chosen.
TEST_F(CommandTest, ThePlainAnalogSetPointRefusesAnOutputOfAMultipleSetPoint)
{
    plant(1, 0);
    const long long cardId = card(11, 0, 4);
    auto *f = open<Tfrm_ana_setpnt>();
    trigger(f, "Add");
    chooseCard(f, 0);
    typeIec(f, 360);
    ASSERT_TRUE(pick(f, 3).shown);
    db().execute("INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_SCHEDA, SEZIONEMISTA, POSIZIONE) "
                 "VALUES (?, 0, ?)",
                 {cardId, 0x8000 | (1 << 3) | (1 << 5)});
    trigger(f, "Apply");
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Position used")});
    EXPECT_EQ(count("SELECT COUNT(*) FROM SETPOINTANALOGICO"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI"), 1);

    boxes.clear();
    ASSERT_TRUE(pick(f, 4).shown);
    trigger(f, "Apply");
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(column("SELECT POSIZIONE FROM OCCUPAZIONEPOSIZIONEPUNTI AS O, SETPOINTANALOGICO AS "
                     "A WHERE O.ID_OCCUPAZIONE = A.ID_OCCUPAZIONE"),
              std::vector<long long>{4});
}

// --- a save the database refuses --------------------------------------------------------------

TEST_F(CommandTest, AfterARolledBackSaveTheNextApplyWritesTheWholeSetPoint)
{
    plant(1, 0);
    card(10, 0, 4);
    db().execute("CREATE TABLE FailOnce (N INTEGER)");
    db().execute("INSERT INTO FailOnce VALUES (1)");
    db().execute("CREATE TRIGGER FailDetail BEFORE INSERT ON SETPOINTDIGITALE "
                 "WHEN (SELECT COUNT(*) FROM FailOnce) > 0 BEGIN SELECT RAISE(ABORT, 'refused'); "
                 "END");
    auto *f = open<Tfrm_dig_setpnt>();
    trigger(f, "Add");
    chooseCard(f, 0);
    pick(f, 10);
    typeIec(f, 370);
    trigger(f, "Apply");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SETPOINTCOMMAND"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI"), 0);

    db().execute("DELETE FROM FailOnce");
    boxes.clear();
    trigger(f, "Apply");
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST AS L, SETPOINTCOMMAND AS S WHERE "
                    "L.ID_PT = S.INDICESPC AND L.IEC_ADDR = 370"),
              6);
    EXPECT_EQ(column("SELECT O.POSIZIONE FROM OCCUPAZIONEPOSIZIONEPUNTI AS O, "
                     "SETPOINTCOMMAND AS S WHERE O.INDICESPD = S.ID ORDER BY O.POSIZIONE"),
              (std::vector<long long>{10, 11, 12, 13, 14}));
}

} // namespace
} // namespace plantforge::test
