// The command tables of a whole plant through the program's build of the image file: the
// records of every kind and source worked out by hand, the table order and the follow-up.
#include "CommandBuild.h"

#include "dbpush/points/CommandPlant.h"

#include <cstring>

namespace command_test {
namespace {

// A record of the given size laid out field by field, as the tests spell it out.
struct Record
{
    explicit Record(std::size_t size) : bytes(size) {}
    Record &u8(std::size_t at, int v)
    {
        bytes.at(at) = static_cast<std::uint8_t>(v);
        return *this;
    }
    Record &be16(std::size_t at, int v) { return u8(at, (v >> 8) & 0xFF).u8(at + 1, v & 0xFF); }
    Record &be32(std::size_t at, std::uint32_t v)
    {
        return be16(at, static_cast<int>(v >> 16)).be16(at + 2, static_cast<int>(v & 0xFFFF));
    }
    Record &hex(std::size_t at, const std::string &h)
    {
        const auto b = testing_image::fromHex(h);
        std::copy(b.begin(), b.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
        return *this;
    }
    Record &text(std::size_t at, const std::string &t)
    {
        std::memcpy(bytes.data() + at, t.data(), t.size());
        return *this;
    }
    // Ten empty equation slots.
    Record &noEquations(std::size_t at)
    {
        for (int i = 0; i < 10; ++i)
            be16(at + 2 * static_cast<std::size_t>(i), 0xFFFF);
        return *this;
    }
    // The command head: number, cell 1, description, origin, the centre-A treatment bit.
    Record &head(std::uint32_t number, const std::string &description, int origin,
                 std::size_t treatment, std::uint32_t w0 = 0x08)
    {
        return be32(0, number).u8(4, 1).text(5, description).u8(41, origin).be32(treatment, w0);
    }
    std::vector<std::uint8_t> bytes;
};

// Validity of time-tagged commands: centre B 25, the other configured centres 10.
const char *const kValidity = "000A 0019 000A 000A 000A 000A 0000 0000";

std::vector<std::uint8_t> recordOf(const dbpush::ImageTableEntry *t, std::uint32_t number)
{
    if (!t)
        return {};
    for (std::size_t i = 0; i < t->count; ++i) {
        const auto r = t->recordAt(i);
        if (testing_image::be32At(r, 0) == number)
            return {r.begin(), r.end()};
    }
    return {};
}

struct GoldenCase
{
    const char *what;
    int table;
    std::uint32_t number;
    Record expected;
};

std::vector<GoldenCase> goldenCases()
{
    std::vector<GoldenCase> cases;
    // One contact: 0.7 s is 7 tenths, 2.0 s 20; zone 1's single point is 1; the single point
    // ending (kind 1, point 1, value 1 for trigger 0); Modalita 1 is bit 0.
    cases.push_back({"single command, one contact", 13, 4,
                     Record(176)
                         .head(4, "Apertura", 17, 52, 0x88)
                         .hex(42, "0003 0004 00 0007 0014")
                         .be32(64, 1)
                         .hex(68, "01 0001 00 0100")
                         .u8(74, 0x01)
                         .noEquations(75)});
    // Two contacts on the card of position 9, time-tagged: the double point ending with
    // trigger 1 (value 1), Modalita 0 (bit 1), the validity block before the equations.
    cases.push_back({"single command, two contacts", 21, 5,
                     Record(191)
                         .head(5, "Chiusura", 17, 52)
                         .hex(42, "0009 0006 01 0005 000A")
                         .hex(68, "02 0002 00 0100")
                         .u8(74, 0x02)
                         .hex(75, kValidity)
                         .noEquations(91)});
    cases.push_back({"sequence activation: its automation key", 13, 6,
                     Record(176).head(6, "Sequenza", 28, 52).hex(42, "00 0001").noEquations(75)});
    cases.push_back({"automation command", 13, 7,
                     Record(176).head(7, "Automatico", 30, 52).u8(74, 0x01).noEquations(75)});
    cases.push_back({"zone command: the zone's single point", 13, 8,
                     Record(176)
                         .head(8, "Comando zona", 28, 52)
                         .hex(42, "01 00000001")
                         .u8(74, 0x01)
                         .noEquations(75)});
    cases.push_back({"continuous command: its feedback single point", 13, 9,
                     Record(176)
                         .head(9, "Continuo", 36, 52)
                         .hex(42, "0003 0008 00 00000001 00")
                         .u8(74, 0x02)
                         .noEquations(75)});
    // Both blocks end on the double point 3: On with trigger 0 (value 2), Off, already claimed
    // by the On block, without a question and with trigger 1 (value 1); 1.5 s is 15 tenths.
    cases.push_back({"double command, local card", 14, 10,
                     Record(180)
                         .head(10, "Manovra", 18, 51)
                         .hex(42, "0003 000A 0007 000F 00")
                         .be32(63, 1)
                         .hex(67, "02 0003 00 0200  02 0003 00 0100")
                         .u8(79, 0x01)
                         .noEquations(80)});
    cases.push_back({"double command, automation, time-tagged", 22, 11,
                     Record(196)
                         .head(11, "Doppio automatico", 30, 51)
                         .u8(79, 0x02)
                         .hex(80, kValidity)
                         .noEquations(96)});
    cases.push_back({"regulating-step command, local card", 15, 12,
                     Record(180)
                         .head(12, "Regolatore", 19, 51)
                         .hex(42, "0003 000C 0007 000F 00")
                         .noEquations(80)});
    // Digital: binary (SPD_Tipo 2) of 8 bits, timeout 5 used, data-valid criterion 1 with
    // 130 ms (2 x 50) and validation 1 (flags 0x80 | 0x20).
    cases.push_back({"digital set point", 16, 13,
                     Record(174)
                         .head(13, "Riferimento", 21, 57)
                         .hex(42, "0003 000E 02 08 01 01 05 03 A0 02")
                         .u8(73, 0x01)
                         .noEquations(74)});
    // Range 10 is code 136; full scales 99.9 -> 100.0 (42C80000) and -50.0 (C2480000).
    cases.push_back({"analog set point, scaled", 24, 14,
                     Record(182)
                         .head(14, "Tensione", 22, 57)
                         .hex(42, "0003 0010 0088")
                         .u8(73, 0x02)
                         .hex(74, "42C80000 C2480000")
                         .noEquations(82)});
    // Output 3 of position 0x8003 in one byte; range 3; criterion 2, timeout 7, variation 4,
    // data-valid 1 with 100 ms (2).
    cases.push_back({"multiple analog set point", 16, 15,
                     Record(174)
                         .head(15, "Uscita multipla", 37, 57)
                         .hex(42, "0003 03 0003 02 07 04 A0 02")
                         .u8(73, 0x01)
                         .noEquations(74)});
    // 16 bits, criterion used and 1 (0xA0), 170 ms -> 3, outputs 2.
    cases.push_back({"bitstring output, local card", 17, 16,
                     Record(164)
                         .head(16, "Uscite", 29, 51)
                         .hex(42, "0003 0012 10 A0 03 02")
                         .u8(63, 0x01)
                         .noEquations(64)});
    cases.push_back({"bitstring output, automation, time-tagged", 26, 17,
                     Record(180).head(17, "Uscite automatiche", 30, 51).noEquations(80)});
    return cases;
}

class CommandImage : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_plant = new PlantFixture;
        addCommandPlant(*s_plant);
        s_built = new Built(build(*s_plant));
    }
    static void TearDownTestSuite()
    {
        delete s_built;
        delete s_plant;
    }
    static PlantFixture *s_plant;
    static Built *s_built;
};

PlantFixture *CommandImage::s_plant = nullptr;
Built *CommandImage::s_built = nullptr;

TEST_F(CommandImage, RecordsOfEveryKindAndSourceAreTheHandWorkedOnes)
{
    ASSERT_TRUE(s_built->ok) << s_built->messages;
    EXPECT_TRUE(s_built->questions.empty());
    for (const GoldenCase &c : goldenCases()) {
        SCOPED_TRACE(c.what);
        const auto *table = tableOf(s_built->points, c.table);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(testing_image::toHex(recordOf(table, c.number)),
                  testing_image::toHex(c.expected.bytes));
    }
}

TEST_F(CommandImage, TablesHoldTheirCommandsInDirectoryOrder)
{
    ASSERT_TRUE(s_built->ok) << s_built->messages;
    // Monitor tables 1 and 2, then 13, 14, 16, 17, 15, 21, 22, 23 (empty: left out), 24, 26.
    const struct
    {
        int code, size, count;
    } expected[] = {{1, 205, 1},  {2, 205, 2},  {13, 176, 5}, {14, 180, 1},
                    {16, 174, 2}, {17, 164, 1}, {15, 180, 1}, {21, 191, 1},
                    {22, 196, 1}, {24, 182, 1}, {26, 180, 1}};
    ASSERT_EQ(s_built->points.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s_built->points[i].typeCode, expected[i].code);
        EXPECT_EQ(s_built->points[i].recordSize, expected[i].size);
        EXPECT_EQ(s_built->points[i].count, expected[i].count);
    }
}

