// Range editor controls.
#include "plantforge/plantparams/RangeControl.h"

#include "plantforge/plantparams/FormControls.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace plantforge {

RangeControl makeRangeControl(QWidget *parent, const QString &editName, int maxLength,
                              bool digitsOnly)
{
    RangeControl c;
    c.edit = controls::lineEdit(parent, editName, maxLength,
                                digitsOnly ? controls::Keys::Digits : controls::Keys::Any);
    c.up = controls::button(parent, editName + QStringLiteral("Up"), QStringLiteral("+"));
    c.down = controls::button(parent, editName + QStringLiteral("Down"), QStringLiteral("-"));
    c.row = new QHBoxLayout;
    c.row->addWidget(c.edit);
    c.row->addWidget(c.up);
    c.row->addWidget(c.down);
    return c;
}

} // namespace plantforge
