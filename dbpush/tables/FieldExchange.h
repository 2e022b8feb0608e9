// The column list of a binding: each call names one column and the member that holds it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dbpush {

// The member types of the column kinds: Text, Yes/No, Byte, Integer, Long, Single.
enum class FieldKind { Text, Bool, Byte, Short, Long, Single };

struct BoundField
{
    std::string column;
    FieldKind kind;
    void *member;
};

// Handed to DoFieldExchange once per binding; the calls come in binding order.
class FieldExchange
{
public:
    void Text(const char *column, std::string &member) { add(column, FieldKind::Text, &member); }
    void Bool(const char *column, bool &member) { add(column, FieldKind::Bool, &member); }
    void Byte(const char *column, std::uint8_t &member) { add(column, FieldKind::Byte, &member); }
    void Short(const char *column, std::int16_t &member) { add(column, FieldKind::Short, &member); }
    void Long(const char *column, std::int32_t &member) { add(column, FieldKind::Long, &member); }
    void Single(const char *column, float &member) { add(column, FieldKind::Single, &member); }

    std::vector<BoundField> take() { return std::move(m_fields); }

private:
    void add(const char *column, FieldKind kind, void *member)
    {
        m_fields.push_back({column, kind, member});
    }

    std::vector<BoundField> m_fields;
};

} // namespace dbpush
