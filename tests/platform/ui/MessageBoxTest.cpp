// Message boxes reach the hook with their caption, text, icon and buttons, and get its answer.
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageBoxHook.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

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
