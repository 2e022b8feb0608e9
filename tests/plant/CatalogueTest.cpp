// The catalogue of kinds holds together: every code names one row, every reference between
// rows lands on a row, and the coverage check finds each kind of gap.
#include "plant/CardKinds.h"
#include "plant/Coverage.h"
#include "plant/PointKinds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

TEST(PointKinds, EachImageCodeAndEachTableNamesOneKind)
{
    std::set<int> codes, olderCodes;
    std::set<std::string> tables;
    for (const plant::PointKind &k : plant::kPointKinds) {
        SCOPED_TRACE(k.table);
        EXPECT_TRUE(codes.insert(k.code).second);
        EXPECT_EQ(k.hasSecond(), k.second != plant::SecondTable::None);
        EXPECT_EQ(k.hasSecond(), k.recordSizeWtt != 0);
        if (k.hasSecond()) {
            EXPECT_TRUE(codes.insert(k.codeWtt).second);
        }
        EXPECT_EQ(plant::FindPointKind(k.code), &k);
        EXPECT_EQ(plant::PointKindOfTable(k.table), &k);
        EXPECT_TRUE(tables.insert(k.table).second);
        // The older variant starts with the plain table of the same code.
        EXPECT_EQ(k.older[0].code, k.code);
        for (const plant::OlderTable &t : k.older)
            if (t.code != 0) {
                EXPECT_TRUE(olderCodes.insert(t.code).second) << int(t.code);
            }
        // Only kinds a command can end on have a name in the ending texts.
        EXPECT_EQ(k.endingMember, k.endingName != nullptr);
        std::set<plant::Source> sources;
        for (const plant::SourceCode &s : k.sources)
            EXPECT_TRUE(sources.insert(s.source).second);
    }
    EXPECT_EQ(plant::FindPointKind(0), nullptr);
    EXPECT_EQ(plant::FindPointKind(18), nullptr);
    EXPECT_EQ(plant::PointKindOfTable("TS_SEMPLICE"), nullptr);
}

TEST(PointKinds, TablesAreFoundAsSqlComparesNames)
{
    EXPECT_EQ(plant::PointKindOfTable("singlepointinformation")->code, 1);
    EXPECT_EQ(plant::PointKindOfTable("EVENTOFPROTECTIONEQUIP")->code, 27);
    EXPECT_EQ(plant::PointKindOfTable("SINGLEPOINTINFORMATIO"), nullptr);
}

TEST(PointKinds, SourcesGiveTheirCodeAndDetailTables)
{
    const plant::PointKind &sp = *plant::FindPointKind(1);
    EXPECT_EQ(sp.tipoPuntoOf(plant::Source::Local), 0);
    EXPECT_EQ(sp.tipoPuntoOf(plant::Source::Serial), 3);
    EXPECT_EQ(sp.tipoPuntoOf(plant::Source::Iec61850), 20);
    EXPECT_EQ(sp.tipoPuntoOf(plant::Source::Iec103), 3);
    // A source the kind has no row for.
    EXPECT_EQ(plant::FindPointKind(plant::code::ProtectionEvent)->tipoPuntoOf(plant::Source::Local), -1);
    ASSERT_EQ(sp.detailTablesOf(plant::Source::Local).size(), 2u);
    EXPECT_STREQ(sp.detailTablesOf(plant::Source::Local)[1], "TS_RCE");
    EXPECT_TRUE(sp.detailTablesOf(plant::Source::Automation).empty());
    EXPECT_EQ(plant::FindPointKind(6)->tipoPuntoOf(plant::Source::Serial), 1);
    const plant::PointKind &mv = *plant::FindPointKind(plant::code::MeasuredValue);
    ASSERT_EQ(mv.detailTablesOf(plant::Source::Automation).size(), 1u);
    EXPECT_STREQ(mv.detailTablesOf(plant::Source::Automation)[0], "AUTOM_M_ME");
    EXPECT_STREQ(mv.detailTablesOf(plant::Source::Iec61850)[0], "IEC61850_M_ME");
}

TEST(CardKinds, PartnersAndKindBytesLandOnRows)
{
    std::set<int> types;
    for (const plant::CardKind &k : plant::kCardKinds) {
        SCOPED_TRACE(k.type);
        EXPECT_TRUE(types.insert(k.type).second);
        EXPECT_EQ(plant::FindCardKind(k.type), &k);
        if (k.partner != 0) {
            // The partner is a backup half in the next slot: it has no blob and no partner.
            const plant::CardKind *half = plant::FindCardKind(k.partner);
            ASSERT_NE(half, nullptr);
            EXPECT_FALSE(half->blob);
            EXPECT_EQ(half->partner, 0);
            EXPECT_STREQ(half->label, "Backup");
            EXPECT_EQ(half->picture, k.picture);
        } else {
            EXPECT_FALSE(k.partnerHasPosition);
        }
        // A communication form serves only cards with a parameter table.
        if (k.formMode != plant::CardFormMode::None) {
            EXPECT_NE(k.parameterTable, nullptr);
        }
    }
    for (const plant::CellKind &c : plant::kCellKinds)
        EXPECT_EQ(plant::FindCellKind(c.code), &c);
    EXPECT_EQ(plant::FindCardKind(2), nullptr);
    EXPECT_EQ(plant::FindCellKind(24), nullptr);
}

TEST(Coverage, NamesEachGapOfAProgramTable)
{
    struct Case
    {
        const char *name;
        std::vector<int> program;
        std::vector<int> withoutProgramRow, withoutCatalogueRow, twice;
    };
    const std::vector<int> catalogue{1, 2, 3};
    const Case cases[] = {
        {"covers", {3, 1, 2}, {}, {}, {}},
        {"lacks a row", {1, 3}, {2}, {}, {}},
        {"adds a code", {1, 2, 3, 9}, {}, {9}, {}},
        {"repeats a code", {1, 2, 2, 3}, {}, {}, {2}},
        {"empty", {}, {1, 2, 3}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const plant::Coverage got = plant::CompareCodes(catalogue, c.program);
        EXPECT_EQ(got.withoutProgramRow, c.withoutProgramRow);
        EXPECT_EQ(got.withoutCatalogueRow, c.withoutCatalogueRow);
        EXPECT_EQ(got.twice, c.twice);
        EXPECT_EQ(got.complete(), std::string(c.name) == "covers");
    }
}

} // namespace
