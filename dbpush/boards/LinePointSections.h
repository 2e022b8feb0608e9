// The 22 point sections at the end of the IEC 101 and Frenn blobs.
//
// Their records are IecPointSectionLayout's, whose table names each code's record kind; the
// plant tables of the sections are listed in the .cpp, in blob order.
#pragma once

#include "image/IecPointSectionLayout.h"

#include <cstdint>
#include <span>
#include <vector>

namespace dbpush {

struct BoardBuild;
struct BoardRestoreContext;

class LinePointSections
{
public:
    static constexpr std::uint16_t kSectionCount = image::IecPointSectionLayout::kSectionCount;

    // The 22 sections in blob order, each with the card's rows of its plant table.
    static std::vector<image::IecPointSectionFields> Sections(BoardBuild &b);
    // Every section into rows of its plant table, whatever their order.
    static void Restore(BoardRestoreContext &ctx,
                        std::span<const image::IecPointSectionFields> sections);
};

} // namespace dbpush
