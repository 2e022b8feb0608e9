// Positions are 0-based everywhere and shown from 1.
#include "plantforge/framework/BoardPositions.h"

namespace plantforge {

BoardLayout LayoutOfBoard(int boardType, int section)
{
    switch (boardType) {
    case 3:
    case 8:
    case 10:
    case 15:
    case 16:
        return {64, PickerKind::P2x32};
    case 6:
    case 26:
    case kListedAs2003:
        return {32, PickerKind::P2x16Dcc};
    case 9:
        return {16, PickerKind::P2x8};
    case 11:
    case 17:
        return {8, PickerKind::P1x8};
    case 28:
    case 41:
        // Mixed cards: 1 digital inputs, 2 commands, 3 analog inputs.
        if (section == 1)
            return {32, PickerKind::P1x32};
        if (section == 2)
            return {10, PickerKind::P1x10};
        if (section == 3)
            return {boardType == 28 ? 4 : 8, PickerKind::P1x8};
        return {0, PickerKind::None};
    default:
        return {0, PickerKind::None};
    }
}

QString FormatBoardPosition(int boardType, int section, int p)
{
    const auto text = [](const char *prefix, int n) {
        return QLatin1String(prefix) + QString::number(n);
    };
    switch (boardType) {
    case 3:
    case 8:
    case 10:
    case 15:
    case 16:
        return p < 32 ? text(" A - ", p + 1) : text(" B - ", p - 31);
    case 6:
    case 26:
    case kListedAs2003:
        return p < 16 ? text(" A - ", p + 1) : text(" B - ", p - 15);
    case 9:
    case 11:
        return QString::number(p + 1);
    case 17:
        return section != 0 ? text(" Aco - ", p + 1) : text(" Aai - ", p + 1);
    case 28:
    case 41:
        if (section == 1)
            return text(" B - ", p + 1);
        if (section == 2 || section == 3)
            return text(" A - ", p + 1);
        return {};
    default:
        return {};
    }
}

bool IsDigitalInputBoard(int boardType)
{
    return boardType == 3 || boardType == 28 || boardType == 41;
}

int DigitalInputSection(int boardType)
{
    return boardType == 28 || boardType == 41 ? 1 : 0;
}

bool IsAnalogInputBoard(int boardType)
{
    return boardType == 6 || boardType == 17 || boardType == 28 || boardType == 41;
}

int AnalogInputSection(int boardType)
{
    return boardType == 28 || boardType == 41 ? 3 : 0;
}

} // namespace plantforge
