// The older image variant (version text "08.04"), which the XML conversion writes and the
// rebuild reads: the places of its two fixed blocks. One home for both sides.
//
// File: block 1, block 2, point tables (5-byte directory entry + records each), board blob
// section (BE16 byte count + blobs), address table (4 columns x N rows of 6 bytes), datasets
// (17 bytes each), equation program, file-transfer keys (5 x K), file-transfer records
// (42 x K), CRC-16/ARC trailer (LE).
#pragma once

#include <cstddef>

namespace image::older {

inline constexpr std::size_t kBlock1Size = 3015;
inline constexpr std::size_t kBlock2Size = 2194;
inline constexpr const char *kVersion = "08.04";

// Block 1. OFFSET, then SIZE in the comment.
inline constexpr std::size_t kIdentity = 0;            // 8   "VRNO/RTU"
inline constexpr std::size_t kSerial = 8;              // 10
inline constexpr std::size_t kPlant = 18;              // 30
inline constexpr std::size_t kPlace = 48;              // 30
inline constexpr std::size_t kCreationDate = 78;       // 15
inline constexpr std::size_t kAuthor = 93;             // 30
inline constexpr std::size_t kOwner = 123;             // 30
inline constexpr std::size_t kNominalVoltage = 153;    // 10
inline constexpr std::size_t kImageName = 163;         // 24
inline constexpr std::size_t kProduct = 187;           // 15  "VRNO-RTU"
inline constexpr std::size_t kEmptyText1 = 202;        // 5
inline constexpr std::size_t kEmptyText2 = 207;        // 5
inline constexpr std::size_t kVersionText = 212;       // 5
inline constexpr std::size_t kFollowingBytes = 217;    // 4   BE32 4982
inline constexpr std::size_t kPointTableCount = 221;   // 2
inline constexpr std::size_t kCardBlobCount = 225;     // 2
inline constexpr std::size_t kLocalScada = 227;        // 1
inline constexpr std::size_t kTrendDest = 228;         // 1
inline constexpr std::size_t kHeadFields = 229;        // bytes 0-228 as one run
inline constexpr std::size_t kCpuPortIps = 485;        // 2 units x 4 ports x 4
inline constexpr std::size_t kCentres = 517;           // 3 x 464
inline constexpr std::size_t kCentreSize = 464;
inline constexpr std::size_t kPrinterFlags = 1915;     // 1
inline constexpr std::size_t kNetworkFreq = 1925;      // 1
inline constexpr std::size_t kTimeSync = 1926;         // 1
inline constexpr std::size_t kTimeZone = 1927;         // 2 (whole, hundredths)
inline constexpr std::size_t kIec104CommonAddr = 1929; // 3 x BE16
inline constexpr std::size_t kFixedPorts = 1935;       // 2 x BE16 6004, 6005
inline constexpr std::size_t kSerialPorts = 1939;      // 5 x 14: lines A-C, GPS, printer
inline constexpr std::size_t kSerialPortSize = 14;
inline constexpr std::size_t kGpsPort = kSerialPorts + 3 * kSerialPortSize;
inline constexpr std::size_t kPrinterPort = kSerialPorts + 4 * kSerialPortSize;
inline constexpr std::size_t kCyclicMeasures = 2009;   // 5
inline constexpr std::size_t kOptionBits = 2015;       // 1
inline constexpr std::size_t kPortRecords = 2016;      // 2 units x 4 ports x 68
inline constexpr std::size_t kPortRecordSize = 68;
inline constexpr std::size_t kPortsPerUnit = 4;
inline constexpr std::size_t kUsers = 2560;            // 3 x 19
inline constexpr std::size_t kUserSize = 19;
inline constexpr std::size_t kSyncLose = 2617;         // 2
inline constexpr std::size_t kIpcpFlags = 2619;        // 2 units x 4
inline constexpr std::size_t kDeselect = 2627;         // 2
inline constexpr std::size_t kPointCount = 2629;       // 4   N rows of the address table
inline constexpr std::size_t kStructAddr = 2633;       // 28
inline constexpr std::size_t kSingleCharUse = 2673;    // 1
inline constexpr std::size_t kBufferDelay = 2674;      // 3 x 4
inline constexpr std::size_t kDataSetBytes = 2686;     // 4
inline constexpr std::size_t kTimeTagInterval = 2690;  // 3 x 4
inline constexpr std::size_t kFileTransfer = 2702;     // 3 x 45
inline constexpr std::size_t kFileTransferSize = 45;
inline constexpr std::size_t kFileTransferGeneral = 2837; // 13
inline constexpr std::size_t kTransparentIndex = 2850; // 3 x 2
inline constexpr std::size_t kComtradeIndex = 2856;    // 3 x 2
inline constexpr std::size_t kProgramLength = 2862;    // 4   negative after a failed compile
inline constexpr std::size_t kExpressionCount = 2866;  // 4
inline constexpr std::size_t kCsvStamp = 2870;         // 7
inline constexpr std::size_t kTransferKeyCount = 2877; // 2
inline constexpr std::size_t kTransferCount = 2912;    // 2
inline constexpr std::size_t kRemoteIps = 2943;        // 3 x 12 (addresses 4-6)

// Block 2.
inline constexpr std::size_t kRtuOptions = 4;          // 1
inline constexpr std::size_t kSupplyRedundancy = 5;    // 1
inline constexpr std::size_t kCpuTimeout = 6;          // 2
inline constexpr std::size_t kCardEntryCount = 8;      // 2   84
inline constexpr std::size_t kCardTable = 10;          // 84 x 2 (type, position)
inline constexpr std::size_t kCardRecords = 178;       // 84 x 24
inline constexpr std::size_t kCards = 84;
inline constexpr std::size_t kCardRecordSize = 24;

// Sections after the blocks.
inline constexpr std::size_t kKindEntrySize = 5;
inline constexpr std::size_t kAddressColumns = 4;      // centres A-C, automation
inline constexpr std::size_t kAddressRowSize = 6;
inline constexpr std::size_t kDataSetSize = 17;
inline constexpr std::size_t kTransferKeySize = 5;
inline constexpr std::size_t kTransferRecordSize = 42;

} // namespace image::older
