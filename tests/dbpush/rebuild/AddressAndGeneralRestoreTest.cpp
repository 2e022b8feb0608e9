// Address rows per point, datasets and zones; the general-parameter fields.
#include "RestoreFixture.h"

using namespace rebuild_test;

namespace {

// Address table of rows points: centre c of point p has common address 10 p + c and IEC
// address 1000 p + c, automation index 500 + p.
Bytes addressTable(std::size_t rows)
{
    platform::ByteWriter w;
    for (std::size_t c = 0; c < 9; ++c)
        for (std::size_t p = 1; p <= rows; ++p) {
            if (c < 8)
                w.u16be(std::uint16_t(10 * p + c)).u32be(std::uint32_t(1000 * p + c));
            else
                w.u16be(0).u32be(std::uint32_t(500 + p));
        }
    return w.take();
}

} // namespace

TEST(AddressListRestore, GivesEachPointSixCentreRowsAndTheAddressMap)
{
    RestoreFixture f;
    f.image.addressRows = 2;
    f.image.addressTable = addressTable(2);
    f.restore().RestoreIecAddressList();
    EXPECT_EQ(f.rows("SELECT ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, AUTOM_INDX FROM IEC_ADDR_LIST "
                     "ORDER BY ID_PT, CENTRO"),
              (std::vector<std::string>{
                  "1|0|1000|10|501", "1|1|1001|11|501", "1|2|1002|12|501", "1|3|1003|13|501",
                  "1|4|1004|14|501", "1|5|1005|15|501", "2|0|2000|20|502", "2|1|2001|21|502",
                  "2|2|2002|22|502", "2|3|2003|23|502", "2|4|2004|24|502", "2|5|2005|25|502"}));
    ASSERT_EQ(f.maps.addresses.size(), 2u);
    EXPECT_EQ(f.maps.addresses.at(2).iecAddr[5], 2005);
    EXPECT_EQ(f.maps.addresses.at(2).iecAddr[6], 0); // centres 6 and 7 are not kept
    EXPECT_EQ(f.maps.autom(2), 502);
    EXPECT_EQ(f.maps.autom(3), 0);
    EXPECT_EQ(f.maps.addresses.count(3), 0u); // a miss adds nothing
}

TEST(AddressListRestore, NoRowsWriteNothingAndACutTableWritesNothing)
{
    RestoreFixture f;
    f.maps.addresses[9].automIndx = 7;
    f.restore().RestoreIecAddressList();
    EXPECT_EQ(f.count("IEC_ADDR_LIST"), 0);
    EXPECT_EQ(f.maps.autom(9), 7); // the map stays as it was

    f.image.addressRows = 3;
    f.image.addressTable = addressTable(2);
    EXPECT_THROW(f.restore().RestoreIecAddressList(), platform::FormatError);
    EXPECT_EQ(f.count("IEC_ADDR_LIST"), 0);
}

TEST(DatasetRestore, RecordsBecomeRowsWithTheirConversions)
{
    RestoreFixture f;
    platform::ByteWriter w;
    // TYPE, INDX, PRIORITY + 1, DATASETTIME (0 for -1), ID; little-endian.
    w.u32le(3).u32le(4).u8(1).u32le(0).u32le(17);
    w.u32le(5).u32le(6).u8(3).u32le(250).u32le(18);
    f.image.datasets = w.take();
    f.restore().RestoreDatasetList();
    EXPECT_EQ(f.rows("SELECT ID, TYPE, INDX, PRIORITY, DATASETTIME FROM DATASET_LIST ORDER BY ID"),
              (std::vector<std::string>{"17|3|4|0|-1", "18|5|6|2|250"}));
    EXPECT_EQ(f.maps.datasets.at(18).indx, 6);
}

TEST(ZoneRestore, ZonesWithASinglePointBecomeRowsAndSlots)
{
    RestoreFixture f;
    f.maps.addresses[1].automIndx = 101;
    f.maps.addresses[2].automIndx = 102;
    f.maps.addresses[3].automIndx = 103;
    f.maps.addresses[4].automIndx = 104;
    const auto zone = [&](int z, std::uint32_t command, std::uint32_t single) {
        f.be32(229 + 8 * z, command);
        f.be32(229 + 8 * z + 4, single);
    };
    zone(0, 2, 1); // command and single point
    zone(1, 0, 3); // no command
    zone(2, 2, 0); // no single point: no row
    zone(5, 0, 4); // a second zone without command
    auto r = f.restore();
    r.ReadZoneTable();
    r.RestoreZones();
    EXPECT_EQ(f.rows("SELECT ZONA, ID_TS, ID_TC FROM ZONE ORDER BY ZONA"),
              (std::vector<std::string>{"0|101|102", "1|103|NULL", "5|104|NULL"}));
    EXPECT_EQ(f.maps.FindZoneSlot(1), 1);
    EXPECT_EQ(f.maps.FindZoneSlot(3), 2);
    EXPECT_EQ(f.maps.FindZoneSlot(7), 0);
    EXPECT_EQ(f.maps.zones.size(), 32u);
}

