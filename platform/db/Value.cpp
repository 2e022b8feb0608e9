// Conversions of a database value, locale-independent.
#include "platform/db/Value.h"

#include "platform/db/SqlToken.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace platform::db {

namespace {

// The number a text starts with, as SQLite reads it: leading blanks skipped, 0 if none.
double leadingNumber(const std::string &s)
{
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r'))
        ++i;
    const char *begin = s.data() + i;
    if (i < s.size() && s[i] == '+')
        ++begin;
    double d = 0;
    const auto res = std::from_chars(begin, s.data() + s.size(), d);
    return res.ec == std::errc() ? d : 0.0;
}

long long leadingInt(const std::string &s)
{
    const double d = leadingNumber(s);
    // Integers past double's exact range are parsed as integers directly.
    long long v = 0;
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    const auto res = std::from_chars(s.data() + i, s.data() + s.size(), v);
    if (res.ec == std::errc() &&
        (res.ptr == s.data() + s.size() || (*res.ptr != '.' && *res.ptr != 'e' && *res.ptr != 'E')))
        return v;
    if (std::isnan(d))
        return 0;
    if (d >= 9.2233720368547758e18)
        return std::numeric_limits<long long>::max();
    if (d <= -9.2233720368547758e18)
        return std::numeric_limits<long long>::min();
    return static_cast<long long>(d);
}

} // namespace

long long Value::toInt() const
{
    switch (type()) {
    case Type::Null:
        return 0;
    case Type::Integer:
        return std::get<long long>(m_data);
    case Type::Real: {
        const double d = std::get<double>(m_data);
        if (std::isnan(d))
            return 0;
        if (d >= 9.2233720368547758e18)
            return std::numeric_limits<long long>::max();
        if (d <= -9.2233720368547758e18)
            return std::numeric_limits<long long>::min();
        return static_cast<long long>(d);
    }
    case Type::Text:
        return leadingInt(std::get<std::string>(m_data));
    case Type::Blob:
        return leadingInt(toText());
    }
    return 0;
}

double Value::toDouble() const
{
    switch (type()) {
    case Type::Null:
        return 0.0;
    case Type::Integer:
        return static_cast<double>(std::get<long long>(m_data));
    case Type::Real:
        return std::get<double>(m_data);
    case Type::Text:
        return leadingNumber(std::get<std::string>(m_data));
    case Type::Blob:
        return leadingNumber(toText());
    }
    return 0.0;
}

std::string Value::toText() const
{
    switch (type()) {
    case Type::Null:
        return {};
    case Type::Integer:
        return std::to_string(std::get<long long>(m_data));
    case Type::Real: {
        // Shortest text that reads back as the same double: 1.5 -> "1.5", 2.0 -> "2".
        char buf[64];
        const auto res = std::to_chars(buf, buf + sizeof buf, std::get<double>(m_data));
        return std::string(buf, res.ptr);
    }
    case Type::Text:
        return std::get<std::string>(m_data);
    case Type::Blob: {
        const Blob &b = std::get<Blob>(m_data);
        return std::string(b.begin(), b.end());
    }
    }
    return {};
}

bool Value::toBool() const
{
    switch (type()) {
    case Type::Null:
        return false;
    case Type::Integer:
        return std::get<long long>(m_data) != 0;
    case Type::Real:
        return std::get<double>(m_data) != 0.0;
    case Type::Text: {
        const std::string &s = std::get<std::string>(m_data);
        if (equalsNoCase(s, "true"))
            return true;
        if (equalsNoCase(s, "false"))
            return false;
        return leadingNumber(s) != 0.0;
    }
    case Type::Blob:
        return leadingNumber(toText()) != 0.0;
    }
    return false;
}

Value::Blob Value::toBlob() const
{
    if (type() == Type::Blob)
        return std::get<Blob>(m_data);
    const std::string s = toText();
    return Blob(s.begin(), s.end());
}

} // namespace platform::db
