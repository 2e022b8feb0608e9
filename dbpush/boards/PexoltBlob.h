// The blobs of the MPXL (kind 37) and QRNS (kind 40) cards, which poll Pexolt (line TYPE 19)
// and QRNS (TYPE 20) Modbus devices; the two differ only in their tag.
// The compile fills PexoltBlobFields from the plant and the restore turns them into rows.
// Layout: image/PexoltBlobLayout.h.
//
// Each point register is checked against the device's address map: the QRNS map of device
// types 132, 147 and 148, the Pexolt ranges otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace dbpush {

struct BoardBuild;
struct BoardRestoreContext;

class PexoltBlob
{
public:
    // Always a blob, a card without a Pexolt or QRNS line included (no line records).
    static std::optional<std::vector<std::uint8_t>> Build(BoardBuild &b, bool qrnsTag);
    static void Restore(BoardRestoreContext &ctx, std::span<const std::uint8_t> body,
                        std::size_t baseOffset, int cardId);

    // True when a device of the given QRNS type has the register.
    static bool QrnsHasRegister(int deviceType, std::uint32_t address);
    static bool IsQrnsDeviceType(int deviceType);
};

} // namespace dbpush
