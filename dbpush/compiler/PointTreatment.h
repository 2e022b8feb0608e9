// The per-point reporting information every point record carries, shared by the point
// compilers: the 12-byte treatment block, the dataset arrays, the invert bits, the unbuffered
// mask and the modality bits.
//
// Treatment block: three BE32 words w0, w1, w2.
//   w0 0x80 printed locally, 0x40 logged locally
//   per centre c: E (configured) and S (spontaneous) in w0/w1, G (treatments 5-7) in w2
//     c:  0 A   1 B   2 C   3 D    4 E    5 F     6      7
//     E:  08    04    01    100    400    1000    4000   10000
//     S:  20    10    02    200    800    2000    8000   20000
//     G:  80    40    20    100    200    400     800    1000
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace platform::db {
class Connection;
}

namespace dbpush {

class CompileMaps;
class PlantProblems;

struct CentreMasks
{
    std::uint32_t e = 0, s = 0, g = 0;
};

// The three masks of a centre; all zero outside 0-7.
CentreMasks CentreMasksOf(int centro);

using TreatmentBlock = std::array<std::uint8_t, 12>;

// Monitor points of type code 1-6, 27 or 29 (others are refused).
TreatmentBlock ReadCentreTreatment(platform::db::Connection &db, int id, int typeCode);
// Single points with event recording (TS_RCE).
TreatmentBlock ReadSinglePointTreatment(platform::db::Connection &db, int indiceSpi);
// Command points of type code 13-17.
TreatmentBlock ReadCommandTreatment(platform::db::Connection &db, int id, int typeCode);

// Per centre: PRIORITY + 1, dataset id and dataset time of the point's datasets. The arrays are
// filled only for centres with a defined dataset; an undefined one is reported.
struct DatasetAddresses
{
    std::array<std::uint8_t, 8> priority{};
    std::array<std::uint16_t, 8> id{};
    std::array<std::uint16_t, 8> time{};
};
void ReadDatasetAddresses(platform::db::Connection &db, const CompileMaps &maps, int id,
                          DatasetAddresses &out, PlantProblems &problems);
// Bit 0 of byte c for each centre c whose row has INVERT set.
std::array<std::uint8_t, 8> ReadInvertBits(platform::db::Connection &db, int id);
// Bit c for each centre c whose dataset is unbuffered (TYPE 3).
std::uint32_t ReadUnbufferedMask(platform::db::Connection &db, const CompileMaps &maps, int id);

// Host-order words of a point of the serial cards' own three-centre form.
std::array<std::uint32_t, 3> PackTreatmentFlags(int spontaneous, bool print, bool log, bool eventA,
                                                bool eventB, bool eventC, bool centreA,
                                                bool centreB, bool centreC);

// Value 1 sets bit 0, value 0 sets bit 1, others leave the byte.
void SetModalitaBits(int value, std::uint8_t &flags);
// 1 for bit 0, else 0 for bit 1, else 2.
int ModalitaFromBits(std::uint8_t flags);

// Appends fill characters up to width; a longer text stays as it is.
void PadString(std::string &text, std::size_t width, char fill);

} // namespace dbpush
