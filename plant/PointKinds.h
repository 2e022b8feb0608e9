// The point kinds of the plant and of the image, one row each: the one list of them that every
// program reads. A program that needs a column of its own (a compiler, a form) keeps a table
// keyed by `code` and a test that the two tables cover each other.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace plant {

enum class Direction : std::uint8_t { Monitor, Command };

// The codes of the kinds, for code that names one kind.
namespace code {
inline constexpr std::uint8_t SinglePoint = 1, DoublePoint = 2, MeasuredValue = 3,
                              StepPosition = 4, BitString = 5, IntegratedTotal = 6,
                              SingleCommand = 13, DoubleCommand = 14, StepCommand = 15,
                              SetPointCommand = 16, BitStringCommand = 17, ProtectionEvent = 27,
                              MeasuredFloat = 29;
} // namespace code

// What the kind's second image table holds.
enum class SecondTable : std::uint8_t { None, TimeTagged, Variant };

// Where a point comes from; each kind stores its own TIPOPUNTO code per source.
enum class Source : std::uint8_t {
    Local,      // wired to the RTU's own I/O cards
    Card,       // a diagnostic or service point of a card
    Calculated, // computed by the RTU from other points
    Serial,     // a device on a serial line (BRIX, IEC 103)
    Automation,
    Iec61850,
    AddressAlarm, // the alarm of a polled remote's address (TABELLA_ALLIND_BRIX)
    Marlux,       // a slave of a Marlux Modbus line
    Iec103,       // an object of a protection device on an IEC 103 master line
    Lan,          // an IEC 104 peer on the RTU's local network
};

// The TIPOPUNTO code of one source of a kind and the detail tables its points keep there.
struct SourceCode
{
    Source source;
    int tipoPunto;
    std::span<const char *const> detailTables;
};

// One point table of the older image variant.
struct OlderTable
{
    std::uint8_t code;
    std::uint16_t recordSize;
};

// Which rules of the treatment words a kind follows.
enum class Treatment : std::uint8_t {
    Plain,   // the centre, print and log flags alone
    Keyed,   // its extra rows are keyed by the point's ID (the single points)
    Measure, // keyed, and the limit states give the event bits
};

struct PointKind
{
    Direction direction;
    std::uint8_t code;    // the image table of the plain points; the key of the kind
    std::uint8_t codeWtt; // the second table (time tag or variant); 0 for none
    SecondTable second;
    std::uint16_t recordSize;
    std::uint16_t recordSizeWtt; // 0 for none
    // The older variant's tables of the kind (code 0 ends the list); the extra ones (a time
    // tag the current image lacks, a second variant) are read into the kind's own tables.
    OlderTable older[3];
    const char *table;     // the plant table, spelt as the template spells it
    const char *keyColumn; // its point-index column
    int iecType;           // IEC_ADDR_LIST.TIPO_PT of a plain point; 0 for none
    int iecTypeWtt;        // of a time-tagged point
    bool endingMember;     // a command may end on a point of the kind
    const char *endingName; // the kind's name in the ending-point texts
    Treatment treatment;
    std::span<const SourceCode> sources;

    bool hasSecond() const { return codeWtt != 0; }
    bool holds(std::uint8_t c) const { return c == code || (hasSecond() && c == codeWtt); }
    // The TIPOPUNTO of a source; -1 when the kind has none there.
    int tipoPuntoOf(Source source) const;
    std::span<const char *const> detailTablesOf(Source source) const;
};

