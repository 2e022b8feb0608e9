// The restore of command tables read back from an image: the card settings of the cell record
// (and positions it has no block for), links that find no row, a time-tagged feedback point,
// and tables that do not fit their kind.
#include "PointsPlant.h"

#include "dbpush/compiler/AutomationKeys.h"
#include "dbpush/points/CSingleCommandFollowUp.h"
#include "dbpush/points/CommandPointTables.h"
#include "dbpush/points/DoubleCommandRecord.h"
#include "dbpush/points/RestoreLog.h"
#include "dbpush/points/SetPointRecord.h"
#include "dbpush/points/SingleCommandRecord.h"

#include <gtest/gtest.h>

namespace points_test {
namespace {

using platform::db::Value;

dbpush::PointTable tableOfRecords(std::uint8_t code, std::uint16_t size,
                                  const std::vector<std::vector<std::uint8_t>> &records)
{
    dbpush::PointTable t;
    t.typeCode = code;
    t.recordSize = size;
    t.count = static_cast<std::uint16_t>(records.size());
    for (const auto &r : records)
        t.records.insert(t.records.end(), r.begin(), r.end());
    return t;
}

// A local double command at a card position; the card at slot 3 of the main rack (3), a card
// at slot 8 (219, past the cell record's 84 card blocks).
std::vector<std::uint8_t> localDouble(std::uint32_t number, std::uint16_t position)
{
    dbpush::DoubleCommandRecord r;
    r.head.pointNumber = number;
    r.head.description = "Manovra";
    r.head.origin = 18;
    r.head.specific = {static_cast<std::uint8_t>(position >> 8),
                       static_cast<std::uint8_t>(position),
                       0,
                       4,
                       0,
                       5,
                       0,
                       10};
    return r.bytes(false);
}

struct RestorePlant : PointsPlant
{
    RestorePlant()
    {
        exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
             "idTipoScheda) VALUES (10, 1, 0, 3, 3), (11, 1, 0, 8, 3)");
    }
    bool restore(const std::vector<dbpush::PointTable> &tables,
                 const dbpush::CommandRestoreLinks &links = {})
    {
        dbpush::PointIndexRegistry registry;
        return dbpush::RestoreCommandPointTables(*db, tables, registry, log, links);
    }
    long long count(const std::string &sql) { return db->scalar(sql).toInt(); }
    dbpush::RestoreLog log;
};

TEST(CommandRestore, CellRecordCardSettingsChooseTheTwoContactStore)
{
    RestorePlant plant;
    // The compile numbers the blocks by a running count of the cell's cards: entry 1 names
    // position 3 and its block 1 has bit 0x10; block 3 (entry 3, position 5) has not. Position
    // 219 is named by no entry and goes by the card's type.
    std::vector<std::uint8_t> cell(2194);
    const std::uint8_t entries[][3] = {{0, 1, 0x40}, {1, 3, 0x10}, {3, 5, 0x40}};
    for (const auto &[n, position, settings] : entries) {
        cell[10 + 2 * n] = 8;
        cell[11 + 2 * n] = position;
        cell[178 + 24 * n] = settings;
    }
    dbpush::CommandRestoreLinks links;
    links.cellRecord = cell;
    ASSERT_TRUE(
        plant.restore({tableOfRecords(14, 180, {localDouble(1, 3), localDouble(2, 219)})}, links))
        << (plant.log.messages.empty() ? "" : plant.log.messages.front());
    EXPECT_EQ(plant.count("SELECT COUNT(*) FROM QueryTC_Doppio2C WHERE IndiceDC = 1"), 1);
    // Its four contacts from the record's first (4), all on its card.
    EXPECT_EQ(plant.count("SELECT COUNT(*) FROM QueryTC_Doppio2C WHERE IndiceDC = 1 AND "
                          "PosizioneC1 = 4 AND PosizioneC2 = 5 AND PosizioneC3 = 6 AND "
                          "PosizioneC4 = 7 AND ID_schedaC1 = 10 AND ID_schedaC3 = 10 AND "
                          "ID_schedaC4 = 10"),
              1);
    EXPECT_EQ(plant.count("SELECT COUNT(*) FROM QueryTC_Doppio WHERE IndiceDC = 2"), 1);
    EXPECT_EQ(plant.count("SELECT COUNT(*) FROM QueryTC_Doppio2C"), 1);
    // The pulses keep their tenths: 5 -> 0.5 s, 10 -> 1.0 s.
    EXPECT_EQ(
        plant.db->scalar("SELECT ShortPulse FROM QueryTC_Doppio WHERE IndiceDC = 2").toDouble(),
        0.5);
    EXPECT_EQ(
        plant.db->scalar("SELECT LongPulse FROM QueryTC_Doppio WHERE IndiceDC = 2").toDouble(),
        1.0);
}

std::vector<std::uint8_t> continuous(std::uint32_t number, std::uint32_t feedback, bool wtt)
{
    dbpush::SingleCommandRecord r;
    r.head.pointNumber = number;
    r.head.description = "Continuo";
    r.head.origin = 36;
    r.head.specific = {0,
                       3,
                       0,
                       8,
                       0,
                       static_cast<std::uint8_t>(feedback >> 24),
                       static_cast<std::uint8_t>(feedback >> 16),
                       static_cast<std::uint8_t>(feedback >> 8),
                       static_cast<std::uint8_t>(feedback),
                       static_cast<std::uint8_t>(wtt ? 0xFF : 0)};
    return r.bytes(false);
}

TEST(CommandRestore, ContinuousFeedbackIsFoundByItsTimeTagTruth)
{
    RestorePlant plant;
    // Point 1 exists plain and time-tagged; the image names the time-tagged one (0xFF).
    plant.exec("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT, Descrizione, TIPOPUNTO) "
               "VALUES (1, 0, 'Semplice', 2), (1, -1, 'Con tempo', 2)");
    ASSERT_TRUE(plant.restore({tableOfRecords(13, 176, {continuous(5, 1, true)})}));
    EXPECT_EQ(plant.db
                  ->scalar("SELECT P.Descrizione FROM TELECOMANDOSINGOLOCONTINUO AS T JOIN "
                           "SINGLEPOINTINFORMATION AS P ON P.ID = T.INDICESP")
                  .toText(),
              "Con tempo");
    EXPECT_TRUE(plant.log.messages.empty());
}

// A feedback point the plant lacks leaves the command without what the image gives it: the
// restore fails (which ends the rebuild) and names every such command.
TEST(CommandRestore, MissingFeedbackPointFailsTheRestoreNamingTheCommands)
{
    RestorePlant plant;
    EXPECT_FALSE(plant.restore(
        {tableOfRecords(13, 176, {continuous(5, 9, false), continuous(6, 9, false)})}));
    EXPECT_EQ(plant.count("SELECT COUNT(*) FROM SINGLECOMMAND"), 2);
    EXPECT_EQ(plant.count("SELECT COUNT(*) FROM TELECOMANDOSINGOLOCONTINUO"), 0);
    ASSERT_EQ(plant.log.messages.size(), 2u);
    EXPECT_EQ(plant.log.messages[0],
              "continuous command 5: no feedback single point 9; its output link is not restored");
    EXPECT_EQ(plant.log.skippedTexts, plant.log.messages);
}

// An up/down set point on two contacts of the card at position 3, with its alarm and
// execution single points (neither time-tagged).
std::vector<std::uint8_t> upDown(std::uint32_t number, std::uint32_t alarm, std::uint32_t execution)
{
    dbpush::SetPointRecord r;
    r.head.pointNumber = number;
    r.head.description = "Aumenta diminuisci";
    r.head.origin = 20;
    const auto be32 = [](std::uint32_t v, std::size_t at, auto &bytes) {
        for (std::size_t i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    };
    r.head.specific.assign(dbpush::SetPointRecord::kSpecificWidth, 0);
    r.head.specific[1] = 3;  // card position
    r.head.specific[3] = 6;  // first contact
    r.head.specific[5] = 30; // DurataMaxSetPoint
    be32(alarm, 6, r.head.specific);
    be32(execution, 10, r.head.specific);
    return r.bytes(false);
}

// Both single points are looked up by number and time tag: with both the set point comes
// back linked; a missing one fails the restore (which ends the rebuild) and names it.
TEST(CommandRestore, UpDownSetPointNeedsBothOfItsSinglePoints)
{
    struct Case
    {
        const char *name;
        std::uint32_t alarm, execution;
        const char *skipped; // null: restored
    };
    const Case cases[] = {
        {"both", 1, 2, nullptr},
        {"no alarm point", 9, 2,
         "up/down set point 5: no single point 9; its up/down link is "
         "not restored"},
        {"no execution point", 1, 8,
         "up/down set point 5: no single point 8; its up/down link "
         "is not restored"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RestorePlant plant;
        plant.exec("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT, Descrizione, TIPOPUNTO) "
                   "VALUES (1, 0, 'Allarme', 2), (2, 0, 'In esecuzione', 2)");
        const bool restored =
            plant.restore({tableOfRecords(16, 174, {upDown(5, c.alarm, c.execution)})});
        EXPECT_EQ(restored, c.skipped == nullptr);
        EXPECT_EQ(plant.log.skippedTexts,
                  c.skipped ? std::vector<std::string>{c.skipped} : std::vector<std::string>{});
        EXPECT_EQ(plant.count("SELECT COUNT(*) FROM SETPOINTAUMENTADIMINUISCI AS U JOIN "
                              "SINGLEPOINTINFORMATION AS A ON A.ID = U.IdSpAlarm JOIN "
                              "SINGLEPOINTINFORMATION AS E ON E.ID = U.IdSpEs WHERE A.INDICESPI "
                              "= 1 AND E.INDICESPI = 2"),
                  c.skipped ? 0 : 1);
    }
}

// A logical load's command comes back as an automation command; a card point of the loads,
// which exists only in the image, writes nothing (the logic block makes it again).
TEST(CommandRestore, LogicalLoadCommandsComeBackAndTheirCardPointsDoNot)
{
    RestorePlant plant;
    const auto load = [](std::uint32_t number, std::uint8_t fromDatabase) {
        dbpush::SingleCommandRecord r;
        r.head.pointNumber = number;
        r.head.description = fromDatabase ? "Apertura logica" : "";
        r.head.origin = 38;
        r.head.specific = {0, 3, 0, 0, 0, 0x28, 0, 12, fromDatabase, 0};
        r.head.treatment = {0, 0, 0, 0x48};
        return r.bytes(true);
    };
    ASSERT_TRUE(plant.restore({tableOfRecords(21, 191, {load(6, 1), load(13, 0)})}))
        << (plant.log.messages.empty() ? "" : plant.log.messages.front());
    EXPECT_EQ(plant.count("SELECT COUNT(*) FROM SINGLECOMMAND"), 1);
    EXPECT_EQ(plant.count("SELECT COUNT(*) FROM SINGLECOMMAND WHERE INDICESC = 6 AND TIPOPUNTO = "
                          "10 AND WTT <> 0 AND CentroA <> 0 AND TrattLogLocale <> 0 AND "
                          "Descrizione = 'Apertura logica'"),
              1);
    EXPECT_TRUE(plant.log.messages.empty());
}

// The follow-up record names its feedback point by its key in the compiled plant; the rebuilt
// plant keys points by running number. Only when the command's own key shows that the two
// agree is the feedback point looked up; else a point of that number would be the wrong one.
TEST(CommandRestore, FollowUpFeedbackIsLinkedOnlyWhenThePlantKeysWereItsNumbers)
{
    struct Case
    {
        const char *what;
        std::uint32_t indiceSc;
        std::uint8_t kind;
        std::int32_t feedback;
        const char *column; // the link column and the Descrizione of the point it names
        const char *linked;
        std::string warning;
    };
    const Case cases[] = {
        {"single point", 6, 1, 1, "ID_SPI", "Semplice", ""},
        {"time-tagged single point", 6, 7, 2, "ID_SPI", "Con tempo", ""},
        {"double point", 6, 2, 3, "ID_DPI", "Doppio", ""},
        {"keys of another plant", 302, 1, 1, "ID_SPI", nullptr,
         "follow-up of key 4: its feedback single point is named by its key 1 in the compiled "
         "plant (command 302 is point 6 here); the feedback link is left 0"},
        {"no such point", 6, 1, 9, "ID_SPI", nullptr, "follow-up of key 4: no feedback point 9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RestorePlant plant;
        plant.exec("INSERT INTO SINGLECOMMAND (INDICESC, Descrizione, TIPOPUNTO, WTT) VALUES (6, "
                   "'Sequenza', 0, 0)");
        plant.exec("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT, Descrizione, TIPOPUNTO) "
                   "VALUES (1, 0, 'Semplice', 2), (2, -1, 'Con tempo', 2), (1, -1, 'Altro', 2)");
        plant.exec("INSERT INTO DOUBLEPOINTINFORMATION (INDICEDPI, WTT, Descrizione, TIPOPUNTO) "
                   "VALUES (3, 0, 'Doppio', 2)");
        dbpush::AutomationKeys keys;
        keys.AddPair(4, 6);
        dbpush::FollowUpRecord r;
        r.key = 4;
        r.cell = 1;
        r.indiceSc = c.indiceSc;
        r.feedbackKind = c.kind;
        r.feedbackPoint = c.feedback;
        dbpush::CSingleCommandFollowUp followUps(*plant.db);
        ASSERT_TRUE(followUps.ReadTable(tableOfRecords(1, 35, {r.bytes()}), plant.log));
        ASSERT_TRUE(followUps.RestoreToDb(keys, plant.log));
        const std::string table = c.column == std::string("ID_SPI") ? "SINGLEPOINTINFORMATION"
                                                                    : "DOUBLEPOINTINFORMATION";
        const Value linked = plant.db->scalar(
            "SELECT P.Descrizione FROM TelecomandoAttivazioneSeq AS F JOIN " + table +
            " AS P ON P.ID = F." + c.column);
        if (c.linked)
            EXPECT_EQ(linked.toText(), c.linked);
        else
            EXPECT_TRUE(linked.isNull()) << linked.toText();
        EXPECT_EQ(plant.count("SELECT TipoFeedback FROM TelecomandoAttivazioneSeq"),
                  c.kind == 2 ? 1 : 0);
        EXPECT_EQ(plant.count("SELECT COUNT(*) FROM TelecomandoAttivazioneSeq AS F JOIN "
                              "SINGLECOMMAND AS C ON C.ID = F.IndiceSC WHERE C.INDICESC = 6"),
                  1);
        EXPECT_EQ(plant.log.messages,
                  c.warning.empty() ? std::vector<std::string>{}
                                    : std::vector<std::string>{c.warning});
    }
}

TEST(CommandRestore, TablesThatDoNotFitTheirKindFailAndWriteNothing)
{
    const std::vector<std::uint8_t> good = localDouble(1, 3);
    dbpush::PointTable cut = tableOfRecords(14, 180, {good, good});
    cut.records.resize(cut.records.size() - 1);
    const struct
    {
        const char *what;
        dbpush::PointTable table;
        std::string message;
    } cases[] = {
        {"short read", cut,
         "DOUBLECOMMAND table of type 14: 2 records announced, 359 bytes present"},
        {"record size of the time-tagged table", tableOfRecords(14, 196, {}),
         "DOUBLECOMMAND table of type 14: record size 196 instead of 180"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RestorePlant plant;
        EXPECT_FALSE(plant.restore({tableOfRecords(14, 180, {good}), c.table}));
        EXPECT_EQ(plant.count("SELECT COUNT(*) FROM DOUBLECOMMAND"), 0);
        ASSERT_FALSE(plant.log.messages.empty());
        EXPECT_EQ(plant.log.messages.back(), c.message);
    }
}

} // namespace
} // namespace points_test
