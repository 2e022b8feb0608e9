// Card positions of the contact commands: the bookings of several contacts, the card limits,
// overlaps with other points, and the limit of the two-by-sixteen contact cards.
#include "CommandFixture.h"

#include "plantforge/points_cmd/Tfrm_reg_stepcmd.h"
#include "plantforge/points_cmd/Tfrm_tc_double.h"
#include "plantforge/points_cmd/Tfrm_tc_double2cnt.h"
#include "plantforge/points_cmd/Tfrm_tc_single_1cnt.h"
#include "plantforge/points_cmd/Tfrm_tc_single_2cnt.h"

namespace plantforge::test {
namespace {

template <class Form> QWidget *opener(CommandTest &t)
{
    return t.open<Form>();
}

struct BookingCase
{
    const char *name;
    QWidget *(*open)(CommandTest &);
    int cardType;
    int clicked;         // the picker cell clicked
    const char *shown;   // the position text
    int section;
    std::vector<long long> booked;
};

const BookingCase kBookings[] = {
    {"OneContactOnTumbekCommandSection", opener<Tfrm_tc_single_1cnt>, 17, 2, " Aco - 3", 1, {2}},
    {"OneContactOnYorvelListedAs2003", opener<Tfrm_tc_single_1cnt>, 26, 17, " B - 2", 0, {17}},
    // The picker starts a pair on an even contact.
    {"TwoContactsOnVelmarPair", opener<Tfrm_tc_single_2cnt>, 16, 31, " A - 31", 0, {30, 31}},
    {"DoubleOnZamrelCommandSection", opener<Tfrm_tc_double>, 28, 8, " A - 9", 2, {8, 9}},
    {"DoubleOnFourContacts", opener<Tfrm_tc_double2cnt>, 16, 62, " B - 29", 0, {60, 61, 62, 63}},
    {"StepOnWistan", opener<Tfrm_reg_stepcmd>, 9, 14, "15", 0, {14, 15}},
};

class Booking : public CommandTest, public testing::WithParamInterface<BookingCase>
{
};

TEST_P(Booking, BooksEveryContactOnTheCardSection)
{
    const BookingCase &c = GetParam();
    plant(1, 0);
    card(c.cardType, 0, 4);
    QWidget *f = c.open(*this);
    trigger(f, "Add");
    chooseCard(f, 0);
    ASSERT_TRUE(pick(f, c.clicked).shown);
    EXPECT_EQ(child<QLineEdit>(f, "EditPos")->text(), QLatin1String(c.shown));
    typeIec(f, 40);
    trigger(f, "Apply");
    ASSERT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(column("SELECT POSIZIONE FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE SEZIONEMISTA = " +
                     std::to_string(c.section) + " ORDER BY POSIZIONE"),
              c.booked);
    EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI"), long(c.booked.size()));
}

INSTANTIATE_TEST_SUITE_P(Kinds, Booking, testing::ValuesIn(kBookings),
                         [](const auto &info) { return std::string(info.param.name); });

struct RefusalCase
{
    const char *name;
    QWidget *(*open)(CommandTest &);
    int firstCard, clicked, secondCard; // the position is chosen on the first card
    int takenOnSecond;                  // a position another point holds there; -1 none
    const char *message;
};

const RefusalCase kRefusals[] = {
    {"PairBeyondTheSmallerCard", opener<Tfrm_tc_double>, 8, 40, 17, -1,
     "Contigous position unavailable on board"},
    {"StepPastTheTenCommandOutputs", opener<Tfrm_reg_stepcmd>, 8, 10, 28, -1,
     "Contigous position unavailable on board"},
    {"SecondContactHeldByAnotherPoint", opener<Tfrm_tc_single_2cnt>, 16, 4, 16, 5,
     "Position used"},
    {"ThirdOfFourHeldByAnotherPoint", opener<Tfrm_tc_double2cnt>, 16, 8, 16, 10,
     "Position used"},
};

class Refusal : public CommandTest, public testing::WithParamInterface<RefusalCase>
{
};

TEST_P(Refusal, RefusesWithItsMessageAndWritesNothing)
{
    const RefusalCase &c = GetParam();
    plant(1, 0);
    card(c.firstCard, 0, 4);
    const long long second = card(c.secondCard, 0, 5);
    if (c.takenOnSecond >= 0)
        db().execute("INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_SCHEDA, SEZIONEMISTA, POSIZIONE) "
                     "VALUES (?, 0, ?)",
                     {second, c.takenOnSecond});
    QWidget *f = c.open(*this);
    trigger(f, "Add");
    chooseCard(f, 0);
    ASSERT_TRUE(pick(f, c.clicked).shown);
    chooseCard(f, 1);
    typeIec(f, 41);
    trigger(f, "Apply");
    EXPECT_EQ(boxTexts(), QStringList{QLatin1String(c.message)});
    EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI"), c.takenOnSecond >= 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Refusal, testing::ValuesIn(kRefusals),
                         [](const auto &info) { return std::string(info.param.name); });

// The two-by-sixteen contact cards carry 24 points in all: the 25th is refused before
// anything is written, not kept with a warning.
using ContactCardLimit = CommandTest;

TEST_F(ContactCardLimit, RefusesThePointBeforeTheSave)
{
    plant(1, 0);
    const long long yorvel = card(26, 0, 4);
    card(26, 0, 5);
    for (int i = 0; i < 23; ++i) {
        db().execute("INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_SCHEDA, SEZIONEMISTA, POSIZIONE) "
                     "VALUES (?, 0, ?)",
                     {yorvel, i});
        const long long occupation = db().lastInsertId();
        db().execute("INSERT INTO SINGLECOMMAND (INDICESC, WTT) VALUES (?, 0)", {1000 + i});
        db().execute("INSERT INTO TELECOMANDOSINGOLO1CONTATTO (INDICESC, ID_OCCUPAZIONE) "
                     "VALUES (?, ?)",
                     {db().lastInsertId(), occupation});
    }
    ASSERT_EQ(count("SELECT COUNT(*) FROM RIC_TEL_LOC WHERE IDTIPOSCHEDA = 26"), 23);
    auto *f = open<Tfrm_tc_double>();
    trigger(f, "Add");
    chooseCard(f, 1);
    pick(f, 0);
    typeIec(f, 42);
    trigger(f, "Apply");
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Too many points used on Yorvels (max is 24)")});
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOUBLECOMMAND"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI"), 23);

    // One contact more fits exactly.
    boxes.clear();
    auto *single = open<Tfrm_tc_single_1cnt>();
    trigger(single, "Add");
    chooseCard(single, 1);
    pick(single, 0);
    typeIec(single, 43);
    trigger(single, "Apply");
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM RIC_TEL_LOC WHERE IDTIPOSCHEDA = 26"), 24);
}

} // namespace
} // namespace plantforge::test
