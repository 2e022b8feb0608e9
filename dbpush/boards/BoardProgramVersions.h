// The card programs that take the board blobs: for each builder family, the lowest firmware
// version that accepts its blobs and the product code of that program. The About box shows
// the first three.
#pragma once

#include <string>

namespace dbpush {

// IEC 101/104 boards ("I101", "101M", "FRNE", "FRNM") and the IEC 103 boards.
std::string GetIecBoardFwVersion();
std::string GetIecBoardProductCode();
// Modbus serial boards.
std::string GetModbusBoardFwVersion();
std::string GetModbusBoardProductCode();
// BRIX/BRAX boards.
std::string GetBrixBoardFwVersion();
std::string GetBrixBoardProductCode();
// Modbus over Ethernet boards.
std::string GetModbusEthBoardFwVersion();
std::string GetModbusEthBoardProductCode();
// IEC 1107 boards.
std::string GetIec1107BoardFwVersion();
std::string GetIec1107BoardProductCode();
// MPXL and QRNS boards.
std::string GetPexoltBoardFwVersion();
std::string GetPexoltBoardProductCode();
// Marlux boards.
std::string GetMarluxBoardFwVersion();
std::string GetMarluxBoardProductCode();
// Modbus P/B boards.
std::string GetModbusPBBoardFwVersion();
std::string GetModbusPBBoardProductCode();
// The board compiler as a whole.
std::string GetBoardCompilerFwVersion();
std::string GetBoardCompilerProductCode();

} // namespace dbpush
