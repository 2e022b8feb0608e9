// The blob of a Marlux card (kind 25, tag "ATSD"): its bytes are MarluxBlobLayout's
// (image/MarluxBlobLayout.h). Build turns the plant rows into its fields, Restore
// turns them back into rows; the Modbus line body is shared with the Modbus P/B lines.
#pragma once

#include "image/MarluxBlobLayout.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace dbpush {

struct BoardBuild;
struct BoardRestoreContext;

class MarluxBlob
{
public:
    // Always a blob, with no line records when the plant has no serial line rows at all.
    static std::optional<std::vector<std::uint8_t>> Build(BoardBuild &b);
    // Restores the blob data after its 4-byte tag.
    static void Restore(BoardRestoreContext &ctx, std::span<const std::uint8_t> body,
                        std::size_t baseOffset, long long cardId);

    // The card's Modbus lines of TYPE type (13 Marlux, 10 Modbus P/B), numbered in b, with
    // DATA_RED or 0; nothing when the plant has no serial line rows at all. And their restore.
    static std::optional<std::vector<image::MarluxBlobFields::Line>>
    ModbusLines(BoardBuild &b, int type, bool dataRed);
    static void RestoreModbusLine(BoardRestoreContext &ctx, const image::MarluxBlobFields::Line &l,
                                  long long cardId, int lineNumber, int type, bool dataRed);
};

} // namespace dbpush
