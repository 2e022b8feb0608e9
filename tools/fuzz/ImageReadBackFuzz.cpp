// The image read-back on arbitrary bytes: it either gives the sections or refuses the file with
// 153 (does not hold together) or 169 (another version), and a refused file leaves no point
// slot reserved.
#include "FuzzSupport.h"

#include "dbpush/compiler/PointIndexRegistry.h"
#include "dbpush/points/PointKinds.h"
#include "dbpush/rebuild/ImageReadBack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    dbpush::PointIndexRegistry registry;
    const dbpush::ImageReadResult r =
        dbpush::ReadImageBytes({data, size}, dbpush::PointKinds(), registry);
    if (r) {
        const dbpush::ImageReadBack &image = *r.image;
        fuzz::require(!image.cells.empty() || image.general.fields().cellCount == 0,
                      "a read image has its cells");
        std::size_t points = 0;
        for (const dbpush::ImageTableEntry &t : image.pointTables)
            points += t.count;
        fuzz::require(points <= dbpush::PointIndexRegistry::kCapacity,
                      "a read image fits the registry");
        return 0;
    }
    fuzz::require(r.failure.message == 153 || r.failure.message == 169,
                  "a refusal gives 153 or 169");
    fuzz::require(!r.failure.detail.empty(), "a refusal says what was wrong");
    for (std::size_t code = 0; code < dbpush::PointIndexRegistry::kTypeCodes; ++code)
        fuzz::require(registry.reserved(std::uint8_t(code)) == 0,
                      "a refused image reserves no point slot");
    return 0;
}
