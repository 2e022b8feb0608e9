// The kind readers of the point tables: the shared head of monitor and command records, each
// kind's own fields, and the triggers that end a command. Records are laid out as
// dbpush/points/OlderRecordLayout.h says.
#pragma once

#include "dbpush/points/OlderRecordLayout.h"
#include "treebridge/xml2image/XmlValues.h"

#include <array>
#include <cstdint>
#include <span>

namespace treebridge {

using RecordBytes = std::span<std::uint8_t>;
using Layout = dbpush::older::RecordLayout;

// The data-set keys of centres A-C and the automation index a monitor head read.
struct MonitorHead
{
    std::array<std::int32_t, 3> keys{};
    std::int32_t automIndex = 0;
};

MonitorHead ReadPointCommon(RecordBytes record, const DOMElement *point, std::int32_t index,
                            std::uint8_t timeTagCode, std::uint8_t plainCode,
                            const Layout &layout);
void ReadPointDataSets(RecordBytes record, const MonitorHead &head, const Layout &layout);

int ReadCommandCommon(RecordBytes record, const DOMElement *point, std::int32_t index,
                      std::uint8_t timeTagCode, std::uint8_t plainCode, const Layout &layout);

// Fills the 6-byte ending block from the trigger element and resolves its automation index.
int ReadTrigger(const DOMElement *trigger, RecordBytes block);
int ResolveTriggerAutomIndex(RecordBytes block);

// The reader of a table code (monitor and command tables); null for none.
using TableReader = int (*)(const DOMElement *point, RecordBytes record, std::int32_t index);
TableReader KindReaderOf(std::uint8_t code);

// Truncated toward zero; values past 64 bits stop at the limits.
std::int64_t TruncToward0(double v);

} // namespace treebridge
