// The rows the restores write for the records of local card points: record bytes laid out by
// hand at their offsets, the row that comes back through the point's saved query, and the
// booking of the kind's own index on the card-position row the record names.
#include "PointsPlant.h"

#include "dbpush/points/BitStringCommandRecord.h"
#include "dbpush/points/CommandPointTables.h"
#include "dbpush/points/RestoreLog.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace points_test {
namespace {

using platform::db::Value;

// A record of size bytes, zero but for the fields a case sets at their offsets.
struct Record
{
    std::vector<std::uint8_t> bytes;
    explicit Record(std::size_t size) : bytes(size, 0) {}
    Record &u8(std::size_t at, std::uint8_t v)
    {
        bytes.at(at) = v;
        return *this;
    }
    Record &be16(std::size_t at, std::uint16_t v)
    {
        return u8(at, static_cast<std::uint8_t>(v >> 8)).u8(at + 1, static_cast<std::uint8_t>(v));
    }
    Record &be32(std::size_t at, std::uint32_t v)
    {
        return be16(at, static_cast<std::uint16_t>(v >> 16)).be16(at + 2, static_cast<std::uint16_t>(v));
    }
    Record &text(std::size_t at, const char *t)
    {
        for (std::size_t i = 0; t[i]; ++i)
            u8(at + i, static_cast<std::uint8_t>(t[i]));
        return *this;
    }
};

// Monitor records: BE32 point number 0, group 4, cell 5, description 6-41, origin 42, the
// kind's bytes 43-51, three BE32 treatment words 52-63 (flags in the low byte of the first).
Record monitor(std::size_t size, std::uint32_t number, std::uint8_t origin)
{
    Record r(size);
    r.be32(0, number).u8(5, 1).text(6, "Punto").u8(42, origin);
    return r;
}

// Bitstring record (204 bytes): 43 BE16 card position, 45 bits, 46 BE16 position, 48 filter
// in 10 ms, 49 trigger mode, 50 trigger time in 50 ms, 51 input state.
Record bitstring(std::uint8_t origin, std::uint16_t cardPosition, std::uint16_t position,
                 std::uint8_t mode, std::uint8_t time)
{
    Record r = monitor(204, 40, origin);
    r.be16(43, cardPosition).u8(45, 16).be16(46, position).u8(48, 5).u8(49, mode).u8(50, time);
    return r;
}

// Output bitstring record (164 bytes, 180 time-tagged): BE32 number 0, cell 4, description
// 5-40, origin 41, 42 BE16 card position, 44 BE16 position, 46 bits, 47 flags, 48 pulse in 50
// ms, 49 output state, treatment words 51-62, 63 mode bits.
Record output(bool wtt, std::uint16_t cardPosition, std::uint16_t position, std::uint8_t flags,
              std::uint8_t pulse)
{
    Record r(wtt ? dbpush::BitStringCommandRecord::kSizeWtt : dbpush::BitStringCommandRecord::kSize);
    r.be32(0, 60).u8(4, 1).text(5, "Uscita").u8(41, 29);
    r.be16(42, cardPosition).be16(44, position).u8(46, 8).u8(47, flags).u8(48, pulse).u8(49, 3);
    r.u8(63, 0x03);
    return r;
}

dbpush::PointTable table(std::uint8_t code, const std::vector<Record> &records)
{
    dbpush::PointTable t;
    t.typeCode = code;
    t.recordSize = static_cast<std::uint16_t>(records.front().bytes.size());
    t.count = static_cast<std::uint16_t>(records.size());
    for (const Record &r : records)
        t.records.insert(t.records.end(), r.bytes.begin(), r.bytes.end());
    return t;
}

// Cards of the fixture: 10 at main-rack slot 3 (type 6), 11 at slot 5 (type 28, a mixed card),
// 12 at subrack 1 slot 13 (position code 20, type 6). The template's CPU is at slot 7 (218).
struct StorePlant : PointsPlant
{
    StorePlant()
    {
        exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
             "idTipoScheda) VALUES (10, 1, 0, 3, 6), (11, 1, 0, 5, 28), (12, 1, 1, 13, 6)");
    }
    bool restore(const std::vector<dbpush::PointTable> &tables)
    {
        dbpush::PointIndexRegistry registry;
        if (dbpush::IsCommandPointTable(tables.front().typeCode))
            return dbpush::RestoreCommandPointTables(*db, tables, registry, log, {});
        return dbpush::RestoreMonitorPointTables(*db, tables, registry, log);
    }
    dbpush::RestoreLog log;
};

using Columns = std::vector<std::pair<const char *, Value>>;

