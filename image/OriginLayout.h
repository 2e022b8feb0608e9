// The origin-specific bytes of the point and command records, laid out once: for each kind
// (plain image code) and field set, every field's offset, type and where its value comes from.
// Both image variants carry these bytes alike, so the compile and the rebuild (OriginFields.h)
// and the XML conversion put and get each field through the same rows, by name.
//
// A kind's compiler names the set of each source; the restore takes the set of the record's
// origin (`ReadSetOf`). Fields a set does not list are zero. The rows are in OriginLayout.cpp.
#pragma once

#include "image/PointOrigin.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace image {

enum class FieldType : std::uint8_t { U8, I8, U16, I16, U32, Ip4 };

constexpr std::size_t FieldWidth(FieldType t)
{
    switch (t) {
    case FieldType::U8:
    case FieldType::I8:
        return 1;
    case FieldType::U16:
    case FieldType::I16:
        return 2;
    case FieldType::U32:
    case FieldType::Ip4:
        return 4;
    }
    return 0;
}

enum class FieldSource : std::uint8_t {
    // The plant column of the same name: stored = value * mul / div, restored = stored * div /
    // mul, written by FromRow and restored by AddColumns.
    Column,
    // The slot position of the row's card (IndiceSubtelaio, PostoCarta); the restore turns it
    // into the card of the record's cell.
    CardPosition,
    // Worked out by the kind's compiler both ways (flags, keys, point numbers, a column written
    // only on a condition). With a column, `FromColumn` / `column` apply its scale.
    Compiler,
};

struct OriginField
{
    const char *name;
    std::uint8_t offset;
    FieldType type;
    FieldSource source;
    std::int16_t mul = 1;
    std::int16_t div = 1;
    // Compiler fields that are a scaled column: the column (nullptr: none).
    const char *column = nullptr;
};

enum class FieldSet : std::uint8_t {
    None,        // no origin fields (automation, IEC 61850)
    Line,        // card position, line kind, ID_LINEA, SLAVE_ADDR
    LineNoIds,   // card position and line kind only
    Lan,         // IP_ADDR, POINT_ADDR
    LocalSingle,
    SingleEvents,
    Calculated,
    Diagnostic, // card position and fault code
    SpontUnblock,
    LocalDouble,
    LocalBitString,
    LocalCounter,
    AnalogStep,
    DigitalStep,
    AnalogMeasure,
    DigitalMeasure,
    Contacts,
    Sequence,
    Zone,
    LogicalLoad,
    Continuous,
    BitStringOutput,
    DigitalSetPoint,
    AnalogSetPoint,
    MultiAnalogSetPoint,
    UpDownSetPoint,
};

struct OriginFieldSet
{
    int kind; // plain image code; 0 for the sets every kind shares
    FieldSet set;
    std::span<const OriginField> fields;
    // The record origins the restore reads with this set (0 ends the list).
    std::array<std::uint8_t, 4> readFor{};

    std::size_t width() const;
    // The origin a record written with the set carries: the first it is read for, the second
    // for a time-tagged point when it has one.
    PointOrigin origin(bool wtt) const;
    const OriginField *field(std::string_view name) const;
};

// Every row of the table.
std::span<const OriginFieldSet> OriginFieldTable();
// The kind's set, or the shared one; throws for a set the kind does not have.
const OriginFieldSet &OriginFieldsOf(int kind, FieldSet set);
// The set the restore reads a record of the kind and origin with (None for an origin none
// lists, whose bytes are then not looked at).
const OriginFieldSet &ReadSetOf(int kind, PointOrigin origin);

// The field of the kind's set; throws for a name the set lacks.
const OriginField &OriginFieldOf(int kind, FieldSet set, std::string_view name);

// One field's value in a record's origin-specific bytes (which start at offset 0 of `bytes`).
// Both throw platform::Error for a field past the bytes; the put cuts the value to the field's
// width.
long long GetOriginField(std::span<const std::uint8_t> bytes, const OriginField &f);
void PutOriginField(std::span<std::uint8_t> bytes, const OriginField &f, long long value);
// The same by the set's field name; throws for a name the set lacks.
long long GetOriginField(std::span<const std::uint8_t> bytes, const OriginFieldSet &set,
                         std::string_view name);
void PutOriginField(std::span<std::uint8_t> bytes, const OriginFieldSet &set,
                    std::string_view name, long long value);

} // namespace image
