// The card type table of the equipment editors.
#include "plantforge/hardware/CardTypeTable.h"

#include <array>

namespace plantforge {

namespace {

struct CardTypeRow
{
    int type;
    const char *label;
    int backupType; // 0: a single-slot card (or a backup half)
    const char *parameterTable;
};

constexpr const char *kHaspel = "ParametriScheda_GruppoHaspel";
constexpr const char *kElkan = "ParametriScheda_GruppoElkanC";
constexpr const char *kVelmar = "ParametriScheda_GruppoVelmar";
constexpr const char *kFrenn = "ParametriScheda_GruppoFrennETH";
constexpr const char *kTumbek = "ParametriScheda_GruppoTumbek";

constexpr std::array kCardTypes = {
    CardTypeRow{1, "Orvek", 0, nullptr},
    CardTypeRow{3, "Haspel", 0, kHaspel},
    CardTypeRow{5, "Brix", 0, kElkan},
    CardTypeRow{6, "Rostig", 0, "ParametriScheda_GruppoRostig"},
    CardTypeRow{8, "Velmar1 P.", 0, kVelmar},
    CardTypeRow{9, "Wistan", 0, "ParametriScheda_GruppoWistan"},
    CardTypeRow{10, "Dunsel", 0, "ParametriScheda_GruppoDunsel"},
    CardTypeRow{11, "Sallem", 0, "ParametriScheda_GruppoSallem"},
    CardTypeRow{15, "Velmar1\u00bd P.", 0, kVelmar},
    CardTypeRow{16, "Velmar2 P.", 0, kVelmar},
    CardTypeRow{17, "Tumbek", 0, kTumbek},
    CardTypeRow{18, "101", 0, kElkan},
    CardTypeRow{19, "Volpen", 0, kElkan},
    CardTypeRow{20, "Modbus DCS", 0, kElkan},
    CardTypeRow{21, "Modbus DCS", 22, kElkan},
    CardTypeRow{22, "Backup", 0, kElkan},
    CardTypeRow{23, "Modbus FULL", 0, kElkan},
    CardTypeRow{24, "Modbus FULL", 22, kElkan},
    CardTypeRow{25, "Modbus Marlux", 22, kElkan},
    CardTypeRow{26, "Yorvel", 0, kVelmar},
    CardTypeRow{27, "Frenn ETH", 0, kFrenn},
    CardTypeRow{28, "Zamrel", 0, kTumbek},
    CardTypeRow{29, "Frenn ETH", 30, kFrenn},
    CardTypeRow{30, "Backup", 0, kFrenn},
    CardTypeRow{31, "101", 32, kElkan},
    CardTypeRow{32, "Backup", 0, kElkan},
    CardTypeRow{33, "103", 0, kElkan},
    CardTypeRow{34, "1107", 0, kElkan},
    CardTypeRow{35, "103", 36, kElkan},
    CardTypeRow{36, "Backup", 0, kElkan},
    CardTypeRow{37, "Modbus PEXOLT", 0, kElkan},
    CardTypeRow{38, "Hosket", 0, "ParametriScheda_GruppoFR"},
    CardTypeRow{39, "Jandor", 0, "ParametriScheda_GruppoFR"},
    CardTypeRow{40, "Modbus QRNS", 0, kElkan},
    CardTypeRow{41, "Brindel", 0, kTumbek},
    CardTypeRow{44, "Modbus ETH", 0, kFrenn},
    CardTypeRow{45, "Modbus ETH", 46, kFrenn},
    CardTypeRow{46, "Backup", 0, kFrenn},
    CardTypeRow{2000, "", 0, nullptr},
    CardTypeRow{2001, "", 0, nullptr},
};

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

const CardTypeRow *rowOf(int type, RackKind kind)
{
    if (kind == RackKind::SmallRtu && IsFaultRecorderType(type))
        return nullptr;
    for (const CardTypeRow &row : kCardTypes) {
        if (row.type == type)
            return &row;
    }
    return nullptr;
}

// Four-line cards with backup need an odd slot (M2, M4, ...); so do the two-line ones.
int pairSlotMessage(int type)
{
    switch (type) {
    case 21:
    case 24:
    case 25:
    case 31:
    case 35:
        return 40;
    case 29:
    case 45:
        return 51;
    default:
        return 0;
    }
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
    const CardTypeRow *row = rowOf(type, kind);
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
    const CardTypeRow *row = rowOf(type, RackKind::Subrack);
    return row ? row->backupType : 0;
}

bool IsBackupType(int type)
{
    return type == 22 || type == 30 || type == 32 || type == 36 || type == 46;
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
    const CardTypeRow *row = rowOf(type, kind);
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
