// The monitor's texts of the card kinds the RTU reports, from the catalogue (plant/CardKinds.h).
#include "linkwatch/core/CardTypes.h"

#include "plant/CardKinds.h"

namespace linkwatch {

namespace {

std::optional<QString> text(const char *name)
{
    return name ? std::optional(QString::fromLatin1(name)) : std::nullopt;
}

} // namespace

QString CardTypeName(std::uint8_t type, std::uint16_t flags)
{
    const plant::CellKind *kind = plant::FindCellKind(type);
    if (!kind)
        return QStringLiteral(" ");
    QString name = QString::fromLatin1(kind->shortName);
    if ((type == 5 || type == 22) && (flags & 0x0400))
        name += QStringLiteral(" Master");
    return name;
}

std::optional<QString> ConfiguredCardText(std::uint8_t type)
{
    const plant::CellKind *kind = plant::FindCellKind(type);
    return kind ? text(kind->configured) : std::nullopt;
}

std::optional<QString> EquippedCardText(std::uint8_t type)
{
    const plant::CellKind *kind = plant::FindCellKind(type);
    return kind ? text(kind->equipped) : std::nullopt;
}

} // namespace linkwatch
