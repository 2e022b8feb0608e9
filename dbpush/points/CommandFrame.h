// What every command kind shares during a compile: the zone maps and the zone check with its
// message, the ending-point check with its questions and messages, the claimed ending points,
// and the rounding of pulses and full scales taken from single-precision columns.
#pragma once

#include "dbpush/points/CommandRecordHead.h"
#include "dbpush/points/MonitorCompileContext.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace dbpush {

// The points claimed by the commands of one compile as ending points, and what the command
// kinds read once per compile: the zones and the point of each automation index.
struct CommandCompileState
{
    EndingPointSets claimed;
    bool loaded = false;
    // ZONA -> point number of the zone's single point (ID_TS) and of its command (ID_TC); a
    // zone whose index is 0 has no entry.
    std::map<std::int32_t, std::uint32_t> zoneMap, zoneCommandMap;
    // AUTOM_INDX -> point number of its first IEC_ADDR_LIST row.
    std::map<std::int32_t, std::uint32_t> automIndexPoint;
};

// A command compiler's view of one compile: the monitor context (maps, treatment, sources,
// ending candidates, automation keys), the shared command state and the engineer's answers.
struct CommandCompileContext
{
    MonitorCompileContext &m;
    CommandCompileState &state;
    // A Yes/No question to the engineer; true for Yes. Unset: every question is answered No.
    std::function<bool(const std::string &)> ask;
    // The time-tag value of the compile in progress; set by each compiler's Compile.
    bool compileWtt = false;

    // Reads the zones and the automation indexes once per compile.
    void load();
    // The point number of the first point with the automation index; 0 for kind -1 or none.
    std::uint32_t automIndexToPoint(std::int32_t automIndex, int kind);
};

// The zone field of a row: 0 outside 1-32, the map value when the zone is in the map, else 0
// with the invalid-zone message for the point id.
std::uint32_t ZoneField(CommandCompileContext &ctx, std::int32_t zona, std::int32_t pointId);
void ReportInvalidZone(CommandCompileContext &ctx, std::int32_t pointId);

// The columns of one ending point of a row.
struct EndingColumns
{
    std::int32_t automationIndex = 0;
    std::int32_t asduType = -1;
    std::int32_t trattamento = 0;
    std::int32_t trigger = 0;
};

// How a command kind puts its ending questions.
enum class EndingQuestions {
    SingleCommand, // "... not defined. Command ended by timeout?"
    TwoBlock,      // "... not defined for ending command. ..." (step positions as single)
};

struct EndingOutcome
{
    EndingBlock block;       // point field left 0: the table writer fills it
    std::uint32_t point = 0; // running number of the ending point, 0 for none
};

// The ending-point check of one block. askAlreadyDefined false: a point already claimed is
// taken without a question (the Off block of a double command).
EndingOutcome CheckEndingPoint(CommandCompileContext &ctx, const EndingColumns &columns,
                               EndingQuestions questions, bool askAlreadyDefined = true);
// A measured value's trigger level travels in the filled block's signed 16 bits: a level past
// them is reported for the command's row (the trigger column named), never wrapped. Blocks of
// other kinds carry no level.
void CheckEndingLevel(CommandCompileContext &ctx, const EndingOutcome &filled,
                      const EndingColumns &columns, std::string_view table, std::string_view row,
                      std::string_view column);
// The block of a kind byte filled for an ending point of that row.
EndingBlock FilledEndingBlock(std::int32_t asduType, const EndingColumns &columns);
// The rebuild's half: the AsduType, treatment and trigger a block stands for (automation index
// left 0); none for a kind byte of no ending kind.
std::optional<EndingColumns> ReadEndingBlock(const EndingBlock &block);

// A pulse in seconds as the records carry it: tenths, rounded to the nearest.
std::uint16_t PulseTenths(float seconds);
// A full scale of a single-precision column as a whole number, rounded to the nearest.
std::int32_t RoundedFullScale(double value);

// The card position of a row's IndiceSubtelaio and PostoCarta, low 16 bits.
std::uint16_t RowCardPosition(std::int32_t subrack, std::int32_t slot);

} // namespace dbpush