namespace detail {
using Tables = const char *const[];
inline constexpr Tables kSpLocal = {"TS_SEMPLICE", "TS_RCE"};
inline constexpr Tables kDpLocal = {"TS_DOPPIO"};
inline constexpr Tables kMvLocal = {"TELEMISURAANALOGICA", "TELEMISURADIGITALE"};
inline constexpr Tables kBsLocal = {"TELESEGNALEMULTIPLO"};
inline constexpr Tables kStLocal = {"TAPCHANGERANALOGICO", "TAPCHANGERDIGITALE"};
inline constexpr Tables kItLocal = {"TELELETTURA"};
inline constexpr Tables kScLocal = {"TELECOMANDOSINGOLO1CONTATTO", "TELECOMANDOSINGOLO2CONTATTI",
                                    "TELECOMANDOSINGOLOCONTINUO"};
inline constexpr Tables kDcLocal = {"TELECOMANDODOPPIO", "TELECOMANDODOPPIO2C"};
inline constexpr Tables kSpcLocal = {"SETPOINTANALOGICO", "SETPOINTDIGITALE",
                                     "SETPOINTAUMENTADIMINUISCI"};
inline constexpr Tables kRscLocal = {"TELECOMANDOSTEP"};
inline constexpr Tables kBoLocal = {"SEGNALIUSCITA"};
inline constexpr Tables kSpSerial = {"BRIX_M_SP", "TI_1_103"};
inline constexpr Tables kDpSerial = {"BRIX_M_DP"};
inline constexpr Tables kMvSerial = {"BRIX_M_ME"};
inline constexpr Tables kBsSerial = {"BRIX_M_BO"};
inline constexpr Tables kItSerial = {"BRIX_M_IT"};
inline constexpr Tables kEpeSerial = {"EPE_103"};
inline constexpr Tables kMfvSerial = {"ME_NC_103"};
inline constexpr Tables kStSerial = {"BRIX_M_ST"};
inline constexpr Tables kScSerial = {"BRIX_C_SC"};
inline constexpr Tables kDcSerial = {"BRIX_C_DC"};
inline constexpr Tables kSpcSerial = {"BRIX_C_SE"};
inline constexpr Tables kBoSerial = {"BRIX_C_BO"};
inline constexpr Tables kRscSerial = {"BRIX_C_RC"};
inline constexpr Tables kSpAddressAlarm = {"TABELLA_ALLIND_BRIX"};
inline constexpr Tables kSpMarlux = {"MARLUX_M_SP"};
inline constexpr Tables kDpMarlux = {"MARLUX_M_DP"};
inline constexpr Tables kMvMarlux = {"MARLUX_M_ME"};
inline constexpr Tables kScMarlux = {"MARLUX_C_SC"};
inline constexpr Tables kDcMarlux = {"MARLUX_C_DC"};
inline constexpr Tables kSpcMarlux = {"MARLUX_C_SE"};
// The IEC 103 objects: the object table of each kind's points (an object row names its points).
inline constexpr Tables kDc103 = {"GC_1_103"};
inline constexpr Tables kBs103 = {"BO_103"};
inline constexpr Tables kMv103 = {"ME_I_103", "ME_II_103"};
inline constexpr Tables kSp103 = {"TI_1_103"};
inline constexpr Tables kEpe103 = {"EPE_103"};
inline constexpr Tables kMfv103 = {"ME_NC_103"};
// The measures of the automation and of the IEC 61850 IEDs: their own row per point.
inline constexpr Tables kMvAutomation = {"AUTOM_M_ME"};
inline constexpr Tables kMv61850 = {"IEC61850_M_ME"};
// The points of IEC 104 peers on the local network: their LAN row per point.
inline constexpr Tables kSpLan = {"LAN_M_SP"};
inline constexpr Tables kDpLan = {"LAN_M_DP"};
inline constexpr Tables kMvLan = {"LAN_M_ME"};
inline constexpr Tables kBsLan = {"LAN_M_BO"};
inline constexpr Tables kStLan = {"LAN_M_ST"};
inline constexpr Tables kItLan = {"LAN_M_IT"};
inline constexpr Tables kNone = {nullptr};

constexpr std::span<const char *const> none() { return std::span(kNone).first(0); }

constexpr auto L = Source::Local;
constexpr auto D = Source::Card;
constexpr auto K = Source::Calculated;
constexpr auto S = Source::Serial;
constexpr auto A = Source::Automation;
constexpr auto I = Source::Iec61850;
constexpr auto R = Source::AddressAlarm;
constexpr auto X = Source::Marlux;
constexpr auto P = Source::Iec103;
constexpr auto W = Source::Lan;

inline constexpr SourceCode kSp[] = {{L, 0, kSpLocal}, {D, 1, none()}, {K, 2, none()}, {S, 3, kSpSerial},
                                     {R, 7, kSpAddressAlarm}, {X, 3, kSpMarlux}, {A, 10, none()},
                                     {I, 20, none()}, {W, 4, kSpLan}, {P, 3, kSp103}};
inline constexpr SourceCode kDp[] = {{L, 0, kDpLocal}, {S, 3, kDpSerial}, {A, 10, none()}, {X, 3, kDpMarlux},
                                     {I, 20, none()}, {W, 2, kDpLan}};
inline constexpr SourceCode kMv[] = {{L, 0, kMvLocal}, {S, 3, kMvSerial}, {A, 10, kMvAutomation}, {X, 3, kMvMarlux},
                                     {P, 3, kMv103}, {I, 20, kMv61850}, {W, 4, kMvLan}};
inline constexpr SourceCode kBs[] = {{L, 0, kBsLocal}, {S, 1, kBsSerial}, {A, 10, none()}, {P, 1, kBs103},
                                     {W, 2, kBsLan}};
inline constexpr SourceCode kSt[] = {{L, 0, kStLocal}, {A, 10, none()}, {S, 2, kStSerial}, {W, 3, kStLan}};
inline constexpr SourceCode kIt[] = {{L, 0, kItLocal}, {S, 1, kItSerial}, {A, 10, none()}, {I, 20, none()},
                                     {W, 2, kItLan}};
inline constexpr SourceCode kEpe[] = {{S, 3, kEpeSerial}, {P, 3, kEpe103}};
inline constexpr SourceCode kMfv[] = {{S, 3, kMfvSerial}, {P, 3, kMfv103}};
inline constexpr SourceCode kSc[] = {{L, 0, kScLocal}, {D, 1, none()}, {A, 10, none()}, {I, 20, none()},
                                     {S, 4, kScSerial}, {X, 4, kScMarlux}};
inline constexpr SourceCode kDc[] = {{L, 0, kDcLocal}, {A, 10, none()}, {I, 20, none()}, {S, 1, kDcSerial},
                                     {X, 1, kDcMarlux}, {P, 1, kDc103}};
inline constexpr SourceCode kSpc[] = {{L, 0, kSpcLocal}, {A, 10, none()}, {I, 20, none()}, {S, 3, kSpcSerial},
                                      {X, 3, kSpcMarlux}};
inline constexpr SourceCode kBo[] = {{L, 0, kBoLocal}, {A, 10, none()}, {S, 1, kBoSerial}};
inline constexpr SourceCode kRsc[] = {{L, 0, kRscLocal}, {A, 10, none()}, {S, 1, kRscSerial}};

constexpr auto M = Direction::Monitor;
constexpr auto C = Direction::Command;
constexpr auto T = SecondTable::TimeTagged;
constexpr auto V = SecondTable::Variant;
constexpr auto N = SecondTable::None;
} // namespace detail

