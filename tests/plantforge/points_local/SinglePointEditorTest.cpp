// The single point editor and its time-tagged twin on a copy of the template.
#include "LocalPointFixture.h"

#include "plantforge/hardware/TFrmEquipSubNorm.h"
#include "plantforge/points_local/Tform_ts_doppio.h"
#include "plantforge/points_local/Tform_ts_semplice_wtt.h"
#include "platform/db/Statement.h"
#include "support/RowTexts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace plantforge::test {
namespace {

using platform::ui::Answer;

class SinglePoint : public LocalPointTest
{
protected:
    // A new point on combo entry `cardIndex` at `position`, with the given IEC address on
    // centre A; saved with Apply.
    template <class Form> Form *newPoint(int cardIndex, int position, int iec, bool apply = true)
    {
        Form *f = open<Form>();
        trigger(f, "Add");
        child<QPlainTextEdit>(f, "MemoDescr")->setPlainText(QStringLiteral("breaker"));
        chooseCard(f, cardIndex);
        pick(f, position);
        setText(f, "EditPointIndex", QString::number(iec));
        if (apply)
            trigger(f, "Apply");
        return f;
    }
};

TEST_F(SinglePoint, SavesThePointItsDetailItsPositionAndSixCentreRows)
{
    plant(1, 0);
    const long long c = card(3, 1, 3);
    Tform_ts_semplice *f = newPoint<Tform_ts_semplice>(0, 5, 300, false);
    check(f, "RBClosed");
    check(f, "CBCent");
    trigger(f, "Apply");
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE WTT = 0 AND "
                    "Descrizione = 'breaker' AND INDICESPI = 1"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TS_SEMPLICE AS T, SINGLEPOINTINFORMATION AS S "
                    "WHERE T.INDICESPI = S.ID AND TSS_StatoRiposo = 1 AND TSS_FiltroAntiR = 20 "
                    "AND TSS_DurStStabile = 20 AND TSS_NumVariazioni = 10 AND TSS_SoppOsc = 0"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI AS O, TS_SEMPLICE AS T "
                    "WHERE O.ID_OCCUPAZIONE = T.ID_OCCUPAZIONE AND O.POSIZIONE = 5 AND "
                    "O.SEZIONEMISTA = 0 AND O.ID_SCHEDA = " +
                    std::to_string(c) + " AND O.INDICETMD IS NULL"),
              1);
    // Mode 0: centre A's address goes to all six; edition 1 writes the point kind.
    EXPECT_EQ(column("SELECT IEC_ADDR FROM IEC_ADDR_LIST WHERE ID_PT = 1 ORDER BY CENTRO"),
              std::vector<long long>(6, 300));
    EXPECT_EQ(column("SELECT TREAT FROM IEC_ADDR_LIST ORDER BY CENTRO"),
              (std::vector<long long>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(column("SELECT TIPO_PT FROM IEC_ADDR_LIST ORDER BY CENTRO"),
              std::vector<long long>(6, 1));
    // No dataset is defined: the rows name none.
    EXPECT_EQ(column("SELECT DATASET_ID FROM IEC_ADDR_LIST ORDER BY CENTRO"),
              std::vector<long long>(6, 0));
    EXPECT_EQ(child<QLineEdit>(f, "EditPos")->text(), QStringLiteral(" A - 6"));
}

TEST_F(SinglePoint, ASecondSaveUpdatesTheRowsInsteadOfAddingThem)
{
    card(3, 0, 2);
    Tform_ts_semplice *f = newPoint<Tform_ts_semplice>(0, 0, 40);
    setText(f, "EditPointIndex", QStringLiteral("41"));
    pick(f, 7);
    trigger(f, "Apply");
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE IEC_ADDR = 41"), 6);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 6);
    EXPECT_EQ(column("SELECT POSIZIONE FROM OCCUPAZIONEPOSIZIONEPUNTI"), std::vector<long long>{7});
}

// A save writes in table order: the point's row, its six centre rows, its position, its
// detail row, so every row it writes finds the rows it names already there.
TEST_F(SinglePoint, WritesThePointRowThenItsCentreRowsThenItsPositionThenItsDetail)
{
    card(3, 0, 2);
    db().executeScript(
        "CREATE TABLE WRITES (SEQ INTEGER PRIMARY KEY, WHAT TEXT);"
        "CREATE TRIGGER log_p AFTER INSERT ON SINGLEPOINTINFORMATION "
        "BEGIN INSERT INTO WRITES (WHAT) VALUES ('point'); END;"
        "CREATE TRIGGER log_pu AFTER UPDATE OF DESCRIZIONE ON SINGLEPOINTINFORMATION "
        "BEGIN INSERT INTO WRITES (WHAT) VALUES ('point'); END;"
        // Updates are logged by a column of the save's own, not by the Yes/No triggers'.
        // A centre row whose point row is missing is refused outright.
        "CREATE TRIGGER log_c AFTER INSERT ON IEC_ADDR_LIST "
        "BEGIN SELECT RAISE(ABORT, 'no point') WHERE NOT EXISTS (SELECT 1 FROM "
        "SINGLEPOINTINFORMATION WHERE INDICESPI = NEW.ID_PT);"
        "INSERT INTO WRITES (WHAT) VALUES ('centre'); END;"
        "CREATE TRIGGER log_cu AFTER UPDATE OF IEC_ADDR ON IEC_ADDR_LIST "
        "BEGIN INSERT INTO WRITES (WHAT) VALUES ('centre'); END;"
        "CREATE TRIGGER log_o AFTER INSERT ON OCCUPAZIONEPOSIZIONEPUNTI "
        "BEGIN INSERT INTO WRITES (WHAT) VALUES ('position'); END;"
        "CREATE TRIGGER log_ou AFTER UPDATE OF POSIZIONE ON OCCUPAZIONEPOSIZIONEPUNTI "
        "BEGIN INSERT INTO WRITES (WHAT) VALUES ('position'); END;"
        "CREATE TRIGGER log_d AFTER INSERT ON TS_SEMPLICE "
        "BEGIN INSERT INTO WRITES (WHAT) VALUES ('detail'); END;"
        "CREATE TRIGGER log_du AFTER UPDATE OF TSS_FiltroAntiR ON TS_SEMPLICE "
        "BEGIN INSERT INTO WRITES (WHAT) VALUES ('detail'); END;");
    const auto writes = [this] { return support::takeWrites(db()); };
    const std::vector<std::string> expected = {"point",  "centre", "centre", "centre", "centre",
                                               "centre", "centre", "position", "detail"};
    Tform_ts_semplice *f = newPoint<Tform_ts_semplice>(0, 4, 77);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(writes(), expected);
    // The second save updates each row, in the same order.
    setText(f, "EditPointIndex", QStringLiteral("78"));
    pick(f, 6);
    trigger(f, "Apply");
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(writes(), expected);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE IEC_ADDR = 78"), 6);
}

TEST_F(SinglePoint, ARolledBackSaveLeavesTheNextSaveToInsertEverything)
{
    card(3, 0, 2);
    db().executeScript("CREATE TRIGGER refuse AFTER INSERT ON TS_SEMPLICE "
                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    Tform_ts_semplice *f = newPoint<Tform_ts_semplice>(0, 4, 77);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI"), 0);
    db().executeScript("DROP TRIGGER refuse;");
    trigger(f, "Apply");
    EXPECT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE IEC_ADDR = 77"), 6);
    EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE POSIZIONE = 4"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TS_SEMPLICE AS T, OCCUPAZIONEPOSIZIONEPUNTI AS O "
                    "WHERE O.ID_OCCUPAZIONE = T.ID_OCCUPAZIONE"),
              1);
}

