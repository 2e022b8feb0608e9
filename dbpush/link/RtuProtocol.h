// Message codes and data of the download protocol on TCP port 6670.
//
// Authentication data (code 298), 19 bytes:
// OFFSET SIZE FIELD
//      0   10 user name, Windows-1252, zero-padded, cut to 10
//     10    8 password, Windows-1252, zero-padded, cut to 8
//     18    1 erase-automation flag, 1 or 0
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dbpush::protocol {

constexpr std::uint16_t kPort = 6670;

// Sent by the client.
constexpr std::uint16_t kOpenIdentify = 200;
constexpr std::uint16_t kRequestIdentification = 295;
constexpr std::uint16_t kCloseIdentify = 225;
constexpr std::uint16_t kAuthenticate = 298;
constexpr std::uint16_t kDataBlock = 129;
constexpr std::uint16_t kEndOfData = 4;
constexpr std::uint16_t kCloseDownload = 137;

// Sent by the RTU.
constexpr std::uint16_t kAck = 6;
constexpr std::uint16_t kIdentification = 290;
constexpr std::uint16_t kAuthAccepted = 296;
constexpr std::uint16_t kAuthRefused = 297;
constexpr std::uint16_t kRecord250 = 250;
constexpr std::uint16_t kRecord280 = 280;

constexpr std::size_t kAuthSize = 19;
constexpr std::size_t kUserWidth = 10;
constexpr std::size_t kPasswordWidth = 8;
constexpr std::size_t kRecordSize = 266;

// The 19 data bytes of the authentication message; user and password are UTF-8.
std::vector<std::uint8_t> authenticationData(const std::string &user, const std::string &password,
                                             bool eraseAutomation);

} // namespace dbpush::protocol
