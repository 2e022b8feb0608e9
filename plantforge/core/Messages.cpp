// Error box and Yes/No question by catalogue number.
#include "plantforge/core/Messages.h"

#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/core/TFormQuestion.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageBoxHook.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QString>

namespace plantforge {

namespace {
constexpr int kQuestionCaption = 601;
}

QString ProgramFileName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

QString ApplicationTitle()
{
    const QString title = QGuiApplication::applicationDisplayName();
    return title.isEmpty() ? QStringLiteral("plantforge") : title;
}

void ShowErrorMessage(int number, QWidget *parent)
{
    platform::ui::errorBox(parent, ProgramFileName(), LoadMessage(number));
}

bool AskQuestion(int number, QWidget *parent)
{
    const QString caption = LoadMessage(kQuestionCaption);
    const QString text = LoadMessage(number);
    // Tests answer questions through the message-box hook like every other box.
    platform::ui::Answer answer;
    if (platform::ui::MessageBoxHook::intercept(
            {caption, text, platform::ui::Icon::Question, platform::ui::Buttons::YesNo}, answer))
        return answer == platform::ui::Answer::Yes;

    TFormQuestion form(parent ? parent : QApplication::activeWindow());
    form.setWindowTitle(caption);
    form.setQuestion(text);
    return form.exec() == QDialog::Accepted;
}

} // namespace plantforge
