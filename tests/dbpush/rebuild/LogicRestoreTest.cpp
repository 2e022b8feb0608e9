// Logics, multicast, arming, loads, triggers, assignments and test commands from the SRR logic
// block; the SOE ranges; the boolean expressions.
#include "RestoreFixture.h"

#include "support/CommaLocale.h"
#include "support/HexCompare.h"
#include "support/Prerequisite.h"

#include "dbpush/compiler/EquationLanguage.h"
#include "dbpush/compiler/EquationText.h"
#include "dbpush/compiler/LogicBlock.h"
#include "dbpush/compiler/LogicBlockLayout.h"

using namespace rebuild_test;
namespace L = dbpush::LogicLayout;

namespace {

struct LogicFixture : RestoreFixture
{
    Bytes &b = image.logicBlock;

    LogicFixture()
    {
        image.logicBlock.assign(L::kSize, 0);
        // Running numbers 1-20 have automation indexes 1001-1020.
        for (int n = 1; n <= 20; ++n)
            maps.addresses[n].automIndx = 1000 + n;
    }
    void n32(std::size_t at, std::uint32_t v) { rebuild_test::be32(b, at, v); }
    void n16(std::size_t at, std::uint32_t v) { rebuild_test::be16(b, at, v); }
    // The block's records as its read half gives them.
    dbpush::LogicBlockRecords records() const
    {
        return dbpush::AutomationLogicBlock::ReadRecords(image.logicBlock);
    }
    void singlePoint(int indice)
    {
        db.execute("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT) VALUES (?, 0)", {indice});
    }
};

} // namespace

TEST(LogicRestore, SrrAndAndLogicsBecomeRowsOnTheirOutputPoints)
{
    LogicFixture f;
    f.singlePoint(300);
    f.singlePoint(301);
    f.n32(L::kSrrCount, 1);
    const std::size_t s = L::kSrr;
    for (int k = 0; k < 9; ++k)
        f.n32(s + 38 + 5 * k, std::uint32_t(k + 1));
    f.n32(s + 84, 300);
    f.n32(s + 88, 1999); // milliseconds, stored in whole seconds
    f.n32(s + 92, 7);
    f.n32(L::kAndCount, 1);
    const std::size_t a = L::kAnd;
    f.n32(a + 38, 301);
    f.b[a + 42] = 1; // link 1 remote
    f.n32(a + 44, 10);
    put(f.b, a + 48, std::string("\x0A\x00\x00\x07", 4));
    f.n32(a + 52, 4001);
    f.n32(a + 56, 12);
    f.n32(a + 60, 3000);
    f.n16(a + 80, 2); // link 2: flag 2 is local
    f.n32(a + 82, 11);
    f.restore().RestoreAutomationLogics(f.records());
    EXPECT_EQ(f.rows("SELECT DS1_SC_4_OBJ, DS2_SC_4_OBJ, BLK_TELESCATTO_OBJ, TMR_RICADUTA, "
                     "TMR_MAINT FROM LOGICHE_SRR"),
              (std::vector<std::string>{"1001|1002|1009|7|1"}));
    EXPECT_EQ(f.rows("SELECT IP_REM1, IP_REM1_ETH2, CA_REM1, IOA_REM1, TMO_REM1, LOC_REM_1, "
                     "AUTOM_IDX_TESTFRAME_1, AUTOM_IDX_LOC2, LOC_REM_2 FROM LOGICHE_AND"),
              (std::vector<std::string>{"10.0.0.7|0.0.0.0|12|4001|3|-1|1010|1011|0"}));
    EXPECT_EQ(f.rows("SELECT INDICESPI, TIPOPUNTO FROM SINGLEPOINTINFORMATION ORDER BY INDICESPI"),
              (std::vector<std::string>{"300|20", "301|20"}));
}