TEST_F(CommandImage, FollowUpCarriesTheKeyOfItsSequenceCommand)
{
    ASSERT_TRUE(s_built->ok) << s_built->messages;
    const auto *followUps = tableOf(s_built->automation, 1);
    ASSERT_NE(followUps, nullptr);
    ASSERT_EQ(followUps->count, 1);
    // Key 1 (the one in SC 302's record), cell 1, SC 302 by its running number 6, 2.5 s -> 250,
    // 0.29 s -> 29 (rounded, not cut to 28), table 13, IEC_SC 77, plain single point 100 by its
    // running number 1, as the point records name them.
    EXPECT_EQ(testing_image::toHex(followUps->recordAt(0)),
              testing_image::toHex(testing_image::fromHex(
                  "00000001 01 03 00000006 0000000000 0000 00000000 00FA 001D 0D 0000004D 01 "
                  "00000001")));
}

} // namespace
} // namespace command_test

namespace command_test {
namespace {

// Commands on a line of a serial card (the card of position 3, line 8, slave 5): card position,
// line and slave address in the origin fields, origin 23.
TEST(CommandLineSources, LineCommandsCarryCardLineAndSlave)
{
    PlantFixture plant;
    plant.execAll({
        "INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
        "idTipoScheda) VALUES (10, 1, 0, 3, 3)",
        "INSERT INTO PROTOCOLS (ID, TYPE) VALUES (8, 4)",
        "INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan) VALUES (8, 10, 0)",
        "INSERT INTO SINGLECOMMAND (INDICESC, Descrizione, TIPOPUNTO, Modalita, WTT, Zona) "
        "VALUES (300, 'Linea', 4, 1, 0, 0)",
        "INSERT INTO BRIX_C_SC (ID_PT, ID_LINEA, SLAVE_ADDR, POINT_ADDR) SELECT ID, 8, 5, 17 "
        "FROM SINGLECOMMAND WHERE INDICESC = 300",
        "INSERT INTO SETPOINTCOMMAND (INDICESPC, DESCRIZIONE, TIPOPUNTO, ZONA, IEC_Type, "
        "FondoScalaSupUnitTecno, FondoScalaInfUnitTecno, Modalita) VALUES (600, 'Linea', 3, 0, "
        "1, 1000, 0, 0)",
        "INSERT INTO BRIX_C_SE (ID_PT, ID_LINEA, SLAVE_ADDR, POINT_ADDR) SELECT ID, 8, 5, 18 "
        "FROM SETPOINTCOMMAND WHERE INDICESPC = 600",
        "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, TREAT, DATASET_ID, AUTOM_INDX) "
        "VALUES (300, 0, 4300, 1, 0, 0), (600, 0, 4600, 1, 0, 0)",
    });
    const Built b = build(plant);
    ASSERT_TRUE(b.ok) << b.messages;
    EXPECT_EQ(testing_image::toHex(recordOf(tableOf(b.points, 13), 1)),
              testing_image::toHex(Record(176)
                                       .head(1, "Linea", 23, 52)
                                       .hex(42, "0003 00 0008 0000 0005")
                                       .u8(74, 0x01)
                                       .noEquations(75)
                                       .bytes));
    EXPECT_EQ(testing_image::toHex(recordOf(tableOf(b.points, 24), 2)),
              testing_image::toHex(Record(182)
                                       .head(2, "Linea", 23, 57)
                                       .hex(42, "0003 00 0008 0000 0005")
                                       .u8(73, 0x02)
                                       .hex(74, "447A0000 00000000")
                                       .noEquations(82)
                                       .bytes));
}

} // namespace
} // namespace command_test

