// Card type codes and what the equipment editors decide by type: labels, pairs, slot rules,
// parameter tables and the hardware groups of the card selection dialog.
#pragma once

#include <QString>

#include <functional>
#include <span>

namespace plantforge {

// The three kinds of rack an equipment editor shows.
enum class RackKind { Subrack, MainRack, SmallRtu };

namespace CardType {
constexpr int kCpu = 1;
constexpr int kPowerSupply = 2000; // drawing only, never a row
constexpr int kGps = 2001;         // drawing only, never a row
} // namespace CardType

// One entry of the card selection dialog.
struct HardwareGroup
{
    int group;
    int cardType;
    const char *caption;
    bool shown;
};

std::span<const HardwareGroup> HardwareGroups();

// The short label painted on a card (CardTypeNames); empty for codes the editor does not know.
// The small-RTU editor labels a few types its own way and knows no fault-recorder card.
QString CardTypeName(int type, RackKind kind);
bool IsKnownCardType(int type, RackKind kind);

// Pairs: the main half at slot s, its backup half at s + 1 of the same rack.
bool IsPairMainType(int type);
bool IsBackupType(int type);
int BackupTypeOf(int type); // 0 for a type that is not a pair's main half

// Command rules by type.
bool CanDeleteCard(int type); // backup halves go with their main half
bool CanMoveCard(int type);   // no half of a pair moves alone

bool IsFaultRecorderType(int type);

// The table that holds the card's parameter row; nullptr when the type has none in this editor.
const char *ParameterTableOf(int type, RackKind kind);

// The card slots of a rack (columns that can hold a card), counted from 0.
int CardSlotCount(RackKind kind);

// The slot rules tested before a card of `type` goes to `slot` of rack `rack`: the number of
// the catalogue message it is refused with, or 0 when it is accepted. `occupied(slot)` tells
// whether a card holds a slot; `holdsFaultRecorder()` whether the rack already holds one.
int CheckSlotRules(RackKind kind, int rack, int slot, int type,
                   const std::function<bool(int slot)> &occupied,
                   const std::function<bool()> &holdsFaultRecorder);

} // namespace plantforge
