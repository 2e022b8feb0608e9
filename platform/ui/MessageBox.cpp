// Message boxes over QMessageBox, routed through the test hook when one is installed.
#include "platform/ui/MessageBox.h"

#include "platform/ui/MessageBoxHook.h"

#include "platform/core/Notice.h"

#include <QApplication>
#include <QGuiApplication>
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

namespace platform::ui {

namespace {

QMessageBox::Icon toQt(Icon icon)
{
    switch (icon) {
    case Icon::None:
        return QMessageBox::NoIcon;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Error:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQt(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return QMessageBox::Ok;
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton toQt(Answer answer)
{
    switch (answer) {
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

Answer escapeAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
        return Answer::No;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
        return Answer::Cancel;
    }
    return Answer::Cancel;
}

bool hasWidgets()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

// No one could ever press a button on these platforms, so a plain exec() would wait forever.
bool nobodyToAnswer()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

} // namespace

Answer messageBox(QWidget *parent, const QString &caption, const QString &text, Icon icon,
                  Buttons buttons)
{
    const ShownBox box{caption, text, icon, buttons};
    Answer answer = defaultAnswer(buttons);
    if (MessageBoxHook::intercept(box, answer))
        return answer;

    if (!hasWidgets()) {
        // A program without widgets still gets its message out.
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(caption), qUtf8Printable(text));
        return escapeAnswer(buttons);
    }

    QMessageBox mb(toQt(icon), caption, text, toQt(buttons), parent);
    mb.setDefaultButton(toQt(defaultAnswer(buttons)));
    mb.setEscapeButton(toQt(escapeAnswer(buttons)));
    if (nobodyToAnswer()) {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(caption), qUtf8Printable(text));
        QAbstractButton *escape = mb.button(toQt(escapeAnswer(buttons)));
        QTimer::singleShot(0, &mb, [escape] { escape->click(); });
    }
    switch (mb.exec()) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        return escapeAnswer(buttons);
    }
}

void errorBox(QWidget *parent, const QString &caption, const QString &text)
{
    messageBox(parent, caption, text, Icon::Error, Buttons::Ok);
}

void warningBox(QWidget *parent, const QString &caption, const QString &text)
{
    messageBox(parent, caption, text, Icon::Warning, Buttons::Ok);
}

void infoBox(QWidget *parent, const QString &caption, const QString &text)
{
    messageBox(parent, caption, text, Icon::Information, Buttons::Ok);
}

bool askYesNo(QWidget *parent, const QString &caption, const QString &text, Icon icon)
{
    return messageBox(parent, caption, text, icon, Buttons::YesNo) == Answer::Yes;
}

bool showNotice(const platform::Notice &notice)
{
    const QString caption = notice.caption.empty() ? QGuiApplication::applicationDisplayName()
                                                   : QString::fromStdString(notice.caption);
    const QString text = QString::fromStdString(notice.text);
    switch (notice.kind) {
    case platform::NoticeKind::Plain:
        messageBox(nullptr, caption, text, Icon::None, Buttons::Ok);
        return false;
    case platform::NoticeKind::Warning:
        warningBox(nullptr, caption, text);
        return false;
    case platform::NoticeKind::Question:
        return askYesNo(nullptr, caption, text);
    }
    return false;
}

} // namespace platform::ui
