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
#include <memory>
#include <span>
#include <string>

namespace platform::db {
class Connection;
}

namespace dbpush {

struct CompileMaps;
class PlantProblems;
struct PointKind;

struct CentreMasks
{
    std::uint32_t e = 0, s = 0, g = 0;
};

// The three masks of a centre; all zero outside 0-7.
CentreMasks CentreMasksOf(int centro);

using TreatmentBlock = std::array<std::uint8_t, 12>;

// Per centre: PRIORITY + 1, dataset id and dataset time of the point's datasets. The arrays are
// filled only for centres with a defined dataset; an undefined one is reported.
struct DatasetAddresses
{
    std::array<std::uint8_t, 8> priority{};
    std::array<std::uint16_t, 8> id{};
    std::array<std::uint16_t, 8> time{};
};

// The reporting information of one compile's points. The centre rows and datasets come from
// the compile's maps; each point table (and the measures' automation and IEC 61850 rows, the
// event-recording rows) is read whole the first time a point of it is asked for, so a compile
// reads each table once whatever its number of points.
class PointTreatment
{
public:
    // kinds: the point-kind table (PointKinds()), for each kind's plant table and key column.
    PointTreatment(platform::db::Connection &db, const CompileMaps &maps,
                   std::span<const PointKind> kinds);
    ~PointTreatment();
    PointTreatment(const PointTreatment &) = delete;
    PointTreatment &operator=(const PointTreatment &) = delete;

    // Monitor points of type code 1-6, 27 or 29 (others are refused).
    TreatmentBlock centre(int id, int typeCode);
    // Single points with event recording (TS_RCE).
    TreatmentBlock singlePointEvents(int indiceSpi);
    // Command points of type code 13-17.
    TreatmentBlock command(int id, int typeCode);

    DatasetAddresses datasets(int id, PlantProblems &problems) const;
    // Bit 0 of byte c for each centre c whose row has INVERT set.
    std::array<std::uint8_t, 8> invertBits(int id) const;
    // Bit c for each centre c whose dataset is unbuffered (TYPE 3).
    std::uint32_t unbufferedMask(int id) const;
    // AUTOM_INDX of the point's first row towards centre A; 0 without one.
    int automIndexTowardsA(int id) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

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
