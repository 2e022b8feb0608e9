// The Linux dialer refuses plainly; the scripted double follows its script.
#include "platform/ras/LinuxDialer.h"
#include "platform/ras/ScriptedDialer.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform::ras;

namespace {

TEST(PlatformRas, LinuxDialerSaysNoDialUpEntryIsConfigured)
{
    LinuxDialer onLinux;
    Dialer &dialer = onLinux;
    const int code = dialer.dial("SLIP RTU");
    EXPECT_EQ(code, kEntryNotFound);
    EXPECT_EQ(dialer.state(), State::Disconnected);
    const QString text = dialer.errorText(code);
    EXPECT_TRUE(text.contains("No dial-up entry \"SLIP RTU\" is configured")) << text.toStdString();
    EXPECT_EQ(dialer.findConnection("SLIP RTU"), kNoActiveConnection);
    EXPECT_EQ(dialer.hangUp(), kSuccess);
    EXPECT_EQ(dialer.errorText(12345), "Undefined Ras Error.");
}

struct ScriptCase
{
    const char *name;
    std::function<void(ScriptedDialer &)> script;
    std::function<int(Dialer &)> act;
    int expectedCode;
    State expectedState;
    QStringList expectedCalls;
};

const ScriptCase kScripts[] = {
    {"DialConnects", [](ScriptedDialer &) {}, [](Dialer &d) { return d.dial("SLIP RTU"); },
     kSuccess, State::Connected, {"dial SLIP RTU"}},
    {"DialFails", [](ScriptedDialer &s) { s.setDialResult(633); },
     [](Dialer &d) { return d.dial("SLIP RTU"); }, 633, State::Disconnected, {"dial SLIP RTU"}},
    {"HangUpDisconnects", [](ScriptedDialer &s) { s.setState(State::Connected); },
     [](Dialer &d) { return d.hangUp(); }, kSuccess, State::Disconnected, {"hangUp"}},
    {"FailedHangUpStillForgetsTheLink",
     [](ScriptedDialer &s) {
         s.setState(State::Connected);
         s.setHangUpResult(668);
     },
     [](Dialer &d) { return d.hangUp(); }, 668, State::Disconnected, {"hangUp"}},
    {"FindsNoConnection", [](ScriptedDialer &) {},
     [](Dialer &d) { return d.findConnection("SLIP RTU"); }, kNoActiveConnection,
     State::Disconnected, {"findConnection SLIP RTU"}},
    {"FindsAnEarlierConnection", [](ScriptedDialer &s) { s.setActiveConnection(true); },
     [](Dialer &d) {
         const int found = d.findConnection("SLIP RTU");
         return found == kSuccess ? d.hangUp() : found;
     },
     kSuccess, State::Disconnected, {"findConnection SLIP RTU", "hangUp"}},
};

TEST(PlatformRas, ScriptedDialerFollowsItsScriptAndRecordsCalls)
{
    for (const ScriptCase &c : kScripts) {
        SCOPED_TRACE(c.name);
        ScriptedDialer scripted;
        c.script(scripted);
        EXPECT_EQ(c.act(scripted), c.expectedCode);
        EXPECT_EQ(scripted.state(), c.expectedState);
        EXPECT_EQ(scripted.calls(), c.expectedCalls);
    }
}

TEST(PlatformRas, ScriptedDialerGivesScriptedErrorTexts)
{
    ScriptedDialer scripted;
    scripted.setErrorText(633, "The port is in use.");
    EXPECT_EQ(scripted.errorText(633), "The port is in use.");
    EXPECT_EQ(scripted.errorText(634), "Undefined Ras Error.");
}

} // namespace