// clang-format off
// In the image's order of compile: the monitor kinds, then the commands.
inline constexpr PointKind kPointKinds[] = {
//   dir        code wtt second size wtt  older tables                    plant table                 key column      iec  wtt ending  ending name      treatment            sources
    {detail::M,  1,  7, detail::T, 205, 205, {{1, 91}, {7, 91}},           "SINGLEPOINTINFORMATION",   "INDICESPI",     1,  2, true,  "Single Point",  Treatment::Keyed,   detail::kSp},
    {detail::M,  2,  8, detail::T, 205, 205, {{2, 90}, {8, 90}},           "DOUBLEPOINTINFORMATION",   "INDICEDPI",     3,  4, true,  "Double Point",  Treatment::Plain,   detail::kDp},
    {detail::M,  3,  9, detail::T, 278, 278, {{3, 125}, {9, 125}},         "MEASUREDNORMALIZEDVALUE",  "INDICEMNV",     5,  6, true,  "Telemeasure",   Treatment::Measure, detail::kMv},
    {detail::M,  5, 11, detail::T, 204, 204, {{5, 90}, {11, 90}},          "BITSTRING32BIT",           "INDICEBITS",   10,  9, false, nullptr,         Treatment::Plain,   detail::kBs},
    {detail::M,  4, 10, detail::T, 206, 206, {{4, 92}, {10, 92}},          "STEPPOSITIONINFORMATION",  "INDICESTPI",    8,  7, true,  "Step Position", Treatment::Plain,   detail::kSt},
    {detail::M,  6, 12, detail::T, 169, 169, {{6, 80}, {12, 80}},          "INTEGRATEDTOTALS",         "INDICEIT",     12, 11, false, nullptr,         Treatment::Plain,   detail::kIt},
    {detail::M, 27,  0, detail::N, 203,   0, {{27, 89}},                   "EventofProtectionEquip",   "INDICEEPE",     0,  0, false, nullptr,         Treatment::Plain,   detail::kEpe},
    {detail::M, 29,  0, detail::N, 203,   0, {{29, 89}, {28, 54}},         "MeasuredFloatingValue",    "INDICEMFV",     0,  0, false, nullptr,         Treatment::Plain,   detail::kMfv},
    {detail::C, 13, 21, detail::T, 176, 191, {{13, 86}, {21, 92}},         "SINGLECOMMAND",            "IndiceSC",     13,  0, false, nullptr,         Treatment::Plain,   detail::kSc},
    {detail::C, 14, 22, detail::T, 180, 196, {{14, 91}, {22, 97}},         "DOUBLECOMMAND",            "IndiceDC",     14,  0, false, nullptr,         Treatment::Plain,   detail::kDc},
    {detail::C, 16, 24, detail::V, 174, 182, {{16, 85}, {24, 93}, {25, 93}}, "SETPOINTCOMMAND",        "IndiceSPC",    16,  0, false, nullptr,         Treatment::Plain,   detail::kSpc},
    {detail::C, 17, 26, detail::T, 164, 180, {{17, 75}, {26, 81}},         "BITSTRING32BIT_OUTPUT",    "IndiceBITOUT", 17,  0, false, nullptr,         Treatment::Plain,   detail::kBo},
    {detail::C, 15, 23, detail::T, 180, 196, {{15, 91}, {23, 97}},         "REGULATINGSTEPCOMMAND",    "INDICERSC",    15,  0, false, nullptr,         Treatment::Plain,   detail::kRsc},
};
// clang-format on

// The kind whose plain or second table has the code; null for none.
constexpr const PointKind *FindPointKind(std::uint8_t code)
{
    for (const PointKind &k : kPointKinds)
        if (k.holds(code))
            return &k;
    return nullptr;
}

// The kind of a plant table (compared as SQL compares names, without regard to case).
const PointKind *PointKindOfTable(std::string_view table);

} // namespace plant