namespace command_test {
namespace {

// A set point on a line of the Ethernet card (position 3, line 8, slave 5): the serial card's
// query lists it too, without port or card; the build takes it once, from the Ethernet card's
// source, with that card's position.
TEST(CommandLineSources, SetPointOnTheEthernetCardLineIsTakenOnceWithItsCard)
{
    PlantFixture plant;
    plant.execAll({
        "INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
        "idTipoScheda) VALUES (10, 1, 0, 3, 27)",
        "INSERT INTO PROTOCOLS (ID, TYPE) VALUES (8, 15)",
        "INSERT INTO PARMS_104_MST (ID_PROT, T0, T1, T2, T3, K, W, GI_ACT_TERM_TMO) VALUES (8, 30, "
        "15, 10, 20, 12, 8, 120)",
        "INSERT INTO PARMS_BIND_Frenn_ETH (ID_PROT, ID_SK, LINE_Frenn) VALUES (8, 10, 0)",
        "INSERT INTO SETPOINTCOMMAND (INDICESPC, DESCRIZIONE, TIPOPUNTO, ZONA, IEC_Type, "
        "FondoScalaSupUnitTecno, FondoScalaInfUnitTecno, Modalita) VALUES (600, 'Linea', 3, 0, "
        "1, 1000, 0, 0)",
        "INSERT INTO BRIX_C_SE (ID_PT, ID_LINEA, SLAVE_ADDR, POINT_ADDR) SELECT ID, 8, 5, 18 "
        "FROM SETPOINTCOMMAND WHERE INDICESPC = 600",
        "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, TREAT, DATASET_ID, AUTOM_INDX) "
        "VALUES (600, 0, 4600, 1, 0, 0)",
    });
    const Built b = build(plant);
    ASSERT_TRUE(b.ok) << b.messages;
    const auto *table = tableOf(b.points, 24);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->count, 1);
    // Origin 23 at 41; card position 3, port 0, line 8, slave 5.
    EXPECT_EQ(testing_image::hexAt(table->recordAt(0), 41, 10), "17 00 03 00 00 08 00 00 00 05");
}

} // namespace
} // namespace command_test

