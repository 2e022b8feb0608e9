// An edit with its "+" and "-" buttons, laid out in one row, named after the design.
#pragma once

#include <QString>

class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace plantforge {

struct SpinControl
{
    QLineEdit *edit;
    QPushButton *up;
    QPushButton *down;
};

// Adds edit `editName` and buttons `upName`, `downName` at (row, column) of `grid`.
SpinControl MakeSpinControl(QWidget *parent, QGridLayout *grid, int row, int column,
                            const char *editName, const char *upName, const char *downName);
// The same at (row, column + 1), with a plain label `caption` at (row, column).
SpinControl MakeLabelledSpinControl(QWidget *parent, QGridLayout *grid, int row, int column,
                                    const char *caption, const char *editName, const char *upName,
                                    const char *downName);

} // namespace plantforge
