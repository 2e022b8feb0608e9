// Message boxes reach the hook with their caption, text, icon and buttons, and get its answer.
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageBoxHook.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMessageBox>

#include <functional>

using namespace platform::ui;

namespace {

struct ShowCase
{
    const char *name;
    std::function<void()> show;
    Icon icon;
    Buttons buttons;
};

const ShowCase kShows[] = {
    {"ErrorBox", [] { errorBox(nullptr, "Cap", "Txt"); }, Icon::Error, Buttons::Ok},
    {"WarningBox", [] { warningBox(nullptr, "Cap", "Txt"); }, Icon::Warning, Buttons::Ok},
    {"InfoBox", [] { infoBox(nullptr, "Cap", "Txt"); }, Icon::Information, Buttons::Ok},
    {"AskYesNo", [] { askYesNo(nullptr, "Cap", "Txt"); }, Icon::Question, Buttons::YesNo},
    {"AskYesNoWarning", [] { askYesNo(nullptr, "Cap", "Txt", Icon::Warning); }, Icon::Warning,
     Buttons::YesNo},
    {"PlainThreeWay",
     [] { messageBox(nullptr, "Cap", "Txt", Icon::None, Buttons::YesNoCancel); }, Icon::None,
     Buttons::YesNoCancel},
};

TEST(PlatformUiMessageBox, RecordsCaptionTextIconAndButtonsOfEachBox)
{
    for (const ShowCase &c : kShows) {
        SCOPED_TRACE(c.name);
        MessageBoxHook hook;
        c.show();
        ASSERT_EQ(hook.boxes().size(), 1u);
        EXPECT_EQ(hook.boxes()[0].caption, "Cap");
        EXPECT_EQ(hook.boxes()[0].text, "Txt");
        EXPECT_EQ(hook.boxes()[0].icon, c.icon);
        EXPECT_EQ(hook.boxes()[0].buttons, c.buttons);
    }
}

struct AnswerCase
{
    const char *name;
    Buttons buttons;
    bool scripted;
    Answer scriptedAnswer;
    Answer expected;
};

const AnswerCase kAnswers[] = {
    {"DefaultOk", Buttons::Ok, false, Answer::Ok, Answer::Ok},
    {"DefaultOkCancel", Buttons::OkCancel, false, Answer::Ok, Answer::Ok},
    {"DefaultYesNo", Buttons::YesNo, false, Answer::Ok, Answer::Yes},
    {"DefaultYesNoCancel", Buttons::YesNoCancel, false, Answer::Ok, Answer::Yes},
    {"ScriptedNo", Buttons::YesNo, true, Answer::No, Answer::No},
    {"ScriptedCancel", Buttons::YesNoCancel, true, Answer::Cancel, Answer::Cancel},
    {"ScriptedCancelOnOkCancel", Buttons::OkCancel, true, Answer::Cancel, Answer::Cancel},
};

TEST(PlatformUiMessageBox, ReturnsTheHooksAnswerOrTheDefaultButton)
{
    for (const AnswerCase &c : kAnswers) {
        SCOPED_TRACE(c.name);
        MessageBoxHook hook;
        if (c.scripted)
            hook.setAnswer(c.scriptedAnswer);
        EXPECT_EQ(messageBox(nullptr, "C", "T", Icon::Question, c.buttons), c.expected);
    }
}

TEST(PlatformUiMessageBox, AskYesNoIsTrueOnlyForYes)
{
    const Answer answers[] = {Answer::Yes, Answer::No, Answer::Cancel};
    const bool expected[] = {true, false, false};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        MessageBoxHook hook(answers[i]);
        EXPECT_EQ(askYesNo(nullptr, "C", "T"), expected[i]);
    }
}

TEST(PlatformUiMessageBox, ResponderSeesEachBoxAndAnswersInTurn)
{
    MessageBoxHook hook([](const ShownBox &box) {
        return box.caption == "Delete" ? Answer::No : Answer::Yes;
    });
    EXPECT_TRUE(askYesNo(nullptr, "Save", "Save changes?"));
    EXPECT_FALSE(askYesNo(nullptr, "Delete", "Delete line?"));
    ASSERT_EQ(hook.boxes().size(), 2u);
    EXPECT_EQ(hook.boxes()[0].text, "Save changes?");
    EXPECT_EQ(hook.boxes()[1].text, "Delete line?");
    hook.clear();
    EXPECT_TRUE(hook.boxes().empty());
}

TEST(PlatformUiMessageBox, InnerHookTakesOverAndHandsBackOnDestruction)
{
    MessageBoxHook outer(Answer::No);
    {
        MessageBoxHook inner(Answer::Yes);
        EXPECT_TRUE(askYesNo(nullptr, "C", "inner"));
        EXPECT_EQ(inner.boxes().size(), 1u);
    }
    EXPECT_TRUE(outer.boxes().empty());
    EXPECT_FALSE(askYesNo(nullptr, "C", "outer"));
    ASSERT_EQ(outer.boxes().size(), 1u);
    EXPECT_EQ(outer.boxes()[0].text, "outer");
}

