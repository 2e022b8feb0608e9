// What a local point's card offers: positions per card type and section, the picker that
// draws them and the text that shows a chosen position.
#pragma once

#include <QString>

namespace plantforge {

// A type-26 card listed for a kind that takes only this listing code.
constexpr int kListedAs2003 = 2003;

enum class PickerKind { None, P1x8, P1x10, P1x32, P2x8, P2x16Dcc, P2x32 };

struct BoardLayout
{
    int capacity;      // positions of the card, or of its section on a mixed card; 0 = none
    PickerKind picker; // None when the card (section) has no picker
};

BoardLayout LayoutOfBoard(int boardType, int section);

// The shown text of 0-based `position`; empty for a card (section) without positions.
QString FormatBoardPosition(int boardType, int section, int position);

// The cards a kind read from digital inputs can sit on: the input card and the two mixed
// cards, whose section 1 holds the inputs.
bool IsDigitalInputBoard(int boardType);
int DigitalInputSection(int boardType);
// The same for a kind read from one analog input; the mixed cards hold those in section 3.
bool IsAnalogInputBoard(int boardType);
int AnalogInputSection(int boardType);

} // namespace plantforge
