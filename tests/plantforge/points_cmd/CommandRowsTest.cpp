// What a new contact command writes, what the time-tagged twin shows of it, and what Delete
// takes away, for every kind; and the per-centre rows under the three identification types.
#include "CommandFixture.h"

#include "plantforge/points_cmd/Tfrm_reg_stepcmd_wtt.h"
#include "plantforge/points_cmd/Tfrm_tc_double2cnt_wtt.h"
#include "plantforge/points_cmd/Tfrm_tc_double_wtt.h"
#include "plantforge/points_cmd/Tfrm_tc_single_1cnt_wtt.h"
#include "plantforge/points_cmd/Tfrm_tc_single_2cnt_wtt.h"

#include <QPlainTextEdit>

#include <array>
#include <tuple>

namespace plantforge::test {
namespace {

template <class Form> QWidget *opener(CommandTest &t)
{
    return t.open<Form>();
}

struct KindCase
{
    const char *name;
    QWidget *(*open)(CommandTest &);
    QWidget *(*openTwin)(CommandTest &);
    int cardType, section, position;
    const char *table, *index, *detail, *link;
    int positions, tipoPunto, iecKind;
};

const KindCase kKinds[] = {
    {"Single1Contact", opener<Tfrm_tc_single_1cnt>, opener<Tfrm_tc_single_1cnt_wtt>, 8, 0, 5,
     "SINGLECOMMAND", "INDICESC", "TELECOMANDOSINGOLO1CONTATTO", "INDICESC", 1, 0, 13},
    {"Single2Contacts", opener<Tfrm_tc_single_2cnt>, opener<Tfrm_tc_single_2cnt_wtt>, 16, 0, 6,
     "SINGLECOMMAND", "INDICESC", "TELECOMANDOSINGOLO2CONTATTI", "IndiceSC", 2, 1, 13},
    {"Double1Contact", opener<Tfrm_tc_double>, opener<Tfrm_tc_double_wtt>, 17, 1, 2,
     "DOUBLECOMMAND", "INDICEDC", "TELECOMANDODOPPIO", "INDICEDC", 2, 0, 14},
    {"Double2Contacts", opener<Tfrm_tc_double2cnt>, opener<Tfrm_tc_double2cnt_wtt>, 16, 0, 8,
     "DOUBLECOMMAND", "INDICEDC", "TELECOMANDODOPPIO2C", "IndiceDC", 4, 0, 14},
    {"Step", opener<Tfrm_reg_stepcmd>, opener<Tfrm_reg_stepcmd_wtt>, 28, 2, 4,
     "REGULATINGSTEPCOMMAND", "INDICERSC", "TELECOMANDOSTEP", "INDICERSC", 2, 0, 15},
};

class CommandKind : public CommandTest, public testing::WithParamInterface<KindCase>
{
};

TEST_P(CommandKind, ANewCommandLandsInExactlyItsRowsAndDeleteTakesExactlyThem)
{
    const KindCase &k = GetParam();
    plant(1, 0);
    const long long cardId = card(k.cardType, 0, 4);
    // Another point's rows on the same card, which neither the save nor the delete may touch.
    db().execute("INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_SCHEDA, SEZIONEMISTA, POSIZIONE) "
                 "VALUES (?, ?, 0)",
                 {cardId, k.section});
    db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR) "
                 "VALUES (9000, 0, 77, 1)");

    QWidget *f = k.open(*this);
    trigger(f, "Add");
    QTest::keyClicks(child<QPlainTextEdit>(f, "MemoDescr"), QStringLiteral("tap changer"));
    chooseCard(f, 0);
    ASSERT_TRUE(pick(f, k.position).shown);
    typeIec(f, 300);
    trigger(f, "Apply");
    ASSERT_EQ(boxTexts(), QStringList());

    const std::string t = k.table, d = k.detail;
    EXPECT_EQ(count("SELECT COUNT(*) FROM " + t), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM " + t + " WHERE WTT = 0 AND DESCRIZIONE = 'tap "
                    "changer' AND TIPOPUNTO = " + std::to_string(k.tipoPunto)),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM " + d), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM " + d + " AS B, " + t + " AS A WHERE B." + k.link +
                    " = A.ID"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI"), 1 + k.positions);
    EXPECT_EQ(column("SELECT POSIZIONE FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE POSIZIONE > 0 AND "
                     "SEZIONEMISTA = " + std::to_string(k.section) +
                     " ORDER BY POSIZIONE"),
              [&] {
                  std::vector<long long> p;
                  for (int i = 0; i < k.positions; ++i)
                      p.push_back(k.position + i);
                  return p;
              }());
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST AS L, " + t + " AS A WHERE L.ID_PT = A." +
                    k.index + " AND L.IEC_ADDR = 300 AND L.TIPO_PT = " +
                    std::to_string(k.iecKind)),
              6);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 7);

    // The time-tagged form lists only time-tagged commands: it has nothing to show.
    QWidget *twin = k.openTwin(*this);
    EXPECT_FALSE(child<QPlainTextEdit>(twin, "MemoDescr")->isEnabled());
    trigger(twin, "Delete");
    EXPECT_EQ(count("SELECT COUNT(*) FROM " + t), 1);

    trigger(f, "Delete");
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM " + t), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM " + d), 0);
    EXPECT_EQ(column("SELECT POSIZIONE FROM OCCUPAZIONEPOSIZIONEPUNTI"), std::vector<long long>{0});
    EXPECT_EQ(column("SELECT ID_PT FROM IEC_ADDR_LIST"), std::vector<long long>{9000});
}