struct StoreCase
{
    const char *name;
    std::vector<dbpush::PointTable> tables;
    // The row read back: its query, key column and key.
    const char *query;
    const char *key;
    long long number;
    bool wtt;
    Columns expected;
    // Columns that must stay as the database's default left them (null).
    std::vector<const char *> unset;
};

const std::vector<StoreCase> &cases()
{
    static const std::vector<StoreCase> c = {
        {"SinglePointOscillationSuppression",
         {table(1, {monitor(205, 7, 1).be16(43, 3).be16(45, 2).u8(47, 1).u8(48, 4).be16(49, 200).u8(51, 3).u8(4, 16)})},
         "QueryTS_Semplice", "IndiceSPI", 7, false,
         {{"ID_scheda", 10}, {"Posizione", 2}, {"TSS_StatoRiposo", 1}, {"TSS_FiltroAntiR", 40},
          {"TSS_SoppOsc", -1}, {"TSS_DurStStabile", 10}, {"TSS_NumVariazioni", 3}, {"Gruppo", 16},
          {"SezioneMista", 0}},
         {}},
        {"SinglePointWithoutChangesKeepsNoSuppression",
         {table(7, {monitor(205, 8, 9).be16(43, 5).be16(45, 1).be16(49, 200).u8(4, 17)})},
         "QueryTS_Semplice", "IndiceSPI", 8, true,
         {{"ID_scheda", 11}, {"Posizione", 1}, {"WTT", -1}, {"SezioneMista", 1}},
         {"TSS_DurStStabile", "TSS_NumVariazioni", "Gruppo"}},
        {"DoublePointSharedWithItsIntermediateFilter",
         {table(8, {monitor(205, 9, 32).be16(43, 3).be16(45, 12).u8(47, 1).u8(49, 2).be16(50, 80)})},
         "QueryTS_Doppio", "IndiceDPI", 9, true,
         {{"ID_schedaC1", 10}, {"ID_schedaC2", 10}, {"PosizioneC1", 12}, {"PosizioneC2", 13},
          {"TSD_C1_StatoRiposo", 1}, {"TSD_C2_StatoRiposo", 0}, {"TSD_FiltroAntiR", 20},
          {"TSD_FiltroSopStInter", 4}, {"TSD_RangeFiltro", 1}, {"ContribuenteCH", 2},
          {"SezioneMista1", 0}, {"SezioneMista2", 0}},
         {}},
        {"DoublePointWithoutIntermediateFilter",
         {table(2, {monitor(205, 9, 2).be16(43, 5).be16(45, 0)})},
         "QueryTS_Doppio", "IndiceDPI", 9, false,
         {{"ID_schedaC1", 11}, {"TSD_RangeFiltro", 0}, {"ContribuenteCH", 1},
          {"SezioneMista1", 1}, {"SezioneMista2", 1}},
         {"TSD_FiltroSopStInter"}},
        {"BitstringPulseCriterion",
         {table(5, {bitstring(7, 20, 1, 0xE0, 3)})},
         "QueryTS_Multiplo", "IndiceBITS", 40, false,
         {{"ID_scheda", 12}, {"Posizione", 1}, {"TSM_NumBit", 16}, {"TSM_FiltroAntiR", 50},
          {"TSM_CriterioExtTrigger", 1}, {"TSM_StatoRiposoImpulso", 1}, {"TSM_DurMinImpulso", 150}},
         {"TSM_DurTempoAttesa"}},
        {"BitstringEdgeCriterion",
         {table(5, {bitstring(7, 3, 0, 0x60, 3)})},
         "QueryTS_Multiplo", "IndiceBITS", 40, false,
         {{"TSM_CriterioExtTrigger", 0}, {"TSM_TransizFronte", 1}},
         {"TSM_DurMinImpulso", "TSM_DurTempoAttesa"}},
        {"BitstringPulseBitAloneIsATimeOut",
         {table(11, {bitstring(15, 3, 0, 0x80, 3)})},
         "QueryTS_Multiplo", "IndiceBITS", 40, true,
         {{"TSM_CriterioExtTrigger", 2}, {"TSM_DurTempoAttesa", 150}},
         {"TSM_DurMinImpulso"}},
        {"OutputWithCriterionAndPulse",
         {table(17, {output(false, 3, 2, 0xA0, 4)})},
         "QuerySegnaliUscita", "IndiceBITOUT", 60, false,
         {{"ID_scheda", 10}, {"Posizione", 2}, {"SU_NumBit", 8}, {"SU_StatoUscite", 3},
          {"SU_UsaCriterioDatoValido", -1}, {"SU_CriterioDatoValido", 1},
          {"SU_DurMinImpulsoDato", 200}, {"Modalita", 1}},
         {}},
        {"OutputCriterionValueZeroHasNoPulse",
         {table(17, {output(false, 3, 2, 0x20, 4)})},
         "QuerySegnaliUscita", "IndiceBITOUT", 60, false,
         {{"SU_UsaCriterioDatoValido", -1}, {"SU_CriterioDatoValido", 0}},
         {"SU_DurMinImpulsoDato"}},
        {"OutputCriterionBitAloneWritesNoCriterion",
         {table(26, {output(true, 20, 3, 0x80, 4)})},
         "QuerySegnaliUscita", "IndiceBITOUT", 60, true,
         {{"ID_scheda", 12}, {"Posizione", 3}, {"SU_UsaCriterioDatoValido", 0}},
         {"SU_CriterioDatoValido", "SU_DurMinImpulsoDato"}},
    };
    return c;
}

