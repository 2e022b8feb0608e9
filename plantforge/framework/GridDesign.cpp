// A page's controls made and placed from its description.
#include "plantforge/framework/GridDesign.h"

#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/RadioGroup.h"
#include "plantforge/framework/TGestRange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace plantforge {

namespace {

QStringList textsOf(std::span<const char16_t *const> texts)
{
    QStringList out;
    for (const char16_t *t : texts)
        out << QString::fromUtf16(t);
    return out;
}

struct Builder
{
    std::map<QString, QWidget *> &controls;
    std::map<QString, SpinControl> &spins;

    // Makes `items` in `parent`, each placed in `grid` at its cell or, without a grid, in `row`.
    void make(QWidget *parent, QGridLayout *grid, QHBoxLayout *row, std::span<const grid::Item> items)
    {
        for (const grid::Item &i : items) {
            if (i.kind == grid::Kind::Stretch) {
                grid->setRowStretch(i.at.row, 1);
                continue;
            }
            const QString name = QLatin1String(i.name);
            const QString caption = QString::fromUtf16(i.caption);
            QWidget *w = nullptr;
            switch (i.kind) {
            case grid::Kind::Label:
                w = makeNamed<QLabel>(parent, name, caption);
                break;
            case grid::Kind::Radio: {
                auto *r = makeNamed<QRadioButton>(parent, name, caption);
                if (i.checked)
                    r->setChecked(true);
                w = r;
                break;
            }
            case grid::Kind::Check:
                w = makeNamed<QCheckBox>(parent, name, caption);
                break;
            case grid::Kind::Combo: {
                auto *c = makeNamed<QComboBox>(parent, name);
                c->addItems(textsOf(i.texts));
                w = c;
                break;
            }
            case grid::Kind::Spin: {
                const std::string stem = i.stem ? std::string(i.stem) : std::string(i.name + 4);
                const SpinControl s =
                    MakeSpinControl(parent, grid, i.at.row, i.at.column, i.name,
                                    ("BtnUp" + stem).c_str(), ("BtnDw" + stem).c_str());
                if (i.maxLength > 0)
                    s.edit->setMaxLength(i.maxLength);
                if (i.hidden)
                    for (QWidget *part : std::initializer_list<QWidget *>{s.edit, s.up, s.down})
                        part->hide();
                spins[name] = s;
                for (QWidget *part : std::initializer_list<QWidget *>{s.edit, s.up, s.down})
                    controls[part->objectName()] = part;
                continue;
            }
            case grid::Kind::Choice:
                w = new RadioGroup(parent, name, caption, textsOf(i.texts), i.columns);
                break;
            case grid::Kind::Group: {
                auto *box = makeNamed<QGroupBox>(parent, name);
                if (!caption.isEmpty())
                    box->setTitle(caption);
                make(box, new QGridLayout(box), nullptr, i.items);
                w = box;
                break;
            }
            case grid::Kind::Row: {
                auto *panel = makeNamed<QWidget>(parent, name);
                auto *line = new QHBoxLayout(panel);
                if (i.tight)
                    line->setContentsMargins(0, 0, 0, 0);
                make(panel, nullptr, line, i.items);
                w = panel;
                break;
            }
            case grid::Kind::Stretch:
                break;
            }
            if (grid)
                grid->addWidget(w, i.at.row, i.at.column, i.at.rowSpan, i.at.columnSpan);
            else
                row->addWidget(w);
            if (i.hidden)
                w->hide();
            controls[name] = w;
        }
    }
};

} // namespace

GridControls layOutGrid(QWidget *page, std::span<const grid::Item> items)
{
    GridControls c;
    c.layout = new QGridLayout(page);
    Builder{c.m_controls, c.m_spins}.make(page, c.layout, nullptr, items);
    return c;
}

QWidget *GridControls::find(const char *name) const
{
    const auto at = m_controls.find(QLatin1String(name));
    if (at == m_controls.end())
        throw platform::Error(std::string("the grid has no control ") + name);
    return at->second;
}

SpinControl GridControls::spin(const char *editName) const
{
    const auto at = m_spins.find(QLatin1String(editName));
    if (at == m_spins.end())
        throw platform::Error(std::string("the grid has no spin ") + editName);
    return at->second;
}

TGestRange *GridControls::range(const char *editName, int minimum, int maximum, int step) const
{
    const SpinControl s = spin(editName);
    return new TGestRange(s.edit, s.up, s.down, minimum, maximum, step, 1);
}

} // namespace plantforge
