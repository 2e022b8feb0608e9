#include "dbpush/compiler/FieldCodec.h"

#include "platform/bytes/ByteOrder.h"
#include "platform/text/Text.h"

namespace dbpush {

std::optional<Ipv4> parseIpv4(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    text = trimRight(text);
    Ipv4 out{};
    std::size_t part = 0;
    std::size_t i = 0;
    while (part < 4) {
        unsigned value = 0;
        std::size_t digits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 4) {
            value = value * 10 + static_cast<unsigned>(text[i] - '0');
            ++i;
            ++digits;
        }
        if (digits == 0 || digits > 3 || value > 255)
            return std::nullopt;
        out[part++] = static_cast<std::uint8_t>(value);
        if (part < 4) {
            if (i >= text.size() || text[i] != '.')
                return std::nullopt;
            ++i;
        }
    }
    if (i != text.size())
        return std::nullopt;
    return out;
}

Ipv4 ipv4OrZero(std::string_view text)
{
    const auto ip = parseIpv4(text);
    if (!ip || *ip == Ipv4{0xFF, 0xFF, 0xFF, 0xFF})
        return Ipv4{};
    return *ip;
}

Ipv4 ipv4OrAllOnes(std::string_view text)
{
    return parseIpv4(text).value_or(Ipv4{0xFF, 0xFF, 0xFF, 0xFF});
}

std::string dottedIpv4(const Ipv4 &address)
{
    return platform::ipv4Text(platform::u32FromBeBytes(address));
}

std::size_t cp1252Length(std::string_view utf8)
{
    return platform::text::utf8ToCp1252(utf8).size();
}

std::string_view trimRight(std::string_view text)
{
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

} // namespace dbpush
