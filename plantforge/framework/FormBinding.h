// A control's binding to a column, declared as data: one row per control of a form.
#pragma once

#include <QObject>
#include <QString>

#include <span>

namespace plantforge {

// A value the form (or a part of it, a named object) computes itself: its getter gives the
// text to store, its setter takes a stored text, a provider computes a new record's text, and
// a hook runs once when the row is bound (to tell the form what the row needs at save time).
using FormGet = QString (*)(QObject &);
using FormSet = void (*)(QObject &, const QString &);
using FormHook = void (*)(QObject &);
using FormTest = bool (*)(QObject &);

// How a control's value moves to and from its column; each kind converts in one place.
enum class BindingKind {
    Text,         // line edit of at most `width` characters (0: no limit); empty text stores NULL
    Memo,         // multi-line text (QPlainTextEdit or QTextEdit)
    YesNo,        // check box of a Yes/No column: checked stores -1 (true); reads 1, -1, True;
                  // or a drop-down list (No, Yes): its second item stores -1, the others 0
    RadioPair,    // two radio buttons: the bound one checked stores 1, the `other` one 0
    Code,         // drop-down list: item i stores codes[i] (no codes: i); a stored code that
                  // no item offers shows no item and is written back unchanged
    Range,        // the edit of a range editor (TGestRange): its value, clamped to the range
    RadioCodes,   // radio buttons, each storing its code; a code of no button checks none
                  // and is written back unchanged (with `other`: none checked stores `other`)
    Check,        // check box: checked stores 1; reads 1, -1, True (`strict`: only 1;
                  // `nonZero`: any text but empty and 0)
    StatePair,    // two radio buttons: the bound one checked stores 0, else 1 (or the two
                  // `codes`); 0 checks the bound one, any other text (`strict`: only 1) the
                  // `other` one
    CodePair,     // two radio buttons for 0 (the bound one) and 1 (`other`), or for the two
                  // `codes`; a text that is neither clears both, and then the first is stored
    ItemIndex,    // a RadioGroup: the index of its checked item, -1 for none; a text of no item
                  // keeps the selection
    SteppedRange, // the edit of a range editor: its value snapped to the step and the range
                  // (as the buttons would give it), without a warning
    Member,       // a value of the form itself (no control) or of a named part of it: its
                  // getter and setter
    ItemText,     // drop-down list storing its item's text; no item stores empty, a text of no
                  // item selects none
    Number,       // line edit of a number: stored trimmed, empty stores 0
    Fixed,        // stores the text `other` whatever is shown; shows nothing
    RangeValue,   // the edit of a range editor storing its whole value (not divided); a
                  // stored number is rounded, an empty text or no number shows the minimum
    CheckBits,    // check boxes, each storing its bit (`radios`: box and bit); bits no box
                  // has are written back as loaded (`strict`: dropped)
    ListIndex,    // drop-down list storing its item index; none stores 0, a text of no item
                  // shows the first item
    BlankZero,    // line edit of a number where 0 is no value: empty stores 0, 0 shows empty;
                  // a new record's 0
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
    FormGet get = nullptr;             // Member
    FormSet set = nullptr;
    FormGet provide = nullptr; // a new record's text computed by the form
    FormHook bound = nullptr;
    bool bracket = false; // the column is bracketed in the statements
    bool nonZero = false; // Check
    // The value counts only while the check box (or radio button) `when` is checked, or
    // unchecked with `whenOff`, or while the form's `whenTest` holds; otherwise `otherwise`
    // is stored, and with none the text loaded, which the control then does not show (the
    // condition as the row is shown, whose columns are shown in name order).
    const char *when = nullptr;
    FormTest whenTest = nullptr;
    bool whenOff = false;
    const char *otherwise = nullptr;
    const char *emptyShows = nullptr; // a stored empty text (NULL) shows as this text
    bool trim = false;      // Text, Memo: stored without leading and trailing blanks and
                            // control characters
    bool crlf = false;      // Memo: its lines stored joined by CR LF
    bool shownOnly = false; // the control shows a stored text (an empty one leaves it as it
                            // is); the column keeps the text loaded
};

constexpr BindingColumn check(const char *column)
{
    return {column, BindingKind::Check};
}
// A check box checked only by a stored 1.
constexpr BindingColumn checkOne(const char *column)
{
    BindingColumn c{column, BindingKind::Check};
    c.strict = true;
    return c;
}
// A check box checked by any stored number but 0.
constexpr BindingColumn checkNonZero(const char *column)
{
    BindingColumn c{column, BindingKind::Check};
    c.nonZero = true;
    return c;
}
// `bits`: each check box with its bit.
constexpr BindingColumn checkBits(const char *column, std::span<const RadioCode> bits,
                                  bool strict = false)
{
    BindingColumn c{column, BindingKind::CheckBits, 0, nullptr, true, {}, bits};
    c.strict = strict;
    return c;
}
constexpr BindingColumn listIndex(const char *column)
{
    return {column, BindingKind::ListIndex};
}
constexpr BindingColumn blankZero(const char *column)
{
    return {column, BindingKind::BlankZero};
}
constexpr BindingColumn statePair(const char *column, const char *other, bool strict = false,
                                  std::span<const int> codes = {})
{
    BindingColumn c{column, BindingKind::StatePair, 0, other, true, codes};
    c.strict = strict;
    return c;
}
constexpr BindingColumn itemText(const char *column)
{
    return {column, BindingKind::ItemText};
}
constexpr BindingColumn number(const char *column)
{
    return {column, BindingKind::Number};
}
constexpr BindingColumn rangeValue(const char *column)
{
    return {column, BindingKind::RangeValue};
}
constexpr BindingColumn fixed(const char *column, const char *text)
{
    return {column, BindingKind::Fixed, 0, text};
}
// `codes`: the two buttons' codes, {0, 1} when none are given.
constexpr BindingColumn codePair(const char *column, const char *other,
                                 std::span<const int> codes = {})
{
    return {column, BindingKind::CodePair, 0, other, true, codes};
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
// The column with a new record's text the form computes.
constexpr BindingColumn withProvider(BindingColumn c, FormGet provide)
{
    c.provide = provide;
    return c;
}
// The column runs `hook` on its form when it is bound.
constexpr BindingColumn onBind(BindingColumn c, FormHook hook)
{
    c.bound = hook;
    return c;
}
// A change of the column's controls does not make the record modified (the form's own
// change handlers decide).
constexpr BindingColumn untracked(BindingColumn c)
{
    c.tracked = false;
    return c;
}
constexpr BindingColumn bracketed(BindingColumn c)
{
    c.bracket = true;
    return c;
}
// The column counts only while the check box `button` is checked; otherwise it stores
// `otherwise` (none: the text loaded, which the control then does not show).
constexpr BindingColumn onlyWhile(BindingColumn c, const char *button, const char *otherwise = "")
{
    c.when = button;
    c.otherwise = otherwise;
    return c;
}
// The same while `button` is unchecked.
constexpr BindingColumn onlyWhileOff(BindingColumn c, const char *button,
                                     const char *otherwise = "")
{
    c = onlyWhile(c, button, otherwise);
    c.whenOff = true;
    return c;
}
constexpr BindingColumn emptyShows(BindingColumn c, const char *text)
{
    c.emptyShows = text;
    return c;
}
constexpr BindingColumn trimmed(BindingColumn c)
{
    c.trim = true;
    return c;
}
constexpr BindingColumn crlfLines(BindingColumn c)
{
    c.crlf = true;
    return c;
}
constexpr BindingColumn shownOnly(BindingColumn c)
{
    c.shownOnly = true;
    return c;
}

namespace bindingDetail {
template <class> struct FormOf;
template <class F, class R> struct FormOf<R (F::*)()>
{
    using type = F;
};
template <class F, class R> struct FormOf<R (F::*)() const>
{
    using type = F;
};
template <class F, class A> struct FormOf<void (F::*)(A)>
{
    using type = F;
};
template <auto M> using Form = typename FormOf<decltype(M)>::type;
// A row names the object it binds: a wrong type is a programming error and throws.
template <auto Get> QString get(QObject &target)
{
    return (dynamic_cast<Form<Get> &>(target).*Get)();
}
template <auto Set> void set(QObject &target, const QString &text)
{
    (dynamic_cast<Form<Set> &>(target).*Set)(text);
}
template <auto Hook> void hook(QObject &target)
{
    (dynamic_cast<Form<Hook> &>(target).*Hook)();
}
template <auto Test> bool test(QObject &target)
{
    return (dynamic_cast<Form<Test> &>(target).*Test)();
}
} // namespace bindingDetail

// A column computed by the members `Get` and `Set` of the form (a row naming no control) or
// of the object the row names.
template <auto Get, auto Set> constexpr BindingColumn member(const char *column)
{
    BindingColumn c{column, BindingKind::Member};
    c.get = &bindingDetail::get<Get>;
    c.set = &bindingDetail::set<Set>;
    return c;
}
template <auto Provide> constexpr FormGet provider()
{
    return &bindingDetail::get<Provide>;
}
template <auto Hook> constexpr FormHook hook()
{
    return &bindingDetail::hook<Hook>;
}
// The column counts only while the form's member `Test` holds (see onlyWhile above).
template <auto Test> constexpr BindingColumn onlyWhile(BindingColumn c, const char *otherwise = "")
{
    c.whenTest = &bindingDetail::test<Test>;
    c.otherwise = otherwise;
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
constexpr BindingColumn radioCodes(const char *column, std::span<const RadioCode> radios,
                                   const char *none = nullptr)
{
    return {column, BindingKind::RadioCodes, 0, none, true, {}, radios};
}

struct Binding
{
    const char *control;     // the control's object name
    const char16_t *caption; // the caption of the label beside it; empty for none
    BindingColumn column;
};

} // namespace plantforge
