// One database value: null, integer, real, UTF-8 text or blob.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace platform::db {

class Value
{
public:
    enum class Type { Null, Integer, Real, Text, Blob };
    using Blob = std::vector<std::uint8_t>;

    Value() = default;
    Value(std::nullptr_t) {}
    // Any integer type (int, long, std::int64_t, unsigned char, ...); bool has its own.
    // Plain enable_if rather than a concept: moc has to read this header too.
    template <typename T,
              typename = std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>
    Value(T v) : m_data(static_cast<long long>(v))
    {}
    // Jet's Yes/No values: true is -1.
    Value(bool v) : m_data(v ? -1LL : 0LL) {}
    Value(double v) : m_data(v) {}
    Value(float v) : m_data(static_cast<double>(v)) {}
    Value(const char *v) : m_data(std::string(v)) {}
    Value(std::string v) : m_data(std::move(v)) {}
    Value(std::string_view v) : m_data(std::string(v)) {}
    Value(Blob v) : m_data(std::move(v)) {}

    Type type() const { return static_cast<Type>(m_data.index()); }
    bool isNull() const { return type() == Type::Null; }

    // Conversions follow SQLite's own: null is 0 / "", text is parsed as a number where it
    // starts with one, real to integer truncates toward zero.
    long long toInt() const;
    double toDouble() const;
    std::string toText() const;
    // Non-zero is true; the texts "True"/"False" (any case) are read as Jet writes them.
    bool toBool() const;
    Blob toBlob() const;

    bool operator==(const Value &other) const = default;

private:
    std::variant<std::monostate, long long, double, std::string, Blob> m_data;
};

} // namespace platform::db
