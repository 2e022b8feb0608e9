// The blobs of the MPXL (kind 37) and QRNS (kind 40) cards, which poll Pexolt (line TYPE 19)
// and QRNS (TYPE 20) Modbus devices; the two differ only in their tag.
//
// OFFSET           SIZE    FIELD
//    0             14      BoardBlobHeader
//   14              4      "MPXL" or "QRNS"
//   18             30      generic board block, 30-byte form, no diagnostics
//   48          136 L      line records (ModbusLineRecord; kind 10 Pexolt, 11 QRNS)
//   then        270 S      slave records
//   then                   eight point sections: 0, 1 single points, 2, 3 measurements, 7, 8
//                          integrated totals, 15, 16 bitstrings (odd/even twin time-tagged)
//
// Slave record: 0 BE16 270, 2 BE16 line number, 4 BE16 slave number (from 1 over the card),
// 6 BE32 point number of the address-alarm point, 10 its WTT, 12 BE16 56, 14 the 56-byte device
// part: 0 SLV_ADDR, 1 QRNS_TYPE (QRNS lines), 50 FUN_READ_DIG, 51 FUN_READ_ANA,
// 52 READ_EXC_REG, 53 1 when the Pexolt slave has an oscillography description, 54 BE16 its
// index; 70-269 zero.
//
// Point record (12): 0 BE16 line, 2 BE16 slave, 4 BE16 BYTE (single points), 6 BE16 POINT_ADDR,
// 8 BE16 point number. Measurement record (16): the same with 4 zero, 10 BE16 DATA_RED,
// 12 BE16 raw upper limit (0xFFFF for LOW_FS 0, else 0x7FFF), 14 BE16 raw lower limit (0x8000
// for LOW_FS 0, else 0).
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
    // None when the card has no Pexolt or QRNS line.
    static std::optional<std::vector<std::uint8_t>> Build(BoardBuild &b, bool qrnsTag);
    static void Restore(BoardRestoreContext &ctx, std::span<const std::uint8_t> body,
                        std::size_t baseOffset, int cardId);

    // True when a device of the given QRNS type has the register.
    static bool QrnsHasRegister(int deviceType, std::uint32_t address);
    static bool IsQrnsDeviceType(int deviceType);
};

} // namespace dbpush
