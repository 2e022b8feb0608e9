// Named controls of the parameter forms.
#include "plantforge/plantparams/FormControls.h"

#include "plantforge/framework/NamedControl.h"

#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace plantforge::controls {

QLineEdit *lineEdit(QWidget *parent, const QString &name, int maxLength, Keys keys)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    // A validator refuses the character, so the key is swallowed without a message.
    const char *pattern = nullptr;
    switch (keys) {
    case Keys::Any:
        break;
    case Keys::Digits:
        pattern = "[0-9]*";
        break;
    case Keys::LowerCase:
        pattern = "[a-z]*";
        break;
    case Keys::NoBlank:
        pattern = "[^ ]*";
        break;
    }
    if (pattern)
        edit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QString::fromLatin1(pattern)), edit));
    return edit;
}

QCheckBox *checkBox(QWidget *parent, const QString &name, const QString &caption)
{
    return makeNamed<QCheckBox>(parent, name, caption);
}

QRadioButton *radio(QWidget *parent, const QString &name, const QString &caption)
{
    return makeNamed<QRadioButton>(parent, name, caption);
}

QLabel *label(QWidget *parent, const QString &name, const QString &caption)
{
    return makeNamed<QLabel>(parent, name, caption);
}

QPushButton *button(QWidget *parent, const QString &name, const QString &caption)
{
    return makeNamed<QPushButton>(parent, name, caption);
}

} // namespace plantforge::controls

namespace plantforge {

void showErrorTitled(QWidget *parent, const QString &text)
{
    platform::ui::errorBox(parent, QStringLiteral("ERROR"), text);
}

} // namespace plantforge