TEST_F(SinglePoint, DeleteRemovesEveryRowAndFreesThePosition)
{
    card(3, 0, 2);
    Tform_ts_semplice *f = newPoint<Tform_ts_semplice>(0, 9, 12);
    trigger(f, "Delete");
    for (const char *table :
         {"SINGLEPOINTINFORMATION", "TS_SEMPLICE", "OCCUPAZIONEPOSIZIONEPUNTI", "IEC_ADDR_LIST"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + table), 0);
    }
    trigger(f, "Add");
    chooseCard(f, 0);
    const PickerSeen seen = pick(f, 9);
    ASSERT_TRUE(seen.shown);
    EXPECT_FALSE(seen.occupied);
    EXPECT_EQ(child<QLineEdit>(f, "EditPos")->text(), QStringLiteral(" A - 10"));
}

TEST_F(SinglePoint, ListsAcceptedCardsWithTheirPositionTexts)
{
    card(3, 1, 3);
    card(9, 0, 4);
    card(28, 2, 0, 1);
    card(41, 0, 5);
    card(26, 0, 6);
    Tform_ts_semplice *f = open<Tform_ts_semplice>();
    auto *combo = child<QComboBox>(f, "ComboBoxSk");
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Cell[0]Subrack[1]Slot[4]"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Cell[1]Subrack[2]Slot[1]"));
    EXPECT_EQ(f->BoardTypes(), (std::vector<int>{3, 28, 41}));
    trigger(f, "Add");
    chooseCard(f, 1);
    const PickerSeen seen = pick(f, 4);
    EXPECT_EQ(seen.className, QStringLiteral("Tform_1x32_punti"));
    EXPECT_EQ(child<QLineEdit>(f, "EditPos")->text(), QStringLiteral(" B - 5"));
}

