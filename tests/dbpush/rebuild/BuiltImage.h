// The image file the window's build writes for a fixture plant, with its CRC trailer.
#pragma once

#include "dbpush/assembler/CRtuConfDb.h"
#include "dbpush/link/ImageBuild.h"
#include "dbpush/link/RtuConfDbCompiler.h"
#include "platform/ui/MessageBoxHook.h"

#include "dbpush/compiler/PlantFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace rebuild_test {

// Empty where the build fails; `messages` holds what it reported either way.
inline std::vector<std::uint8_t> buildImage(const testing_plant::PlantFixture &plant,
                                            std::string &messages)
{
    platform::ui::MessageBoxHook hook;
    dbpush::CRtuConfDb db(plant.dir() / "bin");
    dbpush::RtuConfDbCompiler compiler(db);
    EXPECT_TRUE(compiler.openDatabase(QString::fromStdString(plant.path())));
    const dbpush::ImageBuildResult result = dbpush::BuildImageFile(compiler, nullptr, false, {});
    messages = result.messages.join(QString("\n")).toStdString();
    compiler.closeDatabase();
    if (!result.ok)
        return {};
    std::ifstream in(result.imagePath.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace rebuild_test
