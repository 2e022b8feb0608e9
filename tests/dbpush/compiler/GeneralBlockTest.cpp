// The general block of compiled fixture plants, field by field against values worked out from
// the block's layout.
#include "CompiledPlant.h"
#include "ImageBytes.h"

#include "support/CommaLocale.h"
#include "support/Prerequisite.h"

#include <gtest/gtest.h>

using namespace testing_plant;
using dbpush::CRtuConfDb;
using testing_image::hexAt;
using testing_image::textHex;

namespace {

struct Field
{
    const char *what;
    std::size_t offset, width;
    std::string hex;
};

const std::vector<std::string> kFixturePlant = {
    "UPDATE Parametri_Generali SET Rtu_type = 2, CSV_Anno = 24, CSV_Mese = 3, CSV_Giorno = 15, "
    "CSV_Ora = 10, CSV_Minuti = 20, CSV_Secondi = 59, CSV_Name = 'CFG1', Fuso_Orario = 5.30, "
    "Sincr_orario = 1, GPS_TYPE = 1, InitSpont = True, Tipo_Identificazione = 1, "
    "User1 = 'operator', Pwd_User1 = 'secret12', Priv_Norm_User1 = 0, "
    "User2 = 'admin', Pwd_User2 = 'pw', Priv_Norm_User2 = 1, TmoDeselect = 65541",
    "UPDATE ParametriGenerali_Identificazione SET MatricolaApp = 'M123', "
    "Impianto = 'Centrale Nord', Localita = 'Roma', Data_Creaz = '2024-03-15', "
    "Autore = 'Rossi', Azienda_Dip = 'VRNO', Tensione = '150kV'",
    "UPDATE COMUNICATIONS SET IP_ADDR_PORT_C1_ETH0 = '172.16.0.5', "
    "MASK_PORT_C1_ETH0 = '255.255.255.255', MASK_PORT_A1 = '255.255.0.0', "
    "GTW_PORT_A1 = '10.9.8.7', IP_PORT_A1_ASSIGNED = True",
    // Only the fixture's own procedure rows, whatever rows a new plant starts with.
    "DELETE FROM CONF_PROC",
    "INSERT INTO CONF_PROC (Centro, EOI, SELECT_RESP, EXECUTE_RESP, TIME_SYNC_RESP, "
    "TIME_STAMP_CP56, BCKGRND_SCAN, SCAN_TIME, NOT_TAG_EVENT, ALLOW_SYNC, ALLOW_RESET, "
    "TimeTaggedCommValidity, BufferReportDelay) VALUES (2, 1, 0, 3, 1, False, True, 300, False, "
    "True, False, 1000, 50)",
    "INSERT INTO CONF_PROC (Centro, EOI, SELECT_RESP, EXECUTE_RESP, TIME_SYNC_RESP, "
    "TIME_STAMP_CP56, BCKGRND_SCAN, SCAN_TIME, NOT_TAG_EVENT, ALLOW_SYNC, ALLOW_RESET, "
    "TimeTaggedCommValidity, BufferReportDelay) VALUES (8, 3, 1, 2, 0, False, True, 7, True, "
    "False, True, 0, 0)",
    "INSERT INTO ETH_ROUTE (ETH_PORT, TYPE, DST, GTW, MSK) VALUES "
    "(4, 1, '10.0.0.0', '10.0.0.254', '255.0.0.0')",
    "INSERT INTO ETH_ROUTE (ETH_PORT, TYPE, DST, GTW, MSK) VALUES "
    "(4, 0, '192.168.1.0', '192.168.1.1', '255.255.255.255')",
    "INSERT INTO ETH_ROUTE (ETH_PORT, TYPE, DST, GTW, MSK) VALUES (4, 2, 'x', '1.1.1.1', '')",
    "INSERT INTO ETH_ROUTE (ETH_PORT, TYPE, DST, GTW, MSK) VALUES "
    "(1, 1, '10.1.0.0', '10.1.0.1', '255.255.0.0')",
};

TEST(GeneralBlock, GoldenFieldsOfTheFixturePlant)
{
    PlantFixture plant("a");
    plant.execAll(kFixturePlant);
    auto db = compilePlant(plant);
    ASSERT_TRUE(db->CompileMessageList().empty()) << messagesOf(*db);
    const auto b = db->generalBlock().bytes();

    const Field fields[] = {
        {"RTU kind", 0, 8, textHex("VRNO-S  ", 8, '\0')},
        {"MatricolaApp", 8, 10, textHex("M123", 10, ' ')},
        {"Impianto", 18, 30, textHex("Centrale Nord", 30, ' ')},
        {"Localita", 48, 30, textHex("Roma", 30, ' ')},
        {"Data_Creaz", 78, 15, textHex("2024-03-15", 15, ' ')},
        {"Autore", 93, 30, textHex("Rossi", 30, ' ')},
        {"Azienda_Dip", 123, 30, textHex("VRNO", 30, ' ')},
        {"Tensione", 153, 10, textHex("150kV", 10, ' ')},
        {"image file name", 163, 24, textHex("a.bin", 24, ' ')},
        {"product code", 187, 15, textHex("913406285", 15, '\0')},
        {"stars and format", 202, 15, textHex("**********24.01", 15, '\0')},
        {"cell area", 217, 4, "00 00 24 92"},
        {"table counts", 221, 6, "00 00 00 00 00 00"},
        {"SCADA kinds 6 -> 8", 227, 2, "08 08"},
        {"zones empty", 229, 8, "00 00 00 00 00 00 00 00"},
        {"CPU 1 ETH0 address", 485 + 12, 4, "AC 10 00 05"},
        {"line kinds preset", 533, 1, "03"},
        {"Centro 2 procedure flags", 984 + 484, 1, "39"},
        {"Centro 2 scan time, stride 488", 985 + 488, 4, "00 00 01 2C"},
        {"Centro 8 procedure flags", 984 + 484 * 7, 1, "94"},
        {"Centro 8 scan time", 985 + 488 * 7, 4, "00 00 00 07"},
        {"not distributed", 4405, 6, "00 00 00 00 00 00"},
        {"mains, sync GPS own, time zone 5.30", 4421, 4, "32 84 05 1E"},
        {"cyclic measurands off", 4575, 5, "01 00 00 00 00"},
        {"flag word, low byte first", 4580, 4, "00 04 04 01"},
        {"port A1 mask and gateway", 4584 + 60, 8, "FF FF 00 00 0A 09 08 07"},
        {"user 1", 5400, 19,
         textHex("operator", 10, '\0') + " " + textHex("secret12", 8, '\0') + " 01"},
        {"user 2", 5419, 19, textHex("admin", 10, '\0') + " " + textHex("pw", 8, '\0') + " 00"},
        {"user 3", 5438, 19, textHex("", 19, '\0').replace(54, 2, "01")},
        {"assigned flags", 5459, 2, "01 00"},
        {"deselect time-out, low 16 bits", 5471, 2, "00 05"},
        {"IEC address rows", 5473, 4, "00 00 00 00"},
        {"Centro 2 report delay", 5518 + 4, 4, "00 00 00 32"},
        {"dataset bytes", 5550, 4, "00 00 00 00"},
        {"Centro 2 command validity", 5554 + 4, 4, "00 00 03 E8"},
        {"equations", 5991, 8, "00 00 00 00 00 00 00 00"},
        {"configuration stamp", 5999, 7, "0A 14 3B 0F 03 07 E8"},
        {"Centro 2 and 8 sync/reset", 6105 + 2, 1, "01"},
        {"Centro 8 sync/reset", 6105 + 8, 1, "02"},
        {"SNTP block mark only", 6114, 9, "04 00 00 00 00 00 00 00 00"},
        {"CPU 1 ETH0 record head, all-ones mask stored as 0", 6457, 8, "AC 10 00 05 00 00 00 00"},
        {"route 0 of CPU 1 ETH0", 6465, 14, "00 02 0A 00 00 00 0A 00 00 FE FF 00 00 00"},
        {"route 1 keeps an all-ones mask", 6479, 14, "00 01 C0 A8 01 00 C0 A8 01 01 FF FF FF FF"},
        {"route 2, invalid texts all ones", 6493, 14, "00 01 FF FF FF FF 01 01 01 01 FF FF FF FF"},
        {"route 3 unused", 6507, 14, "00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        {"route 0 of CPU 1 port C B", 6457 + 296 + 8, 14,
         "00 02 0A 01 00 00 0A 01 00 01 FF FF 00 00"},
        {"PTPv2 untouched", 7345, 18, textHex("", 18, '\0')},
    };
    for (const Field &f : fields)
        EXPECT_EQ(hexAt(b, f.offset, f.width), f.hex) << f.what << " at " << f.offset;
}

struct VariantCase
{
    const char *name;
    std::string update; // SET clause of Parametri_Generali
    std::vector<Field> fields;
};

class GeneralBlockVariant : public ::testing::TestWithParam<VariantCase>
{
};

TEST_P(GeneralBlockVariant, WritesTheFieldsOfTheCase)
{
    const VariantCase &c = GetParam();
    PlantFixture plant;
    plant.exec("UPDATE Parametri_Generali SET " + c.update);
    auto db = compilePlant(plant);
    ASSERT_TRUE(db->CompileMessageList().empty()) << messagesOf(*db);
    for (const Field &f : c.fields)
        EXPECT_EQ(hexAt(db->generalBlock().bytes(), f.offset, f.width), f.hex)
            << f.what << " at " << f.offset;
}

const std::string kNoPtp = textHex("", 18, '\0');

INSTANTIATE_TEST_SUITE_P(
    TimeZone, GeneralBlockVariant,
    ::testing::Values(VariantCase{"Plus5h30", "Fuso_Orario = 5.30", {{"zone", 4423, 2, "05 1E"}}},
                      VariantCase{"Plus1h30", "Fuso_Orario = 1.30", {{"zone", 4423, 2, "01 1E"}}},
                      VariantCase{"Minus2h45", "Fuso_Orario = -2.45", {{"zone", 4423, 2, "FE 2D"}}},
                      VariantCase{"Minus3h", "Fuso_Orario = -3.0", {{"zone", 4423, 2, "FD 00"}}},
                      VariantCase{"Utc", "Fuso_Orario = 0", {{"zone", 4423, 2, "00 00"}}}),
    [](const auto &info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    TimeSync, GeneralBlockVariant,
    ::testing::Values(
        VariantCase{"None", "Sincr_orario = 0", {{"sync", 4422, 1, "00"}, {"sntp", 6114, 1, "04"}}},
        VariantCase{"GpsOtherMake",
                    "Sincr_orario = 1, GPS_TYPE = 0",
                    {{"sync", 4422, 1, "80"}, {"sntp", 6114, 9, "04 00 00 00 00 00 00 00 00"}}},
        VariantCase{"GpsOwnMake",
                    "Sincr_orario = 1, GPS_TYPE = 1",
                    {{"sync", 4422, 1, "84"}, {"sntp", 6114, 1, "04"}, {"ptp", 7345, 18, kNoPtp}}},
        VariantCase{"DistributedGps", "Sincr_orario = 2", {{"sync", 4422, 1, "40"}}},
        VariantCase{"SntpWithoutLocal",
                    "Sincr_orario = 3, NO_LOCAL_SNTP = 1, SNPT_ADDR = '10.0.0.9', SNPT_PER = 60",
                    {{"sync", 4422, 1, "20"}, {"sntp", 6114, 9, "07 0A 00 00 09 00 00 00 3C"}}},
        VariantCase{"SntpWithLocal",
                    "Sincr_orario = 3, NO_LOCAL_SNTP = 0, SNPT_ADDR = 'bad', SNPT_PER = 5",
                    {{"sync", 4422, 1, "20"}, {"sntp", 6114, 9, "05 00 00 00 00 00 00 00 05"}}},
        VariantCase{"IrigB", "Sincr_orario = 4", {{"sync", 4422, 1, "10"}}},
        VariantCase{"PtpV2",
                    "Sincr_orario = 5, PTPV2_ETH1 = True, PTPV2_VLAN1 = 12, PTPV2_ETH2 = False, "
                    "PTPV2_VLAN2 = 99, PTPV2_TMORX = 1, PTPV2_MAXPPS = 2, PTPV2_POLLTMO = 3",
                    {{"sync", 4422, 1, "08"},
                     {"sntp", 6114, 1, "04"},
                     {"ptp", 7345, 18, "01 00 00 0C 00 00 00 00 00 01 00 00 00 02 00 00 00 03"}}},
        VariantCase{"PtpFieldsOnlyWithPtp",
                    "Sincr_orario = 1, PTPV2_ETH1 = True, PTPV2_TMORX = 1",
                    {{"ptp", 7345, 18, kNoPtp}}}),
    [](const auto &info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Stamp, GeneralBlockVariant,
    ::testing::Values(VariantCase{"NoDayMeansYear2000",
                                  "CSV_Giorno = 0, CSV_Anno = 24, CSV_Ora = 5",
                                  {{"stamp", 5999, 7, "00 00 00 01 01 07 D0"}}},
                      VariantCase{"TwoDigitYear",
                                  "CSV_Giorno = 1, CSV_Mese = 12, CSV_Anno = 24",
                                  {{"stamp", 5999, 7, "00 00 00 01 0C 07 E8"}}},
                      VariantCase{"FourDigitYear",
                                  "CSV_Giorno = 31, CSV_Mese = 1, CSV_Anno = 2031",
                                  {{"stamp", 5999, 7, "00 00 00 1F 01 07 EF"}}}),
    [](const auto &info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    RtuKind, GeneralBlockVariant,
    ::testing::Values(
        VariantCase{"Kind1", "Rtu_type = 1", {{"kind", 0, 8, textHex("VRNOVOLQ", 8, '\0')}}},
        VariantCase{"Kind3LeavesZeros", "Rtu_type = 3", {{"kind", 0, 8, textHex("", 8, '\0')}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(GeneralBlock, TextLongerThanItsFieldIsReportedNotCut)
{
    PlantFixture plant;
    plant.exec("UPDATE ParametriGenerali_Identificazione SET Impianto = ?", {std::string(40, 'N')});
    auto db = compilePlant(plant);
    const std::string messages = messagesOf(*db);
    EXPECT_NE(messages.find("ParametriGenerali_Identificazione"), std::string::npos) << messages;
    EXPECT_NE(messages.find("Impianto has 40 characters, the field holds 30"), std::string::npos);
    EXPECT_EQ(hexAt(db->generalBlock().bytes(), 18, 30), textHex("", 30, '\0'));
}

TEST(GeneralBlock, IndexedAreasThatWouldOverflowAreReportedByRow)
{
    PlantFixture plant;
    plant.execAll({
        "INSERT INTO ZONE (ZONA, ID_TC, ID_TS) VALUES (32, 0, 0)",
        "INSERT INTO CONF_PROC (Centro, SCAN_TIME, BCKGRND_SCAN) VALUES (9, 5, True)",
        "INSERT INTO CONF_PROC (Centro, SCAN_TIME, BCKGRND_SCAN) VALUES (0, 5, True)",
    });
    for (int i = 0; i < 11; ++i)
        plant.exec("INSERT INTO ETH_ROUTE (ETH_PORT, TYPE, DST, GTW, MSK) VALUES (?, 1, ?, '', '')",
                   {5, "10.0.0." + std::to_string(i)});
    plant.exec("INSERT INTO ETH_ROUTE (ETH_PORT, TYPE, DST, GTW, MSK) VALUES (6, 1, '', '', '')");
    auto db = compilePlant(plant);
    const std::string m = messagesOf(*db);
    EXPECT_NE(m.find("ZONE, row with ZONA = 32: ZONA 32 is outside 0 to 31"), std::string::npos)
        << m;
    EXPECT_NE(m.find("CONF_PROC, row with Centro = 9"), std::string::npos) << m;
    EXPECT_NE(m.find("CONF_PROC, row with Centro = 0"), std::string::npos) << m;
    EXPECT_NE(m.find("ETH_ROUTE, row with ETH_PORT = 5, DST = 10.0.0.10: more than 10 routes"),
              std::string::npos)
        << m;
    EXPECT_NE(m.find("ETH_ROUTE, row with ETH_PORT = 6"), std::string::npos) << m;
    EXPECT_EQ(db->CompileMessageList().lines().size(), 5u) << m;
    // Nothing beyond the areas: the byte after the zone table and CPU 2 ETH0's last route.
    const auto b = db->generalBlock().bytes();
    EXPECT_EQ(hexAt(b, 485, 4), "00 00 00 00");
    EXPECT_EQ(hexAt(b, 6457 + 444 + 8 + 14 * 9, 2), "00 02");
    EXPECT_EQ(hexAt(b, 6457 + 444 + 148, 4), "00 00 00 00");
}

TEST(GeneralBlock, CentreBindingsOfTheProtocolLines)
{
    PlantFixture plant;
    plant.execAll({
        "INSERT INTO PARMS_104_GPRS (ID_PROT, PORT, LOGIN, PWD, CPU_SLAVE_OPEN) "
        "VALUES (1, 2, 'gprsuser', 'gprspass', 1)",
        "INSERT INTO PARMS_101 (ID_PROT, PORT, CAUSE_LEN, ACK_E5_USE) VALUES (2, 0, 2, 2)",
        "INSERT INTO PARMS_104 (ID_PROT, PORT, ORIG_ADD_USED, CPU_SLAVE_OPEN) VALUES (3, 0, False, "
        "0)",
        "INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND, ROUTING_USED) VALUES (1, 3, False)",
        "INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND, ROUTING_USED, ORIG_ADDR_1, "
        "ORIG_ADDR_10) VALUES (2, 1, True, 5, 260)",
        "INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND, ROUTING_USED) VALUES (3, 1, False)",
    });
    auto db = compilePlant(plant);
    ASSERT_TRUE(db->CompileMessageList().empty()) << messagesOf(*db);
    const auto b = db->generalBlock().bytes();
    const std::string login = textHex("gprsuser", 30, '\0') + " " + textHex("gprspass", 30, '\0');
    EXPECT_EQ(hexAt(b, 4584 + 68 * 2, 60), login);
    EXPECT_EQ(hexAt(b, 4584 + 408 + 68 * 2, 60), login);
    EXPECT_EQ(hexAt(b, 4583, 1), "10");    // CPU_SLAVE_OPEN of centre 3
    EXPECT_EQ(hexAt(b, 5517, 1), "08");    // ACK_E5_USE 2 on a centre other than 0
    EXPECT_EQ(hexAt(b, 6098, 2), "00 00"); // centre 1: the 104 binding (false) wins over 101
    EXPECT_EQ(hexAt(b, 6008 + 11, 11), "01 05 00 00 00 00 00 00 00 00 04");
    EXPECT_EQ(hexAt(b, 6008, 11), "00 00 00 00 00 00 00 00 00 00 00");
}

TEST(GeneralBlock, ZoneNamingNoSingleCommandIsReportedAndKeptAsIndex)
{
    PlantFixture plant;
    plant.exec("INSERT INTO ZONE (ZONA, ID_TC, ID_TS) VALUES (3, 77, 0)");
    auto db = compilePlant(plant);
    ASSERT_EQ(db->CompileMessageList().lines().size(), 1u);
    EXPECT_EQ(db->CompileMessageList().lines()[0],
              "Automation Index 77 doesn't correspond to a Single Command\r\n");
    EXPECT_EQ(hexAt(db->generalBlock().bytes(), 229 + 24, 8), "00 00 00 4D 00 00 00 00");
}

TEST(GeneralBlock, CellCountBeyondItsByteIsReported)
{
    PlantFixture plant;
    plant.exec("UPDATE Parametri_Generali SET NumCelle = 256");
    CRtuConfDb db(plant.dir() / "bin");
    db.SetDatabasePath(plant.path());
    ASSERT_TRUE(db.OpenDatabase());
    ASSERT_EQ(db.LoadPlant(), 1);
    db.Compile();
    const std::string m = messagesOf(db);
    EXPECT_NE(m.find("NumCelle 256 is outside 1 to 255"), std::string::npos) << m;
    EXPECT_EQ(hexAt(db.generalBlock().bytes(), 4405, 2), "00 00");
}

// The compile's messages name a value as the C locale writes it, in any locale.
TEST(GeneralBlock, ATimeZoneBeyondItsByteIsNamedInTheCLocalesForm)
{
    const auto messages = [] {
        PlantFixture plant;
        plant.exec("UPDATE Parametri_Generali SET Fuso_Orario = 200.5");
        auto db = compilePlant(plant, ignoringPoints());
        return messagesOf(*db);
    };
    const std::string expected =
        "Parametri_Generali, first row: Fuso_Orario 200.500000 does not fit the time zone field "
        "(hours -128 to 127)\n";
    EXPECT_EQ(messages(), expected);
    const support::CommaLocale comma;
    if (!comma.active())
        SKIP_UNLESS_CI() << "it_IT.UTF-8 is not installed";
    EXPECT_EQ(messages(), expected);
}

TEST(GeneralBlock, FileTransferAndDiagnosticPoints)
{
    PlantFixture plant;
    plant.execAll({
        "INSERT INTO FileTransfer_GenParms (Interframe, OverwriteEnable, LenOfSection, "
        "LenOfSegment, FAULT_REC_INDEX_START, FAULT_REC_INDEX_END) "
        "VALUES (100, True, 2048, 256, 5, 9)",
        "INSERT INTO FILETRANSFER_PARMS (CENTER, CATrasparent, IecStartTrasparent, "
        "IecEndTrasparent, RARTrasparent, CA_RCE, IecStartRCE, IecEndRCE, MaxEvents, "
        "TmoPostTrigger, TmoMaxReg, RARRCE, CA_RCE_Elkan, IecStartRCEElkan, IecEndRCEElkan, "
        "RARRCEElkan, ID_PT_ComTrade, ID_PT_FileReady) "
        "VALUES (1, 258, 1000, 2000, True, 3, 4, 5, 6, 7, 8, False, 9, 10, 11, True, 1, 2)",
        "INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI) VALUES (1, 500)",
        "INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI) VALUES (2, 501)",
        "INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI) VALUES (3, 600)",
        "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO) VALUES (400, 0)",
        "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO) VALUES (500, 0)",
        "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO) VALUES (600, 0)",
        "INSERT INTO DIGITALEDIAGNOSTICA (INDICESPI, TIPOGUASTO) VALUES (3, 509)",
        "INSERT INTO DIGITALEDIAGNOSTICA (INDICESPI, TIPOGUASTO) VALUES (3, 530)",
        "INSERT INTO DIGITALEDIAGNOSTICA (INDICESPI, TIPOGUASTO) VALUES (1, 508)",
    });
    auto db = compilePlant(plant, ignoringPoints());
    ASSERT_TRUE(db->CompileMessageList().empty()) << messagesOf(*db);
    const auto b = db->generalBlock().bytes();
    const Field fields[] = {
        {"centre 1 record", 5586 + 45, 45,
         "01 02 00 00 03 E8 00 00 07 D0 01 00 03 00 00 00 04 00 00 00 05 00 00 00 06 00 00 00 "
         "07 00 00 00 08 00 00 09 00 00 00 0A 00 00 00 0B 01"},
        {"centre 0 record empty", 5586, 4, "00 00 00 00"},
        {"general", 5946, 13, "00 00 00 64 01 00 00 08 00 00 00 01 00"},
        {"file-ready point without addresses", 5959 + 2, 2, "00 00"},
        {"COMTRADE point", 5975 + 2, 2, "00 02"},
        {"fault recorder range", 6123, 10, "00 00 00 00 00 05 00 00 00 09"},
        {"group 0: 507, 509, 508", 6361, 12, "00 00 00 00 00 00 00 03 00 00 00 02"},
        {"group 7: 530 at bytes 4-7", 6361 + 84, 12, "00 00 00 00 00 00 00 03 00 00 00 00"},
        {"IEC address rows", 5473, 4, "00 00 00 03"},
    };
    for (const Field &f : fields)
        EXPECT_EQ(hexAt(b, f.offset, f.width), f.hex) << f.what << " at " << f.offset;
}

} // namespace
