// A control's binding to a column, declared as data: one row per control of a form.
#pragma once

#include <span>

namespace plantforge {

// How a control's value moves to and from its column; each kind converts in one place.
enum class BindingKind {
    Text,      // line edit of at most `width` characters (0: no limit); empty text stores NULL
    Memo,      // multi-line text (QPlainTextEdit or QTextEdit)
    YesNo,     // check box of a Yes/No column: checked stores -1 (true); reads 1, -1, True
    RadioPair, // two radio buttons: the bound one checked stores 1, the `other` one 0
    Code,      // drop-down list: item i stores codes[i] (no codes: i); a stored code that
               // no item offers shows no item and is written back unchanged
    Range,     // the edit of a range editor (TGestRange): its value, clamped to the range
    RadioCodes, // radio buttons, each storing its code; a code of no button checks none
                // and is written back unchanged
    Check,      // check box: checked stores 1; reads 1, -1, True
    StatePair,  // two radio buttons: the bound one checked stores 0, else 1; 0 checks the bound
                // one, any other text (`strict`: only 1) the `other` one
    CodePair,   // two radio buttons for 0 (the bound one) and 1 (`other`); a text that is
                // neither clears both, and then 0 is stored
    ItemIndex,  // a RadioGroup: the index of its checked item, -1 for none; a text of no item
                // keeps the selection
    SteppedRange, // the edit of a range editor: its value snapped to the step and the range
                  // (as the buttons would give it), without a warning
};

// One radio button of a RadioCodes binding.
struct RadioCode
{
    const char *control;
    int code;
};

struct BindingColumn
{
    const char *column;
    BindingKind kind;
    int width = 0;
    const char *other = nullptr; // RadioPair: the object name of the button that stores 0
    bool tracked = true;         // false: a change does not make the record modified
    std::span<const int> codes = {};         // Code
    std::span<const RadioCode> radios = {};  // RadioCodes
    bool warn = true; // Range: a value out of range is clamped with its warning
    const char *defaultText = nullptr; // a new record's text; none: the kind's own
    bool keepLast = false;             // the value saved last becomes the default
    bool strict = false;               // StatePair
};

constexpr BindingColumn check(const char *column)
{
    return {column, BindingKind::Check};
}
constexpr BindingColumn statePair(const char *column, const char *other, bool strict = false)
{
    BindingColumn c{column, BindingKind::StatePair, 0, other};
    c.strict = strict;
    return c;
}
constexpr BindingColumn codePair(const char *column, const char *other)
{
    return {column, BindingKind::CodePair, 0, other};
}
constexpr BindingColumn itemIndex(const char *column)
{
    return {column, BindingKind::ItemIndex};
}
constexpr BindingColumn steppedRange(const char *column)
{
    return {column, BindingKind::SteppedRange};
}
// The column with a new record's text of its own.
constexpr BindingColumn withDefault(BindingColumn c, const char *text)
{
    c.defaultText = text;
    return c;
}
constexpr BindingColumn keepingLast(BindingColumn c)
{
    c.keepLast = true;
    return c;
}

constexpr BindingColumn text(const char *column, int width = 0)
{
    return {column, BindingKind::Text, width};
}
constexpr BindingColumn memo(const char *column, bool tracked = true)
{
    return {column, BindingKind::Memo, 0, nullptr, tracked};
}
constexpr BindingColumn yesNo(const char *column)
{
    return {column, BindingKind::YesNo};
}
constexpr BindingColumn radioPair(const char *column, const char *other)
{
    return {column, BindingKind::RadioPair, 0, other};
}
constexpr BindingColumn code(const char *column, std::span<const int> codes = {})
{
    return {column, BindingKind::Code, 0, nullptr, true, codes};
}
constexpr BindingColumn range(const char *column, bool warn = true)
{
    return {column, BindingKind::Range, 0, nullptr, true, {}, {}, warn};
}
constexpr BindingColumn radioCodes(const char *column, std::span<const RadioCode> radios)
{
    return {column, BindingKind::RadioCodes, 0, nullptr, true, {}, radios};
}

struct Binding
{
    const char *control;     // the control's object name
    const char16_t *caption; // the caption of the label beside it; empty for none
    BindingColumn column;
};

} // namespace plantforge
