// Configurations with cards in every card slot the rack editors offer, converted and rebuilt as
// Convert XML does it, then built and rebuilt twice more: every round keeps every card in its
// slot, on a rack that has that slot, and every point; the last two images are the same.
#include "ConversionFixture.h"
#include "ShiftedIdsConfiguration.h"

#include "dbpush/compiler/PlantFixture.h"
#include "dbpush/compiler/PointIndexRegistry.h"
#include "dbpush/points/PointKinds.h"
#include "dbpush/rebuild/BuiltImage.h"
#include "dbpush/rebuild/ImageReadBack.h"
#include "dbpush/rebuild/PlantRebuild.h"
#include "support/HexCompare.h"
#include "support/RowTexts.h"
#include "support/Xml2BinWithoutIdent.h"

#include <array>
#include <memory>

namespace {

using namespace treebridge_test;
using testing_plant::PlantFixture;
using Bytes = std::vector<std::uint8_t>;

// A card of the document and the point on it, if any.
struct DocCard
{
    const char *type;
    int rack, slot;
    const char *inside = "";
    const char *point = ""; // the point's source element, on CardID = the card's
};

const char *kSingle = "<Local Pin=\"C\" Conn=\"A\"/>";
const char *kAnalog = "<Analog Pin=\"LL\" Conn=\"A\" FondoScala=\"4-20mA\"/>";

// A relay line and a meter line, with a point of each.
const char *k103Line =
    "<skElkan:LineConfiguration><skElkan:Protocol LineID=\"21\" "
    "xsi:type=\"skElkan:IEC870_5_103_MASTER\" Baud=\"19200\" Parity=\"Odd\" StopBits=\"1\" "
    "Port=\"B\" ComInterface=\"RS232\"><skElkan:Remotes><skElkan:Remote LinkAddress=\"5\" "
    "CommAddr=\"9\"/></skElkan:Remotes></skElkan:Protocol></skElkan:LineConfiguration>";
const char *k103Point =
    "<Serial LineID=\"21\" LinkAddress=\"5\" CommAddr=\"9\" FunctionType=\"160\" "
    "InformationNumber=\"90\"/>";
const char *k1107Line =
    "<skElkan:LineConfiguration><skElkan:Protocol LineID=\"31\" xsi:type=\"skElkan:IEC_1107\" "
    "Baud=\"9600\" Parity=\"Even\" StopBits=\"1\" Port=\"A\" ComInterface=\"RS232\">"
    "<skElkan:Remotes><skElkan:Remote LinkAddress=\"42\"/></skElkan:Remotes>"
    "</skElkan:Protocol></skElkan:LineConfiguration>";
const char *k1107Point = "<Serial LineID=\"31\" LinkAddress=\"42\"/>";

// The configuration of the cards, each point with its own ID and IEC address; CardIlvar, the
// CPU, has no entry of its own.
std::string configuration(const std::vector<DocCard> &cards, int &points)
{
    std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Rtu " + std::string(kXsi) +
                    " xmlns:skElkan=\"urn:vrno:rtu-configuration:skElkan\">"
                    "<Ident Plant=\"Schede\"/><Center Center=\"A\"/>"
                    "<Card xsi:type=\"CardIlvar\" CardID=\"0\" Subrack=\"0\" Slot=\"7\"/>";
    std::string pointElements;
    points = 0;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const DocCard &c = cards[i];
        const std::string id = std::to_string(i + 1);
        x += "<Card xsi:type=\"" + std::string(c.type) + "\" CardID=\"" + id + "\" Subrack=\"" +
             std::to_string(c.rack) + "\" Slot=\"" + std::to_string(c.slot) + "\">" + c.inside +
             "</Card>";
        if (!*c.point)
            continue;
        std::string source = c.point;
        source.insert(source.find(' '), " CardID=\"" + id + "\"");
        const bool measure = source.rfind("<Analog", 0) == 0 || source.find("LineID=\"31\"") !=
                                                                     std::string::npos;
        const std::string pointId = std::to_string(100 + i);
        pointElements += std::string("<Point xsi:type=\"") +
                         (measure ? "MeasureValue" : "SinglePoint") +
                         "\" Wtt=\"true\" ID=\"" + pointId + "\" Descr=\"P" +
                         pointId + "\"><Treatment Center=\"A\" IECIndex=\"" + pointId +
                         "\" CommonAddress=\"1\"/>" + source + "</Point>";
        ++points;
    }
    return x + pointElements + "</Rtu>\n";
}