// Accepts only the listing code of type-26 cards, or type 26 itself.
template <int Accepted> class CardKindEditor : public Tform_ts_semplice
{
public:
    using Tform_ts_semplice::Tform_ts_semplice;

protected:
    bool AcceptsBoardType(int t) const override { return t == Accepted; }
};

TEST_F(SinglePoint, ListsATypeTwentySixCardAs2003ForAKindTakingOnly2003)
{
    card(26, 0, 2);
    card(3, 0, 3);
    auto *only2003 = open<CardKindEditor<2003>>();
    EXPECT_EQ(only2003->BoardTypes(), std::vector<int>{2003});
    trigger(only2003, "Add");
    chooseCard(only2003, 0);
    EXPECT_EQ(pick(only2003, 20).className, QStringLiteral("Tform_2x16_dcc"));
    EXPECT_EQ(child<QLineEdit>(only2003, "EditPos")->text(), QStringLiteral(" B - 5"));
    auto *only26 = open<CardKindEditor<26>>();
    EXPECT_EQ(only26->BoardTypes(), std::vector<int>{26});
    EXPECT_EQ(value("SELECT COUNT(*) FROM Equipaggiamento WHERE idTipoScheda = 26"), 1);
}

// ---- validation order -------------------------------------------------------------------

TEST_F(SinglePoint, AStoredPointWithoutIndexAndCardShowsOnlyMessageOne)
{
    db().execute("INSERT INTO SINGLEPOINTINFORMATION (ID, Descrizione, WTT) VALUES (4, 'x', 0)");
    db().execute("INSERT INTO TS_SEMPLICE (INDICESPI, ID_OCCUPAZIONE) VALUES (4, 0)");
    Tform_ts_semplice *f = open<Tform_ts_semplice>();
    child<QPlainTextEdit>(f, "MemoDescr")->setPlainText(QStringLiteral("y"));
    trigger(f, "Apply");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("IEC Index not found"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE Descrizione = 'x'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 0);
}

struct RefusalCase
{
    const char *name;
    bool chooseCard;
    bool choosePosition;
    const char *iec;
    const char *comm;
    const char *autom;
    const char *message;
};

const RefusalCase kRefusals[] = {
    {"NoCard", false, false, "5", "1", "0", "Unit not found"},
    {"NoPosition", true, false, "5", "1", "0", "Position not found"},
    {"AddressZero", true, true, "0", "1", "0", "Point index must be 1 to 16777215"},
    {"AddressTooHigh", true, true, "16777216", "1", "0", "Point index must be 1 to 16777215"},
    {"CommonTooHigh", true, true, "5", "65535", "0", "Common address must be 1 to 65534"},
    {"AutomationTooHigh", true, true, "5", "1", "16777216",
     "Automation index must be between 1 and 65535"},
};

