// Which origin field of a command record each XML attribute goes to: the conversion's own
// column beside the rows of dbpush/imagefile/OriginLayout.h, which give every field its place.
// Both directions look a field up here, so the XML reader and writer and dbpush's rebuild meet
// on the same bytes. An element named without an attribute is the field its presence sets
// (a criterion's kind, its flags, a set point's digit format).
#pragma once

#include "dbpush/imagefile/OriginLayout.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace treebridge {

struct OriginAttribute
{
    int kind; // plain image code; 0 for the sets every kind shares
    dbpush::FieldSet set;
    const char *element;
    const char *attribute; // "" for the element itself
    const char *field;
};

// Every row.
std::span<const OriginAttribute> CommandOriginAttributes();

// The field of an element's attribute in the kind's set; throws platform::Error for a pair the
// table lacks.
const dbpush::OriginField &OriginFieldOfAttribute(int kind, dbpush::FieldSet set,
                                                  std::string_view element,
                                                  std::string_view attribute = {});

// The catalogue kind (plain image code) of an older table code; 0 for a code of no kind.
int KindOfOlderTable(std::uint8_t code);

} // namespace treebridge
