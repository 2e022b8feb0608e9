// The 144-byte remote record of the IEC 101 and Frenn blobs (front-ends) and of the IEC 103
// blob (relays): its fields as one plain struct (IecRemoteRecordFields), its write and read.
// dbpush's board compile and treebridge's IEC master cards fill the struct and write it.
//
// OFFSET SIZE  FIELD
//    0     2   BE16 144
//    2     2   BE16 line number
//    4     2   BE16 front-end (relay) number, from 1 over all the card's lines
//    6     4   BE32 point number of the address-alarm single point
//   10     1   1 when that point is time-tagged
//   11     1   IEC 104: 1 when redundant
//   12     1   remote kind: 4 router, 3 with sub-RTUs, 2 other; 0 on a line of another type
//   13     1   IEC 103: 1 when the relay has an oscillography description
//   14     2   BE16 70 (protocol part present) or 0
//   16   128   protocol part (70 bytes used)
//
// Protocol part: 0 BE32 LINK_ADDR or REM_IP_ADDR, 4 REM_IP_ADDR_REDUNDANT, 8 BE32 TMO_RECONN x
// 1000, 12 BE16 COMM_ADDR, 14 BE16 COMM_ADDR_REDUNDANT, 16 BE32 call command, 20 BE32 call-alarm
// point, 24 BE32 IEC 103 description index, 28-36 BE16 start scan, stop scan, general
// interrogation, clock sync and test commands, 38/40 BE16 scan-state and test single points,
// 42/43 their WTT, 44 WTT of the call-alarm point, 45 CYCLE_TC_TEST (IEC 103: TMO_FTRANSF),
// 47 SLAVE_INDX or RTU_INDX, 48 TELEPHON_NUMBER (21), 69 response flags. Which fields a
// record carries follows its line's kind (FrontendSection, Iec103Blob).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace platform {
class ByteReader;
class ByteWriter;
} // namespace platform

namespace image {

struct IecRemoteRecordFields
{
    std::uint16_t line = 0, number = 0;
    std::uint32_t alarmPoint = 0;
    std::uint8_t alarmWtt = 0, redundant = 0, kind = 0, described = 0;
    std::uint16_t partLength = 0; // 70, or 0 for a record without its protocol part

    std::uint32_t address = 0, redundantAddress = 0, reconnect = 0;
    std::uint16_t commAddr = 0, redundantCommAddr = 0;
    std::uint32_t callCommand = 0, callAlarm = 0, description = 0;
    std::array<std::uint16_t, 5> commands{}; // start scan, stop scan, GI, clock sync, test
    std::uint16_t scanPoint = 0, testPoint = 0;
    std::uint8_t scanWtt = 0, testWtt = 0, callAlarmWtt = 0, cycle = 0;
    std::uint8_t index = 0; // SLAVE_INDX or RTU_INDX
    std::string telephone; // UTF-8, written as zero-padded Windows-1252
    std::uint8_t flags = 0;
    bool operator==(const IecRemoteRecordFields &) const = default;
};

class IecRemoteRecordLayout
{
public:
    static constexpr std::uint16_t kSize = 144;
    static constexpr std::uint16_t kPart = 70;
    static constexpr std::size_t kPartArea = 128;

    static void Write(platform::ByteWriter &out, const IecRemoteRecordFields &fields);
    // One record from its length word on; a length below 144 or a record cut short throws
    // FormatError (what names the record in the messages). Bytes past 144 are passed over.
    static IecRemoteRecordFields Read(platform::ByteReader &in, const std::string &what);
};

} // namespace image