class RecordStoreTest : public ::testing::TestWithParam<StoreCase>
{
};

TEST_P(RecordStoreTest, RecordBecomesItsRow)
{
    const StoreCase &c = GetParam();
    StorePlant plant;
    ASSERT_TRUE(plant.restore(c.tables))
        << (plant.log.messages.empty() ? "" : plant.log.messages.front());
    const std::string where = std::string(" FROM [") + c.query + "] WHERE [" + c.key +
                              "] = ? AND WTT " + (c.wtt ? "<> 0" : "= 0");
    ASSERT_EQ(plant.db->scalar("SELECT COUNT(*)" + where, {c.number}).toInt(), 1);
    EXPECT_EQ(plant.db->scalar("SELECT Descrizione" + where, {c.number}).toText(),
              c.key == std::string("IndiceBITOUT") ? "Uscita" : "Punto");
    for (const auto &[column, value] : c.expected) {
        SCOPED_TRACE(column);
        EXPECT_EQ(plant.db->scalar(std::string("SELECT [") + column + "]" + where, {c.number}).toInt(),
                  value.toInt());
    }
    for (const char *column : c.unset) {
        SCOPED_TRACE(column);
        EXPECT_TRUE(plant.db->scalar(std::string("SELECT [") + column + "]" + where, {c.number})
                        .isNull());
    }
}

INSTANTIATE_TEST_SUITE_P(Records, RecordStoreTest, ::testing::ValuesIn(cases()),
                         [](const auto &info) { return std::string(info.param.name); });

// The kinds that book their own index: the position row of the record's card and position
// gets the detail row's index, the neighbouring rows and the other time tag's row nothing.
struct BookingCase
{
    const char *name;
    std::uint8_t plainCode, wttCode;
    Record plain, wtt;
    const char *query, *key, *detail, *booked;
};

TEST(RecordStoreBooking, IndexIsBookedOnTheRecordsOwnCardRow)
{
    const BookingCase kCases[] = {
        {"Bitstring", 5, 11, bitstring(7, 3, 1, 0x20, 0), bitstring(15, 20, 2, 0x20, 0),
         "QueryTS_Multiplo", "IndiceBITS", "IndiceTSM", "IndiceTSM"},
        {"OutputBitstring", 17, 26, output(false, 3, 1, 0, 0), output(true, 20, 2, 0, 0),
         "QuerySegnaliUscita", "IndiceBITOUT", "IndiceSU", "IndiceSU"},
    };
    for (const BookingCase &c : kCases) {
        SCOPED_TRACE(c.name);
        StorePlant plant;
        // Both time tags carry the same point number, on two cards.
        ASSERT_TRUE(plant.restore({table(c.plainCode, {c.plain}), table(c.wttCode, {c.wtt})}))
            << (plant.log.messages.empty() ? "" : plant.log.messages.front());
        const auto detailOf = [&](bool wtt) {
            return plant.db->scalar(std::string("SELECT [") + c.detail + "] FROM [" + c.query +
                                        "] WHERE WTT " + (wtt ? "<> 0" : "= 0"))
                .toInt();
        };
        const auto bookedAt = [&](int card, int position) {
            return plant.db->scalar(std::string("SELECT [") + c.booked +
                                        "] FROM OccupazionePosizionePunti WHERE ID_scheda = ? "
                                        "AND Posizione = ?",
                                    {card, position});
        };
        EXPECT_NE(detailOf(false), detailOf(true));
        EXPECT_EQ(bookedAt(10, 1).toInt(), detailOf(false));
        EXPECT_EQ(bookedAt(12, 2).toInt(), detailOf(true));
        EXPECT_EQ(plant.db->scalar(std::string("SELECT COUNT(*) FROM OccupazionePosizionePunti "
                                               "WHERE [") +
                                   c.booked + "] IS NOT NULL AND [" + c.booked + "] <> 0")
                      .toInt(),
                  2);
    }
}

} // namespace
} // namespace points_test
