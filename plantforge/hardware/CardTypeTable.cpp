// What the equipment editors decide by card type; the types, labels, pairs and parameter
// tables come from the catalogue (plant/CardKinds.h).
#include "plantforge/hardware/CardTypeTable.h"

#include "plant/CardKinds.h"

#include <array>

namespace plantforge {

namespace {

constexpr std::array kGroups = {
    HardwareGroup{0, 3, "Haspel", true},
    HardwareGroup{1, 6, "Rostig", true},
    HardwareGroup{2, 10, "Dunsel", true},
    HardwareGroup{3, 11, "Sallem", true},
    HardwareGroup{4, 8, "Velmar 1 pole", true},
    HardwareGroup{5, 15, "Velmar 1 \u00bd pole", true},
    HardwareGroup{6, 16, "Velmar 2 poles", true},
    HardwareGroup{7, 9, "Wistan", false},
    HardwareGroup{8, 17, "Tumbek", false},
    HardwareGroup{9, 26, "Yorvel", true},
    HardwareGroup{10, 5, "Elkan (Brix/Brax)", false},
    HardwareGroup{11, 19, "Elkan (Volpen)", false},
    HardwareGroup{12, 18, "Elkan (101)", true},
    HardwareGroup{13, 20, "Elkan (Modbus DCS)", false},
    HardwareGroup{14, 21, "Elkan (Modbus PRM DCS)", false},
    HardwareGroup{15, 23, "Elkan (Modbus FULL)", true},
    HardwareGroup{16, 24, "Elkan (Modbus PRM FULL)", true},
    HardwareGroup{17, 25, "Elkan (Modbus Marlux)", false},
    HardwareGroup{18, 28, "Zamrel", true},
    HardwareGroup{19, 27, "Frenn+ETH", true},
    HardwareGroup{20, 29, "Frenn+ETH (Prm)", true},
    HardwareGroup{21, 31, "Elkan (101 Prm)", true},
    HardwareGroup{22, 33, "Elkan (103)", true},
    HardwareGroup{23, 34, "Elkan (1107)", false},
    HardwareGroup{24, 35, "Elkan (103 Prm)", true},
    HardwareGroup{25, 37, "Elkan (Modbus PEXOLT)", false},
    HardwareGroup{26, 38, "Hosket", false},
    HardwareGroup{27, 39, "Jandor", false},
    HardwareGroup{28, 40, "Elkan (Modbus QRNS)", false},
    HardwareGroup{29, 41, "Brindel", true},
    HardwareGroup{30, 44, "Frenn (Modbus Ethernet)", false},
    HardwareGroup{31, 45, "Frenn (Modbus Prm Ethernet)", false},
};

// The catalogue's row of a type the editors offer.
const plant::CardKind *rowOf(int type, RackKind kind)
{
    if (kind == RackKind::SmallRtu && IsFaultRecorderType(type))
        return nullptr;
    const plant::CardKind *row = plant::FindCardKind(type);
    return row && row->label ? row : nullptr;
}

// Four-line cards with backup need an odd slot (M2, M4, ...); so do the two-line ones, which
// say so in a message of their own.
int pairSlotMessage(int type)
{
    const plant::CardKind *row = plant::FindCardKind(type);
    if (!row || row->partner == 0)
        return 0;
    return row->picture == plant::CardPicture::Lan ? 51 : 40;
}

} // namespace

std::span<const HardwareGroup> HardwareGroups()
{
    return kGroups;
}

QString CardTypeName(int type, RackKind kind)
{
    if (kind == RackKind::SmallRtu) {
        if (type == 34)
            return QStringLiteral("107");
        if (type == 44 || type == 45)
            return QStringLiteral("Modbus Ethernet");
    }
    const plant::CardKind *row = rowOf(type, kind);
    return row ? QString::fromUtf8(row->label) : QString();
}

bool IsKnownCardType(int type, RackKind kind)
{
    return rowOf(type, kind) != nullptr;
}

bool IsPairMainType(int type)
{
    return BackupTypeOf(type) != 0;
}

int BackupTypeOf(int type)
{
    const plant::CardKind *row = rowOf(type, RackKind::Subrack);
    return row ? row->partner : 0;
}

bool IsBackupType(int type)
{
    for (const plant::CardKind &k : plant::kCardKinds)
        if (k.partner != 0 && k.partner == type)
            return true;
    return false;
}

bool CanDeleteCard(int type)
{
    return !IsBackupType(type);
}

bool CanMoveCard(int type)
{
    return !IsPairMainType(type) && !IsBackupType(type);
}

bool IsFaultRecorderType(int type)
{
    return type == 38 || type == 39;
}

const char *ParameterTableOf(int type, RackKind kind)
{
    const plant::CardKind *row = rowOf(type, kind);
    return row ? row->parameterTable : nullptr;
}

int CardSlotCount(RackKind kind)
{
    switch (kind) {
    case RackKind::Subrack:
        return 14;
    case RackKind::MainRack:
        return 7;
    case RackKind::SmallRtu:
        return 3;
    }
    return 0;
}

int CheckSlotRules(RackKind kind, int rack, int slot, int type,
                   const std::function<bool(int)> &occupied,
                   const std::function<bool()> &holdsFaultRecorder)
{
    if (const int message = pairSlotMessage(type)) {
        if (occupied(slot + 1))
            return 41;
        const bool odd = slot % 2 == 1;
        // The small rack has no upper bound: its one odd card slot is M2.
        if (!odd || (kind != RackKind::SmallRtu && slot >= 13))
            return message;
    }
    if (kind != RackKind::SmallRtu && IsFaultRecorderType(type) && holdsFaultRecorder())
        return 1100;
    if (rack >= 1 && type == 25 && slot != 1)
        return 42;
    return 0;
}

} // namespace plantforge