TEST(LogicRestore, ALogicWithoutItsOutputPointRefusesTheBlockAndWritesNothing)
{
    LogicFixture f;
    f.n32(L::kMulticastCount, 1);
    put(f.b, L::kMulticast, "m");
    f.n32(L::kSrrCount, 1);
    f.n32(L::kSrr + 84, 999);
    EXPECT_THROW(f.restore().RestoreAutomationLogics(f.records()), platform::Error);
    EXPECT_EQ(f.count("LOGICHE_SRR"), 0);
    EXPECT_EQ(f.count("MULTICAST"), 0);
}

TEST(LogicRestore, CountsPastTheirSlotsRefuseTheBlock)
{
    for (std::size_t at : {L::kSrrCount, L::kAndCount, L::kMulticastCount, L::kLoadCount}) {
        LogicFixture f;
        f.n32(at, 65);
        EXPECT_THROW(f.restore().RestoreAutomationLogics(f.records()), platform::FormatError) << at;
    }
}

TEST(LogicRestore, MulticastArmingLoadsTriggersAndAnomalies)
{
    LogicFixture f;
    f.n32(L::kMulticastCount, 1);
    put(f.b, L::kMulticast, "Feeder 'North'");
    f.n32(L::kMulticast + 38, 5);
    f.n32(L::kMulticast + 47, 77);
    f.n32(L::kMulticast + 51, 3);
    // One arming record with a logical load.
    f.n32(L::kLoadCount, 1);
    const std::size_t r = L::kLoad;
    f.n32(r + 1, 1);   // bitstring
    f.n32(r + 10, 2);  // armed single point
    f.n32(r + 15, 3);  // open command
    f.n32(r + 20 + 5, 4); // open command 02
    f.n32(r + 111, 6); // release command
    f.n32(r + 207, 7); // close command
    f.n32(r + 303, 8);
    f.n32(r + 388, 9);
    f.n32(r + 473, 12);
    f.n32(r + 573, 13); // select command single point
    // A second arming record with byte 109 set: no load.
    f.n32(L::kLoadCount, 2);
    f.n32(r + L::kLoadSize + 1, 14);
    f.n32(r + L::kLoadSize + 15, 3);
    f.b[r + L::kLoadSize + 109] = 1;
    // Triggers: centre 1 bound, centre 3 not.
    f.db.execute("INSERT INTO PARMS_BIND_CENT (CENTR_BIND, ID_PROT) VALUES (0, 55)");
    for (int t = 0; t < 2; ++t) {
        const std::size_t g = L::kTrigger + L::kTriggerSize * (t == 0 ? 0 : 19199);
        f.b[g] = std::uint8_t(t == 0 ? 1 : 3);
        f.n32(g + 2, 40 + t);
        put(f.b, g + 6, std::string("\xC0\xA8\x01\x02", 4));
        f.n16(g + 10, 9);
        f.n32(g + 12, 1234);
        f.b[g + 16] = 45;
        f.n32(g + 18, 15);
    }
    put(f.b, L::kAnomaly, std::string("\xC0\xA8\x01\x03", 4));
    f.n16(L::kAnomaly + 4, 6);
    f.n32(L::kAnomaly + 7, 16);
    f.n32(L::kAnomaly + 12, 17);
    f.n16(L::kAnomaly + 16, 100);
    f.n16(L::kAnomaly + 18, 5);
    f.restore().RestoreAutomationLogics(f.records());
    EXPECT_EQ(f.rows("SELECT DESCR, IOA, CA, AUTOM_INDEX FROM MULTICAST"),
              (std::vector<std::string>{"Feeder 'North'|77|3|1005"}));
    EXPECT_EQ(f.rows("SELECT ID, OBJ_NUM_BITSTRING, OBJ_NUM_SP_ARMATO, POS, OBJ_NUM_CARICO, "
                     "OBJ_NUM_SC_SBLOCCO, OBJ_NUM_SP_CMD_SB, OBJ_NUM_SP_TESTFRAME, ABIL_GOOSE "
                     "FROM ARMAMENTI ORDER BY POS"),
              (std::vector<std::string>{"1|1001|1002|1|1003|1006|1013|NULL|0",
                                        "2|1014|0|2|1003|NULL|NULL|NULL|0"}));
    EXPECT_EQ(f.rows("SELECT DP_LOGICO, SC_OPEN_LOGICO, SC_RESTORE_LOGICO, ME_PW_LOGICO, "
                     "DP_BLOCCO, SC_CLOSE_LOGICO, SC_OPEN_01, SC_OPEN_02 FROM CARICHI_LOGICI"),
              (std::vector<std::string>{"1008|1003|1006|1009|1012|1007|NULL|1004"}));
    EXPECT_EQ(f.rows("SELECT IDX_BITCMD_CARICO, CENTRO, IP_LISTENER, CA, IOA, TYPE, "
                     "AUT_ID_ANOMALIA FROM ARMAMENTI_CFG ORDER BY IDX_BITCMD_CARICO"),
              (std::vector<std::string>{"40|55|192.168.1.2|9|1234|45|1015",
                                        "41|0|192.168.1.2|9|1234|45|1015"}));
    EXPECT_EQ(f.rows("SELECT IP_LISTENER, CA, AUTID_SP_ANOM_RETE1, AUTID_SP_ANOM_RETE2, PERIODO, "
                     "LATENZA FROM ANOMALIA_RETE"),
              (std::vector<std::string>{"192.168.1.3|6|1016|1017|100|5"}));
}

