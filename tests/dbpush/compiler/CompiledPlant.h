// Opens, loads and compiles a fixture plant with the compile object, as the download does.
#pragma once

#include "dbpush/assembler/CRtuConfDb.h"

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
class IgnoringPointTables : public dbpush::ImageSection
{
public:
    bool Compile(dbpush::CompileContext &) override { return true; }
    void Write(dbpush::CompileContext &, platform::ByteWriter &) override {}
    void Read(dbpush::SectionReadContext &, platform::ByteReader &) override {}
};

// The address and dataset tables left out.
using IgnoringAddressTables = IgnoringPointTables;
// No board blobs: every communication card's block names none.
using IgnoringBoards = IgnoringPointTables;

inline dbpush::SectionFactories ignoringPoints()
{
    dbpush::SectionFactories s;
    s.pointTables = [] { return std::make_unique<IgnoringPointTables>(); };
    s.addressTable = [] { return std::make_unique<IgnoringAddressTables>(); };
    s.datasetTable = [] { return std::make_unique<IgnoringAddressTables>(); };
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
