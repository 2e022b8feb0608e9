// The program's build of the image file over a plant, its point and automation tables read
// back, and every question box it put, answered by the test.
#pragma once

#include "dbpush/compiler/CASDUU.h"
#include "dbpush/compiler/CAutomation.h"
#include "dbpush/assembler/CRtuConfDb.h"
#include "dbpush/compiler/PlantFixture.h"
#include "dbpush/compiler/PointIndexRegistry.h"
#include "dbpush/link/ImageBuild.h"
#include "dbpush/link/RtuConfDbCompiler.h"
#include "dbpush/points/PointKinds.h"
#include "platform/bytes/ByteReader.h"
#include "platform/ui/MessageBoxHook.h"

#include "dbpush/compiler/ImageBytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace command_test {

using platform::ui::Answer;
using platform::ui::ShownBox;
using testing_image::be16At;
using testing_plant::PlantFixture;

struct Built
{
    bool ok = false;
    std::vector<std::uint8_t> image;
    std::vector<dbpush::ImageTableEntry> points, automation;
    std::string messages;
    std::vector<std::string> questions;
};

// Builds the image as the window's commands do; every question box is recorded and answered.
inline Built build(const PlantFixture &plant, Answer answer = Answer::Yes)
{
    Built b;
    platform::ui::MessageBoxHook hook([&b, answer](const ShownBox &box) {
        if (box.icon == platform::ui::Icon::Question) {
            b.questions.push_back(box.text.toStdString());
            return answer;
        }
        return Answer::Ok;
    });
    dbpush::CRtuConfDb db(plant.dir() / "bin");
    dbpush::RtuConfDbCompiler compiler(db);
    EXPECT_TRUE(compiler.openDatabase(QString::fromStdString(plant.path())));
    const dbpush::ImageBuildResult result = dbpush::BuildImageFile(compiler, nullptr, false, {});
    b.messages = result.messages.join(QStringLiteral("|")).toStdString();
    b.ok = result.ok;
    if (!result.ok)
        return b;
    std::ifstream in(result.imagePath.toStdString(), std::ios::binary);
    b.image.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    b.image.resize(b.image.size() - 2);
    constexpr std::size_t kPointTables = 7395 + 2194;
    platform::ByteReader r(std::span<const std::uint8_t>(b.image).subspan(kPointTables));
    dbpush::PointIndexRegistry registry;
    b.points = dbpush::CASDUU::ReadTables(r, be16At(b.image, 221), registry, dbpush::PointKinds());
    b.automation = dbpush::CAutomation::ReadTables(r, be16At(b.image, 223));
    return b;
}

inline const dbpush::ImageTableEntry *tableOf(const std::vector<dbpush::ImageTableEntry> &tables,
                                              int code)
{
    for (const auto &t : tables)
        if (t.typeCode == code)
            return &t;
    return nullptr;
}

} // namespace command_test