TEST(LogicRestore, AssignmentsTestCommandsAndGooseWithoutExpressions)
{
    LogicFixture f;
    // Assignment 0: source 1, target 2; assignment 2: source 3, target 4.
    f.n32(L::kCopyPair + 1, 1);
    f.n32(L::kCopyPair + 6, 2);
    f.n32(L::kCopyPair + 2 * L::kPairSize + 1, 3);
    f.n32(L::kCopyPair + 2 * L::kPairSize + 6, 4);
    f.n32(L::kTestPair + 1, 5);
    f.n32(L::kTestPair + 6, 6);
    put(f.b, L::kGoose, "IED1");
    put(f.b, L::kGoose + 65, "AP1");
    f.n16(L::kGooseCount, 1);
    put(f.b, L::kGooseRecords, "GCB1");
    put(f.b, L::kGooseRecords + 195, "01-0C-CD-01-00-01");
    f.n32(L::kGooseRecords + 279, 3);
    f.n16(L::kGooseRecords + 287, 0x4001);
    f.b[L::kGooseRecords + 289] = 1;
    f.n16(L::kTest61850, 7);
    f.n32(L::kTest61850 + 4, 250);
    f.n16(L::kIedSignal + 6, 8); // IED 2: 43SD point 8
    f.restore().RestoreAutomationLogics(f.records());
    EXPECT_EQ(f.rows("SELECT INDX, EXPR_STR FROM BOOLEAN_EXPRESSIONS ORDER BY INDX"),
              (std::vector<std::string>{"1|1002:=1001;", "3|1004:=1003;"}));
    EXPECT_EQ(f.rows("SELECT AUTOM_INDEX_TC, AUTOM_INDEX_SP FROM TC_TEST"),
              (std::vector<std::string>{"1005|1006"}));
    EXPECT_EQ(f.rows("SELECT ENAB_GOOSE_OUT, IED_NAME, AP_NAME, AUT_CMD_TEST_61850, "
                     "TMO_TPP_61850 FROM PARAMETRI_GENERALI"),
              (std::vector<std::string>{"-1|IED1|AP1|1007|250"}));
    EXPECT_EQ(f.rows("SELECT NAME, MACADDRESS, CONFREV, APPID, VLAN, DESCRIZIONE FROM "
                     "GOOSE_OUT_61850"),
              (std::vector<std::string>{"GCB1|01-0C-CD-01-00-01|3|16385|-1|NULL"}));
    EXPECT_EQ(f.maps.ied43sd.at(2), 1008);
    EXPECT_EQ(f.maps.ied43sd.at(1), 0);
}

