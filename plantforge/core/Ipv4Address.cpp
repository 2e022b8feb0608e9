// Parsing and formatting of IPv4 address texts.
#include "plantforge/core/Ipv4Address.h"

#include "platform/bytes/ByteOrder.h"

#include <QStringList>

#include <array>

namespace plantforge {

namespace {

// One part: decimal, octal with a leading 0, hexadecimal with 0x; at most 32 bits.
std::optional<std::uint64_t> part(const QString &p)
{
    if (p.isEmpty())
        return std::nullopt;
    int base = 10;
    QString digits = p;
    if (p.size() > 1 && p[0] == u'0' && (p[1] == u'x' || p[1] == u'X')) {
        base = 16;
        digits = p.mid(2);
        if (digits.isEmpty())
            return 0; // "0x" alone is zero for the sockets parser too
    } else if (p.size() > 1 && p[0] == u'0') {
        base = 8;
        digits = p.mid(1);
    }
    std::uint64_t v = 0;
    for (QChar c : digits) {
        int d = -1;
        if (c >= u'0' && c <= u'9')
            d = c.unicode() - u'0';
        else if (base == 16 && c.toLower() >= u'a' && c.toLower() <= u'f')
            d = c.toLower().unicode() - u'a' + 10;
        if (d < 0 || d >= base)
            return std::nullopt;
        v = v * base + d;
        if (v > 0xFFFFFFFFull)
            return std::nullopt;
    }
    return v;
}

} // namespace

std::optional<std::uint32_t> Ipv4Address::parse(const QString &text)
{
    const QStringList parts = text.split(u'.');
    if (parts.isEmpty() || parts.size() > 4)
        return std::nullopt;
    std::uint64_t values[4] = {};
    for (int i = 0; i < parts.size(); ++i) {
        const std::optional<std::uint64_t> v = part(parts[i]);
        if (!v)
            return std::nullopt;
        values[i] = *v;
    }
    const int n = static_cast<int>(parts.size());
    // Every part but the last is one byte; the last fills the remaining 4 - (n - 1) bytes.
    for (int i = 0; i < n - 1; ++i)
        if (values[i] > 0xFF)
            return std::nullopt;
    const int lastBytes = 4 - (n - 1);
    if (lastBytes < 4 && values[n - 1] >= (1ull << (8 * lastBytes)))
        return std::nullopt;
    std::array<std::uint8_t, 4> octets{};
    for (int i = 0; i < n - 1; ++i)
        octets[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(values[i]);
    return platform::u32FromBeBytes(octets) | static_cast<std::uint32_t>(values[n - 1]);
}

QString Ipv4Address::format(std::uint32_t address)
{
    return QString::fromStdString(platform::ipv4Text(address));
}

std::optional<std::uint32_t> Ipv4Address::parseStored(const QString &text)
{
    const QStringList parts = text.split(u'.');
    if (parts.size() != 4)
        return std::nullopt;
    std::array<std::uint8_t, 4> octets{};
    for (int i = 0; i < 4; ++i) {
        const QString &p = parts[i];
        if (p.isEmpty() || p.size() > 3)
            return std::nullopt;
        for (QChar c : p)
            if (c < u'0' || c > u'9')
                return std::nullopt;
        const int v = p.toInt();
        if (v > 255)
            return std::nullopt;
        octets[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v);
    }
    return platform::u32FromBeBytes(octets);
}

QString Ipv4Address::canonical(const QString &text)
{
    const std::optional<std::uint32_t> v = parseStored(text);
    return v ? format(*v) : text;
}

std::uint32_t Ipv4Address::value(const QString &text)
{
    return parseStored(text).value_or(0);
}

} // namespace plantforge
