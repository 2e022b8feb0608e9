// A page of a form laid out from a description of its rows and groups: one item per control,
// each at its cell of the grid it lies in (the page's, or a group box's of the description),
// in the order the controls are made (which is their tab order).
#pragma once

#include "plantforge/framework/SpinControl.h"
#include "platform/core/Error.h"

#include <QString>

#include <map>
#include <span>
#include <string>

class QGridLayout;
class QWidget;

namespace plantforge {

class TGestRange;

namespace grid {

enum class Kind {
    Label,   // a label showing `caption`
    Radio,   // a radio button
    Check,   // a check box
    Combo,   // a drop-down list of `texts`
    Spin,    // an edit with its "+" and "-" buttons (BtnUp<stem>, BtnDw<stem>)
    Choice,  // a captioned radio group of `texts` in `columns` columns
    Group,   // a group box titled `caption` with a grid of its own `items`
    Row,     // a plain panel holding its `items` side by side
    Stretch, // no control: row `row` of the grid takes the spare height
};

struct Cell
{
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
};

struct Item
{
    Kind kind;
    const char *name;
    const char16_t *caption = u"";
    Cell at = {};
    std::span<const Item> items = {};
    std::span<const char16_t *const> texts = {};
    int columns = 0;
    const char *stem = nullptr; // Spin: the buttons' names; none: the edit's name after "Edit"
    int maxLength = 0;          // Spin
    bool checked = false;       // Radio
    bool hidden = false;
    bool tight = false; // Row: no margins
};

constexpr Item label(const char *name, const char16_t *caption, Cell at)
{
    return {Kind::Label, name, caption, at};
}
constexpr Item radio(const char *name, const char16_t *caption, Cell at = {})
{
    return {Kind::Radio, name, caption, at};
}
constexpr Item check(const char *name, const char16_t *caption, Cell at = {})
{
    return {Kind::Check, name, caption, at};
}
constexpr Item combo(const char *name, std::span<const char16_t *const> texts, Cell at)
{
    Item i{Kind::Combo, name, u"", at};
    i.texts = texts;
    return i;
}
constexpr Item spin(const char *name, Cell at, const char *stem = nullptr, int maxLength = 0)
{
    Item i{Kind::Spin, name, u"", at};
    i.stem = stem;
    i.maxLength = maxLength;
    return i;
}
constexpr Item choice(const char *name, const char16_t *caption,
                      std::span<const char16_t *const> texts, int columns, Cell at)
{
    Item i{Kind::Choice, name, caption, at};
    i.texts = texts;
    i.columns = columns;
    return i;
}
constexpr Item group(const char *name, const char16_t *caption, Cell at,
                     std::span<const Item> items)
{
    return {Kind::Group, name, caption, at, items};
}
constexpr Item row(const char *name, Cell at, std::span<const Item> items)
{
    return {Kind::Row, name, u"", at, items};
}
constexpr Item stretch(int row)
{
    return {Kind::Stretch, nullptr, u"", {row, 0}};
}
constexpr Item checked(Item i)
{
    i.checked = true;
    return i;
}
constexpr Item hidden(Item i)
{
    i.hidden = true;
    return i;
}
constexpr Item tight(Item i)
{
    i.tight = true;
    return i;
}

} // namespace grid

// The controls a description made, by name.
class GridControls
{
public:
    QGridLayout *layout = nullptr; // the page's grid

    // The control `name` as a W; a name the description does not hold, or another type, is a
    // programming error and throws.
    template <class W> W *get(const char *name) const
    {
        auto *w = qobject_cast<W *>(find(name));
        if (!w)
            throw platform::Error(std::string("grid control ") + name + " is of another type");
        return w;
    }
    // Fills each member with the control its name gives: into(EditA, "EditA", EditB, ...).
    template <class W, class... Rest> void into(W *&member, const char *name, Rest &&...rest) const
    {
        member = get<W>(name);
        if constexpr (sizeof...(rest) > 0)
            into(std::forward<Rest>(rest)...);
    }
    SpinControl spin(const char *editName) const;
    // The range editor of spin `editName` (not divided).
    TGestRange *range(const char *editName, int minimum, int maximum, int step) const;

private:
    friend GridControls layOutGrid(QWidget *page, std::span<const grid::Item> items);
    QWidget *find(const char *name) const;

    std::map<QString, QWidget *> m_controls;
    std::map<QString, SpinControl> m_spins;
};

// Lays `items` out in a new grid of `page`.
GridControls layOutGrid(QWidget *page, std::span<const grid::Item> items);

} // namespace plantforge
