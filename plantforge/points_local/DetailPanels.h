// The titled panels and "Op" / "Cl" pairs the kinds lay their own controls out in.
#pragma once

#include <QString>

class QGridLayout;
class QGroupBox;
class QRadioButton;
class QWidget;

namespace plantforge {

// A group box `name` titled `caption`.
QGroupBox *MakePanel(QWidget *parent, const char *name, const QString &caption);
// An "Op" / "Cl" pair in the first row of `grid` in `box`, the first checked.
void MakeOpClPair(QGroupBox *box, QGridLayout *grid, QRadioButton *&op, const char *opName,
                  QRadioButton *&cl, const char *clName);

} // namespace plantforge
