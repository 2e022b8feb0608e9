// A whole plant through the compile object with the sections of the program: its point tables,
// the automation keys shared by point records and automation tables, and the board blobs.
#include "dbpush/compiler/CASDUU.h"
#include "dbpush/boards/CConfElkan.h"
#include "dbpush/compiler/CAutomation.h"
#include "dbpush/compiler/GeneralBlock.h"
#include "dbpush/assembler/CRtuConfDb.h"
#include "dbpush/compiler/PointIndexRegistry.h"
#include "dbpush/link/ImageBuild.h"
#include "dbpush/link/RtuConfDbCompiler.h"
#include "dbpush/points/PointKinds.h"
#include "platform/bytes/ByteReader.h"
#include "platform/core/Error.h"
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
    dbpush::CRtuConfDb db(plant.dir() / "bin");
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

// The read half of every section over an image of the program: the sections a fresh compile
// object makes, reading from the end of the cell records.
std::vector<std::unique_ptr<dbpush::ImageSection>> readSections(const PlantFixture &plant,
                                                                 std::span<const std::uint8_t> image,
                                                                 std::size_t *end = nullptr)
{
    dbpush::CRtuConfDb reader(plant.dir() / "bin");
    const dbpush::GeneralBlock block = dbpush::GeneralBlock::FromImage(image);
    platform::ByteReader in(image.subspan(7395 + 2194), 7395 + 2194);
    dbpush::PointIndexRegistry registry;
    auto sections = reader.ReadSections(block, in, registry);
    if (end)
        *end = in.offset();
    return sections;
}

template <class Section>
const Section &sectionAt(const std::vector<std::unique_ptr<dbpush::ImageSection>> &sections,
                         std::size_t i)
{
    const auto *s = dynamic_cast<const Section *>(sections.at(i).get());
    if (!s)
        throw std::logic_error("section " + std::to_string(i) + " is of another kind");
    return *s;
}

// A plant with points, calculated points and a communication card with a blob.
PlantFixture &fullPlant(PlantFixture &plant)
{
    addLocalPoints(plant);
    addCalculatedPoints(plant);
    plant.exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, "
               "PostoCarta, idTipoScheda) VALUES (11, 1, 0, 4, 19)");
    return plant;
}

TEST(SectionRead, TheProgramsImageReadsBackSectionBySection)
{
    PlantFixture plant;
    const Built b = build(fullPlant(plant));
    ASSERT_FALSE(b.image.empty());
    dbpush::CRtuConfDb names(plant.dir() / "bin");
    EXPECT_EQ(names.SectionNames(),
              (std::vector<std::string>{"point tables", "automation tables", "board blobs",
                                        "automation logic block", "IEC 61850 section",
                                        "IEC address table", "dataset table", "equation program",
                                        "routing table", "front-end table",
                                        "oscillography descriptions"}));
    std::size_t end = 0;
    const auto sections = readSections(plant, b.image, &end);
    // Every section took exactly its bytes: the last one ends where the image does.
    EXPECT_EQ(end, b.image.size());

    const auto &points = sectionAt<dbpush::CASDUU>(sections, 0).readTables();
    ASSERT_EQ(points.size(), b.points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].typeCode, b.points[i].typeCode);
        EXPECT_EQ(points[i].records, b.points[i].records);
    }
    const auto &automation = sectionAt<dbpush::CAutomation>(sections, 1).readTables();
    ASSERT_EQ(automation.size(), 1u);
    EXPECT_EQ(automation[0].count, 2u);
    EXPECT_EQ(automation[0].records, b.automation.at(0).records);

    // The blob as the image frames it: size word, length, sum, then its data from "VOLP".
    const testing_image::SectionOffsets at = testing_image::locateSections(b.image);
    const auto &blobs = sectionAt<dbpush::CConfElkan>(sections, 2).blobs();
    ASSERT_EQ(blobs.size(), 1u);
    const std::size_t length = be16At(b.image, at.blobs + 2);
    ASSERT_EQ(blobs[0].size(), length);
    EXPECT_TRUE(std::equal(blobs[0].begin(), blobs[0].end(), b.image.begin() + at.blobs + 6));
    EXPECT_EQ(std::string(blobs[0].begin(), blobs[0].begin() + 4), "VOLP");

    const auto &logic = sectionAt<dbpush::RawReadSection>(sections, 3).readBytes();
    EXPECT_EQ(logic.size(), 485188u);
    const auto &addresses = sectionAt<dbpush::RawReadSection>(sections, 5).readBytes();
    EXPECT_EQ(addresses.size(), 9u * 6u * 6u); // six points
}

TEST(SectionRead, ACutImageIsRefusedWhereverItEnds)
{
    PlantFixture plant;
    const Built b = build(fullPlant(plant));
    ASSERT_FALSE(b.image.empty());
    const testing_image::SectionOffsets at = testing_image::locateSections(b.image);
    // Cut inside or at the start of each section that has bytes, and one byte short.
    const std::size_t cuts[] = {at.pointTables + 3,  at.automationTables,    at.automationTables + 7,
                                at.blobs + 1,        at.blobs + 9,           at.logic + 100,
                                at.iec61850 + 2,     at.iec61850 + 17,       at.iecAddr + 53,
                                b.image.size() - 1};
    for (std::size_t cut : cuts) {
        SCOPED_TRACE(cut);
        ASSERT_LT(cut, b.image.size());
        const std::vector<std::uint8_t> cutImage(b.image.begin(), b.image.begin() + cut);
        EXPECT_THROW(readSections(plant, cutImage), platform::FormatError);
    }
}

TEST(SectionRead, CountsThatDisagreeWithTheBytesAreRefused)
{
    PlantFixture plant;
    const Built b = build(fullPlant(plant));
    ASSERT_FALSE(b.image.empty());
    const testing_image::SectionOffsets at = testing_image::locateSections(b.image);
    struct Case
    {
        const char *name;
        std::size_t offset;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"BlobCountOneMore", 225, {0x00, 0x02}},
        {"BlobSumChanged", at.blobs + 4, {0xFF, 0xFF}},
        {"Iec61850LengthOff", at.iec61850, {0x00, 0x00, 0x00, 0x0F}},
        {"DatasetBytesNotWholeRecords", 5550, {0x00, 0x00, 0x00, 0x10}},
        {"EquationLengthNotWholeItems", 5991, {0x00, 0x00, 0x00, 0x05}},
        {"PointTableSizeForeign", at.pointTables + 1, {0x00, 0x01}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> image = b.image;
        std::copy(c.bytes.begin(), c.bytes.end(), image.begin() + c.offset);
        EXPECT_THROW(readSections(plant, image), platform::FormatError);
    }
    // The unchanged image reads.
    EXPECT_NO_THROW(readSections(plant, b.image));
}

} // namespace