class SinglePointRefusal : public SinglePoint, public testing::WithParamInterface<RefusalCase>
{
};

TEST_P(SinglePointRefusal, ShowsItsMessageAndWritesNothing)
{
    const RefusalCase &c = GetParam();
    plant(1, 1); // mode 1: the common address is edited on centre A
    card(3, 0, 2);
    Tform_ts_semplice *f = open<Tform_ts_semplice>();
    trigger(f, "Add");
    if (c.chooseCard)
        chooseCard(f, 0);
    if (c.choosePosition)
        pick(f, 3);
    setText(f, "EditPointIndex", QLatin1String(c.iec));
    setText(f, "EditCommAddr", QLatin1String(c.comm));
    setText(f, "EditAutomIndex", QLatin1String(c.autom));
    trigger(f, "Apply");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, QLatin1String(c.message));
    for (const char *table :
         {"SINGLEPOINTINFORMATION", "TS_SEMPLICE", "OCCUPAZIONEPOSIZIONEPUNTI", "IEC_ADDR_LIST"})
        EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + table), 0) << table;
}

INSTANTIATE_TEST_SUITE_P(Validation, SinglePointRefusal, testing::ValuesIn(kRefusals),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SinglePoint, RefusesAnAutomationIndexThatAnotherPointUses)
{
    card(3, 0, 2);
    db().execute(
        "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, AUTOM_INDX) VALUES (90, 0, 1, 44)");
    Tform_ts_semplice *f = newPoint<Tform_ts_semplice>(0, 1, 500, false);
    setText(f, "EditAutomIndex", QStringLiteral("44"));
    trigger(f, "Apply");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Automation index not unique"));
    setText(f, "EditAutomIndex", QStringLiteral("45"));
    trigger(f, "Apply");
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE AUTOM_INDX = 45"), 6);
}

// ---- identification modes and treatment ---------------------------------------------------

TEST_F(SinglePoint, ModeOneCopiesCentreAsCommonAddressAndRefusesZeroThere)
{
    plant(1, 1);
    card(3, 0, 2);
    Tform_ts_semplice *f = newPoint<Tform_ts_semplice>(0, 1, 60, false);
    showTab(f, 1);
    EXPECT_FALSE(child<QLineEdit>(f, "EditCommAddr")->isEnabled());
    showTab(f, 0);
    EXPECT_TRUE(child<QLineEdit>(f, "EditCommAddr")->isEnabled());
    setText(f, "EditCommAddr", QStringLiteral("0"));
    trigger(f, "Apply");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Common address must be 1 to 65534"));
    setText(f, "EditCommAddr", QStringLiteral("321"));
    trigger(f, "Apply");
    EXPECT_EQ(column("SELECT COMM_ADDR FROM IEC_ADDR_LIST ORDER BY CENTRO"),
              std::vector<long long>(6, 321));
    EXPECT_EQ(column("SELECT IEC_ADDR FROM IEC_ADDR_LIST ORDER BY CENTRO"),
              std::vector<long long>(6, 60));
}

TEST_F(SinglePoint, ModeZeroKeepsTheCommonAddressesUneditable)
{
    plant(1, 0);
    card(3, 0, 2);
    Tform_ts_semplice *f = newPoint<Tform_ts_semplice>(0, 1, 60, false);
    EXPECT_FALSE(child<QLineEdit>(f, "EditCommAddr")->isEnabled());
    EXPECT_TRUE(child<QLineEdit>(f, "EditPointIndex")->isEnabled());
    showTab(f, 3);
    EXPECT_FALSE(child<QLineEdit>(f, "EditPointIndex")->isEnabled());
}

