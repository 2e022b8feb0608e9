// The IEC 61850 section of a fixture with one IED, a GOOSE block, a report block, exported
// attributes, an alarm point and commands; the structure-text search; and the messages for
// logical nodes whose type or structure is missing.
#include "dbpush/compiler/GeneralBlock.h"
#include "dbpush/compiler/Iec61850Compiler.h"
#include "dbpush/compiler/PointIndexRegistry.h"
#include "dbpush/compiler/StructureText.h"

#include "platform/bytes/ByteReader.h"
#include "platform/core/Error.h"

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

TEST(StructureText, SplitsAtTopLevelCommas)
{
    struct Case
    {
        std::string text;
        std::vector<std::string> names, members;
    };
    const Case cases[] = {
        {"Pos{stVal,q,t},Loc{stVal,q,t}", {"Pos", "Loc"}, {"stVal,q,t", "stVal,q,t"}},
        {"cVal{mag{f}},q,t", {"cVal", "q", "t"}, {"mag{f}", "", ""}},
        {"A{b{c,d},e}", {"A"}, {"b{c,d},e"}},
        {"", {""}, {""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> names, members;
        SplitStructureText(c.text, names, members);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(members, c.members);
    }
}

TEST(StructureText, FindsMembersAndCountsLeavesDepthFirst)
{
    const std::string breaker = "Pos{stVal,q,t},Loc{stVal,q,t}";
    EXPECT_EQ(FindSubStructure("XCBR1$ST", breaker, "XCBR1$ST$Pos"), "stVal,q,t");
    EXPECT_EQ(FindSubStructure("XCBR1$ST", breaker, "XCBR1$ST"), breaker);
    EXPECT_EQ(FindSubStructure("XCBR1$ST", breaker, "XCBR1$ST$BlkOpn"), "");
    EXPECT_EQ(FindSubStructure("LN$FC", "A{b{c,d},e}", "LN$FC$A$b"), "c,d");
    struct Case
    {
        std::string base, text, target;
        int position;
    };
    const Case cases[] = {
        {"XCBR1$ST$Pos", "stVal,q,t", "XCBR1$ST$Pos$q", 2},
        {"XCBR1$ST$Pos", "stVal,q,t", "XCBR1$ST$Pos$t", 3},
        {"LN$FC$A", "b{c,d},e", "LN$FC$A$b$c", 1},
        {"LN$FC$A", "b{c,d},e", "LN$FC$A$b$d", 2},
        {"LN$FC$A", "b{c,d},e", "LN$FC$A$e", 3},
        {"LN$FC$A", "b{c,d},e", "LN$FC$A$b", -1},
        {"LN$FC$A", "b{c,d},e", "LN$FC$A$x", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target);
        int counter = 0;
        EXPECT_EQ(PositionInStructure(c.base, c.text, c.target, counter), c.position);
    }
}

// The fixture IED: ID 7, its GOOSE block on CTRL and its report block on PROT.
const std::vector<std::string> kIed{
    "INSERT INTO FRONTEND_61850 (ID, IED_NAME, REM_IP_ADDR, PSEL, SSEL, TSEL, LINE_ID, "
    "AUT_TS_ALARM) VALUES (7, 'BAY01PROTECTIONRELAY', '10.1.2.3', 1, 2, 3, 0, 55)",
    "INSERT INTO RCB_LIST (ID, TIPO_CB, IED_ID, LD_NAME, LN_NAME, RCB_NAME, RCB_ID, DATASET, "
    "MAC_ADDR, APP_ID, CONF_REV) VALUES (1, 2, 7, 'CTRL', 'LLN0', 'gcb1', 'BAY01/GOOSE1', 'ds1', "
    "'01-0C-CD-01-00-01', '0x0001', '1')",
    "INSERT INTO RCB_LIST (ID, TIPO_CB, IED_ID, LD_NAME, LN_NAME, RCB_NAME, RCB_ID, DATASET, "
    "BUFFERED, ENABLED_INDEX, INTEGRITY_PERIOD, TRIGGER_OPTIONS) VALUES (2, 1, 7, 'PROT', "
    "'LLN0', 'brcbA', 'BAY01/rpt', 'dsMeas', 0, 3, 5000, 419)",
    "INSERT INTO LN_TYPE (IED_ID, LN_NAME, LN_TYPE) VALUES (7, 'XCBR1', 'XCBR_T'), "
    "(7, 'MMXU1', 'MMXU_T')",
    "INSERT INTO LN_STRUCT (IED_ID, LNTYPE_NAME, LN_STRUCT) VALUES "
    "(7, 'XCBR_T$ST', 'Pos{stVal,q,t},Loc{stVal,q,t}'), "
    "(7, 'MMXU_T$MX', 'TotW{mag{f},q,t},A{phsA{cVal{mag{f}},q,t},phsB{cVal{mag{f}},q,t}}')",
};

// Points 100 (time-tagged single), 101 (double), 150 (measure), 200 (double command),
// 210 (set point), 300 (the IED's alarm point, automation index 55): numbers 1 to 6.
const std::vector<std::string> kPoints{
    "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, AUTOM_INDX) VALUES "
    "(100, 0, 1, 1, 1), (101, 0, 2, 1, 2), (150, 0, 3, 1, 3), (200, 0, 4, 1, 4), "
    "(210, 0, 5, 1, 5), (300, 0, 6, 1, 55)",
    "INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT, TIPOPUNTO) VALUES (100, -1, 0), "
    "(300, 0, 10)",
    "INSERT INTO DOUBLEPOINTINFORMATION (INDICEDPI, WTT) VALUES (101, 0)",
    "INSERT INTO MEASUREDNORMALIZEDVALUE (ID, INDICEMNV, WTT) VALUES (1, 150, 0)",
    "INSERT INTO IEC61850_M_ME (ID_PT, SUP_VAL, INF_VAL) VALUES (1, 100.5, -20.25)",
    "INSERT INTO SETPOINTCOMMAND (INDICESPC, FondoScalaSupUnitTecno, FondoScalaInfUnitTecno) "
    "VALUES (210, 1000, -50)",
};

// Exported attributes and commands, in no particular order.
const std::vector<std::string> kExports{
    "INSERT INTO EXP_FCDA (IED_ID, ID_TS, CONTRIB, DATASET, EXP_FCDA, VAR_NAME, POS, "
    "POS_IN_EXP_FCDA) VALUES "
    "(7, 150, 1, 'PROT/LLN0$dsMeas', 'MMXU1.MX.A', 'MMXU1$MX$A$phsA$q', 1, 0), "
    "(7, 100, 2, 'CTRL/LLN0$ds1', 'XCBR1.ST.Pos', 'XCBR1$ST$Pos$t', 1, 0), "
    "(7, 101, 0, 'CTRL/LLN0$ds1', 'XCBR1.ST.Loc.stVal', 'XCBR1.ST.Loc.stVal', 2, 0), "
    "(7, 100, 0, 'CTRL/LLN0$ds1', 'XCBR1.ST.Pos', 'XCBR1$ST$Pos$stVal', 1, 0), "
    "(7, 150, 0, 'PROT/LLN0$dsMeas', 'MMXU1.MX.A', 'MMXU1$MX$A$phsA$cVal$mag$f', 1, 0), "
    "(7, 100, 1, 'CTRL/LLN0$ds1', 'XCBR1.ST.Pos', 'XCBR1$ST$Pos$q', 1, 0), "
    // A dataset of no control block: no entry, and point 100's entry goes on.
    "(7, 100, 1, 'CTRL/LLN0$dsOther', 'XCBR1.ST.Pos', 'XCBR1$ST$Pos$q', 9, 9)",
    "INSERT INTO EXP_FCDA (IED_ID, ID_TS, CONTRIB, DATASET, EXP_FCDA, VAR_NAME, SBO, TIPO_PT) "
    "VALUES (7, 210, 0, '', '-', 'GGIO1.CO.AnOut1$setMag.f', 0, 16), "
    "(7, 200, 0, '', '-', 'CSWI1.CO.Pos$Oper.ctlVal', -1, 14)",
};

std::string textHexOf(const std::string &s, std::size_t width)
{
    return textHex(s, width, '\0') + " ";
}

std::unique_ptr<CRtuConfDb> compileIed(PlantFixture &plant, const std::vector<std::string> &more)
{
    plant.execAll(kIed);
    plant.execAll(kPoints);
    plant.execAll(more);
    SectionFactories s;
    s.pointTables = [] { return std::make_unique<IgnoringPointTables>(); };
    return compilePlant(plant, s);
}

// The section the fixture compiles to, worked out by hand from the entry layouts.
std::string fixtureSectionHex()
{
    const std::string ied = "00 07 0A 01 02 03 00 00 00 01 00 02 00 00 00 03 00 00 " +
                            textHexOf("BAY01PROTECTIONR", 17);
    const std::string goose = "00 07 " + textHexOf("BAY01PROTECTIONRELAYCTRL", 33) +
                              textHexOf("LLN0", 33) + textHexOf("LLN0$GO$gcb1", 130) +
                              textHexOf("BAY01/GOOSE1", 130) + textHexOf("LLN0$ds1", 130) +
                              textHexOf("01-0C-CD-01-00-01", 18) + textHexOf("0x0001", 8) +
                              textHexOf("1", 8);
    // Point 100: type 7, positions 1, 2, 3 in Pos{stVal,q,t}; 101: member equals variable.
    const std::string gooseAttributes =
        "00 01 00 07 00 00 00 01 00 01 00 01 00 02 00 01 00 03 00 00 00 00 00 00 00 00 " +
        textHexOf("XCBR1$ST$Pos$stVal", 129) + "12 00 0C 00 0C 00 " +
        "00 02 00 02 00 00 00 02 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 " +
        textHexOf("XCBR1.ST.Loc.stVal", 129) + "12 00 12 00 00 00 ";
    const std::string report = "00 07 " + textHexOf("BAY01PROTECTIONRELAYPROT", 33) +
                               textHexOf("LLN0", 33) + textHexOf("brcbA03", 130) +
                               textHexOf("BAY01/rpt", 130) + textHexOf("LLN0$dsMeas", 130) +
                               "13 88 02 A3 ";
    // Point 150: type 3, value leaf 1 and quality 2 under A; limits 100.5 and -20.25.
    const std::string reportAttributes =
        "00 03 00 03 00 00 00 01 00 01 00 01 00 02 00 00 00 00 42 C9 00 00 C1 A2 00 00 " +
        textHexOf("MMXU1$MX$A$phsA$cVal$mag$f", 129) + "1A 00 0A 00 0F 00 ";
    const std::string alarm = "00 07 00 06 ";
    const std::string commands = "00 07 00 04 00 0E 00 00 00 00 00 00 00 00 01 " +
                                 textHexOf("CSWI1$CO$Pos$Oper", 129) +
                                 "00 07 00 05 00 10 44 7A 00 00 C2 48 00 00 05 " +
                                 textHexOf("GGIO1.CO.AnOut1$setMag.f", 129);
    const std::string head = "00 00 06 F2 00 01 00 01 00 02 00 01 00 01 00 01 00 02 ";
    return head + ied + goose + gooseAttributes + report + reportAttributes + alarm + commands;
}

TEST(Iec61850Section, OneIedWithItsBlocksAttributesAlarmAndCommands)
{
    PlantFixture plant;
    auto db = compileIed(plant, kExports);
    EXPECT_TRUE(db->CompileMessageList().empty()) << messagesOf(*db);
    const std::vector<std::uint8_t> image = db->WriteImage(false);
    const SectionOffsets at = locateSections(image);

    const std::string expected = fixtureSectionHex();
    const std::vector<std::uint8_t> want = fromHex(expected);
    ASSERT_EQ(want.size(), 18u + 1764u);
    const std::vector<std::uint8_t> got(image.begin() + long(at.iec61850),
                                        image.begin() + long(at.iecAddr));
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
        ASSERT_EQ(int(got[i]), int(want[i])) << "first difference at section offset " << i;
    EXPECT_EQ(image[at.iec61850 + 18 + 34], 0); // the IED name's last byte
}

// An IED's alarm point by automation index; 0 is "none", which links no point even when an
// automation single point has index 0 (a rebuilt plant's points mostly have).
TEST(Iec61850Section, AnAlarmIndexOfZeroLinksNoPoint)
{
    struct Case
    {
        const char *name;
        int alarm, pointIndex;
        const char *counts; // the seven count words
        bool entry;
    };
    const Case cases[] = {
        {"none, point of index 0", 0, 0, "00 01 00 01 00 02 00 01 00 01 00 00 00 02", false},
        {"index 55", 55, 55, "00 01 00 01 00 02 00 01 00 01 00 01 00 02", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlantFixture plant;
        std::vector<std::string> more = kExports;
        more.push_back("UPDATE FRONTEND_61850 SET AUT_TS_ALARM = " + std::to_string(c.alarm));
        more.push_back("UPDATE IEC_ADDR_LIST SET AUTOM_INDX = " + std::to_string(c.pointIndex) +
                       " WHERE ID_PT = 300");
        auto db = compileIed(plant, more);
        EXPECT_TRUE(db->CompileMessageList().empty()) << messagesOf(*db);
        const std::vector<std::uint8_t> image = db->WriteImage(false);
        const SectionOffsets at = locateSections(image);
        // L, then the counts; the alarm part (IED 7, point 6) sits before the two 144-byte
        // command entries (IED 7, point 4 first).
        EXPECT_EQ(hexAt(image, at.iec61850, 4), c.entry ? "00 00 06 F2" : "00 00 06 EE");
        EXPECT_EQ(hexAt(image, at.iec61850 + 4, 14), c.counts);
        const std::size_t alarms = at.iec61850 + 18 + 1764 - 4 - 2 * 144;
        EXPECT_EQ(hexAt(image, alarms, 4), c.entry ? "00 07 00 06" : "00 07 00 04");
    }
}

// The read half on the same bytes: every entry comes back field by field.
TEST(Iec61850Section, TheReadHalfGivesTheEntriesBack)
{
    const std::vector<std::uint8_t> bytes = fromHex(fixtureSectionHex());
    Iec61850Compiler section;
    const GeneralBlock block;
    PointIndexRegistry registry;
    SectionReadContext ctx{block, registry};
    platform::ByteReader in(bytes, 1000);
    section.Read(ctx, in);
    EXPECT_TRUE(in.atEnd());
    const Iec61850Records &r = section.records();

    ASSERT_EQ(r.ieds.size(), 1u);
    EXPECT_EQ(r.ieds[0].id, 7);
    EXPECT_EQ(r.ieds[0].address, "10.1.2.3");
    EXPECT_EQ(r.ieds[0].psel, 1u);
    EXPECT_EQ(r.ieds[0].ssel, 2);
    EXPECT_EQ(r.ieds[0].tsel, 3);
    EXPECT_EQ(r.ieds[0].name, "BAY01PROTECTIONR");

    ASSERT_EQ(r.gooseBlocks.size(), 1u);
    const Iec61850ControlBlock &g = r.gooseBlocks[0];
    EXPECT_EQ(g.ied, 7);
    EXPECT_EQ(g.objectRef, "BAY01PROTECTIONRELAYCTRL");
    EXPECT_EQ(g.lnName, "LLN0");
    EXPECT_EQ(g.cbRef, "LLN0$GO$gcb1");
    EXPECT_EQ(g.cbId, "BAY01/GOOSE1");
    EXPECT_EQ(g.datasetRef, "LLN0$ds1");
    EXPECT_EQ(g.mac, "01-0C-CD-01-00-01");
    EXPECT_EQ(g.appId, "0x0001");
    EXPECT_EQ(g.confRev, "1");

    ASSERT_EQ(r.reportBlocks.size(), 1u);
    const Iec61850ControlBlock &b = r.reportBlocks[0];
    EXPECT_EQ(b.cbRef, "brcbA03");
    EXPECT_EQ(b.integrityPeriod, 5000);
    EXPECT_EQ(b.buffered, 2);
    EXPECT_EQ(b.triggerOptions, 0xA3);

    struct MemberCase
    {
        const Iec61850Member &got;
        std::uint16_t point, type, pos, posIn, qPos, qPosIn, tPos, tPosIn;
        float upper, lower;
        const char *name;
        std::uint16_t nameLength, fcdaLength, baseLength;
    };
    ASSERT_EQ(r.gooseMembers.size(), 2u);
    ASSERT_EQ(r.reportMembers.size(), 1u);
    const MemberCase members[] = {
        {r.gooseMembers[0], 1, 7, 1, 1, 1, 2, 1, 3, 0, 0, "XCBR1$ST$Pos$stVal", 18, 12, 12},
        {r.gooseMembers[1], 2, 2, 2, 1, 0, 0, 0, 0, 0, 0, "XCBR1.ST.Loc.stVal", 18, 18, 0},
        {r.reportMembers[0], 3, 3, 1, 1, 1, 2, 0, 0, 100.5f, -20.25f,
         "MMXU1$MX$A$phsA$cVal$mag$f", 26, 10, 15},
    };
    for (const MemberCase &c : members) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got.point, c.point);
        EXPECT_EQ(c.got.type, c.type);
        EXPECT_EQ(c.got.block, 0);
        EXPECT_EQ(c.got.pos, c.pos);
        EXPECT_EQ(c.got.posIn, c.posIn);
        EXPECT_EQ(c.got.qPos, c.qPos);
        EXPECT_EQ(c.got.qPosIn, c.qPosIn);
        EXPECT_EQ(c.got.tPos, c.tPos);
        EXPECT_EQ(c.got.tPosIn, c.tPosIn);
        EXPECT_EQ(c.got.upper, c.upper);
        EXPECT_EQ(c.got.lower, c.lower);
        EXPECT_EQ(c.got.name, c.name);
        EXPECT_EQ(c.got.nameLength, c.nameLength);
        EXPECT_EQ(c.got.fcdaLength, c.fcdaLength);
        EXPECT_EQ(c.got.baseLength, c.baseLength);
    }

    ASSERT_EQ(r.alarms.size(), 1u);
    EXPECT_EQ(r.alarms[0].ied, 7);
    EXPECT_EQ(r.alarms[0].point, 6);

    // The point type is a whole 16-bit field.
    ASSERT_EQ(r.commands.size(), 2u);
    EXPECT_EQ(r.commands[0].point, 4);
    EXPECT_EQ(r.commands[0].kind, 14);
    EXPECT_EQ(r.commands[0].operation, 1);
    EXPECT_EQ(r.commands[0].reference, "CSWI1$CO$Pos$Oper");
    EXPECT_EQ(r.commands[1].kind, 16);
    EXPECT_EQ(r.commands[1].upper, 1000.0f);
    EXPECT_EQ(r.commands[1].lower, -50.0f);
    EXPECT_EQ(r.commands[1].operation, 5);
    EXPECT_EQ(r.commands[1].reference, "GGIO1.CO.AnOut1$setMag.f");
}

TEST(Iec61850Section, TheReadHalfRefusesEntriesThatDoNotHoldTogether)
{
    const std::vector<std::uint8_t> good = fromHex(fixtureSectionHex());
    struct Case
    {
        const char *what;
        std::size_t at;
        std::vector<std::uint8_t> bytes;
        bool refused;
    };
    const std::size_t iedName = 18 + 18, command = good.size() - 2 * 144;
    const Case cases[] = {
        {"as compiled", 0, {}, false},
        {"an IED name without its end", iedName + 16, {'X'}, true},
        {"a command reference without its end", command + 15, std::vector<std::uint8_t>(129, 'X'),
         true},
        {"one command more than the length holds", 4 + 12, {0x00, 0x03}, true},
        {"a length one short of the counts", 0, {0x00, 0x00, 0x06, 0xF1}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> bytes = good;
        std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + std::ptrdiff_t(c.at));
        Iec61850Compiler section;
        const GeneralBlock block;
        PointIndexRegistry registry;
        SectionReadContext ctx{block, registry};
        platform::ByteReader in(bytes);
        if (c.refused)
            EXPECT_THROW(section.Read(ctx, in), platform::FormatError);
        else
            EXPECT_NO_THROW(section.Read(ctx, in));
    }
    // A length of 0 is no section: nothing to read back.
    const std::vector<std::uint8_t> none(4, 0);
    Iec61850Compiler section;
    const GeneralBlock block;
    PointIndexRegistry registry;
    SectionReadContext ctx{block, registry};
    platform::ByteReader in(none);
    section.Read(ctx, in);
    EXPECT_TRUE(in.atEnd());
    EXPECT_TRUE(section.records().ieds.empty());
    EXPECT_TRUE(section.records().commands.empty());
}

TEST(Iec61850Section, BlocksOnAnotherLineAndIedsWithoutBlocks)
{
    PlantFixture plant;
    plant.execAll({
        "INSERT INTO FRONTEND_61850 (ID, IED_NAME, REM_IP_ADDR, LINE_ID) VALUES "
        "(3, 'OTHER', 'not an address', 0), (4, 'NOBLOCKS', '10.0.0.4', 0)",
        "INSERT INTO RCB_LIST (ID, TIPO_CB, IED_ID, LD_NAME, LN_NAME, RCB_NAME, DATASET) "
        "VALUES (1, 2, 3, 'LD', 'LLN0', 'g', 'ds')",
        "UPDATE FRONTEND_61850 SET LINE_ID = 3 WHERE ID = 3",
    });
    auto db = compilePlant(plant);
    EXPECT_TRUE(db->CompileMessageList().empty()) << messagesOf(*db);
    const std::vector<std::uint8_t> image = db->WriteImage(false);
    const SectionOffsets at = locateSections(image);
    // Only IED 3 has a block; its block is on line 3, so it has no block entry.
    EXPECT_EQ(hexAt(image, at.iec61850, 18),
              "00 00 00 31 00 01 00 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(hexAt(image, at.iec61850 + 18, 6), "00 03 FF FF FF FF");
}

TEST(Iec61850Section, AMissingLogicalNodeRowIsReportedWithPositionMinusOne)
{
    struct Case
    {
        const char *name;
        std::vector<std::string> sql;
        std::vector<std::string> messages;
        std::string positions; // offsets 6-17 of the entry
    };
    const std::string value = "INSERT INTO EXP_FCDA (IED_ID, ID_TS, CONTRIB, DATASET, "
                              "EXP_FCDA, VAR_NAME, POS, POS_IN_EXP_FCDA) VALUES ";
    const Case cases[] = {
        {"NoType",
         {value + "(7, 100, 0, 'CTRL/LLN0$ds1', 'PTOC1.ST.Op', 'PTOC1$ST$Op$general', 4, 0), "
                  "(7, 100, 1, 'CTRL/LLN0$ds1', 'PTOC1.ST.Op', 'PTOC1$ST$Op$q', 4, 0)"},
         {"LN_TYPE, IED 7, logical node PTOC1: no row gives its type; its attributes get "
          "position -1"},
         "00 04 FF FF 00 04 00 01 00 00 00 00"},
        {"NoStructure",
         {"INSERT INTO LN_TYPE (IED_ID, LN_NAME, LN_TYPE) VALUES (7, 'PTOC1', 'PTOC_T')",
          value + "(7, 100, 0, 'CTRL/LLN0$ds1', 'PTOC1.ST.Op', 'PTOC1$ST$Op$general', 4, 0)"},
         {"LN_STRUCT, IED 7, logical node PTOC1: no row for type PTOC_T$ST; its attributes get "
          "position -1"},
         "00 04 FF FF 00 00 00 00 00 00 00 00"},
        {"QuoteInTheName",
         {"INSERT INTO LN_TYPE (IED_ID, LN_NAME, LN_TYPE) VALUES (7, 'PT''OC1', 'PT''T')",
          "INSERT INTO LN_STRUCT (IED_ID, LNTYPE_NAME, LN_STRUCT) VALUES "
          "(7, 'PT''T$ST', 'Str{general,q},Op{general,q}')",
          value + "(7, 100, 0, 'CTRL/LLN0$ds1', 'PT''OC1.ST.Op', 'PT''OC1$ST$Op$general', 4, 0)"},
         {},
         "00 04 00 01 00 00 00 00 00 00 00 00"},
        {"StoredPositionNeedsNoStructure",
         {value + "(7, 100, 0, 'CTRL/LLN0$ds1', 'PTOC1.ST.Op', 'PTOC1$ST$Op$general', 4, 7)"},
         {},
         "00 04 00 07 00 00 00 00 00 00 00 00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlantFixture plant;
        auto db = compileIed(plant, c.sql);
        EXPECT_EQ(db->CompileMessageList().lines(), c.messages);
        const std::vector<std::uint8_t> image = db->WriteImage(false);
        const SectionOffsets at = locateSections(image);
        EXPECT_EQ(hexAt(image, at.iec61850 + 8, 2), "00 01"); // one GOOSE attribute entry
        const std::size_t entry = at.iec61850 + 18 + 35 + 492;
        EXPECT_EQ(hexAt(image, entry + 6, 12), c.positions);
    }
}

} // namespace

// A member row whose dataset no block of its IED carries would leave its point without a value
// and be taken for an automation point by a rebuild: the compile names it. A command row, a
// quality row of another dataset beside a carried value, and a member of an IED on another line
// are no such member.
TEST(Iec61850Section, AMemberOfADatasetNoBlockCarriesIsReported)
{
    struct Case
    {
        const char *name;
        std::vector<std::string> sql;
        std::vector<std::string> messages;
    };
    const std::string value = "INSERT INTO EXP_FCDA (IED_ID, ID_TS, CONTRIB, DATASET, "
                              "EXP_FCDA, VAR_NAME, POS, POS_IN_EXP_FCDA) VALUES ";
    const Case cases[] = {
        {"NoBlockHasTheDataset",
         {value + "(7, 101, 0, 'CTRL/LLN0$dsOther', 'XCBR1.ST.Loc.stVal', "
                  "'XCBR1.ST.Loc.stVal', 2, 0)"},
         {"EXP_FCDA, ID_TS 101: dataset CTRL/LLN0$dsOther of IED 7 is carried by no report or "
          "GOOSE control block"}},
        // The report block's dataset, but named for another IED.
        {"TheBlockIsAnotherIeds",
         {"INSERT INTO FRONTEND_61850 (ID, IED_NAME, LINE_ID) VALUES (8, 'OTHER', 0)",
          value + "(8, 150, 0, 'PROT/LLN0$dsMeas', 'MMXU1.MX.A', 'MMXU1$MX$A$phsA$cVal$mag$f', "
                  "1, 0)"},
         {"EXP_FCDA, ID_TS 150: dataset PROT/LLN0$dsMeas of IED 8 is carried by no report or "
          "GOOSE control block"}},
        {"TheFixtureReachesEveryMember", kExports, {}},
        {"AnIedOnALine",
         {"INSERT INTO FRONTEND_61850 (ID, IED_NAME, LINE_ID) VALUES (9, 'LINED', 4)",
          value + "(9, 101, 0, 'CTRL/LLN0$dsOther', 'XCBR1.ST.Loc.stVal', "
                  "'XCBR1.ST.Loc.stVal', 2, 0)"},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlantFixture plant;
        auto db = compileIed(plant, c.sql);
        EXPECT_EQ(db->CompileMessageList().lines(), c.messages);
    }
}

// An IED without a report or GOOSE block has no entry, so its alarm link and commands would
// reach the RTU for an IED it does not know, and a rebuild would drop them: the compile names
// each, as it names a member no block carries. An IED with a block, and one on a line, are
// none such.
TEST(Iec61850Section, TheAlarmAndCommandsOfAnIedWithoutBlocksAreReported)
{
    struct Case
    {
        const char *name;
        std::vector<std::string> sql;
        std::vector<std::string> messages;
    };
    const std::string ied = "INSERT INTO FRONTEND_61850 (ID, IED_NAME, REM_IP_ADDR, LINE_ID, "
                            "AUT_TS_ALARM) VALUES ";
    const std::string command = "INSERT INTO EXP_FCDA (IED_ID, ID_TS, CONTRIB, DATASET, "
                                "EXP_FCDA, VAR_NAME, SBO, TIPO_PT) VALUES ";
    const Case cases[] = {
        {"Commands",
         {ied + "(8, 'NOBLOCKS', '10.0.0.8', 0, 0)",
          command + "(8, 200, 0, '', '-', 'CSWI1.CO.Pos$Oper.ctlVal', -1, 14), "
                    "(8, 210, 0, '', '-', 'GGIO1.CO.AnOut1$setMag.f', 0, 16)"},
         {"EXP_FCDA, ID_TS 200: command of IED 8, which has no report or GOOSE control block and "
          "is not in the image",
          "EXP_FCDA, ID_TS 210: command of IED 8, which has no report or GOOSE control block and "
          "is not in the image"}},
        {"AlarmLink",
         {ied + "(8, 'NOBLOCKS', '10.0.0.8', 0, 55)"},
         {"FRONTEND_61850, ID 8: AUT_TS_ALARM 55 of IED 8, which has no report or GOOSE control "
          "block and is not in the image"}},
        {"TheFixturesIedHasBlocks", kExports, {}},
        {"AnIedOnALine",
         {ied + "(9, 'LINED', '10.0.0.9', 4, 0)",
          command + "(9, 200, 0, '', '-', 'CSWI1.CO.Pos$Oper.ctlVal', -1, 14)"},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlantFixture plant;
        auto db = compileIed(plant, c.sql);
        EXPECT_EQ(db->CompileMessageList().lines(), c.messages);
    }
}