// A list box shows its head and up to kListedLines lines whole and without details; a longer list
// shows its first kListedLines lines and "... and N more", and its details hold every line. The
// QMessageBox it makes, of lines that wrap into four rows at the box's width, fits a 768-pixel
// screen.
TEST(PlatformUiMessageBox, ListBoxShowsTheFirstLinesAndKeepsTheWholeListInItsDetails)
{
    ASSERT_EQ(kListedLines, 10);
    struct Case
    {
        qsizetype lines;
        const char *more; // the last line of a shortened box; null: the box shows every line
    };
    const Case cases[] = {{0, nullptr},           {3, nullptr},
                          {10, nullptr},          {11, "... and 1 more"},
                          {60, "... and 50 more"}, {200, "... and 190 more"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lines);
        QStringList lines;
        for (qsizetype i = 0; i < c.lines; ++i)
            lines << QStringLiteral("point %1 of a section that the plant does not hold; its row, "
                                    "and every row of the other sections and lines that name it, "
                                    "is left out of the plant")
                         .arg(1000 + i);
        MessageBoxHook hook;
        EXPECT_EQ(listBox(nullptr, "Cap", "Head:\n", lines, Icon::Warning), Answer::Ok);
        ASSERT_EQ(hook.boxes().size(), 1u);
        const ShownBox &box = hook.boxes()[0];
        EXPECT_EQ(box.caption, "Cap");
        EXPECT_EQ(box.icon, Icon::Warning);
        EXPECT_EQ(box.buttons, Buttons::Ok);
        const QStringList shown = lines.first(std::min(c.lines, kListedLines));
        if (!c.more) {
            EXPECT_EQ(box.text, QStringList(QStringList{"Head:\n"} + shown).join(u'\n'));
            EXPECT_EQ(box.details, QString());
        } else {
            EXPECT_EQ(box.text, QStringList(QStringList{"Head:\n"} + shown + QStringList{c.more})
                                    .join(u'\n'));
            EXPECT_EQ(box.details, lines.join(u'\n'));
        }
        const std::unique_ptr<QMessageBox> real = qtBoxOf(box);
        EXPECT_EQ(real->detailedText(), box.details);
        real->show();
        EXPECT_LT(real->height(), 768);
        EXPECT_LT(real->sizeHint().height(), 768);
        real->hide();
    }
}

// Without a hook on the offscreen platform nobody can press a button; the call must return,
// as if the box were dismissed.
TEST(PlatformUiMessageBox, WithoutHookOffscreenReturnsAtOnceAsDismissed)
{
    EXPECT_EQ(messageBox(nullptr, "C", "T", Icon::Question, Buttons::YesNo), Answer::No);
    EXPECT_EQ(messageBox(nullptr, "C", "T", Icon::Question, Buttons::OkCancel), Answer::Cancel);
    EXPECT_EQ(messageBox(nullptr, "C", "T", Icon::Error, Buttons::Ok), Answer::Ok);
}

} // namespace

namespace {

// The libraries' notices reach the hook as the boxes the window would show: a plain notice an OK
// box without icon, a warning a warning box, a question a Yes/No box whose answer comes back;
// without a caption they take the application's display name.
TEST(PlatformUiMessageBox, ShowsTheLibrariesNoticesAsBoxes)
{
    struct Case
    {
        const char *name;
        platform::Notice notice;
        Answer answer;
        Icon icon;
        Buttons buttons;
        QString caption;
        bool result;
    };
    const QString displayName = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Shown name"));
    const Case cases[] = {
        {"Plain", {platform::NoticeKind::Plain, "dbpush", "Txt"}, Answer::Ok, Icon::None,
         Buttons::Ok, "dbpush", false},
        {"WarningWithoutCaption", {platform::NoticeKind::Warning, {}, "Txt"}, Answer::Ok,
         Icon::Warning, Buttons::Ok, "Shown name", false},
        {"QuestionYes", {platform::NoticeKind::Question, "Cap", "Txt"}, Answer::Yes,
         Icon::Question, Buttons::YesNo, "Cap", true},
        {"QuestionNo", {platform::NoticeKind::Question, "Cap", "Txt"}, Answer::No,
         Icon::Question, Buttons::YesNo, "Cap", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MessageBoxHook hook(c.answer);
        EXPECT_EQ(platform::notify(c.notice), c.result);
        ASSERT_EQ(hook.boxes().size(), 1u);
        EXPECT_EQ(hook.boxes()[0].caption, c.caption);
        EXPECT_EQ(hook.boxes()[0].text, "Txt");
        EXPECT_EQ(hook.boxes()[0].icon, c.icon);
        EXPECT_EQ(hook.boxes()[0].buttons, c.buttons);
    }
    QGuiApplication::setApplicationDisplayName(displayName);
}

} // namespace
