// The 136-byte line record of the Modbus serial, Modbus-over-Ethernet, MPXL and QRNS blobs:
// the writes fill ModbusSerialLineFields or ModbusTcpLineFields from the plant ((L) from the
// line's binding, the rest from PARMS_MODBUS; the Ethernet card's serial lines carry offsets
// 0-18 and 20 only), the restores read one and turn it into rows. Layout:
// image/ModbusLineRecordLayout.h.
#pragma once

#include "image/ModbusLineRecordLayout.h"

#include <cstddef>
#include <cstdint>

namespace platform {
class ByteReader;
class ByteWriter;
} // namespace platform

namespace dbpush {

class CDAO_ConfLineElkanBRIX;
struct BoardBuild;
struct BoardRestoreContext;

class ModbusLineRecord
{
public:
    static constexpr std::uint16_t kSize = image::ModbusLineRecordLayout::kSize;
    static constexpr std::uint16_t kParams = image::ModbusLineRecordLayout::kParams;

    // Which fields of the serial form a card kind carries and restores.
    enum class Serial {
        Full,     // Modbus serial card: every field, SWITCH_TMO restored
        Ethernet, // serial line of an Ethernet card: offsets 0-18 and 20, SWITCH_TMO restored
        Pexolt,   // MPXL and QRNS cards: every field, no SWITCH_TMO
    };

    // The serial form's fields of a line; switchTimeout gets the SWITCH_TMO of its PARMS_MODBUS
    // row (0 when it has none).
    static image::ModbusSerialLineFields SerialFields(BoardBuild &b,
                                                      const CDAO_ConfLineElkanBRIX &line,
                                                      Serial form, int &switchTimeout);
    // Appends the record of a serial line; returns the SWITCH_TMO of its PARMS_MODBUS row.
    static int WriteSerial(BoardBuild &b, platform::ByteWriter &out, int number, int kind,
                           const CDAO_ConfLineElkanBRIX &line, Serial form);
    // The TCP form's fields of a Modbus TCP line; switchTimeout gets the SWITCH_TMO of its
    // PARMS_MODBUS row (0 when it has none).
    static image::ModbusTcpLineFields TcpFields(BoardBuild &b, int lineId, bool doubleCard,
                                         int &switchTimeout);
    // Appends the record of a Modbus TCP line; returns its SWITCH_TMO.
    static int WriteTcp(BoardBuild &b, platform::ByteWriter &out, int number, int lineId,
                        bool doubleCard);

    // Restores the line of the parameter block as a new PROTOCOLS row of the given type with its
    // binding and PARMS_MODBUS rows; type 0 takes 12 or 11 from TIPO_SLAVE. Returns the new id.
    static long long RestoreSerial(BoardRestoreContext &ctx, platform::ByteReader &params,
                                   int cardId, int line, int type, Serial form);
    // The same from a parameter block already read.
    static long long RestoreSerial(BoardRestoreContext &ctx, const image::ModbusSerialLineFields &f,
                                   int cardId, int line, int type, Serial form);
    static long long RestoreTcp(BoardRestoreContext &ctx, platform::ByteReader &params, int cardId,
                                int line, bool doubleCard);
    // The same from a TCP parameter block already read.
    static long long RestoreTcp(BoardRestoreContext &ctx, const image::ModbusTcpLineFields &f,
                                int cardId, int line, bool doubleCard);

    // The interface code of SER_TYPE and back (-1: the code names no SER_TYPE).
    static std::uint8_t InterfaceCode(int serType);
    static int SerTypeOf(std::uint8_t code);
};

} // namespace dbpush
