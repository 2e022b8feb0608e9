// The automation logic block of a fixture plant against slices worked out by hand at the
// block's offsets, the faults each reported with their text, the bounds of every indexed
// area, and the IPv4 texts.
//
// Fixture points (ID_PT -> running number, automation index):
//   100 SP 1 AI 1 (automation, no time tag, the SRR logic's point, SPI ID 1)
//   101 SP 2 AI 2 (automation, time tag, SPI ID 2)   102 SP 3 AI 3 (the AND logic's, SPI ID 3)
//   110 SC 4 AI 10 on card slot 3 position 3, pulse 0.5 (SC ID 10)
//   111 SC 5 AI 11 time tag, same card position 5, pulse 1.2 (SC ID 11)
//   112 SC 6 AI 12 automation single command (SC ID 12)
//   113 SC 7 AI 13 logical open command    114 SC 8 AI 14 logical restore command (time tag)
//   120 bitstring output 9 AI 20 (IEC address 4001)   121 bitstring output 10 AI 21 (time tag)
//   130 DP 11 AI 30    131 ME 12 AI 31 (time tag)    140 SC 13 AI 40 same card position 7
// The card point of slot 3 becomes point 14.
#include "dbpush/compiler/EquationProgramSection.h"
#include "dbpush/compiler/LogicBlock.h"

#include "CompiledPlant.h"
#include "ImageBytes.h"
#include "PlantFixture.h"

#include <gtest/gtest.h>

#include "platform/core/Error.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

using namespace dbpush;
using namespace testing_image;
using namespace testing_plant;

