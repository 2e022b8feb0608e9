// The plant rebuild driver.
#include "dbpush/imagefile/PlantRebuild.h"

#include "platform/db/Connection.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace dbpush {

int RebuildPlantFromImage(platform::db::Connection &, const std::string &imagePath,
                          const std::string &, const std::function<void(const std::string &)> &log)
{
    std::ifstream in(imagePath, std::ios::binary);
    if (!in)
        return 129;
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    // The image read-back is not in this build yet: no image can be read.
    if (log)
        log("The image read-back is not built yet: " + imagePath + " was not read.");
    return 153;
}

} // namespace dbpush