TEST_F(SinglePoint, ModeTwoWritesZeroAddressesForCentresWithoutTreatment)
{
    plant(1, 2);
    card(3, 0, 2);
    Tform_ts_semplice *f = newPoint<Tform_ts_semplice>(0, 1, 0, false);
    trigger(f, "Apply");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Point not well defined"));
    showTab(f, 2);
    check(f, "CBCent");
    setText(f, "EditPointIndex", QStringLiteral("700"));
    setText(f, "EditCommAddr", QStringLiteral("9"));
    trigger(f, "Apply");
    EXPECT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(column("SELECT IEC_ADDR FROM IEC_ADDR_LIST ORDER BY CENTRO"),
              (std::vector<long long>{0, 0, 700, 0, 0, 0}));
    EXPECT_EQ(column("SELECT COMM_ADDR FROM IEC_ADDR_LIST ORDER BY CENTRO"),
              (std::vector<long long>{0, 0, 9, 0, 0, 0}));
    EXPECT_EQ(column("SELECT TREAT FROM IEC_ADDR_LIST ORDER BY CENTRO"),
              (std::vector<long long>{0, 0, 1, 0, 0, 0}));
}

struct TreatCase
{
    const char *name;
    bool cent, event, spont;
    long long treat;
};

const TreatCase kTreats[] = {
    {"NoTreatment", false, false, false, 0},
    {"CentreOnly", true, false, false, 1},
    {"WithEvent", true, true, false, 2},
    {"Spontaneous", true, true, true, 5},
};

class SinglePointTreatment : public SinglePoint, public testing::WithParamInterface<TreatCase>
{
};

TEST_P(SinglePointTreatment, StoresTheCodeOfTheThreeBoxes)
{
    const TreatCase &c = GetParam();
    SessionValues::setCentreMask(0x1);
    card(3, 0, 2);
    Tform_ts_semplice *f = newPoint<Tform_ts_semplice>(0, 1, 8, false);
    check(f, "CBCent", c.cent);
    check(f, "CBEvent", c.event);
    check(f, "CBSpont", c.spont);
    trigger(f, "Apply");
    EXPECT_EQ(value("SELECT TREAT FROM IEC_ADDR_LIST WHERE CENTRO = 0"), c.treat);
    // Reading the point back shows the same boxes.
    trigger(f, "MoveFirst");
    EXPECT_EQ(child<QCheckBox>(f, "CBEvent")->isChecked(), c.event);
    EXPECT_EQ(child<QCheckBox>(f, "CBSpont")->isChecked(), c.spont);
}

INSTANTIATE_TEST_SUITE_P(Treatment, SinglePointTreatment, testing::ValuesIn(kTreats),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SinglePoint, OffersSpontaneousOnlyOnCentresOfTheMask)
{
    SessionValues::setCentreMask(0x2); // centre B only
    card(3, 0, 2);
    Tform_ts_semplice *f = newPoint<Tform_ts_semplice>(0, 1, 8, false);
    auto *event = child<QCheckBox>(f, "CBEvent");
    auto *spont = child<QCheckBox>(f, "CBSpont");
    EXPECT_TRUE(event->isHidden());
    check(f, "CBCent");
    EXPECT_FALSE(event->isHidden());
    check(f, "CBEvent");
    EXPECT_TRUE(spont->isHidden());
    showTab(f, 1);
    check(f, "CBCent");
    check(f, "CBEvent");
    EXPECT_FALSE(spont->isHidden());
    check(f, "CBCent", false);
    EXPECT_FALSE(event->isChecked());
    EXPECT_TRUE(event->isHidden());
    EXPECT_TRUE(spont->isHidden());
}

// ---- protocol editions ---------------------------------------------------------------------

struct EditionCase
{
    const char *name;
    int edition;
    bool saved;
};

const EditionCase kEditions[] = {
    {"EditionOneLetsPlainAndTimeTaggedShare", 1, true},
    {"EditionTwoRefusesTheAddress", 2, false},
};

class SinglePointEdition : public SinglePoint, public testing::WithParamInterface<EditionCase>
{
};

