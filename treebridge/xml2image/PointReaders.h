// The kind readers of the point tables: the shared head of monitor and command records, each
// kind's own fields, and the triggers that end a command. Records are laid out as
// image/OlderRecordLayout.h says.
#pragma once

#include "image/OriginLayout.h"
#include "image/OlderRecordLayout.h"
#include "treebridge/kinds/OriginNames.h"
#include "treebridge/kinds/ScaledRange.h"
#include "treebridge/xml2image/XmlValues.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace treebridge {

using RecordBytes = std::span<std::uint8_t>;
using Layout = image::older::RecordLayout;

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

// A Treatment element's addressing: its centre (1-3 for A-C) into centre, which keeps the
// value before when the element names none, and its IEC index and common address.
struct TreatmentAddress
{
    std::int32_t iec = 0;
    std::uint16_t common = 0;

    bool given() const { return iec != 0 || common != 0; }
};
TreatmentAddress ReadTreatmentAddress(const std::vector<Attribute> &attrs, int &centre);

int ReadCommandCommon(RecordBytes record, const DOMElement *point, std::int32_t index,
                      std::uint8_t timeTagCode, std::uint8_t plainCode, const Layout &layout);

// Fills the 6-byte ending block from the trigger element and resolves its automation index.
int ReadTrigger(const DOMElement *trigger, RecordBytes block);
int ResolveTriggerAutomIndex(RecordBytes block);

// The value a field kept on a scale of its own stores for an attribute's text, the text's
// number divided by divisor first (the low bits of it go into the field).
std::int64_t ScaledValueOf(const ScaledRange &range, std::string_view text, double divisor = 1);

// The reader of a table code (monitor and command tables); null for none.
using TableReader = int (*)(const DOMElement *point, RecordBytes record, std::int32_t index);
TableReader KindReaderOf(std::uint8_t code);

// A record's origin-specific bytes (from its layout's block on) as one field set of its kind
// (plain image code), put by the names dbpush's rebuild reads them by; an attribute's field is
// the one its XML names give (OriginNames.h).
class OriginBlock
{
public:
    OriginBlock(RecordBytes record, const Layout &layout, int kind, image::FieldSet set);

    // The field an element's attribute (or the element itself) goes to.
    const image::OriginField &of(std::string_view element, std::string_view attribute = {}) const
    {
        return m_names.of(element, attribute);
    }
    void put(const image::OriginField &field, long long value) const;
    void put(std::string_view field, long long value) const;
    void orBits(const image::OriginField &field, std::uint8_t bits) const;
    void orBits(std::string_view field, std::uint8_t bits) const;
    long long get(const image::OriginField &field) const;
    long long get(std::string_view field) const;
    // The origin code of a record the set is written for.
    std::uint8_t origin(bool timeTagged) const;

private:
    RecordBytes m_bytes;
    NamedOriginSet m_names;
};

// The connector, pin and card a point's source elements name, kept for the whole point.
struct PointChannel
{
    int connector = 0;
    std::string pin;
    int cardId = -1; // none given: position 0 and the pin in no list

    void read(const Attribute &a);
    // The channel of the pin on the card; 0xFFFF for none.
    std::uint16_t channel() const;
    // Channel at channelAt (0xFFFF for none), card position at cardAt.
    void put(RecordBytes r, std::size_t cardAt, std::size_t channelAt) const;
    // The same into the fields of the element's Pin and CardID.
    void put(const OriginBlock &o, std::string_view element) const;
};

} // namespace treebridge
