// Errors escaping an event handler end the action: shown in an error box, or silently.
#include "platform/ui/Application.h"

#include "platform/core/Error.h"
#include "platform/ui/MessageBoxHook.h"

#include <QEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace platform::ui;

namespace {

class Thrower : public QObject
{
public:
    explicit Thrower(std::function<void()> action) : m_action(std::move(action)) {}
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            m_action();
        return QObject::event(e);
    }

private:
    std::function<void()> m_action;
};

struct EscapeCase
{
    const char *name;
    std::function<void()> action;
    bool boxShown;
    const char *text;
};

const EscapeCase kEscapes[] = {
    {"SilentAbortShowsNothing", [] { throw platform::SilentAbort(); }, false, ""},
    {"CheckFailedIsShown", [] { throw platform::CheckFailed("Name missing"); }, true,
     "Name missing"},
    {"DbErrorIsShown", [] { throw platform::DbError("disk I/O error", "SELECT 1"); }, true,
     "disk I/O error [SELECT 1]"},
    {"StandardExceptionIsShown", [] { throw std::out_of_range("stoi"); }, true,
     "Unexpected error: stoi"},
    {"NothingThrownShowsNothing", [] {}, false, ""},
};

TEST(PlatformUiApplication, EventHandlerErrorsBecomeErrorBoxesExceptSilentAbort)
{
    for (const EscapeCase &c : kEscapes) {
        SCOPED_TRACE(c.name);
        MessageBoxHook hook;
        Thrower thrower(c.action);
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(&thrower, &event);
        ASSERT_EQ(hook.boxes().size(), c.boxShown ? 1u : 0u);
        if (c.boxShown) {
            EXPECT_EQ(hook.boxes()[0].caption, "Ui Tests");
            EXPECT_EQ(hook.boxes()[0].text, c.text);
            EXPECT_EQ(hook.boxes()[0].icon, Icon::Error);
            EXPECT_EQ(hook.boxes()[0].buttons, Buttons::Ok);
        }
    }
}

TEST(PlatformUiApplication, EventLoopCarriesOnAfterAnEscapedError)
{
    MessageBoxHook hook;
    QObject context;
    bool later = false;
    QTimer::singleShot(0, &context, [] { throw platform::IoError("cannot write"); });
    QTimer::singleShot(0, &context, [&later] { later = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return later; }, 5000));
    ASSERT_EQ(hook.boxes().size(), 1u);
    EXPECT_EQ(hook.boxes()[0].text, "cannot write");
}

} // namespace
