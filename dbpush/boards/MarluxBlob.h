// The blob of a Marlux card (kind 25, tag "ATSD"): its bytes are MarluxBlobLayout's
// (dbpush/imagefile/MarluxBlobLayout.h). Build turns the plant rows into its fields, Restore
// turns them back into rows; the Modbus line body is shared with the Modbus P/B lines.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {
class ByteReader;
class ByteWriter;
} // namespace platform

namespace dbpush {

struct BoardBuild;
struct BoardRestoreContext;
struct SerialLine;

class MarluxBlob
{
public:
    // Nothing when the plant has no serial line rows at all.
    static std::optional<std::vector<std::uint8_t>> Build(BoardBuild &b);
    // Restores the blob data after its 4-byte tag.
    static void Restore(BoardRestoreContext &ctx, std::span<const std::uint8_t> body,
                        std::size_t baseOffset, long long cardId);

    // The Modbus line body of Marlux and Modbus P/B lines, and its restore (type 13 or 10).
    static void WriteModbusLine(BoardBuild &b, platform::ByteWriter &out, const SerialLine &l,
                                bool dataRed);
    static void RestoreModbusLine(BoardRestoreContext &ctx, platform::ByteReader &body,
                                  long long cardId, int lineNumber, int type, bool dataRed);
};

} // namespace dbpush