TEST(SoeFileRestore, FrontEndRecordsBecomeRangeRows)
{
    RestoreFixture f;
    platform::ByteWriter w;
    for (int range = 0; range < 9; ++range) // A-F, two unused, sub-RTU
        w.u32be(std::uint32_t(100 * range + 1)).u32be(std::uint32_t(100 * range + 2)).u16be(
            std::uint16_t(range + 1));
    w.zeros(2);
    f.image.frontEnds = w.take();
    f.image.frontEndCount = 1;
    f.restore().RestoreSoeFileParameters();
    EXPECT_EQ(f.rows("SELECT SOE_IOA_START_A, SOE_IOA_END_A, SOE_COMM_ADDR_A, SOE_COMM_ADDR_F, "
                     "SOE_IOA_START_SUBRTU, SOE_COMM_ADDR_SUBRTU FROM FILE_TS_FROM_Elkan_PARMS"),
              (std::vector<std::string>{"1|2|1|6|801|9"}));
}

TEST(BooleanExpressionRestore, EquationsBecomeTextsThatCompileToTheSameItems)
{
    RestoreFixture f;
    f.maps.addresses[1].automIndx = 1011;
    f.maps.addresses[2].automIndx = 1012;
    f.maps.addresses[3].automIndx = 1013;
    const dbpush::EquationOperandLookup lookup =
        [](std::int32_t autom, bool) -> std::optional<dbpush::EquationOperand> {
        if (autom < 1011 || autom > 1013)
            return std::nullopt;
        return dbpush::EquationOperand{1, autom - 1010};
    };
    std::vector<image::EquationItem> program;
    for (const char *text : {"1012 := 1011 + 1013;", "1013 := ~(1011);"}) {
        const dbpush::EquationParse parse = dbpush::CompileEquation(text, lookup);
        ASSERT_TRUE(parse.ok()) << parse.message;
        program.insert(program.end(), parse.items.begin(), parse.items.end());
    }
    platform::ByteWriter w;
    for (const auto &i : program)
        w.u32le(i.operand).u32le(std::uint32_t(i.code));
    f.image.equationProgram = w.take();
    f.image.equationCount = 2;
    EXPECT_TRUE(f.restore().RestoreBooleanExpressions());
    const auto rows = f.rows("SELECT INDX, EXPR_STR FROM BOOLEAN_EXPRESSIONS ORDER BY INDX");
    ASSERT_EQ(rows.size(), 2u);
    std::vector<image::EquationItem> again;
    for (const std::string &row : rows) {
        const dbpush::EquationParse parse = dbpush::CompileEquation(row.substr(2), lookup);
        ASSERT_TRUE(parse.ok()) << row << ": " << parse.message;
        again.insert(again.end(), parse.items.begin(), parse.items.end());
    }
    EXPECT_EQ(again, program);
    EXPECT_EQ(rows[0].substr(0, 2), "1|");

    // No equations: nothing written; more than the slots hold: refused.
    RestoreFixture none;
    EXPECT_TRUE(none.restore().RestoreBooleanExpressions());
    EXPECT_EQ(none.count("BOOLEAN_EXPRESSIONS"), 0);
    f.image.equationCount = 201;
    EXPECT_THROW(f.restore().RestoreBooleanExpressions(), platform::FormatError);
}

