// Small builders for the named controls of the parameter forms.
#pragma once

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace plantforge::controls {

enum class Keys { Any, Digits, LowerCase, NoBlank };

// A line edit of at most `maxLength` characters (0: no limit) that swallows refused keys.
QLineEdit *lineEdit(QWidget *parent, const QString &name, int maxLength = 0, Keys keys = Keys::Any);
QCheckBox *checkBox(QWidget *parent, const QString &name, const QString &caption);
QRadioButton *radio(QWidget *parent, const QString &name, const QString &caption);
QLabel *label(QWidget *parent, const QString &name, const QString &caption);
QPushButton *button(QWidget *parent, const QString &name, const QString &caption);

} // namespace plantforge::controls

namespace plantforge {

// An error box titled "ERROR" with the given text.
void showErrorTitled(QWidget *parent, const QString &text);

} // namespace plantforge