TEST(ZoneRestore, TwoZonesOfOnePointGiveTheLaterSlotAndRefuseTheRows)
{
    for (const bool sameCommand : {false, true}) {
        RestoreFixture f;
        f.be32(229 + 4, 1);
        f.be32(229 + 8 * 4 + 4, sameCommand ? 2 : 1);
        if (sameCommand) {
            f.be32(229, 3);
            f.be32(229 + 8 * 4, 3);
        }
        auto r = f.restore();
        r.ReadZoneTable();
        if (!sameCommand) {
            EXPECT_EQ(f.maps.FindZoneSlot(1), 5);
        }
        EXPECT_THROW(r.RestoreZones(), platform::FormatError);
        EXPECT_EQ(f.count("ZONE"), 0);
    }
}

TEST(GeneralParameterRestore, FieldsLandOnTheOneGeneralRow)
{
    struct Case
    {
        const char *what;
        void (*fill)(RestoreFixture &);
        void (*run)(dbpush::PlantTableRestore &);
        const char *query;
        const char *row;
    };
    const Case cases[] = {
        {"SNTP",
         [](RestoreFixture &f) {
             f.u8(6114, 0x02);
             f.ip(6115, 192, 168, 1, 9);
             f.be32(6119, 3600);
         },
         [](dbpush::PlantTableRestore &r) { r.RestoreSntpParameters(); },
         "SELECT SNPT_PER, SNPT_ADDR, NO_LOCAL_SNTP FROM PARAMETRI_GENERALI", "3600|192.168.1.9|-1"},
        {"SNTP with only bit value 1",
         [](RestoreFixture &f) { f.u8(6114, 0x01); },
         [](dbpush::PlantTableRestore &r) { r.RestoreSntpParameters(); },
         "SELECT NO_LOCAL_SNTP FROM PARAMETRI_GENERALI", "0"},
        {"PTP",
         [](RestoreFixture &f) {
             f.u8(7345, 1);
             f.u8(7346, 2);
             f.be16(7347, 10);
             f.be16(7349, 20);
             f.be32(7351, 500);
             f.be32(7355, 8);
             f.be32(7359, 900);
         },
         [](dbpush::PlantTableRestore &r) { r.RestorePtpParameters(); },
         "SELECT PTPV2_TMORX, PTPV2_MAXPPS, PTPV2_POLLTMO, PTPV2_ETH1, PTPV2_VLAN1, PTPV2_ETH2, "
         "PTPV2_VLAN2 FROM PARAMETRI_GENERALI",
         "500|8|900|-1|10|0|20"},
        {"users",
         [](RestoreFixture &f) {
             f.text(5400, "ABCDEFGHIJ", 10); // fills its field
             f.text(5410, "12345678", 8);
             f.u8(5418, 1);
             f.text(5419, "", 10);
             f.text(5429, "pw", 8);
             f.text(5438, "O'Brien", 10);
         },
         [](dbpush::PlantTableRestore &r) { r.RestoreUserAccounts(); },
         "SELECT USER1, PWD_USER1, PRIV_NORM_USER1, USER2, PWD_USER2, PRIV_NORM_USER2, USER3, "
         "PRIV_NORM_USER3 FROM PARAMETRI_GENERALI",
         "ABCDEFGHIJ|12345678|0||pw|1|O'Brien|1"},
        {"address structure",
         [](RestoreFixture &f) {
             for (std::uint8_t i = 0; i < 28; ++i)
                 f.u8(5477 + i, std::uint8_t(i + 1));
         },
         [](dbpush::PlantTableRestore &r) { r.RestoreAddressStructure(); },
         "SELECT Struct_Addr_SPT, Struct_Addr_SPN, Struct_Addr_SE, Struct_Addr_CommAdd FROM "
         "PARAMETRI_GENERALI",
         "1|2|16|28"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RestoreFixture f;
        c.fill(f);
        auto r = f.restore();
        c.run(r);
        EXPECT_EQ(f.rows(c.query), (std::vector<std::string>{c.row}));
        EXPECT_EQ(f.count("PARAMETRI_GENERALI"), 1);
    }
}

TEST(GeneralParameterRestore, PtpNotConfiguredLeavesTheTemplateValues)
{
    RestoreFixture f;
    const auto before = f.rows("SELECT PTPV2_ETH1, PTPV2_MAXPPS, PTPV2_VLAN1 FROM PARAMETRI_GENERALI");
    f.u8(7345, 1);
    f.be32(7355, 8);
    f.be16(7347, 10);
    f.restore().RestorePtpParameters();
    EXPECT_EQ(f.rows("SELECT PTPV2_ETH1, PTPV2_MAXPPS, PTPV2_VLAN1 FROM PARAMETRI_GENERALI"), before);
}
