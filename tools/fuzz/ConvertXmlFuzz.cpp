// Convert XML's road on arbitrary documents: the XML library's two calls as the command makes
// them (the CSV name, then the conversion, in the XML file's folder), then the rebuild of a
// fresh plant from the image it wrote. The conversion answers 1 or -1 and leaves an image
// exactly when it answers 1; the rebuild rebuilds, or refuses with 153 or 169 and leaves every
// table of the plant as it was.
#include "FuzzSupport.h"

#include "dbpush/rebuild/PlantRebuild.h"
#include "platform/core/Notice.h"
#include "platform/db/Statement.h"
#include "treebridge/Exports.h"

#include <filesystem>
#include <fstream>
#include <map>

namespace {

namespace fs = std::filesystem;

std::map<std::string, long long> rowCounts(platform::db::Connection &db)
{
    std::vector<std::string> tables;
    {
        platform::db::Statement names =
            db.prepare("SELECT name FROM sqlite_master WHERE type = 'table'");
        while (names.step())
            tables.push_back(names.column(0).toText());
    }
    std::map<std::string, long long> counts;
    for (const std::string &t : tables)
        counts[t] = db.scalar("SELECT COUNT(*) FROM \"" + t + "\"").toInt();
    return counts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    platform::NoticeEdge quiet([](const platform::Notice &) { return false; });
    static fuzz::ScratchPlant plant([](platform::db::Connection &) {});
    static const std::map<std::string, long long> pristine = rowCounts(plant.db());
    static const fs::path folder = [] {
        const fs::path f = fs::path(fuzz::scratchTemplate()).parent_path() / "xml";
        fs::create_directories(f);
        return f;
    }();
    const fs::path xml = folder / "plant.xml", image = folder / "provaupl.bin";
    std::ofstream(xml, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char *>(data), std::streamsize(size));
    char csvName[256] = {};
    int converted = 0;
    {
        // In the XML file's folder, as the command runs them; the run's own folder back after.
        const fs::path previous = fs::current_path();
        fs::current_path(folder);
        GetCSVName(csvName, static_cast<int>(sizeof csvName), xml.c_str());
        converted = Xml2Bin(xml.c_str());
        fs::current_path(previous);
    }
    fuzz::require(csvName[sizeof csvName - 1] == '\0', "the CSV name fits its buffer");
    fuzz::require(converted == 1 || converted == -1, "the conversion answers 1 or -1");
    fuzz::require(fs::exists(image) == (converted == 1), "an image exactly when converted");
    if (converted == 1) {
        const int failed = dbpush::RebuildPlantFromImage(plant.db(), image.string(), csvName, {});
        fuzz::require(failed == 0 || failed == 153 || failed == 169,
                      "the rebuild answers 0, 153 or 169");
        if (failed != 0)
            fuzz::require(rowCounts(plant.db()) == pristine, "a refused image writes nothing");
        else
            plant.reset();
    }
    std::error_code ec;
    fs::remove(image, ec);
    return 0;
}
