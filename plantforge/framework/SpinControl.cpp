#include "plantforge/framework/SpinControl.h"

#include "plantforge/framework/NamedControl.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace plantforge {

SpinControl MakeSpinControl(QWidget *parent, QGridLayout *grid, int row, int column,
                            const char *editName, const char *upName, const char *downName)
{
    SpinControl s;
    s.edit = new QLineEdit(parent);
    s.edit->setObjectName(QLatin1String(editName));
    // A spin's numbers are short: the edit and its buttons stay narrow.
    s.edit->setMaximumWidth(s.edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    s.up = makeSpinButton(parent, QLatin1String(upName), QStringLiteral("+"));
    s.down = makeSpinButton(parent, QLatin1String(downName), QStringLiteral("-"));
    auto *row_ = new QHBoxLayout;
    row_->setSpacing(2);
    row_->addWidget(s.edit);
    row_->addWidget(s.up);
    row_->addWidget(s.down);
    row_->addStretch(1);
    grid->addLayout(row_, row, column);
    return s;
}

SpinControl MakeLabelledSpinControl(QWidget *parent, QGridLayout *grid, int row, int column,
                                    const char *caption, const char *editName,
                                    const char *upName, const char *downName)
{
    grid->addWidget(new QLabel(QLatin1String(caption), parent), row, column);
    return MakeSpinControl(parent, grid, row, column + 1, editName, upName, downName);
}

} // namespace plantforge
