// The IEC board block of the IEC 101, IEC 103 and Frenn blobs: Write fills
// IecBoardBlockFields from the plant (commands, diagnostics; the counts stay 0 for the builder
// to set), Restore reads one and turns it into rows. Layout:
// dbpush/imagefile/IecBoardBlockLayout.h.
#pragma once

#include "dbpush/imagefile/GenericBoardBlockLayout.h"
#include "dbpush/imagefile/IecBoardBlockLayout.h"

#include <cstddef>
#include <cstdint>

namespace platform {
class ByteReader;
class ByteWriter;
} // namespace platform

namespace dbpush {

struct BoardBuild;
struct BoardRestoreContext;

enum class CardFamily { Elkan, Frenn };

class BoardBlock
{
public:
    static constexpr std::size_t kSize = IecBoardBlockLayout::kSize;
    // Offsets within the block of the words that the builders fill.
    static constexpr std::size_t kLineCount = IecBoardBlockLayout::kLineCount;
    static constexpr std::size_t kFrontendCount = IecBoardBlockLayout::kFrontendCount;
    static constexpr std::size_t kSectionCount = IecBoardBlockLayout::kSectionCount;
    static constexpr std::size_t kSwitchTimeout = IecBoardBlockLayout::kSwitchTimeout;
    static constexpr std::size_t kRoutingCount = IecBoardBlockLayout::kRoutingCount;

    struct Counts
    {
        std::uint16_t lines = 0, frontends = 0, sections = 0, routing = 0;
    };

    // The block's command and diagnostic fields from the plant; the counts are left 0.
    static IecBoardBlockFields Fields(BoardBuild &b, bool diagnostics, CardFamily family);
    // Appends the block with its command and diagnostic fields; the counts stay 0.
    static void Write(BoardBuild &b, platform::ByteWriter &out, bool diagnostics,
                      CardFamily family);
    // Restores the card's commands and diagnostic points and sets the switch-over time-out.
    static Counts Restore(BoardRestoreContext &ctx, platform::ByteReader &in, int cardId,
                          CardFamily family, bool diagnostics);
    // The same from a block already read.
    static Counts Restore(BoardRestoreContext &ctx, const IecBoardBlockFields &block, int cardId,
                          CardFamily family, bool diagnostics);
};

// The generic board block of the Modbus, MPXL and QRNS cards, as BoardBlock for its fields
// (GenericBoardBlockFields). Layout: dbpush/imagefile/GenericBoardBlockLayout.h.
class GenericBoardBlock
{
public:
    using L = GenericBoardBlockLayout;
    static constexpr std::size_t kSize = L::kSize;
    static constexpr std::size_t kShortSize = L::kShortSize;
    static constexpr std::size_t kLineCount = L::kLineCount;
    static constexpr std::size_t kSlaveCount = L::kSlaveCount;
    static constexpr std::size_t kSectionCount = L::kSectionCount;
    static constexpr std::size_t kSwitchTimeout = L::kSwitchTimeout;
    static constexpr std::size_t kPollBytes = L::kPollBytes;

    struct Counts
    {
        std::uint16_t length = 0, lines = 0, slaves = 0, sections = 0, switchTimeout = 0,
                      pollBytes = 0;
    };

    // The block's command and diagnostic fields from the plant; the counts are left 0.
    static GenericBoardBlockFields Fields(BoardBuild &b, bool diagnostics);
    // Appends the block (30 bytes when shortForm) with its command and diagnostic fields.
    static void Write(BoardBuild &b, platform::ByteWriter &out, bool diagnostics, bool shortForm);
    // Reads the block: the card's scan and switch commands come back into
    // ParametriScheda_GruppoElkanC, where Write reads them (also for the Ethernet cards and the
    // 30-byte form), and with diagnostics the four diagnostic points of a double card.
    static Counts Restore(BoardRestoreContext &ctx, platform::ByteReader &in, int cardId,
                          bool diagnostics, bool shortForm);
    // The same from a block already read.
    static Counts Restore(BoardRestoreContext &ctx, const GenericBoardBlockFields &block,
                          int cardId, bool diagnostics, bool shortForm);
};

} // namespace dbpush
