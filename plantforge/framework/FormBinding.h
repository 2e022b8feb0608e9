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
};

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