TEST_P(SinglePointEdition, DecidesWhetherAnAddressIsShared)
{
    const EditionCase &c = GetParam();
    plant(c.edition, 1);
    card(3, 0, 2);
    Tform_ts_semplice_wtt *tagged = newPoint<Tform_ts_semplice_wtt>(0, 0, 150, false);
    setText(tagged, "EditCommAddr", QStringLiteral("7"));
    trigger(tagged, "Apply");
    ASSERT_TRUE(boxes.boxes().empty());
    Tform_ts_semplice *plain = newPoint<Tform_ts_semplice>(0, 1, 150, false);
    setText(plain, "EditCommAddr", QStringLiteral("7"));
    trigger(plain, "Apply");
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), c.saved ? 2 : 1);
    if (c.saved) {
        EXPECT_TRUE(boxes.boxes().empty());
    } else {
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].caption, QStringLiteral("ERROR"));
        EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Point Index not unique"));
        EXPECT_EQ(boxes.boxes()[0].icon, platform::ui::Icon::Error);
        EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, SinglePointEdition, testing::ValuesIn(kEditions),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SinglePoint, EditionOneRefusesTwoPlainPointsOnOneAddress)
{
    plant(1, 0);
    card(3, 0, 2);
    newPoint<Tform_ts_semplice>(0, 0, 150);
    newPoint<Tform_ts_semplice>(0, 1, 150);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Point Index not unique"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), 1);
}

// ---- the time-tagged twin -------------------------------------------------------------------

TEST_F(SinglePoint, TwinsListOnlyTheirOwnPointsAndWriteTheirOwnKind)
{
    plant(1, 0);
    card(3, 0, 2);
    newPoint<Tform_ts_semplice>(0, 0, 10);
    Tform_ts_semplice_wtt *tagged = newPoint<Tform_ts_semplice_wtt>(0, 1, 20);
    EXPECT_EQ(tagged->windowTitle(),
              QStringLiteral("Single TS - Single Point Information with Time-Tag"));
    EXPECT_EQ(value("SELECT WTT FROM SINGLEPOINTINFORMATION WHERE INDICESPI = 2"), -1);
    EXPECT_EQ(column("SELECT DISTINCT TIPO_PT FROM IEC_ADDR_LIST WHERE ID_PT = 2"),
              std::vector<long long>{2});
    EXPECT_EQ(column("SELECT DISTINCT TIPO_PT FROM IEC_ADDR_LIST WHERE ID_PT = 1"),
              std::vector<long long>{1});
    auto *again = open<Tform_ts_semplice_wtt>();
    EXPECT_EQ(child<QPlainTextEdit>(again, "MemoDescr")->toPlainText(), QStringLiteral("breaker"));
    EXPECT_EQ(child<QLineEdit>(again, "EditPointIndex")->text(), QStringLiteral("20"));
    trigger(again, "Next");
    EXPECT_EQ(child<QLineEdit>(again, "EditPointIndex")->text(), QStringLiteral("20"));
    // Under edition 1 each twin proposes after its own points only.
    trigger(again, "Add");
    EXPECT_EQ(child<QLineEdit>(again, "EditPointIndex")->text(), QStringLiteral("21"));
    auto *plain = open<Tform_ts_semplice>();
    trigger(plain, "Add");
    EXPECT_EQ(child<QLineEdit>(plain, "EditPointIndex")->text(), QStringLiteral("11"));
}

TEST_F(SinglePoint, ANewPointStartsWithTheDesignDefaults)
{
    card(3, 0, 2);
    Tform_ts_semplice *f = open<Tform_ts_semplice>();
    trigger(f, "Add");
    EXPECT_TRUE(child<QRadioButton>(f, "RBOpen")->isChecked());
    EXPECT_EQ(child<QLineEdit>(f, "EditFilt")->text(), QStringLiteral("20"));
    EXPECT_EQ(child<QLineEdit>(f, "EditStable")->text(), QStringLiteral("20"));
    EXPECT_EQ(child<QLineEdit>(f, "EditVar")->text(), QStringLiteral("10"));
    EXPECT_TRUE(child<QGroupBox>(f, "GroupBoxOscill")->isHidden());
    check(f, "CBOscill");
    EXPECT_FALSE(child<QGroupBox>(f, "GroupBoxOscill")->isHidden());
    EXPECT_EQ(child<QLabel>(f, "LabelZone")->text(), QStringLiteral("Group"));
    EXPECT_EQ(child<QRadioButton>(f, "RBUnBuff")->text(), QStringLiteral("Buffered W. Prio."));
}

} // namespace
} // namespace plantforge::test

