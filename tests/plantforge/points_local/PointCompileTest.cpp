// Points made through the editors, compiled by the download program's point compilers.
#ifdef VRNO_WITH_POINT_COMPILERS

#include "LocalPointFixture.h"

#include "dbpush/compiler/AutomationKeys.h"
#include "dbpush/compiler/CASDUU.h"
#include "dbpush/compiler/CompileMaps.h"
#include "dbpush/compiler/CompileMessageList.h"
#include "dbpush/compiler/GeneralBlock.h"
#include "dbpush/compiler/PlantProblems.h"
#include "dbpush/compiler/PlantReader.h"
#include "dbpush/compiler/PointIndexRegistry.h"
#include "dbpush/points/PointKinds.h"
#include "dbpush/points/PointTable.h"
#include "dbpush/points/MonitorCompileContext.h"
#include "dbpush/points/PlantPointTables.h"
#include "plantforge/points_local/Tform_ts_doppio.h"
#include "plantforge/points_local/Tform_ts_semplice_wtt.h"
#include "plantforge/points_local/Tfrm_sp_rce.h"
#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/db/Statement.h"

#include <map>

namespace plantforge::test {
namespace {

class PointCompile : public LocalPointTest
{
public:
    template <class Form> void make(int position, int iec)
    {
        auto *f = open<Form>();
        trigger(f, "Add");
        chooseCard(f, 0);
        pick(f, position);
        setText(f, "EditPointIndex", QString::number(iec));
        check(f, "CBCent");
        trigger(f, "Apply");
    }

    std::map<int, dbpush::PointTable> compile()
    {
        platform::db::Connection plant = platform::db::Connection::open(path());
        dbpush::CompileMaps maps;
        dbpush::CompileMessageList messages;
        dbpush::PlantProblems problems{messages};
        maps.LoadIecAddrMap(dbpush::PlantReader(plant).iecAddrRows(), problems);
        maps.LoadDatasetMap({});
        dbpush::PointIndexRegistry registry;
        dbpush::AutomationKeys automation;
        dbpush::GeneralBlock block;
        dbpush::CompileContext ctx{plant, maps,    block, problems, registry,
                                   1,     nullptr, {},    {},       &automation};
        // The point-table directory of the download program's build, read back from its bytes.
        const std::unique_ptr<dbpush::ImageSection> directory =
            dbpush::PlantPointTables(std::make_shared<dbpush::EndingPointSets>());
        EXPECT_TRUE(directory->Compile(ctx));
        platform::ByteWriter out;
        directory->Write(ctx, out);
        const std::vector<std::uint8_t> bytes = out.take();
        platform::ByteReader in(bytes);
        dbpush::PointIndexRegistry readBack;
        std::map<int, dbpush::PointTable> byCode;
        for (dbpush::PointTable &t : dbpush::CASDUU::ReadTables(in, directory->Count(dbpush::GeneralBlock::kPointTableCount),
                                                                readBack, dbpush::PointKinds()))
            byCode[t.typeCode] = std::move(t);
        EXPECT_TRUE(messages.lines().empty());
        return byCode;
    }
};

TEST_F(PointCompile, TheImageHoldsThePointsMadeThroughTheEditors)
{
    card(3, 0, 3, 1);
    make<Tform_ts_semplice>(5, 100);
    make<Tform_ts_semplice_wtt>(6, 101);
    make<Tfrm_sp_rce>(7, 102);
    make<Tform_ts_doppio>(10, 103);
    ASSERT_TRUE(boxes.boxes().empty());
    std::map<int, dbpush::PointTable> tables = compile();
    // Single points 1 and, time-tagged, 7; double points 2.
    ASSERT_EQ(tables.size(), 3u);
    ASSERT_EQ(tables[1].count, 1);
    ASSERT_EQ(tables[7].count, 2);
    ASSERT_EQ(tables[2].count, 1);
    // Origin 1 (local card), input 5 of the card.
    const auto single = tables[1].recordAt(0);
    EXPECT_EQ(single[42], 1);
    EXPECT_EQ(single[46], 5);
    // The RCE point is compiled with its own origin.
    bool rce = false;
    for (std::size_t i = 0; i < tables[7].count; ++i)
        rce = rce || tables[7].recordAt(i)[42] == 35;
    EXPECT_TRUE(rce);
}

} // namespace
} // namespace plantforge::test

#endif
