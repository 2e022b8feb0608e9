// Card type names, one row per code.
#include "linkwatch/core/CardTypes.h"

#include <array>

namespace linkwatch {

namespace {

struct TypeNames
{
    const char *configured; // null: no name
    const char *equipped;
    const char *shortName;
};

constexpr std::array<TypeNames, 24> kTypes{{
    {"CARD NULL", "CARD NULL", " "},
    {"CARD Ilvar", "CARD Ilvar", " "},
    {"CARD Pemko", "CARD Pemko", " "},
    {"CARD Haspel", "CARD Haspel", "Haspel"},
    {"CARD Firket", "CARD Firket", "Firket"},
    {"CARD_Elkan", "CARD Elkan", "Elkan"},
    {"CARD Rostig", "CARD Rostig", "Rostig"},
    {"CARD Pirsal", "CARD Pirsal", "Pirsal"},
    {"CARD Velmar", "CARD Velmar", "Velmar"},
    {"CARD Wistan", "CARD Wistan", "Wistan"},
    {"CARD Dunsel", "CARD Dunsel", "Dunsel"},
    {"CARD Sallem", "CARD Sallem", "Sallem"},
    {"CARD Quiben", "CARD Quiben", "Quiben"},
    {"CARD MODEM", "CARD MODEM", "MODEM"},
    {"CARD Goltan", "CARD Goltan", "Goltan"},
    {"CARD Merrow", "CARD Merrow", "Merrow"},
    {"CARD Nappel", "CARD Nappel", "Nappel"},
    {"CARD Tumbek", "CARD Tumbek", "Tumbek"},
    {nullptr, nullptr, " "},
    {"CARD Hosket", "CARD Hosket", "Hosket"},
    {"CARD Jandor", "CARD Jandor", "Jandor"},
    {"CARD Yorvel", "CARD Yorvel", "Yorvel"},
    {"CARD Frenn+ETH", "CARD Frenn+ETH", "Frenn+ETH"},
    {"CARD Zamrel", "CARD Zamrel", "Zamrel"},
}};

std::optional<QString> text(const char *name)
{
    return name ? std::optional(QString::fromLatin1(name)) : std::nullopt;
}

} // namespace

QString CardTypeName(std::uint8_t type, std::uint16_t flags)
{
    if (type >= kTypes.size())
        return QStringLiteral(" ");
    QString name = QString::fromLatin1(kTypes[type].shortName);
    if ((type == 5 || type == 22) && (flags & 0x0400))
        name += QStringLiteral(" Master");
    return name;
}

std::optional<QString> ConfiguredCardText(std::uint8_t type)
{
    return type < kTypes.size() ? text(kTypes[type].configured) : std::nullopt;
}

std::optional<QString> EquippedCardText(std::uint8_t type)
{
    return type < kTypes.size() ? text(kTypes[type].equipped) : std::nullopt;
}

} // namespace linkwatch
