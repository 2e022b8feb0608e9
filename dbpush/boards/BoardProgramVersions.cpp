#include "dbpush/boards/BoardProgramVersions.h"

namespace dbpush {

std::string GetIecBoardFwVersion() { return "3.09.20"; }
std::string GetIecBoardProductCode() { return "917403251"; }
std::string GetModbusBoardFwVersion() { return "2.04.01"; }
std::string GetModbusBoardProductCode() { return "917403288"; }
std::string GetBrixBoardFwVersion() { return "2.0.5"; }
std::string GetBrixBoardProductCode() { return "917402915"; }
std::string GetModbusEthBoardFwVersion() { return "2.04.00"; }
std::string GetModbusEthBoardProductCode() { return "917403288"; }

std::string GetIec1107BoardFwVersion()
{
    // Kept as its three numbers, as the IEC 1107 program numbers its releases.
    constexpr int kMajor = 1, kMinor = 0, kBuild = 6;
    return std::to_string(kMajor) + "." + std::to_string(kMinor) + "." + std::to_string(kBuild);
}
std::string GetIec1107BoardProductCode() { return "917403277"; }
std::string GetPexoltBoardFwVersion() { return "1.00.00"; }
std::string GetPexoltBoardProductCode() { return "917403277"; }
std::string GetMarluxBoardFwVersion() { return "1.02.02"; }
std::string GetMarluxBoardProductCode() { return "917403251"; }
std::string GetModbusPBBoardFwVersion() { return "1.04.02"; }
std::string GetModbusPBBoardProductCode() { return "917403264"; }
std::string GetBoardCompilerFwVersion() { return "1.1.4"; }
std::string GetBoardCompilerProductCode() { return "917403240"; }

} // namespace dbpush
