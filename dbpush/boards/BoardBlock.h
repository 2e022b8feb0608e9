// The IEC board block of the IEC 101, IEC 103 and Frenn blobs: Write fills
// IecBoardBlockFields from the plant (commands, diagnostics; the counts stay 0 for the builder
// to set), Restore reads one and turns it into rows. Layout:
// image/IecBoardBlockLayout.h.
#pragma once

#include "image/GenericBoardBlockLayout.h"
#include "image/IecBoardBlockLayout.h"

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
    struct Counts
    {
        std::uint16_t lines = 0, frontends = 0, sections = 0, routing = 0;
    };

    // The block's command and diagnostic fields from the plant; the counts are left 0.
    static image::IecBoardBlockFields Fields(BoardBuild &b, bool diagnostics, CardFamily family);
    // Restores the card's commands and diagnostic points and sets the switch-over time-out.
    static Counts Restore(BoardRestoreContext &ctx, const image::IecBoardBlockFields &block,
                          int cardId, CardFamily family, bool diagnostics);
};

// The generic board block of the Modbus, MPXL and QRNS cards, as BoardBlock for its fields
// (GenericBoardBlockFields). Layout: image/GenericBoardBlockLayout.h.
class GenericBoardBlock
{
public:
    struct Counts
    {
        std::uint16_t length = 0, lines = 0, slaves = 0, sections = 0, switchTimeout = 0,
                      pollBytes = 0;
    };

    // The block's command and diagnostic fields from the plant; the counts are left 0.
    static image::GenericBoardBlockFields Fields(BoardBuild &b, bool diagnostics);
    // The block read back: the card's scan and switch commands come back into
    // ParametriScheda_GruppoElkanC, where Fields reads them (also for the Ethernet cards and the
    // 30-byte form), and with diagnostics the four diagnostic points of a double card.
    static Counts Restore(BoardRestoreContext &ctx, const image::GenericBoardBlockFields &block,
                          int cardId, bool diagnostics, bool shortForm);
};

} // namespace dbpush
