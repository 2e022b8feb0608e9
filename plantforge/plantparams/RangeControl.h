// An edit with its "+" and "-" buttons laid out in a row, for the range editors.
#pragma once

#include <QString>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace plantforge {

struct RangeControl
{
    QLineEdit *edit;
    QPushButton *up, *down;
    QHBoxLayout *row;
};

// Controls named `editName`, `editName`+"Up" and `editName`+"Down".
RangeControl makeRangeControl(QWidget *parent, const QString &editName, int maxLength = 0,
                              bool digitsOnly = false);

} // namespace plantforge