namespace plantforge::test {
namespace {

TEST_F(SinglePoint, ANewPointStartsWithWhatTheLastSaveWrote)
{
    card(3, 0, 2);
    Tform_ts_semplice *f = newPoint<Tform_ts_semplice>(0, 1, 8, false);
    check(f, "CBCent");
    check(f, "CBEvent");
    check(f, "CBLocLog");
    setText(f, "EditGroup", QStringLiteral("5"));
    trigger(f, "Apply");
    ASSERT_TRUE(boxes.boxes().empty());
    trigger(f, "Add");
    EXPECT_TRUE(child<QCheckBox>(f, "CBEvent")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(f, "CBLocLog")->isChecked());
    EXPECT_EQ(child<QLineEdit>(f, "EditGroup")->text(), QStringLiteral("5"));
    EXPECT_TRUE(child<QPlainTextEdit>(f, "MemoDescr")->toPlainText().isEmpty());
    EXPECT_EQ(child<QLineEdit>(f, "EditPointIndex")->text(), QStringLiteral("9"));
}

// "077" is the stored 77: the point keeps its own automation index.
TEST_F(SinglePoint, AnAutomationIndexIsComparedAsANumberWithTheStoredOne)
{
    card(3, 0, 2);
    Tform_ts_semplice *f = newPoint<Tform_ts_semplice>(0, 1, 500, false);
    setText(f, "EditAutomIndex", QStringLiteral("77"));
    trigger(f, "Apply");
    ASSERT_TRUE(boxes.boxes().empty());
    setText(f, "EditAutomIndex", QStringLiteral("077"));
    trigger(f, "Apply");
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE AUTOM_INDX = 77"), 6);
}

// A failed write names its cause with the form's catalogue messages.
TEST_F(SinglePoint, AFailedWriteShowsTheCatalogueMessageOfItsPhase)
{
    struct Case
    {
        const char *name;
        const char *trigger;
        const char *message;
    } const cases[] = {
        {"MainRow",
         "CREATE TRIGGER refuse AFTER INSERT ON SINGLEPOINTINFORMATION "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END;",
         "IEC Index not unique"},
        {"DetailRow",
         "CREATE TRIGGER refuse AFTER INSERT ON TS_SEMPLICE "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END;",
         "Point address not unique"},
    };
    card(3, 0, 2);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().executeScript(c.trigger);
        boxes.clear();
        newPoint<Tform_ts_semplice>(0, 4, 77);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), 0);
        db().executeScript("DROP TRIGGER refuse;");
    }
}

// Delete Card, answered Yes, takes the points on the card with their six address rows.
TEST_F(SinglePoint, DeleteCardRemovesTheCardsPointsAndTheirAddressRows)
{
    card(3, 1, 3);
    newPoint<Tform_ts_semplice>(0, 5, 300);
    auto *doubled = open<Tform_ts_doppio>();
    trigger(doubled, "Add");
    chooseCard(doubled, 0);
    pick(doubled, 8);
    setText(doubled, "EditPointIndex", QStringLiteral("301"));
    trigger(doubled, "Apply");
    ASSERT_TRUE(boxes.boxes().empty());
    ASSERT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 12);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE TIPOPUNTO = 0"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOUBLEPOINTINFORMATION WHERE TIPOPUNTO = 0"), 1);

    TFrmEquipSubNorm rack(db(), 1, nullptr);
    rack.DrawGridClick(3);
    boxes.setAnswer(platform::ui::Answer::Yes);
    rack.findChild<QAction *>(QStringLiteral("Elimina1"))->trigger();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    for (const char *table :
         {"EQUIPAGGIAMENTO", "SINGLEPOINTINFORMATION", "TS_SEMPLICE", "DOUBLEPOINTINFORMATION",
          "TS_DOPPIO", "OCCUPAZIONEPOSIZIONEPUNTI", "IEC_ADDR_LIST"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + table), 0);
    }
}

} // namespace
} // namespace plantforge::test
