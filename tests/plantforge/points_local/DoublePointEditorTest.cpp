// The double point editor: two positions, paired occupation rows, moves and refusals.
#include "LocalPointFixture.h"

#include "plantforge/points_local/Tform_ts_doppio_wtt.h"
#include "plantforge/points_local/Tform_ts_semplice.h"
#include "platform/db/Statement.h"

#include <QLineEdit>
#include <QRadioButton>

namespace plantforge::test {
namespace {

class DoublePoint : public LocalPointTest
{
protected:
    Tform_ts_doppio *newPoint(int cardIndex, int position, int iec, bool apply = true)
    {
        auto *f = open<Tform_ts_doppio>();
        trigger(f, "Add");
        chooseCard(f, cardIndex);
        pick(f, position);
        setText(f, "EditPointIndex", QString::number(iec));
        if (apply)
            trigger(f, "Apply");
        return f;
    }
    // (card, section, position) of every occupation row, by position.
    std::vector<std::array<long long, 3>> rows()
    {
        std::vector<std::array<long long, 3>> out;
        platform::db::Statement st =
            db().prepare("SELECT ID_SCHEDA, SEZIONEMISTA, POSIZIONE FROM OCCUPAZIONEPOSIZIONEPUNTI "
                         "ORDER BY POSIZIONE");
        while (st.step())
            out.push_back({st.column(0).toInt(), st.column(1).toInt(), st.column(2).toInt()});
        return out;
    }
};

TEST_F(DoublePoint, BooksTwoAdjacentInputsWithTheDesignDefaults)
{
    const long long c = card(3, 0, 2);
    newPoint(0, 10, 55);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(rows(), (std::vector<std::array<long long, 3>>{{c, 0, 10}, {c, 0, 11}}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM TS_DOPPIO AS T, OCCUPAZIONEPOSIZIONEPUNTI AS A, "
                    "OCCUPAZIONEPOSIZIONEPUNTI AS B WHERE A.ID_OCCUPAZIONE = T.ID_OCCUPAZIONEC1 "
                    "AND B.ID_OCCUPAZIONE = T.ID_OCCUPAZIONEC2 AND A.POSIZIONE = 10 AND "
                    "B.POSIZIONE = 11 AND T.TSD_FiltroAntiR = 20 AND T.TSD_C1_StatoRiposo = 0 AND "
                    "T.TSD_C2_StatoRiposo = 0 AND T.ContribuenteCH = 1 AND T.TSD_RangeFiltro = 0 "
                    "AND T.TSD_FiltroSopStInter = 2"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE IEC_ADDR = 55"), 6);
}

TEST_F(DoublePoint, TheLongTransitionRangeStoresItsClampedValue)
{
    card(3, 0, 2);
    auto *f = newPoint(0, 0, 1, false);
    EXPECT_TRUE(child<QLineEdit>(f, "EditSupp2")->isHidden());
    check(f, "RBTrans2");
    EXPECT_FALSE(child<QLineEdit>(f, "EditSupp2")->isHidden());
    EXPECT_TRUE(child<QLineEdit>(f, "EditSupp1")->isHidden());
    EXPECT_EQ(child<QLineEdit>(f, "EditSupp2")->text(), QStringLiteral("4"));
    trigger(f, "Apply");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TS_DOPPIO WHERE TSD_RangeFiltro = 1 AND "
                    "TSD_FiltroSopStInter = 4"),
              1);
}

TEST_F(DoublePoint, MovingToAnotherCardMovesBothRows)
{
    card(3, 0, 2);
    const long long mixed = card(28, 0, 3);
    auto *f = newPoint(0, 4, 9);
    chooseCard(f, 1);
    pick(f, 6);
    trigger(f, "Apply");
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(rows(), (std::vector<std::array<long long, 3>>{{mixed, 1, 6}, {mixed, 1, 7}}));
    EXPECT_EQ(child<QLineEdit>(f, "EditPos")->text(), QStringLiteral(" B - 7"));
    // Reopened, its own rows do not block it.
    auto *again = open<Tform_ts_doppio>();
    EXPECT_EQ(again->OwnPositions(), (std::set<int>{6, 7}));
    EXPECT_TRUE(again->OccupiedPositions().empty());
    setText(again, "EditFilt", QStringLiteral("40"));
    trigger(again, "Apply");
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(rows(), (std::vector<std::array<long long, 3>>{{mixed, 1, 6}, {mixed, 1, 7}}));
    EXPECT_EQ(value("SELECT TSD_FiltroAntiR FROM TS_DOPPIO"), 40);
}

// A kind whose rows carry its key in a link column, booked over three positions.
class LinkColumnEditor : public Tform_ts_semplice
{
public:
    using Tform_ts_semplice::Tform_ts_semplice;

protected:
    QString GetOccupationLinkField() const override { return QStringLiteral("INDICETSM"); }
    int GetPositionCount() const override { return 3; }
};

TEST_F(DoublePoint, ALinkColumnPointReplacesItsRowsOnEverySave)
{
    const long long c = card(3, 0, 2);
    auto *f = open<LinkColumnEditor>();
    trigger(f, "Add");
    chooseCard(f, 0);
    pick(f, 4);
    setText(f, "EditPointIndex", QStringLiteral("5"));
    trigger(f, "Apply");
    ASSERT_TRUE(boxes.boxes().empty());
    const long long key = value("SELECT ID FROM SINGLEPOINTINFORMATION");
    EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE INDICETSM = " +
                    std::to_string(key)),
              3);
    pick(f, 20);
    trigger(f, "Apply");
    EXPECT_EQ(rows(), (std::vector<std::array<long long, 3>>{{c, 0, 20}, {c, 0, 21}, {c, 0, 22}}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE INDICETSM = 0"), 0);
    EXPECT_EQ(value("SELECT ID_OCCUPAZIONE FROM TS_SEMPLICE"),
              value("SELECT ID_OCCUPAZIONE FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE POSIZIONE = 20"));
    auto *again = open<LinkColumnEditor>();
    EXPECT_EQ(again->OwnPositions(), (std::set<int>{20, 21, 22}));
    EXPECT_EQ(again->Position(), 20);
}

TEST_F(DoublePoint, DeleteFreesBothInputs)
{
    card(3, 0, 2);
    auto *f = newPoint(0, 20, 9);
    trigger(f, "Delete");
    for (const char *table :
         {"DOUBLEPOINTINFORMATION", "TS_DOPPIO", "OCCUPAZIONEPOSIZIONEPUNTI", "IEC_ADDR_LIST"})
        EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + table), 0) << table;
}

