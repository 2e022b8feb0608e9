// Message codes the simulated RTU speaks on TCP port 6670, written down here independently of
// the programs' own tables.
#pragma once

#include <cstdint>

namespace rtusim::codes {

// Download and identification, from the client.
inline constexpr std::uint16_t kOpen = 200;
inline constexpr std::uint16_t kNextIdentification = 295;
inline constexpr std::uint16_t kCloseIdentification = 225;
inline constexpr std::uint16_t kAuthentication = 298;
inline constexpr std::uint16_t kDataBlock = 129;
inline constexpr std::uint16_t kEndOfData = 4;
inline constexpr std::uint16_t kCloseDownload = 137;
// From the RTU.
inline constexpr std::uint16_t kAck = 6;
inline constexpr std::uint16_t kIdentification = 290;
inline constexpr std::uint16_t kAuthAccepted = 296;
inline constexpr std::uint16_t kAuthRefused = 297;
// A record sent in place of a data block's acknowledgement: the client must end the download.
inline constexpr std::uint16_t kRecord250 = 250;

// Monitor, from the client.
inline constexpr std::uint16_t kConfigRequest = 205;
inline constexpr std::uint16_t kStatusRequest = 210;
inline constexpr std::uint16_t kCardRequest = 215;
inline constexpr std::uint16_t kCpuRequest = 220;
// Monitor, from the RTU.
inline constexpr std::uint16_t kBecameSlave = 7;
inline constexpr std::uint16_t kConfig = 250;
inline constexpr std::uint16_t kStatus = 255;
inline constexpr std::uint16_t kCardData = 260;
inline constexpr std::uint16_t kCardNotAnswering = 265;
inline constexpr std::uint16_t kCpuDetail = 270;
inline constexpr std::uint16_t kCpuWithoutDetail = 275;

inline constexpr int kIdentificationSize = 267;
inline constexpr int kUserWidth = 10;
inline constexpr int kPasswordWidth = 8;

} // namespace rtusim::codes