// A rebuild in a process whose locale writes a decimal comma (a Qt program takes it from the
// environment): the constants are written as in the C locale, since the comma separates the
// arguments of the language's functions.
TEST(BooleanExpressionRestore, ConstantsAreTheCLocalesUnderADecimalCommaLocale)
{
    const dbpush::EquationOperandLookup lookup =
        [](std::int32_t autom, bool) -> std::optional<dbpush::EquationOperand> {
        if (autom < 1011 || autom > 1013)
            return std::nullopt;
        return dbpush::EquationOperand{3, autom - 1010};
    };
    platform::ByteWriter w;
    for (const char *text : {"1012 := cns_eq(1011, 3);", "1013 := 1011 - 103.25;"}) {
        const dbpush::EquationParse parse = dbpush::CompileEquation(text, lookup);
        ASSERT_TRUE(parse.ok()) << parse.message;
        for (const auto &i : parse.items)
            w.u32le(i.operand).u32le(std::uint32_t(i.code));
    }
    const Bytes program = w.take();
    const auto rebuilt = [&] {
        RestoreFixture f;
        for (int n = 1; n <= 3; ++n)
            f.maps.addresses[n].automIndx = 1010 + n;
        f.image.equationProgram = program;
        f.image.equationCount = 2;
        EXPECT_TRUE(f.restore().RestoreBooleanExpressions());
        return f.rows("SELECT INDX, EXPR_STR FROM BOOLEAN_EXPRESSIONS ORDER BY INDX");
    };
    const std::vector<std::string> expected{"1|1012 := cns_eq(1011 , 3) ;",
                                            "2|1013 := (1011 - 103.250000) ;"};
    EXPECT_EQ(rebuilt(), expected);
    const support::CommaLocale comma;
    if (!comma.active())
        SKIP_UNLESS_CI() << "it_IT.UTF-8 is not installed";
    EXPECT_EQ(rebuilt(), expected);
}

// The older variant's program, tokens of a kind byte and a little-endian value worked out by
// hand: the points (their index, the address table's row) are named by automation index, each
// operator in parentheses as the converter prints it back.
TEST(BooleanExpressionRestore, OlderTokensBecomeTextsOfAutomationIndexes)
{
    struct Case
    {
        const char *name;
        std::string hex;
        std::uint32_t count;
        std::vector<std::string> rows; // empty: refused, nothing written
    };
    // P1 P2 P3 OR P4 NOT AND := END, then P2 P1 := END.
    const std::string first = "01 01 00 00 00 07 02 00 00 00 02 03 00 00 00 00 FE FF FF FF "
                              "08 04 00 00 00 00 FB FF FF FF 00 FD FF FF FF 00 FF FF FF FF "
                              "00 00 00 00 00";
    const std::string second = "07 02 00 00 00 01 01 00 00 00 00 FF FF FF FF 00 00 00 00 00";
    const Case cases[] = {
        {"two expressions", first + " " + second, 2,
         {"1|1011 := ((1012 + 1013) * ~(1014)) ;", "2|1012 := 1011 ;"}},
        {"the first of two", first + " " + second, 1, {"1|1011 := ((1012 + 1013) * ~(1014)) ;"}},
        {"more expressions than the program holds", first, 2, {}},
        {"a point the address table lacks", "01 09 00 00 00 01 01 00 00 00 00 FF FF FF FF 00 "
                                            "00 00 00 00",
         1, {}},
        {"an operator short of operands", "01 01 00 00 00 00 FE FF FF FF 00 00 00 00 00", 1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RestoreFixture f;
        for (int n = 1; n <= 4; ++n)
            f.maps.addresses[n].automIndx = 1010 + n;
        f.image.olderVariant = true;
        f.image.equationProgram = support::fromHex(c.hex);
        f.image.equationCount = c.count;
        if (c.rows.empty())
            EXPECT_THROW(f.restore().RestoreBooleanExpressions(), platform::FormatError);
        else
            EXPECT_TRUE(f.restore().RestoreBooleanExpressions());
        EXPECT_EQ(f.rows("SELECT INDX, EXPR_STR FROM BOOLEAN_EXPRESSIONS ORDER BY INDX"), c.rows);
    }
}
