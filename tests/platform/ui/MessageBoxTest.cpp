// Message boxes reach the hook with their caption, text, icon and buttons, and get its answer.
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageBoxHook.h"

#include "support/ListedBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <vector>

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

// A line of a list as long as a list box shows whole, in words, so that it wraps.
QString longLine(qsizetype i)
{
    return QStringLiteral("point %1 of a section that the plant does not hold; its row, and the "
                          "rows that name it, are left out of the plant")
        .arg(1000 + i);
}

// A list box shows its head and up to ten lines whole and without details; a longer list shows
// its first ten lines and "... and N more", and its details hold every line. The QMessageBox it
// makes, of lines as long as it shows whole, fits the screen.
TEST(PlatformUiMessageBox, ListBoxShowsTheFirstLinesAndKeepsTheWholeListInItsDetails)
{
    ASSERT_EQ(kListedLines, 10);
    ASSERT_LE(longLine(199).size(), 120);
    std::vector<support::ListedCount> counts = support::listedCounts();
    counts.insert(counts.begin(), {0, nullptr});
    for (const support::ListedCount &c : counts) {
        SCOPED_TRACE(c.count);
        QStringList lines;
        for (qsizetype i = 0; i < c.count; ++i)
            lines << longLine(i);
        MessageBoxHook hook;
        EXPECT_EQ(listBox(nullptr, "Cap", "Head:\n", lines, Icon::Warning), Answer::Ok);
        ASSERT_EQ(hook.boxes().size(), 1u);
        const ShownBox &box = hook.boxes()[0];
        EXPECT_EQ(box.caption, "Cap");
        EXPECT_EQ(box.icon, Icon::Warning);
        EXPECT_EQ(box.buttons, Buttons::Ok);
        support::expectListedBox(box, {"Head:\n"}, lines, c.more);
    }
}

// A line longer than 120 characters, or holding a line break, shows its start and "..."; the
// details hold it whole. Ten lines of a hundred kilobytes, of a thousand rows, or of the widest
// characters, fit the screen.
TEST(PlatformUiMessageBox, ListBoxShowsTheStartOfALongLineAndKeepsItWholeInItsDetails)
{
    const QString start = QString(119, u'a');
    const QString pair = QStringLiteral("\U0001F600"); // two UTF-16 units
    struct Case
    {
        const char *name;
        QString line;
        QString shown;
    };
    const Case cases[] = {
        {"OneLongerThanShown", start + "bc", start + "b..."},
        {"AsLongAsShown", start + "b", start + "b"},
        {"ABreak", "first\nsecond", "first..."},
        {"AReturn", "first\r\nsecond", "first..."},
        {"ABreakFirst", "\nsecond", "..."},
        {"APairNotCutInHalf", start + pair, start + "..."},
        {"APairBeforeTheCut", QString(118, u'a') + pair + "b", QString(118, u'a') + pair + "..."},
        {"Kilobytes", QString(100000, u'x'), QString(120, u'x') + "..."},
        {"Rows", QStringLiteral("row\n").repeated(1000), "row..."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MessageBoxHook hook;
        listBox(nullptr, "Cap", "Head:", {"short", c.line}, Icon::Error);
        ASSERT_EQ(hook.boxes().size(), 1u);
        const ShownBox &box = hook.boxes()[0];
        EXPECT_EQ(box.text, "Head:\nshort\n" + c.shown);
        EXPECT_EQ(box.details, c.line == c.shown ? QString() : "short\n" + c.line);
    }
    for (const QString &line :
         {QString(100000, u'x'), QStringLiteral("row\n").repeated(1000),
          QStringLiteral("WWW ").repeated(40), QStringLiteral("@@@ ").repeated(40),
          QStringLiteral("\u5B57\u5B57\u5B57 ").repeated(40)}) {
        SCOPED_TRACE(line.left(8).toStdString());
        MessageBoxHook hook;
        listBox(nullptr, "Cap", "Head:", QStringList(12, line), Icon::Error);
        ASSERT_EQ(hook.boxes().size(), 1u);
        EXPECT_EQ(hook.boxes()[0].details, QStringList(12, line).join(u'\n'));
        support::expectFitsTheScreen(hook.boxes()[0]);
    }
}

// A line of the head longer than 120 characters (a path) shows its start and "..." as a line of
// the list does, and the details then hold the head whole before the list; the box fits the
// screen. A short head line, and the head's first line, stay as they are.
TEST(PlatformUiMessageBox, ListBoxCutsALongLineOfItsHeadAndKeepsItInItsDetails)
{
    const QString path = QStringLiteral("/plants/") + QString(242, u'n');
    ASSERT_EQ(path.size(), 250);
    struct Case
    {
        const char *name;
        QStringList lines;
        QString details;
    };
    const QString head = "Read with warnings:\n" + path + u'\n';
    const Case cases[] = {
        {"AShortList", {"short"}, head + "\nshort"},
        {"ACutList", QStringList(11, "w"), head + u'\n' + QStringList(11, "w").join(u'\n')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MessageBoxHook hook;
        listBox(nullptr, "Cap", head, c.lines, Icon::Warning);
        ASSERT_EQ(hook.boxes().size(), 1u);
        const ShownBox &box = hook.boxes()[0];
        EXPECT_TRUE(box.text.startsWith("Read with warnings:\n" + path.first(120) + "...\n\n"))
            << box.text.toStdString();
        EXPECT_EQ(box.details, c.details);
        support::expectFitsTheScreen(box);
    }
    MessageBoxHook hook;
    listBox(nullptr, "Cap", "Head:\n" + path.first(120) + u'\n', {"short"}, Icon::Warning);
    ASSERT_EQ(hook.boxes().size(), 1u);
    EXPECT_EQ(hook.boxes()[0].text, "Head:\n" + path.first(120) + "\n\nshort");
    EXPECT_EQ(hook.boxes()[0].details, QString());
}

// Without a hook, the box that is shown is the one qtBoxOf() makes: shortened, with the whole
// list in its details, and within the screen.
TEST(PlatformUiMessageBox, WithoutHookTheShownListBoxHoldsTheDetailsAndFitsTheScreen)
{
    QStringList lines;
    for (qsizetype i = 0; i < 200; ++i)
        lines << longLine(i);
    QString details;
    QString text;
    int height = 0;
    int room = 0;
    // Runs in the box's event loop, before the offscreen platform's own dismissal.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        details = box->detailedText();
        text = box->text();
        height = box->frameGeometry().height();
        room = std::min(768, box->screen()->availableGeometry().height());
    });
    EXPECT_EQ(listBox(nullptr, "Cap", "Head:", lines, Icon::Warning), Answer::Ok);
    EXPECT_EQ(details, lines.join(u'\n'));
    EXPECT_EQ(text, (QStringList{"Head:"} + lines.first(10) + QStringList{"... and 190 more"})
                        .join(u'\n'));
    EXPECT_GT(height, 0);
    EXPECT_LT(height, room);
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
