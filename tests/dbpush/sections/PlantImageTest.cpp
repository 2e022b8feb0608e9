// A whole plant through the compile object with the sections of the program: its point tables,
// the automation keys shared by point records and automation tables, and the board blobs.
#include "dbpush/compiler/CASDUU.h"
#include "dbpush/compiler/CAutomation.h"
#include "dbpush/compiler/CRtuConfDb.h"
#include "dbpush/compiler/PointIndexRegistry.h"
#include "dbpush/link/ImageBuild.h"
#include "dbpush/link/RtuConfDbCompiler.h"
#include "dbpush/points/PointKinds.h"
#include "dbpush/sections/PlantSections.h"
#include "platform/bytes/ByteReader.h"
#include "platform/ui/MessageBoxHook.h"

#include "dbpush/compiler/CompiledPlant.h"
#include "dbpush/compiler/ImageBytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using testing_image::be16At;
using testing_image::be32At;
using testing_plant::PlantFixture;

// Card 10 is a local input card at slot 3 of the main rack.
void addLocalPoints(PlantFixture &p)
{
    p.exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
           "idTipoScheda) VALUES (10, 1, 0, 3, 3)");
    p.exec("INSERT INTO QueryTS_Semplice (IndiceSPI, WTT, Descrizione, TipoPunto, ID_scheda, "
           "Posizione, TSS_StatoRiposo, TSS_FiltroAntiR) VALUES (100, 0, 'Interruttore', 0, 10, "
           "5, 0, 20)");
    p.exec("INSERT INTO QueryTS_Semplice (IndiceSPI, WTT, Descrizione, TipoPunto, ID_scheda, "
           "Posizione, TSS_StatoRiposo, TSS_FiltroAntiR) VALUES (101, -1, 'Sezionatore', 0, 10, "
           "6, 0, 20)");
    p.exec("INSERT INTO QueryTS_Doppio (IndiceDPI, WTT, Descrizione, TipoPunto, ID_schedaC1, "
           "ID_schedaC2, PosizioneC1, PosizioneC2, TSD_C1_StatoRiposo, TSD_C2_StatoRiposo, "
           "TSD_FiltroAntiR, TSD_FiltroSopStInter) VALUES (200, 0, 'Doppio', 0, 10, 10, 8, 9, "
           "1, 0, 20, 0.5)");
    p.exec("INSERT INTO QueryTM_Analogica (IndiceMNV, WTT, Descrizione, TipoPunto, ID_scheda, "
           "Posizione, DescrUnitTecno, FondoScalaSupUnitTecno, FondoScalaInfUnitTecno, "
           "CifreDaStamparePrima, CifreDaStampareDopo, TMA_TipoFondoscala, TMAFds_Corrente, "
           "TMA_AllarmeAltoValore, TMA_PreAllarmeAltoValore, TMA_PreAllarmeBassoValore, "
           "TMA_AllarmeBassoValore, TMA_Isteresi, TMA_FiltroAll, TMA_Supervis0, "
           "TMA_DataReduction, IEC_Measure_Type, IEC_Normalized_Type) VALUES (800, 0, "
           "'Tensione', 0, 10, 20, 'kV', 100.0, 0.0, 3, 1, 1, 8, -1.0, -1.0, -1.0, -1.0, 0.0, "
           "1.0, 50.0, 0.0, 0, 1)");
    p.exec("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, TREAT, DATASET_ID, AUTOM_INDX) VALUES "
           "(100, 0, 1, 0, 0), (101, 0, 1, 0, 0), (200, 0, 1, 0, 0), (800, 0, 1, 0, 0)");
    for (const auto &[table, key] : std::vector<std::pair<std::string, std::string>>{
             {"SINGLEPOINTINFORMATION", "INDICESPI"}, {"DOUBLEPOINTINFORMATION", "INDICEDPI"}})
        p.exec("UPDATE " + table + " SET CentroA = -1 WHERE " + key + " IN (100, 101, 200)");
    // A measured value keeps its centre as a state: 1, configured.
    p.exec("UPDATE MEASUREDNORMALIZEDVALUE SET STATOCENTROA = 1 WHERE INDICEMNV = 800");
}

// Two calculated points of contributor SPI 100: SPI 110 time-tagged and made first, SPI 111
// plain. The plain tables compile first, so 111 gets key 1 and 110 key 2.
void addCalculatedPoints(PlantFixture &p)
{
    int calc = 1;
    for (const auto &[index, wtt] : {std::pair{110, -1}, std::pair{111, 0}}) {
        p.exec("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT, Descrizione, TIPOPUNTO, "
               "CentroA) VALUES (?, ?, 'Calcolato', 2, -1)",
               {index, wtt});
        p.exec("INSERT INTO DigitaleCalcolato (IndiceDigCalc, IndiceSPI, OperatoreBool, "
               "IndiceCella) VALUES (?, (SELECT MAX(ID) FROM SINGLEPOINTINFORMATION), 0, 1)",
               {calc});
        p.exec("INSERT INTO Contribuenti_DigitaleCalcolato (IndiceDigCalc, ID_SPI) SELECT ?, ID "
               "FROM SINGLEPOINTINFORMATION WHERE INDICESPI = 100",
               {calc});
        p.exec("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, TREAT, DATASET_ID, AUTOM_INDX) VALUES "
               "(?, 0, 1, 0, 0)",
               {index});
        ++calc;
    }
}

