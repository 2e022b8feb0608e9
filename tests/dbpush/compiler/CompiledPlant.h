// Opens, loads and compiles a fixture plant with the compile object, as the download does.
#pragma once

#include "dbpush/compiler/CRtuConfDb.h"

#include "PlantFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace testing_plant {

inline std::unique_ptr<dbpush::CRtuConfDb>
compilePlant(const PlantFixture &plant, dbpush::SectionFactories sections = {}, int cell = 1)
{
    auto db = std::make_unique<dbpush::CRtuConfDb>(plant.dir() / "bin", std::move(sections));
    db->SetDatabasePath(plant.path());
    EXPECT_TRUE(db->OpenDatabase());
    db->setCellIndex(cell);
    EXPECT_EQ(db->LoadPlant(), 1);
    EXPECT_TRUE(db->Compile());
    return db;
}

// Sections that take a plant with points without compiling them, for tests of the general block.
class IgnoringPointTables : public dbpush::PointTableDirectory
{
public:
    bool Compile(dbpush::CompileContext &, int) override { return true; }
    std::uint16_t GetTableCount() const override { return 0; }
    void WriteTables(platform::ByteWriter &) override {}
};

class IgnoringAddressTables : public dbpush::AddressTables
{
public:
    void Check(dbpush::CompileContext &) override {}
    void WriteIecAddrTable(platform::ByteWriter &, const dbpush::CompileMaps &) override {}
    void WriteDatasetTable(platform::ByteWriter &, const dbpush::CompileMaps &) override {}
};

inline dbpush::SectionFactories ignoringPoints()
{
    dbpush::SectionFactories s;
    s.pointTables = [] { return std::make_unique<IgnoringPointTables>(); };
    s.addressTables = [] { return std::make_unique<IgnoringAddressTables>(); };
    return s;
}

inline std::string messagesOf(dbpush::CRtuConfDb &db)
{
    std::string all;
    for (const auto &line : db.CompileMessageList().lines())
        all += line + "\n";
    return all;
}

} // namespace testing_plant
