// Which origin field of a point or command record each XML attribute goes to: the conversion's
// own column beside the rows of image/OriginLayout.h, which give every field its
// place. Both directions look a field up here, monitor points and commands alike, so the XML
// reader and writer and dbpush's rebuild meet on the same bytes and an attribute's field is
// named once. An element named without an attribute is the field its presence sets (a
// criterion's flags, a coding's kind). How a value is scaled stays with the reader and writer.
#pragma once

#include "image/OriginLayout.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace treebridge {

struct OriginAttribute
{
    int kind; // plain image code; 0 for the sets every kind shares
    image::FieldSet set;
    const char *element;
    const char *attribute; // "" for the element itself
    const char *field;
};

// Every row.
std::span<const OriginAttribute> OriginAttributes();

// The field of an element's attribute in the kind's set; throws platform::Error for a pair the
// table lacks.
const image::OriginField &OriginFieldOfAttribute(int kind, image::FieldSet set,
                                                  std::string_view element,
                                                  std::string_view attribute = {});

// One field set of a kind with the XML names of its fields.
class NamedOriginSet
{
public:
    NamedOriginSet(int kind, image::FieldSet set);

    const image::OriginFieldSet &fields() const { return *m_fields; }
    // The field an element's attribute (or the element itself) goes to.
    const image::OriginField &of(std::string_view element, std::string_view attribute = {}) const
    {
        return OriginFieldOfAttribute(m_kind, m_set, element, attribute);
    }

private:
    int m_kind;
    image::FieldSet m_set;
    const image::OriginFieldSet *m_fields;
};

// The catalogue kind (plain image code) of an older table code; 0 for a code of no kind.
int KindOfOlderTable(std::uint8_t code);

} // namespace treebridge