struct RefusalCase
{
    const char *name;
    int firstCard; // combo entry the position is picked on
    int position;
    int secondCard; // combo entry chosen afterwards
    const char *message;
};

// Cards: 0 type 3 (64), 1 type 3 holding a double point at 10-11, 2 type 28 (32 digital).
const RefusalCase kRefusals[] = {
    {"OverlapsAnotherDoublePoint", 0, 10, 1, "Position used"},
    {"SecondInputBeyondTheCard", 0, 62, 2, "Contigous position unavailable on board"},
};

void PrintTo(const RefusalCase &c, std::ostream *os)
{
    *os << c.name;
}

class DoublePointRefusal : public DoublePoint, public testing::WithParamInterface<RefusalCase>
{
};

TEST_P(DoublePointRefusal, ShowsItsMessageAndWritesNothing)
{
    const RefusalCase &c = GetParam();
    card(3, 0, 2);
    card(3, 0, 3);
    card(28, 0, 4);
    newPoint(1, 10, 1);
    ASSERT_TRUE(boxes.boxes().empty());
    auto *f = open<Tform_ts_doppio>();
    trigger(f, "Add");
    chooseCard(f, c.firstCard);
    pick(f, c.position);
    chooseCard(f, c.secondCard);
    setText(f, "EditPointIndex", QStringLiteral("2"));
    trigger(f, "Apply");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, QLatin1String(c.message));
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOUBLEPOINTINFORMATION"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 6);
}

INSTANTIATE_TEST_SUITE_P(Validation, DoublePointRefusal, testing::ValuesIn(kRefusals),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(DoublePoint, ThePickerOfAPairTakesTheEvenPositionBefore)
{
    card(3, 0, 2);
    auto *f = open<Tform_ts_doppio>();
    trigger(f, "Add");
    chooseCard(f, 0);
    pick(f, 13);
    EXPECT_EQ(f->Position(), 12);
}

TEST_F(DoublePoint, TheTimeTaggedTwinListsAndWritesOnlyItsOwn)
{
    plant(1, 0);
    card(3, 0, 2);
    newPoint(0, 0, 30);
    auto *tagged = open<Tform_ts_doppio_wtt>();
    EXPECT_FALSE(child<QLineEdit>(tagged, "EditPointIndex")->isEnabled());
    trigger(tagged, "Add");
    EXPECT_EQ(child<QLineEdit>(tagged, "EditPointIndex")->text(), QStringLiteral("1"));
    chooseCard(tagged, 0);
    pick(tagged, 2);
    trigger(tagged, "Apply");
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(value("SELECT WTT FROM DOUBLEPOINTINFORMATION WHERE INDICEDPI = 2"), -1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = 2 AND TIPO_PT = 4"), 6);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = 1 AND TIPO_PT = 3"), 6);
}

} // namespace
} // namespace plantforge::test