namespace command_test {
namespace {

// A measured value's trigger level travels in 16 signed bits of the ending block. The editors
// refuse a level past them now; a plant saved before may still hold one (the rows put back
// here), and the build names it with its command instead of wrapping it (70000 reached the RTU
// as 4464, -40000 as 25536).
TEST(CommandEndings, AMeasureLevelPastSixteenBitsIsNamedWithItsCommand)
{
    struct Case
    {
        const char *name;
        const char *update;
        const char *message; // none: the build succeeds
    };
    const Case cases[] = {
        {"SingleHigh",
         "UPDATE SINGLECOMMAND SET AsduType = 4, AutomationIndex = 800, Trattamento = 1, "
         "Trigger = 70000 WHERE INDICESC = 300",
         "SINGLECOMMAND, IndiceSC = 300: Trigger 70000 does not fit its field"},
        {"SingleLow",
         "UPDATE SINGLECOMMAND SET AsduType = 4, AutomationIndex = 800, Trattamento = 1, "
         "Trigger = -40000 WHERE INDICESC = 300",
         "SINGLECOMMAND, IndiceSC = 300: Trigger -40000 does not fit its field"},
        {"SingleAtTheLimits",
         "UPDATE SINGLECOMMAND SET AsduType = 4, AutomationIndex = 800, Trattamento = 1, "
         "Trigger = -32768 WHERE INDICESC = 300",
         nullptr},
        {"DoubleOn",
         "UPDATE DOUBLECOMMAND SET AsduTypeOn = 4, AutomationIndexOn = 800, TriggerOn = 70000 "
         "WHERE INDICEDC = 400",
         "DOUBLECOMMAND, IndiceDC = 400: TriggerOn 70000 does not fit its field"},
        {"DoubleOff",
         "UPDATE DOUBLECOMMAND SET AsduTypeOff = 4, AutomationIndexOff = 800, TriggerOff = "
         "-40000 WHERE INDICEDC = 400",
         "DOUBLECOMMAND, IndiceDC = 400: TriggerOff -40000 does not fit its field"},
        {"StepOn",
         "UPDATE TELECOMANDOSTEP SET AsduTypeOn = 4, AutomationIndexOn = 800, TriggerOn = 32768 "
         "WHERE INDICERSC = (SELECT ID FROM REGULATINGSTEPCOMMAND WHERE INDICERSC = 500)",
         "REGULATINGSTEPCOMMAND, INDICERSC = 500: TriggerOn 32768 does not fit its field"},
        // A double point's level is a state: any value stands for "not 0".
        {"DoublePointState",
         "UPDATE SINGLECOMMAND SET Trigger = 70000 WHERE INDICESC = 301", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlantFixture plant;
        addCommandPlant(plant);
        // The ending point: a local analog measured value of automation index 800.
        plant.execAll({
            "INSERT INTO QueryTM_Analogica (IndiceMNV, WTT, Descrizione, TipoPunto, ID_scheda, "
            "Posizione, DescrUnitTecno, FondoScalaSupUnitTecno, FondoScalaInfUnitTecno, "
            "TMA_TipoFondoscala, TMAFds_Corrente, TMA_AllarmeAltoValore, "
            "TMA_PreAllarmeAltoValore, TMA_PreAllarmeBassoValore, TMA_AllarmeBassoValore, "
            "TMA_Isteresi, TMA_FiltroAll, TMA_Supervis0, TMA_DataReduction, IEC_Measure_Type, "
            "IEC_Normalized_Type) VALUES (150, 0, 'Livello', 0, 10, 25, 'm', 100.0, 0.0, 1, 8, "
            "-1.0, -1.0, -1.0, -1.0, 0.0, 1.0, 50.0, 50.0, 0, 1)",
            "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, TREAT, DATASET_ID, AUTOM_INDX) "
            "VALUES (150, 0, 1150, 1, 0, 800)",
            c.update,
        });
        const Built b = build(plant);
        if (!c.message) {
            EXPECT_TRUE(b.ok) << b.messages;
            continue;
        }
        EXPECT_FALSE(b.ok);
        EXPECT_NE(b.messages.find(c.message), std::string::npos) << b.messages;
    }
}

} // namespace
} // namespace command_test