// Haspel cards with a single point each in the slots of one rack.
std::vector<DocCard> haspels(int rack, int from, int to)
{
    std::vector<DocCard> out;
    for (int slot = from; slot <= to; ++slot)
        out.push_back({"CardHaspel", rack, slot, "", kSingle});
    return out;
}

std::vector<DocCard> joined(std::vector<DocCard> a, const std::vector<DocCard> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

int pointsOf(const Bytes &image)
{
    dbpush::PointIndexRegistry registry;
    const dbpush::ImageReadResult read = dbpush::ReadImageBytes(image, dbpush::PointKinds(),
                                                                registry);
    EXPECT_TRUE(read) << read.failure.detail;
    int n = 0;
    if (!read.image)
        return -1;
    for (const auto &table : read.image->pointTables)
        n += int(table.count);
    return n;
}

const char *kCardRows = "SELECT IndiceSubtelaio, PostoCarta, idTipoScheda FROM Equipaggiamento "
                        "WHERE idTipoScheda <> 1 ORDER BY 1, 2";
const char *kCpuRows = "SELECT IndiceSubtelaio, PostoCarta FROM Equipaggiamento WHERE "
                       "idTipoScheda = 1";

struct Rounds
{
    std::array<Bytes, 4> images; // the converted one, then the three builds
    std::array<std::unique_ptr<PlantFixture>, 3> plants;
};

class ConvertedCardsRoundsTest : public ConversionFixture
{
protected:
    // The document converted and rebuilt, then built and rebuilt: three plants, four images.
    void runRounds(const std::string &xml, Rounds &r)
    {
        ASSERT_EQ(support::xml2BinAlsoWithoutIdent(writeXml(xml).c_str()), 1)
            << ::testing::PrintToString(notices);
        ASSERT_EQ(notices, std::vector<std::string>{});
        r.images[0] = image();
        for (std::size_t round = 0; round < 3; ++round) {
            SCOPED_TRACE("round " + std::to_string(round + 1));
            const std::filesystem::path file = folder / ("round" + std::to_string(round) + ".bin");
            std::ofstream(file, std::ios::binary)
                .write(reinterpret_cast<const char *>(r.images[round].data()),
                       std::streamsize(r.images[round].size()));
            // Of one name: the image carries the plant's file name.
            r.plants[round] = std::make_unique<PlantFixture>();
            std::vector<std::string> notRestored;
            std::string log;
            {
                auto db = platform::db::Connection::open(r.plants[round]->path());
                ASSERT_EQ(dbpush::RebuildPlantFromImage(
                              db, file.string(), {},
                              [&log](const std::string &l) { log += l + '\n'; }, &notRestored),
                          0)
                    << log << ::testing::PrintToString(notRestored);
            }
            std::string messages;
            r.images[round + 1] = rebuild_test::buildImage(*r.plants[round], messages);
            ASSERT_FALSE(r.images[round + 1].empty()) << messages;
        }
    }

    // Every round keeps the cards in the slots the document gives, the CPU in the rack's CPU
    // slot, and every point; the second and third images are the same.
    void expectRounds(const std::string &xml, int points, const std::vector<std::string> &cards,
                      const char *rtuType, const char *cpu)
    {
        Rounds r;
        ASSERT_NO_FATAL_FAILURE(runRounds(xml, r));
        for (std::size_t round = 0; round < 3; ++round) {
            SCOPED_TRACE("plant " + std::to_string(round + 1));
            const std::string &plant = r.plants[round]->path();
            EXPECT_EQ(support::pipedRows(plant, kCardRows), cards);
            EXPECT_EQ(support::pipedRows(plant, kCpuRows), std::vector<std::string>{cpu});
            EXPECT_EQ(support::pipedRows(plant, "SELECT Rtu_type FROM PARAMETRI_GENERALI"),
                      std::vector<std::string>{rtuType});
        }
        for (std::size_t i = 0; i < r.images.size(); ++i)
            EXPECT_EQ(pointsOf(r.images[i]), points) << "image " << i;
        EXPECT_TRUE(r.images[2] == r.images[3]) << support::differingRuns(r.images[2], r.images[3]);
    }
};

// Every card slot of the main rack, an IEC 103 card in slot 5 and an IEC 1107 card in slot 6
// among them.
TEST_F(ConvertedCardsRoundsTest, EveryCardSlotOfTheMainRack)
{
    int points = 0;
    const std::string xml = configuration(
        {{"CardHaspel", 0, 0, "", kSingle},
         {"CardRostig", 0, 1, "", kAnalog},
         {"CardDunsel", 0, 2},
         {"CardHaspel", 0, 3, "", kSingle},
         {"CardHaspel", 0, 4, "", kSingle},
         {"CardElkan_103", 0, 5, k103Line, k103Point},
         {"CardElkan_1107", 0, 6, k1107Line, k1107Point}},
        points);
    expectRounds(xml, points, {"0|0|3", "0|1|6", "0|2|10", "0|3|3", "0|4|3", "0|5|33", "0|6|34"},
                 "1", "0|7");
}

// Every card slot of a subrack, and the last slot of the last one.
TEST_F(ConvertedCardsRoundsTest, EveryCardSlotOfASubrack)
{
    int points = 0;
    const std::string xml = configuration(joined(haspels(1, 0, 13), haspels(15, 13, 13)), points);
    std::vector<std::string> cards;
    for (int slot = 0; slot <= 13; ++slot)
        cards.push_back("1|" + std::to_string(slot) + "|3");
    cards.push_back("15|13|3");
    expectRounds(xml, points, cards, "1", "0|7");
}

// The three card slots of a small RTU: the plant is one, its CPU in slot 3.
TEST_F(ConvertedCardsRoundsTest, TheCardSlotsOfASmallRtu)
{
    int points = 0;
    const std::string xml = configuration(haspels(0, 0, 2), points);
    expectRounds(xml, points, {"0|0|3", "0|1|3", "0|2|3"}, "2", "0|3");
}

// Cards in slots 1 to 6, a double IEC 101 card in 5 and 6 among them, with points on the lines
// of each serial card.
TEST_F(ConvertedCardsRoundsTest, ADoubleCardInTheLastSlotsOfTheMainRack)
{
    Rounds r;
    ASSERT_NO_FATAL_FAILURE(runRounds(ShiftedIdsConfiguration(), r));
    for (std::size_t round = 0; round < 3; ++round) {
        SCOPED_TRACE("plant " + std::to_string(round + 1));
        const std::string &plant = r.plants[round]->path();
        EXPECT_EQ(support::pipedRows(plant, kCardRows),
                  (std::vector<std::string>{"0|1|34", "0|2|3", "0|3|8", "0|4|33", "0|5|31",
                                            "0|6|32"}));
        EXPECT_EQ(support::pipedRows(plant, kCpuRows), std::vector<std::string>{"0|7"});
    }
    for (std::size_t i = 1; i < r.images.size(); ++i)
        EXPECT_EQ(pointsOf(r.images[i]), pointsOf(r.images[0])) << "image " << i;
    EXPECT_TRUE(r.images[2] == r.images[3]) << support::differingRuns(r.images[2], r.images[3]);
}

} // namespace