std::vector<std::uint8_t> readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Built
{
    std::vector<std::uint8_t> image; // without the CRC trailer
    std::vector<dbpush::ImageTableEntry> points, automation;
    std::string messages;
};

// Image without header: general block (7395 bytes), one cell record (2194), point tables, the
// automation tables; their counts at 221 and 223 of the general block.
Built build(PlantFixture &plant)
{
    Built b;
    platform::ui::MessageBoxHook hook;
    dbpush::CRtuConfDb db(plant.dir() / "bin", dbpush::PlantSections());
    dbpush::RtuConfDbCompiler compiler(db);
    EXPECT_TRUE(compiler.openDatabase(QString::fromStdString(plant.path())));
    const dbpush::ImageBuildResult result = dbpush::BuildImageFile(compiler, nullptr, false, {});
    b.messages = result.messages.join(QString()).toStdString();
    EXPECT_TRUE(result.ok) << b.messages;
    if (!result.ok)
        return b;
    b.image = readFile(result.imagePath.toStdString());
    EXPECT_GT(b.image.size(), 2u);
    b.image.resize(b.image.size() - 2);
    constexpr std::size_t kPointTables = 7395 + 2194;
    platform::ByteReader in(std::span<const std::uint8_t>(b.image).subspan(kPointTables));
    dbpush::PointIndexRegistry registry;
    b.points = dbpush::CASDUU::ReadTables(in, be16At(b.image, 221), registry, dbpush::PointKinds());
    b.automation = dbpush::CAutomation::ReadTables(in, be16At(b.image, 223));
    return b;
}

const dbpush::ImageTableEntry *tableOf(const std::vector<dbpush::ImageTableEntry> &tables, int code)
{
    for (const auto &t : tables)
        if (t.typeCode == code)
            return &t;
    return nullptr;
}

TEST(PlantImage, LocalPointsFillTheirTablesInDirectoryOrder)
{
    PlantFixture plant;
    addLocalPoints(plant);
    const Built b = build(plant);
    ASSERT_EQ(b.points.size(), 4u);
    // Running numbers follow IEC_ADDR_LIST by point id: 100 -> 1, 101 -> 2, 200 -> 3, 800 -> 4.
    const struct
    {
        int code;
        std::uint16_t recordSize;
        std::uint32_t pointNumber;
    } expected[] = {{1, 205, 1}, {7, 205, 2}, {2, 205, 3}, {3, 278, 4}};
    for (std::size_t i = 0; i < b.points.size(); ++i) {
        SCOPED_TRACE(i);
        const auto &t = b.points[i];
        EXPECT_EQ(t.typeCode, expected[i].code);
        EXPECT_EQ(t.recordSize, expected[i].recordSize);
        ASSERT_EQ(t.count, 1);
        EXPECT_EQ(be32At(t.recordAt(0), 0), expected[i].pointNumber);
    }
    EXPECT_TRUE(b.automation.empty());
}

TEST(PlantImage, CalculatedPointRecordsCarryTheirAutomationTableKeys)
{
    PlantFixture plant;
    addLocalPoints(plant);
    addCalculatedPoints(plant);
    const Built b = build(plant);
    // Key of each calculated point in its point record (origin 26, BE16 key at 44).
    const struct
    {
        int code;
        std::uint32_t key;
    } records[] = {{1, 1}, {7, 2}};
    for (const auto &r : records) {
        SCOPED_TRACE(r.code);
        const dbpush::ImageTableEntry *t = tableOf(b.points, r.code);
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->count, 2);
        int calculated = 0;
        for (std::size_t i = 0; i < t->count; ++i)
            if (t->recordAt(i)[42] == 26) {
                ++calculated;
                EXPECT_EQ(be16At(t->recordAt(i), 44), r.key);
            }
        EXPECT_EQ(calculated, 1);
    }
    // The automation table lists the plain point first, then the time-tagged one.
    ASSERT_EQ(b.automation.size(), 1u);
    const auto &calc = b.automation[0];
    EXPECT_EQ(calc.typeCode, 0);
    ASSERT_EQ(calc.count, 2);
    EXPECT_EQ(be32At(calc.recordAt(0), 0), 1u);
    EXPECT_EQ(be32At(calc.recordAt(1), 0), 2u);
}

TEST(PlantImage, VolpenCardGetsItsBlob)
{
    PlantFixture plant;
    plant.exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, "
               "PostoCarta, idTipoScheda) VALUES (10, 1, 0, 3, 19)");
    const Built b = build(plant);
    ASSERT_TRUE(b.points.empty());
    // No point or automation tables: the blob area follows the cell record. Its size word
    // (26), then one blob framed by its length (22) and a word before the mark "VOLP".
    const std::size_t blobs = 7395 + 2194;
    ASSERT_GT(b.image.size(), blobs + 12);
    EXPECT_EQ(be16At(b.image, 225), 1);
    EXPECT_EQ(be16At(b.image, blobs), 0x1A);
    EXPECT_EQ(std::string(b.image.begin() + blobs + 6, b.image.begin() + blobs + 10), "VOLP");
}

} // namespace
