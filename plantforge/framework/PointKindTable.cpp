// The fixed rows of the point tables; the order matters for the search by point index.
#include "plantforge/framework/PointKindTable.h"

#include <array>

namespace plantforge {
namespace {

constexpr std::array<PointKindRow, PointKindTable::kRowCount> kRows{{
    {"SINGLEPOINTINFORMATION", "INDICESPI", false, 1, 2, 1, 2},
    {"BITSTRING32BIT", "INDICEBITS", false, 10, 9, 1, 2},
    {"BITSTRING32BIT_OUTPUT", "INDICEBITOUT", true, 17, 0, 0, 0},
    {"DOUBLEPOINTINFORMATION", "INDICEDPI", false, 3, 4, 0, 0},
    {"DOUBLECOMMAND", "INDICEDC", true, 14, 0, 0, 0},
    {"INTEGRATEDTOTALS", "INDICEIT", false, 12, 11, 0, 0},
    {"MEASUREDNORMALIZEDVALUE", "INDICEMNV", false, 5, 6, 1, 3},
    {"REGULATINGSTEPCOMMAND", "INDICERSC", true, 15, 0, 0, 0},
    {"SINGLECOMMAND", "INDICESC", true, 13, 0, 0, 0},
    {"STEPPOSITIONINFORMATION", "INDICESTPI", false, 8, 7, 0, 0},
    {"TELECOMANDOSTEP", "INDICERSC", true, 0, 0, 0, 0},
    {"SETPOINTCOMMAND", "INDICESPC", true, 16, 0, 0, 0},
    {"MEASUREDFLOATINGVALUE", "INDICEMFV", true, 0, 0, 0, 0},
    {"EVENTOFPROTECTIONEQUIP", "INDICEEPE", true, 0, 0, 0, 0},
}};

} // namespace

const PointKindRow &PointKindTable::row(int index)
{
    return kRows.at(static_cast<std::size_t>(index));
}

int PointKindTable::KindRowOf(const QString &table)
{
    for (int i = 0; i < kRowCount; ++i) {
        if (table == QLatin1String(kRows[i].table))
            return i;
    }
    return -1;
}

bool PointKindTable::UsesCommandForm(const QString &table)
{
    const int i = KindRowOf(table);
    return i >= 0 && kRows[i].commandForm;
}

QString PointKindTable::IndexColumnOf(const QString &table)
{
    const int i = KindRowOf(table);
    return i < 0 ? QString() : QString::fromLatin1(kRows[i].indexColumn);
}

int PointKindTable::IecTypeOf(const QString &table, bool timeTagged)
{
    const int i = KindRowOf(table);
    if (i < 0)
        return 0;
    return timeTagged ? kRows[i].iecTypeTimeTagged : kRows[i].iecType;
}

int PointKindTable::DatasetTypeOf(bool buffered, const QString &table)
{
    const int i = KindRowOf(table);
    if (i < 0)
        return 0;
    return buffered ? kRows[i].datasetBuffered : kRows[i].datasetOther;
}

} // namespace plantforge