INSTANTIATE_TEST_SUITE_P(Kinds, CommandKind, testing::ValuesIn(kKinds),
                         [](const auto &info) { return std::string(info.param.name); });

// --- identification types -------------------------------------------------------------------

struct IdentCase
{
    const char *name;
    int identification;
    bool typeCommon, treatA;
    // (IEC_ADDR, COMM_ADDR, TREAT) of centres A..F.
    std::array<std::tuple<long long, long long, long long>, 6> rows;
    bool commonEnabledOnA, addressesEnabledOnB;
};

const IdentCase kIdents[] = {
    // One IEC index for every centre; each centre keeps its own common address.
    {"IoaOnly", 0, false, true, {{{500, 0, 1}, {500, 0, 0}, {500, 0, 0}, {500, 0, 0},
                                  {500, 0, 0}, {500, 0, 0}}}, false, false},
    // Index and common address typed on A for all centres.
    {"CommonAddressAndIoa", 1, true, true, {{{500, 7, 1}, {500, 7, 0}, {500, 7, 0}, {500, 7, 0},
                                             {500, 7, 0}, {500, 7, 0}}}, true, false},
    // Per centre: an untreated centre is written without address.
    {"PerLine", 2, true, true, {{{500, 7, 1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0},
                                 {0, 0, 0}}}, true, false},
};

class Identification : public CommandTest, public testing::WithParamInterface<IdentCase>
{
};

TEST_P(Identification, CentreAIsCopiedAsTheTypeSays)
{
    const IdentCase &c = GetParam();
    plant(2, c.identification);
    card(8, 0, 4);
    auto *f = open<Tfrm_tc_single_1cnt>();
    trigger(f, "Add");
    chooseCard(f, 0);
    pick(f, 3);
    if (c.treatA)
        click(f, "CBCent");
    typeIec(f, 500);
    EXPECT_EQ(child<QLineEdit>(f, "EditStructComm")->isEnabled(), c.commonEnabledOnA);
    if (c.typeCommon)
        typeCommon(f, 7);
    showTab(f, 1);
    EXPECT_EQ(child<QLineEdit>(f, "EditStructAddr")->isEnabled(), c.addressesEnabledOnB);
    EXPECT_EQ(child<QLineEdit>(f, "EditStructComm")->isEnabled(), c.addressesEnabledOnB);
    trigger(f, "Apply");
    ASSERT_EQ(boxTexts(), QStringList());
    for (int centre = 0; centre < 6; ++centre) {
        SCOPED_TRACE(centre);
        platform::db::Statement st = db().prepare(
            "SELECT IEC_ADDR, COMM_ADDR, TREAT, TIPO_PT FROM IEC_ADDR_LIST WHERE CENTRO = ?");
        st.bindAll({centre});
        ASSERT_TRUE(st.step());
        EXPECT_EQ(std::make_tuple(st.column(0).toInt(), st.column(1).toInt(), st.column(2).toInt()),
                  c.rows[centre]);
        EXPECT_EQ(st.column(3).toInt(), 0); // protocol version 2 writes no kind
        EXPECT_FALSE(st.step());
    }
}

INSTANTIATE_TEST_SUITE_P(Types, Identification, testing::ValuesIn(kIdents),
                         [](const auto &info) { return std::string(info.param.name); });

struct ZeroCommonCase
{
    const char *name;
    int identification;
    bool accepted;
};

const ZeroCommonCase kZeroCommon[] = {
    {"IoaOnlyTakesZero", 0, true},
    {"CommonAddressOnARefusesZero", 1, false},
    {"PerLineRefusesZero", 2, false},
};

class ZeroCommonAddress : public CommandTest, public testing::WithParamInterface<ZeroCommonCase>
{
};

TEST_P(ZeroCommonAddress, IsTakenOrRefusedWithNothingWritten)
{
    const ZeroCommonCase &c = GetParam();
    plant(2, c.identification);
    card(8, 0, 4);
    auto *f = open<Tfrm_tc_single_1cnt>();
    trigger(f, "Add");
    chooseCard(f, 0);
    pick(f, 3);
    click(f, "CBCent");
    typeIec(f, 501);
    trigger(f, "Apply");
    if (c.accepted) {
        EXPECT_EQ(boxTexts(), QStringList());
        EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE COMM_ADDR = 0"), 6);
        return;
    }
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Common address must be 1 to 65534")});
    for (const char *table : {"SINGLECOMMAND", "TELECOMANDOSINGOLO1CONTATTO", "IEC_ADDR_LIST",
                              "OCCUPAZIONEPOSIZIONEPUNTI"})
        EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + table), 0) << table;
}

