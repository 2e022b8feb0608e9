// A plant made from the built template in a private folder, with the compile state of one run
// over it: maps loaded from IEC_ADDR_LIST and DATASET_LIST, message list, registry, sets.
#pragma once

#include "dbpush/compiler/AutomationKeys.h"
#include "dbpush/compiler/CASDUU.h"
#include "dbpush/compiler/CompileMaps.h"
#include "dbpush/compiler/CompileMessageList.h"
#include "dbpush/compiler/GeneralBlock.h"
#include "dbpush/compiler/PlantProblems.h"
#include "dbpush/compiler/PlantReader.h"
#include "dbpush/compiler/PointIndexRegistry.h"
#include "dbpush/points/MonitorCompileContext.h"
#include "dbpush/points/MonitorPointTables.h"
#include "dbpush/points/PointKinds.h"
#include "dbpush/points/PlantPointTables.h"
#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "support/TemplateCopy.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace points_test {

class PointsPlant
{
public:
    PointsPlant()
        : m_copy("plant.mdb"), m_dir(m_copy.dir()), m_path(m_copy.path().string())
    {
        db = std::make_unique<platform::db::Connection>(platform::db::Connection::open(m_path));
    }
    ~PointsPlant() { db.reset(); }

    void exec(const std::string &sql, const std::vector<platform::db::Value> &params = {})
    {
        db->execute(sql, params);
    }

    void loadMaps()
    {
        maps.LoadIecAddrMap(dbpush::PlantReader(*db).iecAddrRows(), problems);
        std::vector<dbpush::DatasetRow> datasets;
        auto ds = db->prepare("SELECT ID, TYPE, INDX, PRIORITY, DATASETTIME FROM DATASET_LIST");
        while (ds.step())
            datasets.push_back({int(ds.column(0).toInt()), int(ds.column(1).toInt()),
                                int(ds.column(2).toInt()), int(ds.column(3).toInt()),
                                int(ds.column(4).toInt())});
        maps.LoadDatasetMap(datasets);
    }

    // The point-table directory of the program's build, as the compile driver runs it; the
    // tables are those it writes into the image, read back.
    std::vector<dbpush::PointTable> compile()
    {
        loadMaps();
        dbpush::GeneralBlock block;
        dbpush::CompileContext ctx{*db, maps,    block, problems, registry,
                                   1,   nullptr, {},    {},       &automation};
        const std::unique_ptr<dbpush::ImageSection> directory =
            dbpush::PlantPointTables(endingSets);
        compiled = directory->Compile(ctx);
        platform::ByteWriter out;
        directory->Write(ctx, out);
        const std::vector<std::uint8_t> bytes = out.take();
        platform::ByteReader in(bytes);
        dbpush::PointIndexRegistry readBackRegistry;
        return dbpush::CASDUU::ReadTables(in, directory->Count(dbpush::GeneralBlock::kPointTableCount), readBackRegistry,
                                          dbpush::PointKinds());
    }

    std::unique_ptr<platform::db::Connection> db;
    dbpush::CompileMaps maps;
    dbpush::CompileMessageList messages;
    dbpush::PlantProblems problems{messages};
    dbpush::PointIndexRegistry registry;
    dbpush::AutomationKeys automation;
    std::shared_ptr<dbpush::EndingPointSets> endingSets =
        std::make_shared<dbpush::EndingPointSets>();
    dbpush::EndingPointSets &ending = *endingSets;
    // Whether the last compile ran to its end.
    bool compiled = false;

private:
    support::TemplateCopy m_copy;
    std::filesystem::path m_dir;
    std::string m_path;
};

inline const dbpush::PointTable *tableOf(const std::vector<dbpush::PointTable> &tables, int code)
{
    for (const auto &t : tables)
        if (t.typeCode == code)
            return &t;
    return nullptr;
}

// The tables as an image carries them: type code, BE16 record size, BE16 count, records.
inline std::vector<std::uint8_t> imageOf(const std::vector<dbpush::PointTable> &tables)
{
    std::vector<std::uint8_t> out;
    for (const auto &t : tables) {
        out.insert(out.end(),
                   {t.typeCode, static_cast<std::uint8_t>(t.recordSize >> 8),
                    static_cast<std::uint8_t>(t.recordSize),
                    static_cast<std::uint8_t>(t.count >> 8), static_cast<std::uint8_t>(t.count)});
        out.insert(out.end(), t.records.begin(), t.records.end());
    }
    return out;
}

// The count tables of image bytes, read back by the point-table directory.
inline std::vector<dbpush::PointTable> readBack(std::span<const std::uint8_t> bytes,
                                                std::size_t count)
{
    platform::ByteReader in(bytes);
    dbpush::PointIndexRegistry registry;
    return dbpush::CASDUU::ReadTables(in, count, registry, dbpush::PointKinds());
}

} // namespace points_test
