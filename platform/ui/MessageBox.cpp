// Message boxes over QMessageBox, routed through the test hook when one is installed.
#include "platform/ui/MessageBox.h"

#include "platform/ui/MessageBoxHook.h"

#include "platform/core/Notice.h"

#include <QApplication>
#include <QGuiApplication>
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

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

// A box that no one will see still gets its message out, its details included.
void printBox(const ShownBox &box)
{
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(box.caption), qUtf8Printable(box.text));
    if (!box.details.isEmpty())
        std::fprintf(stderr, "%s\n", qUtf8Printable(box.details));
}

Answer show(QWidget *parent, const ShownBox &box)
{
    Answer answer = defaultAnswer(box.buttons);
    if (MessageBoxHook::intercept(box, answer))
        return answer;

    if (!hasWidgets()) {
        printBox(box);
        return escapeAnswer(box.buttons);
    }

    const std::unique_ptr<QMessageBox> mb = qtBoxOf(box, parent);
    if (nobodyToAnswer()) {
        printBox(box);
        QAbstractButton *escape = mb->button(toQt(escapeAnswer(box.buttons)));
        QTimer::singleShot(0, mb.get(), [escape] { escape->click(); });
    }
    switch (mb->exec()) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        return escapeAnswer(box.buttons);
    }
}

} // namespace

std::unique_ptr<QMessageBox> qtBoxOf(const ShownBox &box, QWidget *parent)
{
    auto mb = std::make_unique<QMessageBox>(toQt(box.icon), box.caption, box.text,
                                            toQt(box.buttons), parent);
    mb->setDefaultButton(toQt(defaultAnswer(box.buttons)));
    mb->setEscapeButton(toQt(escapeAnswer(box.buttons)));
    if (!box.details.isEmpty())
        mb->setDetailedText(box.details);
    return mb;
}

Answer messageBox(QWidget *parent, const QString &caption, const QString &text, Icon icon,
                  Buttons buttons)
{
    return show(parent, ShownBox{caption, text, icon, buttons, {}});
}

namespace {

// The part of `line` a list box shows: up to its first line break and kListedLineLength
// characters, with "..." where something is cut; `cut` is set then.
QString shownLine(const QString &line, bool &cut)
{
    qsizetype end = std::min(line.size(), kListedLineLength);
    for (qsizetype i = 0; i < end; ++i)
        if (line[i] == u'\n' || line[i] == u'\r')
            end = i;
    if (end == line.size())
        return line;
    if (end > 0 && line[end - 1].isHighSurrogate())
        --end;
    cut = true;
    return line.first(end) + QStringLiteral("...");
}

} // namespace

Answer listBox(QWidget *parent, const QString &caption, const QString &head,
               const QStringList &lines, Icon icon, Buttons buttons)
{
    bool cut = false;
    // The head's lines are cut as the list's: a head that names a file is as long as its path.
    QStringList shownHead = head.split(u'\n');
    for (QString &line : shownHead)
        line = shownLine(line, cut);
    const bool headCut = cut;
    QString text = shownHead.join(u'\n');
    for (const QString &line : lines.first(std::min(lines.size(), kListedLines)))
        text += u'\n' + shownLine(line, cut);
    if (lines.size() > kListedLines)
        text += u'\n' + QStringLiteral("... and %1 more").arg(lines.size() - kListedLines);
    QString details;
    if (headCut)
        details = (QStringList{head} + lines).join(u'\n');
    else if (cut || lines.size() > kListedLines)
        details = lines.join(u'\n');
    return show(parent, ShownBox{caption, text, icon, buttons, details});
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
