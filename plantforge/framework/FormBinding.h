// A control's binding to a column, declared as data: one row per control of a form.
#pragma once

namespace plantforge {

// How a control's value moves to and from its column; each kind converts in one place.
enum class BindingKind {
    Text,      // line edit of at most `width` characters (0: no limit); empty text stores NULL
    Memo,      // multi-line text (QPlainTextEdit or QTextEdit)
    YesNo,     // check box: checked stores 1; reads 1, -1 and True as checked
    RadioPair, // two radio buttons: the bound one checked stores 1, the `other` one 0
};

struct BindingColumn
{
    const char *column;
    BindingKind kind;
    int width = 0;
    const char *other = nullptr; // RadioPair: the object name of the button that stores 0
    bool tracked = true;         // false: a change does not make the record modified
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

struct Binding
{
    const char *control;     // the control's object name
    const char16_t *caption; // the caption of the label beside it; empty for none
    BindingColumn column;
};

} // namespace plantforge
