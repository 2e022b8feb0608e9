#include "plantforge/points_local/SpinControl.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace plantforge {

SpinControl MakeSpinControl(QWidget *parent, QGridLayout *grid, int row, int column,
                            const char *editName, const char *upName, const char *downName)
{
    SpinControl s;
    s.edit = new QLineEdit(parent);
    s.edit->setObjectName(QLatin1String(editName));
    s.up = new QPushButton(QStringLiteral("+"), parent);
    s.up->setObjectName(QLatin1String(upName));
    s.down = new QPushButton(QStringLiteral("-"), parent);
    s.down->setObjectName(QLatin1String(downName));
    auto *row_ = new QHBoxLayout;
    row_->addWidget(s.edit);
    row_->addWidget(s.up);
    row_->addWidget(s.down);
    grid->addLayout(row_, row, column);
    return s;
}

} // namespace plantforge