INSTANTIATE_TEST_SUITE_P(Types, ZeroCommonAddress, testing::ValuesIn(kZeroCommon),
                         [](const auto &info) { return std::string(info.param.name); });

// --- duplicates and failed saves ---------------------------------------------------------------

struct DuplicateCase
{
    const char *name;
    int protocolVersion;
    // An existing point's row on centre A: its table (none: a row of any point) and time tag.
    const char *table;
    bool timeTagged;
    bool refused;
};

const DuplicateCase kDuplicates[] = {
    // Version 2: the pair is unique per centre over the whole plant.
    {"PlantWideUnderVersion2", 2, nullptr, false, true},
    // Version 1: within the command table and time-tag flag only.
    {"SameTableUnderVersion1", 1, "SINGLECOMMAND", false, true},
    {"OtherTimeTagUnderVersion1", 1, "SINGLECOMMAND", true, false},
    {"OtherTableUnderVersion1", 1, "DOUBLECOMMAND", false, false},
};

class Duplicate : public CommandTest, public testing::WithParamInterface<DuplicateCase>
{
};

TEST_P(Duplicate, IsRefusedWithNothingWrittenWhereTheVersionSaysSo)
{
    const DuplicateCase &c = GetParam();
    plant(c.protocolVersion, 1);
    card(8, 0, 4);
    if (c.table)
        db().execute(std::string("INSERT INTO ") + c.table +
                         (std::string(c.table) == "SINGLECOMMAND" ? " (INDICESC, WTT)"
                                                                  : " (INDICEDC, WTT)") +
                         " VALUES (9000, ?)",
                     {c.timeTagged});
    db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR) "
                 "VALUES (9000, 0, 700, 5)");
    auto *f = open<Tfrm_tc_single_1cnt>();
    trigger(f, "Add");
    chooseCard(f, 0);
    pick(f, 3);
    typeIec(f, 700);
    typeCommon(f, 5);
    trigger(f, "Apply");
    if (!c.refused) {
        EXPECT_EQ(boxTexts(), QStringList());
        EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE IEC_ADDR = 700"), 7);
        return;
    }
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, QStringLiteral("ERROR"));
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Point Index not unique"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TELECOMANDOSINGOLO1CONTATTO"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI"), 0);
}

INSTANTIATE_TEST_SUITE_P(Versions, Duplicate, testing::ValuesIn(kDuplicates),
                         [](const auto &info) { return std::string(info.param.name); });

// Changing only the common address onto another point's pair is a duplicate too.
TEST_F(CommandTest, ACommonAddressMovedOntoAnotherPairIsRefused)
{
    plant(2, 1);
    card(8, 0, 4);
    db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR) "
                 "VALUES (9000, 0, 700, 6)");
    auto *f = open<Tfrm_tc_single_1cnt>();
    trigger(f, "Add");
    chooseCard(f, 0);
    pick(f, 3);
    typeIec(f, 700);
    typeCommon(f, 5);
    trigger(f, "Apply");
    ASSERT_EQ(boxTexts(), QStringList());
    typeCommon(f, 6);
    trigger(f, "Apply");
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Point Index not unique")});
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE COMM_ADDR = 6"), 1);
}

// A save that the database refuses rolls back whole; the next Apply writes every row again.
TEST_F(CommandTest, AfterARolledBackSaveTheNextApplyWritesTheWholeCommand)
{
    plant(1, 0);
    card(8, 0, 4);
    db().execute("CREATE TABLE FailOnce (N INTEGER)");
    db().execute("INSERT INTO FailOnce VALUES (1)");
    db().execute("CREATE TRIGGER FailDetail BEFORE INSERT ON TELECOMANDOSINGOLO1CONTATTO "
                 "WHEN (SELECT COUNT(*) FROM FailOnce) > 0 BEGIN SELECT RAISE(ABORT, 'refused'); "
                 "END");
    auto *f = open<Tfrm_tc_single_1cnt>();
    trigger(f, "Add");
    chooseCard(f, 0);
    pick(f, 3);
    typeIec(f, 800);
    trigger(f, "Apply");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLECOMMAND"), 0);

    db().execute("DELETE FROM FailOnce");
    boxes.clear();
    trigger(f, "Apply");
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST AS L, SINGLECOMMAND AS S WHERE "
                    "L.ID_PT = S.INDICESC AND L.IEC_ADDR = 800"),
              6);
    EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI AS O, "
                    "TELECOMANDOSINGOLO1CONTATTO AS D WHERE O.ID_OCCUPAZIONE = D.ID_OCCUPAZIONE "
                    "AND O.POSIZIONE = 3"),
              1);
}

} // namespace
} // namespace plantforge::test
