// The 136-byte line record of the Modbus serial, Modbus-over-Ethernet, MPXL and QRNS blobs.
//
// OFFSET SIZE  FIELD
//    0     2   BE16 136, the record length
//    2     2   BE16 line number on the card, from 1
//    4     2   BE16 line kind: Modbus serial card 8; Ethernet card 8 master, 9 slave, 10 Modbus
//              TCP; MPXL and QRNS cards 10 Pexolt (TYPE 19), 11 QRNS (TYPE 20)
//    6     2   BE16 128, the parameter block length
//    8   128   parameter block, serial or TCP form
//
// Serial form (offsets in the block; (L) from the line's binding, the rest from PARMS_MODBUS):
//    0 LINE_Elkan (L)   2 BE16 BAUD (L)   4 DATA (L)   5 STOP (L)   6 PARITY (L)
//    7 interface code: SER_TYPE 0 -> 1, 1 -> 3, 2 -> 5, other -> 0
//    8 END_CH   9 TMO_CH   10 PORTANTE (1 for interface codes 3 and 5)   11 PREAMBLE
//   12 BE16 RTS_TX   14 BE16 TX_RTS   16 TMO_RX   17 RETRY   18 TMO_RETRY
//   19 TIPO_SLAVE   20 BE16 POLL   22 BE16 STATUS_WORD   24 BE16 SP_EV_BUFFER
//   26 BE16 DP_EV_BUFFER   28 BE16 RCE_BUFFER   30 BE16 TMO_SEND   32 POLL_MIS   34 BACKUP (L)
// The Ethernet card's serial lines carry offsets 0-18 and 20 only.
//
// TCP form: 0 card IP, 4 companion card IP (double card), 8 net mask, 12 gateway (the card's
// ParametriScheda_GruppoFrennETH row), 16 TMO_RX, 17 RETRY, 18 TMO_RETRY, 20 BE16 POLL.
#pragma once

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
    static constexpr std::uint16_t kSize = 136;
    static constexpr std::uint16_t kParams = 128;

    // Which fields of the serial form a card kind carries and restores.
    enum class Serial {
        Full,     // Modbus serial card: every field, SWITCH_TMO restored
        Ethernet, // serial line of an Ethernet card: offsets 0-18 and 20, SWITCH_TMO restored
        Pexolt,   // MPXL and QRNS cards: every field, no SWITCH_TMO
    };

    // Appends the record of a serial line; returns the SWITCH_TMO of its PARMS_MODBUS row.
    static int WriteSerial(BoardBuild &b, platform::ByteWriter &out, int number, int kind,
                           const CDAO_ConfLineElkanBRIX &line, Serial form);
    // Appends the record of a Modbus TCP line; returns its SWITCH_TMO.
    static int WriteTcp(BoardBuild &b, platform::ByteWriter &out, int number, int lineId,
                        bool doubleCard);

    // Restores the line of the parameter block as a new PROTOCOLS row of the given type with its
    // binding and PARMS_MODBUS rows; type 0 takes 12 or 11 from TIPO_SLAVE. Returns the new id.
    static long long RestoreSerial(BoardRestoreContext &ctx, platform::ByteReader &params,
                                   int cardId, int line, int type, Serial form);
    static long long RestoreTcp(BoardRestoreContext &ctx, platform::ByteReader &params, int cardId,
                                int line, bool doubleCard);

    // The interface code of SER_TYPE and back (-1: the code names no SER_TYPE).
    static std::uint8_t InterfaceCode(int serType);
    static int SerTypeOf(std::uint8_t code);
};

} // namespace dbpush