namespace {

const std::vector<std::string> kPoints{
    "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, AUTOM_INDX) VALUES "
    "(100, 0, 1, 1, 1), (101, 0, 2, 1, 2), (102, 0, 3, 1, 3), (110, 0, 4, 1, 10), "
    "(111, 0, 5, 1, 11), (112, 0, 6, 1, 12), (113, 0, 7, 1, 13), (114, 0, 8, 1, 14), "
    "(120, 0, 4001, 1, 20), (121, 0, 4002, 1, 21), (130, 0, 11, 1, 30), (131, 0, 12, 1, 31), "
    "(140, 0, 13, 1, 40)",
    "INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, WTT, TIPOPUNTO, Descrizione) VALUES "
    "(1, 100, 0, 10, 'SRR logic one'), (2, 101, -1, 10, 'second'), (3, 102, 0, 10, 'AND logic')",
    "INSERT INTO SINGLECOMMAND (ID, INDICESC, WTT, TIPOPUNTO) VALUES (10, 110, 0, 0), "
    "(11, 111, -1, 0), (12, 112, 0, 10), (13, 113, 0, 0), (14, 114, -1, 0), (15, 140, 0, 0)",
    "INSERT INTO BITSTRING32BIT_OUTPUT (INDICEBITOUT, WTT) VALUES (120, 0), (121, -1)",
    "INSERT INTO DOUBLEPOINTINFORMATION (INDICEDPI, WTT) VALUES (130, 0)",
    "INSERT INTO MEASUREDNORMALIZEDVALUE (ID, INDICEMNV, WTT) VALUES (1, 131, -1)",
    "INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
    "idTipoScheda) VALUES (10, 1, 0, 3, 3)",
    "INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_OCCUPAZIONE, ID_SCHEDA, POSIZIONE) VALUES "
    "(1, 10, 3), (2, 10, 5), (3, 10, 7)",
    "INSERT INTO TELECOMANDOSINGOLO1CONTATTO (ID_OCCUPAZIONE, INDICESC, SHORTPULSE) VALUES "
    "(1, 10, 0.5), (2, 11, 1.2), (3, 15, 0.3)",
};

// A logical load (1), a single-command load on the card with a release command (2) and one
// whose open command is an automation single command (3); their triggers, an anomaly, a
// test command, the logics, the multicast test command, the header and the GOOSE output.
const std::vector<std::string> kAutomation{
    "INSERT INTO ARMAMENTI (ID, OBJ_NUM_BITSTRING, OBJ_NUM_SP_ARMATO, OBJ_NUM_CARICO, "
    "OBJ_NUM_SC_SBLOCCO, OBJ_NUM_SP_TESTFRAME, OBJ_NUM_SP_MULTICAST, OBJ_NUM_SP_CMD_OP, "
    "OBJ_NUM_SP_CMD_SB, ABIL_GOOSE, GOOSE_CONTROL_BLOCK) VALUES "
    "(1, 20, 2, 13, 0, 1, 0, 0, 0, -1, 'gcb01'), (2, 21, 1, 40, 10, 0, 0, 0, 0, 0, NULL), "
    "(3, 20, 2, 12, 0, 0, 0, 0, 0, 0, NULL)",
    "INSERT INTO CARICHI_LOGICI (ID, SC_OPEN_LOGICO, SC_OPEN_01, SC_OPEN_02, "
    "SC_RESTORE_LOGICO, SC_RESTORE_01, SC_CLOSE_LOGICO, DP_LOGICO, ME_PW_LOGICO, DP_BLOCCO) "
    "VALUES (1, 13, 10, 11, 14, 11, 0, 30, 31, 30)",
    "INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND) VALUES (5, 0), (6, 2)",
    "INSERT INTO ARMAMENTI_CFG (CENTRO, IDX_BITCMD_CARICO, IP_LISTENER, CA, IOA, TYPE, "
    "AUT_ID_ANOMALIA) VALUES (6, 120, '10.1.1.1', 3, 1000, 45, 1), "
    "(5, 121, 'not an address', 2, 500, 46, 0), (5, 999, '10.9.9.9', 1, 1, 1, 0)",
    "INSERT INTO ANOMALIA_RETE (IP_LISTENER, CA, AUTID_SP_ANOM_RETE1, AUTID_SP_ANOM_RETE2, "
    "PERIODO, LATENZA) VALUES ('192.168.0.1', 4, 2, 0, 10, 20)",
    "INSERT INTO TC_TEST (AUTOM_INDEX_TC, AUTOM_INDEX_SP) VALUES (12, 2)",
    "INSERT INTO LOGICHE_SRR (ID_PT, DS1_SC_4_OBJ, DS2_SC_4_OBJ, DS1_SC_8_OBJ, DS2_SC_8_OBJ, "
    "DS1_SC_12_OBJ, DS2_SC_12_OBJ, DISC_POLI_OBJ, CMD_ALTRE_PROT_OBJ, BLK_TELESCATTO_OBJ, "
    "TMR_MAINT, TMR_RICADUTA) VALUES (1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 5, 5)",
    "INSERT INTO MULTICAST (ID, AUTOM_INDEX, CA, IOA, DESCR) VALUES (1, 1, 7, 3001, 'mc one')",
    "INSERT INTO LOGICHE_AND (ID_PT, LOC_REM_1, AUTOM_IDX_LOC1, LOC_REM_2, "
    "AUTOM_IDX_TESTFRAME_2, IP_REM2, IP_REM2_ETH2, CA_REM2, IOA_REM2, TMO_REM2) VALUES "
    "(3, 0, 2, -1, 1, '10.0.0.7', '010.1.2.300', 9, 77, 3)",
    "UPDATE Parametri_Generali SET ZEKA_TYPE = 3, MULTICAST_LISTENER = '239.1.2.3', "
    "UNICAST_IP_LISTENER = '192.168.1.10', MULTICAST_ZEKA_1 = '239.0.0.1', "
    "MULTICAST_ZEKA_2 = '0x1.2.3.4', MULTICAST_ZEKA_3 = NULL, MULTICAST_ZEKA_4 = NULL, "
    "MULTICAST_ZEKA_5 = NULL, MULTICAST_LISTENER_ETH2 = NULL, UNICAST_IP_LISTENER_ETH2 = NULL, "
    "MULTICAST_ZEKA_1_ETH2 = '255.255.255.255', MULTICAST_ZEKA_2_ETH2 = NULL, "
    "MULTICAST_ZEKA_3_ETH2 = NULL, MULTICAST_ZEKA_4_ETH2 = NULL, MULTICAST_ZEKA_5_ETH2 = NULL, "
    "MULTICAST_PORTNUM = 5000, UNICAST_PORTNUM = 5001, MULTICAST_PORTNUM_ETH2 = 5002, "
    "UNICAST_PORTNUM_ETH2 = 5003, TMO_TEST_FRAME = 20, TEST_FRAME_INTERV = 30, "
    "N_MULTICAST = 4, MULTICAST_INTERVALL = 6, TMO_CCS_FRAME = 300, TTL_CCS_FRAME = 8, "
    "TMO_ARMAMENTO = 9, ENAB_RX_UNICAST = -1, ENAB_GOOSE_OUT = -1, IED_NAME = 'RTU01', "
    "AP_NAME = 'AP1', AUT_CMD_TEST_61850 = 0, AUT_TS_PROVA_ESE_61850 = 0, TMO_TPP_61850 = 15",
    "INSERT INTO GOOSE_OUT_61850 (ID, NAME, STR_APPID, GOOSECONTROLBLOCK, MACADDRESS, "
    "DESCRIZIONE, CONFREV, VLANID, VLANPRIO, APPID, VLAN) VALUES "
    "(1, 'g1', 'app', 'gcb01', '01-0C-CD-01-00-01', 'd', '2', 5, 4, 4097, -1), "
    "(2, 'g2', 'app2', 'other', '01-0C-CD-01-00-02', 'e', '1', 1, 1, 1, 0)",
    "INSERT INTO BOOLEAN_EXPRESSIONS (INDX, EXPR_STR) VALUES (1, '20 := 1;'), "
    "(2, '30 := 1 AND 2;')",
};

// Sections with the real equation program and logic block sharing one equation set.
SectionFactories logicSections()
{
    SectionFactories s = ignoringPoints();
    s.addressTable = {}; // the real address tables, to see the card point
    s.datasetTable = {};
    const auto equations = std::make_shared<EquationSet>();
    s.equations = [equations] { return std::make_unique<EquationProgramSection>(equations); };
    s.logicBlock = [equations] { return std::make_unique<AutomationLogicBlock>(equations); };
    return s;
}

// A record written at the offsets of its layout.
class Expected
{
public:
    explicit Expected(std::size_t size) : m_bytes(size, 0) {}
    Expected &at(std::size_t offset, const std::string &hex)
    {
        const std::vector<std::uint8_t> b = fromHex(hex);
        EXPECT_LE(offset + b.size(), m_bytes.size());
        std::copy(b.begin(), b.end(), m_bytes.begin() + long(offset));
        return *this;
    }
    Expected &text(std::size_t offset, const std::string &s, std::size_t width)
    {
        return at(offset, textHex(s, width, '\0'));
    }
    const std::vector<std::uint8_t> &bytes() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

void expectSlice(const std::vector<std::uint8_t> &image, std::size_t at, const Expected &want,
                 const char *what)
{
    SCOPED_TRACE(what);
    ASSERT_LE(at + want.bytes().size(), image.size());
    for (std::size_t i = 0; i < want.bytes().size(); ++i)
        ASSERT_EQ(int(image[at + i]), int(want.bytes()[i])) << "first difference at " << i;
}

struct Compiled
{
    std::unique_ptr<CRtuConfDb> db;
    std::vector<std::uint8_t> image;
    SectionOffsets at;
};

Compiled compileFixture(PlantFixture &plant, const std::vector<std::string> &more)
{
    plant.execAll(kPoints);
    plant.execAll(more);
    Compiled c;
    c.db = compilePlant(plant, logicSections());
    c.image = c.db->WriteImage(false);
    c.at = locateSections(c.image);
    return c;
}

TEST(LogicBlock, FixtureMatchesItsSlicesAtTheLayoutOffsets)
{
    PlantFixture plant;
    Compiled c = compileFixture(plant, kAutomation);
    EXPECT_TRUE(c.db->CompileMessageList().empty()) << messagesOf(*c.db);
    const std::vector<std::uint8_t> &image = c.image;
    const std::size_t L = c.at.logic;

    expectSlice(image, L,
                Expected(88)
                    .at(0, "EF 01 02 03 C0 A8 01 0A EF 00 00 01")
                    .at(56, "13 88 13 89 13 8A 13 8B 00 14 00 1E 03 04 06 01 2C 08 09 01")
                    .at(76, "00 00 00 01 00 00 00 01 00 00 00 01"),
                "header and counts");
    Expected srr(156);
    srr.text(0, "SRR logic one", 37).at(37, "07 00 00 00 02");
    for (std::size_t k = 1; k < 9; ++k)
        srr.at(37 + 5 * k, "01 00 00 00 01");
    srr.at(83, "01 00 00 00 01 00 00 13 88 00 00 00 05").at(144, "00 00 0B B9 00 00 00 07");
    expectSlice(image, L + 88, srr, "SRR logic");
    expectSlice(image, L + 1648,
                Expected(118)
                    .text(0, "AND logic", 37)
                    .at(37, "01 00 00 00 03")
                    .at(42, "00 07 00 00 00 02")
                    .at(80, "01 01 00 00 00 01 0A 00 00 07 00 00 00 4D 00 00 00 09 00 00 0B B8 "
                            "00 00 00 00 00 00 00 4D 00 00 00 09 00 00 0B B8"),
                "AND logic");
    expectSlice(image, L + 2828,
                Expected(59).text(0, "mc one", 37).at(37, "01 00 00 00 01 01").at(
                    47, "00 00 0B B9 00 00 00 07"),
                "multicast test command");
    expectSlice(image, L + 4008, Expected(4).at(0, "00 00 00 03"), "load count");

    // The logical load: open commands at positions 3 and 5 give mask 0x28, the card and pulse
    // of the last one (1.2 x 10); the restore group the mask of position 5.
    expectSlice(image, L + 4012,
                Expected(603)
                    .at(0, "05 00 00 00 09 00 00 0F A1 07 00 00 00 02 0D 00 00 00 07")
                    .at(19, "0D 00 00 00 04 15 00 00 00 05")
                    .at(99, "00 00 00 28 00 0C 00 00 00 03 00")
                    .at(110, "15 00 00 00 08 15 00 00 00 05")
                    .at(195, "00 00 00 20 00 0C 00 00 00 03 00")
                    .at(302, "02 00 00 00 0B")
                    .at(387, "09 00 00 00 0C")
                    .at(472, "02 00 00 00 0B")
                    .at(557, "07 00 00 00 01")
                    .at(577, "00 00 00 0E 00 00 00 00")
                    .text(585, "gcb01", 16),
                "logical load");
    // A single-command load on the same card shares its card point.
    expectSlice(image, L + 4012 + 603,
                Expected(603)
                    .at(0, "0B 00 00 00 0A 00 00 0F A2 01 00 00 00 01 0D 00 00 00 0D")
                    .at(99, "00 00 00 80 00 03 00 00 00 03 01")
                    .at(110, "0D 00 00 00 04")
                    .at(195, "00 00 00 08 00 05 00 00 00 03 01")
                    .at(577, "00 00 00 0E"),
                "single-command load on the card");
    // An automation single command: no card, mask 0, card FF FF FF FF.
    expectSlice(image, L + 4012 + 2 * 603,
                Expected(603)
                    .at(0, "05 00 00 00 09 00 00 0F A1 07 00 00 00 02 0D 00 00 00 06")
                    .at(99, "00 00 00 00 00 00 FF FF FF FF 01"),
                "automation single-command load");

    // Triggers by centre: centre 0 first (invalid listener FF FF FF FF, no alarm), then
    // centre 2 with its alarm; the row of no load is not selected.
    expectSlice(image, L + 42604,
                Expected(66)
                    .at(0, "01 11 00 00 00 0A FF FF FF FF 00 02 00 00 01 F4 2E 00 00 00 00 00")
                    .at(22, "03 11 00 00 00 09 0A 01 01 01 00 03 00 00 03 E8 2D 01 00 00 00 01"),
                "load triggers");
    expectSlice(image, L + 465004,
                Expected(40).at(0, "C0 A8 00 01 00 04 07 00 00 00 02 00 00 00 00 00 00 0A 00 14"),
                "network anomaly");
    expectSlice(image, L + 465404, Expected(20).at(0, "07 00 00 00 01 11 00 00 00 09"),
                "copy equation pair");
    expectSlice(image, L + 465904, Expected(20).at(0, "0D 00 00 00 06 07 00 00 00 02"),
                "TC_TEST pair");
    Expected goose(132 + 2 * 290);
    goose.text(0, "RTU01", 65).text(65, "AP1", 65).at(130, "00 01");
    goose.text(132, "g1", 65).text(132 + 65, "app", 65).text(132 + 130, "gcb01", 65);
    goose.text(132 + 195, "01-0C-CD-01-00-01", 19).text(132 + 214, "d", 65);
    goose.at(132 + 279, "00 00 00 02 00 05 00 04 10 01 01");
    expectSlice(image, L + 466104, goose, "GOOSE output");
    expectSlice(image, L + 484796, Expected(8).at(0, "00 00 00 00 00 00 00 0F"),
                "IEC 61850 test command");

    // The card point is the last row of the IEC address table, with zero addresses.
    EXPECT_EQ(be32At(image, 5473), 14u);
    EXPECT_EQ(c.at.dataset - c.at.iecAddr, 14u * 54u);
    EXPECT_EQ(hexAt(image, c.at.iecAddr + 13 * 6, 6), "00 00 00 00 00 00");
    // The equation program: the copy equation is not in it.
    EXPECT_EQ(be32At(image, 5991), 48u);
    EXPECT_EQ(be32At(image, 5995), 1u);
    EXPECT_EQ(hexAt(image, c.at.equations, 48),
              "02 00 00 00 0B 00 00 00 01 00 00 00 01 00 00 00 07 00 00 00 02 00 00 00 "
              "00 00 00 00 FD FF FF FF 00 00 00 00 FF FF FF FF 00 00 00 00 00 00 00 00");
}

// The read half on the fixture's block: the records come back as the slices above lay them out.
TEST(LogicBlock, TheReadHalfGivesTheRecordsBack)
{
    PlantFixture plant;
    Compiled c = compileFixture(plant, kAutomation);
    ASSERT_TRUE(c.db->CompileMessageList().empty()) << messagesOf(*c.db);
    const std::span<const std::uint8_t> block(c.image.data() + c.at.logic,
                                              AutomationLogicBlock::kSize);
    const LogicBlockRecords r = AutomationLogicBlock::ReadRecords(block);
    const auto ref = [](const LogicRef &x) {
        return std::to_string(x.type) + "/" + std::to_string(x.number);
    };

    const LogicParameterHeader &h = r.header;
    EXPECT_EQ(h.multicastListener, "239.1.2.3");
    EXPECT_EQ(h.unicastListener, "192.168.1.10");
    EXPECT_EQ(h.groups[0], "239.0.0.1");
    EXPECT_EQ(h.multicastPort, 5000);
    EXPECT_EQ(h.unicastPortEth2, 5003);
    EXPECT_EQ(h.testFrameTimeout, 20);
    EXPECT_EQ(h.testFrameInterval, 30);
    EXPECT_EQ(h.zekaType, 3);
    EXPECT_EQ(h.ccsTimeout, 300);
    EXPECT_EQ(h.armingTimeout, 9);
    EXPECT_EQ(h.unicastReceive, 1);

    ASSERT_EQ(r.srr.size(), 1u);
    EXPECT_EQ(r.srr[0].description, "SRR logic one");
    EXPECT_EQ(ref(r.srr[0].objects[0]), "7/2");
    EXPECT_EQ(ref(r.srr[0].objects[8]), "1/1");
    EXPECT_EQ(ref(r.srr[0].own), "1/1");
    EXPECT_EQ(r.srr[0].maintenanceMs, 5000u);
    EXPECT_EQ(r.srr[0].fallback, 5u);
    EXPECT_EQ(r.srr[0].multicastIoa, 3001u);

    // Input 1 local, input 2 a remote link: the link byte alone says which.
    ASSERT_EQ(r.andLogics.size(), 1u);
    const AndLogicRecord &a = r.andLogics[0];
    EXPECT_EQ(ref(a.own), "1/3");
    EXPECT_FALSE(a.inputs[0].remote);
    EXPECT_EQ(ref(a.inputs[0].point), "7/2");
    EXPECT_TRUE(a.inputs[1].remote);
    EXPECT_EQ(ref(a.inputs[1].point), "1/1");
    EXPECT_EQ(a.inputs[1].address, "10.0.0.7");
    EXPECT_EQ(a.inputs[1].addressEth2, "0.0.0.0");
    EXPECT_EQ(a.inputs[1].ioa, 77u);
    EXPECT_EQ(a.inputs[1].ca, 9u);
    EXPECT_EQ(a.inputs[1].timeoutMs, 3000u);

    ASSERT_EQ(r.multicast.size(), 1u);
    EXPECT_EQ(r.multicast[0].description, "mc one");
    EXPECT_EQ(ref(r.multicast[0].point), "1/1");
    EXPECT_EQ(r.multicast[0].ioa, 3001u);
    EXPECT_EQ(r.multicast[0].ca, 7u);

    ASSERT_EQ(r.loads.size(), 3u);
    const LoadRecord &l = r.loads[0];
    EXPECT_EQ(ref(l.bitstring), "5/9");
    EXPECT_EQ(ref(l.armed), "7/2");
    EXPECT_EQ(ref(l.open), "13/7");
    EXPECT_EQ(ref(l.opens[0]), "13/4");
    EXPECT_EQ(ref(l.opens[1]), "21/5");
    EXPECT_EQ(ref(l.restore), "21/8");
    EXPECT_EQ(ref(l.logicalDp), "2/11");
    EXPECT_EQ(ref(l.power), "9/12");
    EXPECT_EQ(ref(l.testFrame), "7/1");
    EXPECT_EQ(l.singleCommandLoad, 0);
    EXPECT_EQ(l.cardPoint, 14u);
    EXPECT_EQ(l.gooseControlBlock, "gcb01");
    EXPECT_EQ(r.loads[1].singleCommandLoad, 1);

    ASSERT_EQ(r.triggers.size(), 2u);
    EXPECT_EQ(r.triggers[0].centre, 1);
    EXPECT_EQ(r.triggers[0].bitstring, 10u);
    EXPECT_EQ(r.triggers[0].listener, "255.255.255.255");
    EXPECT_EQ(r.triggers[0].ioa, 500u);
    EXPECT_EQ(r.triggers[0].type, 46);
    EXPECT_EQ(r.triggers[1].listener, "10.1.1.1");
    EXPECT_EQ(ref(r.triggers[1].anomaly), "1/1");
    ASSERT_EQ(r.anomalies.size(), 1u);
    EXPECT_EQ(r.anomalies[0].listener, "192.168.0.1");
    EXPECT_EQ(ref(r.anomalies[0].first), "7/2");
    EXPECT_EQ(r.anomalies[0].period, 10);
    EXPECT_EQ(r.anomalies[0].latency, 20);

    EXPECT_EQ(ref(r.copyPairs[0].first), "7/1");
    EXPECT_EQ(ref(r.copyPairs[0].second), "17/9");
    EXPECT_EQ(r.copyPairs[1].first.number, 0u);
    EXPECT_EQ(ref(r.testPairs[0].first), "13/6");
    EXPECT_EQ(ref(r.testPairs[0].second), "7/2");

    EXPECT_EQ(r.gooseIedName, "RTU01");
    EXPECT_EQ(r.gooseAccessPoint, "AP1");
    ASSERT_EQ(r.goose.size(), 1u);
    EXPECT_EQ(r.goose[0].name, "g1");
    EXPECT_EQ(r.goose[0].controlBlock, "gcb01");
    EXPECT_EQ(r.goose[0].mac, "01-0C-CD-01-00-01");
    EXPECT_EQ(r.goose[0].confRev, 2u);
    EXPECT_EQ(r.goose[0].appId, 0x1001);
    EXPECT_EQ(r.goose[0].vlan, 1);
    EXPECT_EQ(r.test61850Timeout, 15u);
}

TEST(LogicBlock, TheReadHalfRefusesABlockThatDoesNotHoldTogether)
{
    namespace L = LogicLayout;
    struct Case
    {
        const char *what;
        void (*spoil)(std::vector<std::uint8_t> &);
    };
    const Case cases[] = {
        {"11 SRR logics", [](std::vector<std::uint8_t> &b) { b[L::kSrrCount + 3] = 11; }},
        {"11 AND logics", [](std::vector<std::uint8_t> &b) { b[L::kAndCount + 3] = 11; }},
        {"21 multicast records", [](std::vector<std::uint8_t> &b) { b[L::kMulticastCount + 3] = 21; }},
        {"65 loads", [](std::vector<std::uint8_t> &b) { b[L::kLoadCount + 3] = 65; }},
        {"65 GOOSE records", [](std::vector<std::uint8_t> &b) { b[L::kGooseCount + 1] = 65; }},
        {"a GOOSE IED name without its end",
         [](std::vector<std::uint8_t> &b) { std::fill_n(b.begin() + L::kGoose, 65, 'X'); }},
        {"a block one byte short", [](std::vector<std::uint8_t> &b) { b.pop_back(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> block(L::kSize, 0);
        EXPECT_NO_THROW(AutomationLogicBlock::ReadRecords(block));
        c.spoil(block);
        EXPECT_THROW(AutomationLogicBlock::ReadRecords(block), platform::FormatError);
    }
}

TEST(LogicBlock, FaultsAreReportedWithTheirTextAndLeaveTheirFieldsZero)
{
    struct Case
    {
        const char *name;
        std::vector<std::string> sql;
        std::vector<std::string> messages;
        std::size_t offset; // in the block
        std::string bytes;
    };
    const std::string srr =
        "INSERT INTO LOGICHE_SRR (ID_PT, DS1_SC_4_OBJ, DS2_SC_4_OBJ, DS1_SC_8_OBJ, "
        "DS2_SC_8_OBJ, DS1_SC_12_OBJ, DS2_SC_12_OBJ, DISC_POLI_OBJ, CMD_ALTRE_PROT_OBJ, "
        "BLK_TELESCATTO_OBJ, TMR_MAINT, TMR_RICADUTA) VALUES ";
    const std::string load = "INSERT INTO ARMAMENTI (ID, OBJ_NUM_BITSTRING, OBJ_NUM_SP_ARMATO, "
                             "OBJ_NUM_CARICO, ABIL_GOOSE) VALUES ";
    const std::string srrRows = [] {
        std::string rows;
        for (int i = 0; i < 11; ++i)
            rows += std::string(i ? ", " : "") + "(1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0)";
        return rows;
    }();
    // 51 single points 1000.. (automation indexes 1000..), each copied into bitstring 20.
    const std::vector<std::string> copies{
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
        "INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT, TIPOPUNTO) SELECT 1000 + i, 0, 0 "
        "FROM n",
        "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, AUTOM_INDX) SELECT INDICESPI, 0, INDICESPI "
        "FROM SINGLEPOINTINFORMATION WHERE INDICESPI >= 1000",
        "INSERT INTO BOOLEAN_EXPRESSIONS (INDX, EXPR_STR) SELECT INDICESPI, '20 := ' || "
        "INDICESPI || ';' FROM SINGLEPOINTINFORMATION WHERE INDICESPI >= 1000"};
    const Case cases[] = {
        {"SRR objects without a single point, no multicast row",
         {srr + "(1, 77, 1, 1, 1, 78, 1, 1, 1, 1, 0, 0)"},
         {"SRR Logic number 1 bad configured.\r\n", "Multicast not defined for Srr Logic 1.\r\n"},
         88 + 37,
         "00 00 00 00 00 01 00 00 00 01 01 00 00 00 01 01 00 00 00 01 00 00 00 00 00"},
        {"more SRR logics than slots",
         {srr + srrRows, "INSERT INTO MULTICAST (AUTOM_INDEX, CA, IOA) VALUES (1, 1, 1)"},
         {"LOGICHE_SRR, all rows: more SRR logics than the 10 the automation logic block holds"},
         76,
         "00 00 00 0A"},
        {"a third multicast row without its single point",
         {"INSERT INTO MULTICAST (ID, AUTOM_INDEX, CA, IOA, DESCR) VALUES (1, 1, 1, 1, 'a'), "
          "(2, 2, 2, 2, 'b'), (3, 99, 3, 3, 'c')"},
         {"Multicast number 3 bad configured.\r\n"},
         84,
         "00 00 00 02"},
        {"a load without an open command",
         {load + "(1, 0, 0, 0, 0)"},
         {"Load number 1: bitstring bad configured.\r\n", "Load number 1: alarm bad configured.\r\n",
          "Load 1 not configured\r\n"},
         4008,
         "00 00 00 01 05 00 00 00 00 00 00 00 00 01 00 00 00 00 00"},
        {"a physical open command that does not exist",
         {load + "(1, 20, 2, 13, 0)",
          "INSERT INTO CARICHI_LOGICI (ID, SC_OPEN_LOGICO, SC_OPEN_01, SC_OPEN_03, "
          "SC_RESTORE_LOGICO, DP_LOGICO, ME_PW_LOGICO, DP_BLOCCO) VALUES (1, 13, 10, 12345, 14, "
          "30, 31, 30)"},
         {"Logical Load number 1: Physical Open command 2 bad configured.\r\n"},
         4012 + 19,
         "0D 00 00 00 04 00 00 00 00 00 0D 00 00 00 00"},
        {"the IEC 61850 test command on a load without IED test signals",
         {load + "(1, 20, 2, 40, 0)", "UPDATE Parametri_Generali SET AUT_CMD_TEST_61850 = 40"},
         {"Test Command IEC61850: Telesignals bad configured.\r\n"},
         484796,
         "00 0D"},
        {"a trigger alarm that is no automation single point",
         {load + "(1, 20, 2, 40, 0)", "INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND) VALUES (5, 0)",
          "INSERT INTO ARMAMENTI_CFG (CENTRO, IDX_BITCMD_CARICO, IP_LISTENER, CA, IOA, TYPE, "
          "AUT_ID_ANOMALIA) VALUES (5, 120, '1.2.3.4', 1, 2, 3, 12)"},
         {"Center 0: Alarm for load bad configured.\r\n"},
         42604,
         "01 11 00 00 00 09 01 02 03 04 00 01 00 00 00 02 03 00 00 00 00 00"},
        {"an anomaly on a point that is no automation single point",
         {"INSERT INTO ANOMALIA_RETE (IP_LISTENER, CA, AUTID_SP_ANOM_RETE1, "
          "AUTID_SP_ANOM_RETE2, PERIODO, LATENZA) VALUES ('1.1.1.1', 1, 2, 30, 5, 6)"},
         {"Ethernet Anomaly number 1 bad configured.\r\n"},
         465004,
         "01 01 01 01 00 01 00 00 00 00 00 00 00 00 00 00 00 05 00 06"},
        {"a test command whose halves both are missing",
         {"INSERT INTO TC_TEST (AUTOM_INDEX_TC, AUTOM_INDEX_SP) VALUES (10, 3), (99, 98)"},
         {"Test Command number 2 bad configured.\r\n"},
         465904,
         "00 00 00 00 00 01 00 00 00 03 00 00 00 00 00 00 00 00 00 00"},
        {"GOOSE out enabled without a GOOSE block of an armed load",
         {"UPDATE Parametri_Generali SET ENAB_GOOSE_OUT = -1, IED_NAME = 'R', AP_NAME = 'A'"},
         {"Goose out enabled but goose not configured\r\n"},
         466104,
         "52"},
        {"more copy equations than pairs", copies,
         {"BOOLEAN_EXPRESSIONS, all rows: more copy equations than the 50 test-command pairs of "
          "the automation logic block"},
         465404 + 49 * 10,
         "07 00 00 00 3F 11 00 00 00 09 00 00 00 00 00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlantFixture plant;
        Compiled compiled = compileFixture(plant, c.sql);
        EXPECT_EQ(compiled.db->CompileMessageList().lines(), c.messages);
        EXPECT_EQ(hexAt(compiled.image, compiled.at.logic + c.offset, fromHex(c.bytes).size()),
                  toHex(fromHex(c.bytes)));
    }
}

// ZEKA_TYPE bit 0 fills the listeners and the test-frame and CCS fields, bit 1 the multicast
// groups, TMO_ARMAMENTO, TMO_TEST_FRAME and ENAB_RX_UNICAST; either bit the ports.
TEST(LogicBlock, TheHeaderFieldsFollowTheZekaTypeBits)
{
    const std::string values =
        "MULTICAST_LISTENER = '239.1.2.3', UNICAST_IP_LISTENER = '192.168.1.10', "
        "MULTICAST_ZEKA_1 = '239.0.0.1', MULTICAST_ZEKA_5_ETH2 = '239.0.0.5', "
        "MULTICAST_LISTENER_ETH2 = '1.2.3.4', UNICAST_IP_LISTENER_ETH2 = '5.6.7.8', "
        "MULTICAST_PORTNUM = 5000, UNICAST_PORTNUM = 5001, MULTICAST_PORTNUM_ETH2 = 5002, "
        "UNICAST_PORTNUM_ETH2 = 5003, TMO_TEST_FRAME = 20, TEST_FRAME_INTERV = 30, "
        "N_MULTICAST = 4, MULTICAST_INTERVALL = 6, TMO_CCS_FRAME = 300, TTL_CCS_FRAME = 8, "
        "TMO_ARMAMENTO = 9, ENAB_RX_UNICAST = -1, MULTICAST_ZEKA_2 = NULL, MULTICAST_ZEKA_3 = "
        "NULL, MULTICAST_ZEKA_4 = NULL, MULTICAST_ZEKA_5 = NULL, MULTICAST_ZEKA_1_ETH2 = NULL, "
        "MULTICAST_ZEKA_2_ETH2 = NULL, MULTICAST_ZEKA_3_ETH2 = NULL, MULTICAST_ZEKA_4_ETH2 = "
        "NULL";
    const std::string listeners = "EF 01 02 03 C0 A8 01 0A";
    const std::string eth2 = "01 02 03 04 05 06 07 08";
    const std::string groups = "EF 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
    const std::string groups2 = "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 EF 00 00 05";
    struct Case
    {
        int zeka;
        Expected header;
    };
    const Case cases[] = {
        {0, Expected(76).at(68, "00")},
        {1, Expected(76)
                .at(0, listeners)
                .at(28, eth2)
                .at(56, "13 88 13 89 13 8A 13 8B 00 00 00 1E 01 04 06 01 2C 08 00 00")},
        {2, Expected(76)
                .at(8, groups)
                .at(36, groups2)
                .at(56, "13 88 13 89 13 8A 13 8B 00 14 00 00 02 00 00 00 00 00 09 01")},
        {3, Expected(76)
                .at(0, listeners)
                .at(8, groups)
                .at(28, eth2)
                .at(36, groups2)
                .at(56, "13 88 13 89 13 8A 13 8B 00 14 00 1E 03 04 06 01 2C 08 09 01")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zeka);
        PlantFixture plant;
        Compiled compiled = compileFixture(
            plant, {"UPDATE Parametri_Generali SET ZEKA_TYPE = " + std::to_string(c.zeka) + ", " +
                    values});
        EXPECT_TRUE(compiled.db->CompileMessageList().empty()) << messagesOf(*compiled.db);
        expectSlice(compiled.image, compiled.at.logic, c.header, "header");
    }
}

TEST(LogicBlock, Ipv4TextsAreFourDecimalOctetsOnly)
{
    struct Case
    {
        const char *text;
        std::uint32_t address;
    };
    const Case cases[] = {
        {"10.0.0.7", 0x0A000007},     {"010.001.002.003", 0x0A010203},
        {"255.255.255.254", 0xFFFFFFFE}, {"0.0.0.0", 0},
        {"256.1.1.1", 0xFFFFFFFF},   {"1.2.3", 0xFFFFFFFF},
        {"1.2.3.4.5", 0xFFFFFFFF},   {"0x0A.0.0.1", 0xFFFFFFFF},
        {"167772167", 0xFFFFFFFF},   {" 1.2.3.4", 0xFFFFFFFF},
        {"1.2.3.4 ", 0xFFFFFFFF},    {"", 0xFFFFFFFF},
        {"1..3.4", 0xFFFFFFFF},      {"0001.2.3.4", 0xFFFFFFFF},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParseIpv4(c.text), c.address) << c.text;
}

} // namespace
