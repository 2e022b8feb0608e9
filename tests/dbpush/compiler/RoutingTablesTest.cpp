// The routing and front-end tables of a fixture plant with master lines, routed addresses and
// sub-RTU ranges, and the common-address checks of the routing build.
#include "dbpush/compiler/RoutingFrontEndTables.h"

#include "CompiledPlant.h"
#include "ImageBytes.h"
#include "PlantFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dbpush;
using namespace testing_image;
using namespace testing_plant;

namespace {

// Boards of no communication card kind, so that only the routing sees them: 50 at subrack 0
// slot 8 (position 219; a CPU, as no other card may sit there), 51 at subrack 1 slot 3 (10),
// 52 at subrack 0 slot 4.
const std::vector<std::string> kBoards{
    "INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, idTipoScheda, "
    "PostoCarta) VALUES (50, 1, 0, 1, 8), (51, 1, 1, 0, 3), (52, 1, 0, 0, 4)",
    "INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan) VALUES (100, 50, 2)",
    "INSERT INTO PARMS_BIND_Frenn_ETH (ID_PROT, ID_SK, LINE_Frenn) VALUES (200, 51, 1), "
    "(300, 52, 0)",
};

std::unique_ptr<CRtuConfDb> compileWith(PlantFixture &plant, const std::vector<std::string> &sql)
{
    plant.execAll(kBoards);
    plant.execAll(sql);
    SectionFactories s;
    s.pointTables = [] { return std::make_unique<IgnoringPointTables>(); };
    return compilePlant(plant, s);
}

TEST(RoutingTables, EntriesAndCommonAddressConflicts)
{
    struct Case
    {
        const char *name;
        std::vector<std::string> sql;
        std::string routing;               // expected bytes of the table
        std::vector<std::string> messages; // in order
    };
    const Case cases[] = {
        {"RoutedAddressTwiceOnTwoLines",
         {"INSERT INTO ROUTING_Elkan_Frenn_ETH (ID, COMM_ADDR, LINE_ID) VALUES (1, 5, 100), "
          "(2, 5, 200)"},
         "00 05 01 00 DB 00 05 01 00 0A",
         {"Duplicated common address 5 for remote on subtel 1, slot 4, line 1\r\n"}},
        {"MasterRemotesAndRouterRemote",
         {"INSERT INTO FRONTEND_101_MST (ID, COMM_ADDR, LINE_ID, ROUTER) VALUES (1, 7, 100, 0), "
          "(2, 8, 100, -1), (3, 70000, 100, 0)",
          "INSERT INTO FRONTEND_104_MST (ID, COMM_ADDR, LINE_ID, ROUTER) VALUES (1, 8, 300, 0), "
          "(2, 7, 300, 0)"},
         // 101 remotes 7 and 70000 (low 16 bits 0x1170) on 219; 104 remotes 8 and 7 on 4.
         "00 07 02 00 DB 11 70 02 00 DB 00 08 02 00 04 00 07 02 00 04",
         {"Duplicated common address 7 for remote on subtel 0, slot 5\r\n"}},
        {"MasterRemoteOfARoutedAddress",
         {"INSERT INTO ROUTING_Elkan_Frenn_ETH (ID, COMM_ADDR, LINE_ID) VALUES (1, 6, 200)",
          "INSERT INTO FRONTEND_101_MST (ID, COMM_ADDR, LINE_ID, ROUTER) VALUES (1, 6, 100, 0)"},
         // Query order: 101 remotes on the Elkan binding before routed rows on Frenn bindings.
         "00 06 02 00 DB 00 06 01 00 0A",
         {"Duplicated common address 6 for remote on subtel 1, slot 4, line 1\r\n"}},
        {"NoLines", {}, "", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlantFixture plant;
        auto db = compileWith(plant, c.sql);
        EXPECT_EQ(db->CompileMessageList().lines(), c.messages);
        const std::vector<std::uint8_t> image = db->WriteImage(false);
        const std::size_t n = fromHex(c.routing).size() / 5;
        EXPECT_EQ(be16At(image, 6006), n);
        const SectionOffsets at = locateSections(image);
        EXPECT_EQ(hexAt(image, at.routing, 5 * n), c.routing);
        EXPECT_EQ(at.osc, image.size());
    }
}

TEST(RoutingTables, SerialPointsMayNotUseARoutedCommonAddress)
{
    PlantFixture plant;
    auto db = compileWith(
        plant,
        {"INSERT INTO ROUTING_Elkan_Frenn_ETH (ID, COMM_ADDR, LINE_ID) VALUES (1, 5, 100)",
         "INSERT INTO FRONTEND_104_MST (ID, COMM_ADDR, LINE_ID, ROUTER) VALUES (1, 7, 300, 0)",
         // A serial single point: centre 0 under the master remote's 7 (allowed), centre 3
         // under the routed 5. Serial tables name the point by its row ID, not its index.
         "INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI) VALUES (900, 30)",
         "INSERT INTO PROTOCOLS (ID, TYPE) VALUES (400, 4)",
         "INSERT INTO BRIX_M_SP (ID_PT, ID_LINEA) VALUES (900, 400)",
         "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, COMM_ADDR, IEC_ADDR) VALUES "
         "(30, 0, 7, 1233), (30, 3, 5, 1234)",
         // A serial double command under the routed address on centre 0.
         "INSERT INTO DOUBLECOMMAND (ID, INDICEDC) VALUES (901, 31)",
         "INSERT INTO BRIX_C_DC (ID_PT, ID_LINEA) VALUES (901, 400)",
         // A serial row whose ID_PT equals the index of the point below names no point.
         "INSERT INTO BRIX_M_SP (ID_PT, ID_LINEA) VALUES (32, 400)",
         "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, COMM_ADDR, IEC_ADDR) VALUES (31, 0, 5, 77)",
         // Not serial: the same address is allowed.
         "INSERT INTO SINGLEPOINTINFORMATION (INDICESPI) VALUES (32)",
         "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, COMM_ADDR, IEC_ADDR) VALUES (32, 0, 5, 9)"});
    EXPECT_EQ(db->CompileMessageList().lines(),
              (std::vector<std::string>{
                  "Common address 5 forbidden for remote point: Type DOUBLECOMMAND, IEC Addr: "
                  "77\r\n",
                  "Common address 5 forbidden for remote point: Type SINGLEPOINTINFORMATION, IEC "
                  "Addr: 1234\r\n"}));
}

TEST(FrontEndTables, EntriesOfTheSubRtuRanges)
{
    PlantFixture plant;
    auto db = compileWith(
        plant,
        // Router remotes: not routed, but mapped to their board (7 is mapped again below).
        {"INSERT INTO FRONTEND_101_MST (ID, COMM_ADDR, LINE_ID, ROUTER) VALUES (1, 8, 100, -1), "
         "(2, 7, 100, -1)",
         "INSERT INTO FRONTEND_104_MST (ID, COMM_ADDR, LINE_ID, ROUTER) VALUES (1, 7, 300, 0)",
         // Transparent only, behind the router remote 8 (board 219).
         "INSERT INTO FILE_TS_FROM_Elkan_PARMS (ID, SOE_COMM_ADDR_SUBRTU, SOE_IOA_START_SUBRTU, "
         "SOE_IOA_START_A, TRANSP_IOA_START_SUBRTU, TRANSP_IOA_END_SUBRTU, "
         "TRANSP_COMM_ADDR_SUBRTU, TRANSP_IOA_START_A, TRANSP_IOA_END_A, TRANSP_COMM_ADDR_A, "
         "TRANSP_IOA_START_F, TRANSP_IOA_END_F, TRANSP_COMM_ADDR_F) "
         "VALUES (1, 8, 0, 99, 300, 400, 70000, 10, 20, 3, 60, 61, 6)",
         // Behind no master front-end: dropped.
         "INSERT INTO FILE_TS_FROM_Elkan_PARMS (ID, SOE_COMM_ADDR_SUBRTU, SOE_IOA_START_SUBRTU, "
         "TRANSP_IOA_START_SUBRTU) VALUES (2, 9, 1, 1)",
         // Events only, behind 7, which the 104 front-end on board 4 maps last.
         "INSERT INTO FILE_TS_FROM_Elkan_PARMS (ID, SOE_COMM_ADDR_SUBRTU, SOE_IOA_START_SUBRTU, "
         "SOE_IOA_END_SUBRTU, SOE_IOA_START_B, SOE_IOA_END_B, SOE_COMM_ADDR_B, "
         "TRANSP_IOA_START_SUBRTU, TRANSP_IOA_START_A) VALUES (3, 7, 1, 2, 5, 6, 258, 0, 44)",
         // Both kinds: the event entry first.
         "INSERT INTO FILE_TS_FROM_Elkan_PARMS (ID, SOE_COMM_ADDR_SUBRTU, SOE_IOA_START_SUBRTU, "
         "TRANSP_IOA_START_SUBRTU) VALUES (4, 8, 11, 12)"});
    EXPECT_TRUE(db->CompileMessageList().empty()) << messagesOf(*db);
    const std::string zeros10 = "00 00 00 00 00 00 00 00 00 00 ";
    auto times = [](const std::string &s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += s;
        return out;
    };
    const std::string transparent = "00 00 00 0A 00 00 00 14 00 03 " + times(zeros10, 4) +
                                    "00 00 00 3C 00 00 00 3D 00 06 " + times(zeros10, 2) +
                                    "00 00 01 2C 00 00 01 90 11 70 01 DB";
    const std::string events = zeros10 + "00 00 00 05 00 00 00 06 01 02 " + times(zeros10, 6) +
                               "00 00 00 01 00 00 00 02 00 07 02 04";
    const std::string both = times(zeros10, 8) + "00 00 00 0B 00 00 00 00 00 08 02 DB " +
                             times(zeros10, 8) + "00 00 00 0C 00 00 00 00 00 00 01 DB";
    const std::vector<std::uint8_t> image = db->WriteImage(false);
    EXPECT_EQ(hexAt(image, 6096, 2), "00 04");
    const SectionOffsets at = locateSections(image);
    EXPECT_EQ(hexAt(image, at.frontEnd, 92), toHex(fromHex(transparent)));
    EXPECT_EQ(hexAt(image, at.frontEnd + 92, 92), toHex(fromHex(events)));
    EXPECT_EQ(hexAt(image, at.frontEnd + 184, 184), toHex(fromHex(both)));
    EXPECT_EQ(at.osc, image.size());
    EXPECT_EQ(hexAt(image, at.routing, 5), "00 07 02 00 04"); // the one remote without ROUTER
}

} // namespace
