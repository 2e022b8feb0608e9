// Shared blocks and named events, with names of their own per run.
#include "platform/shm/NamedEvent.h"
#include "platform/shm/SharedBlock.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using platform::shm::NamedEvent;
using platform::shm::SharedBlock;

namespace {

QString uniqueName(const char *what)
{
    static int counter = 0;
    return QStringLiteral("VrnoTest%1_%2_%3")
        .arg(QCoreApplication::applicationPid())
        .arg(what)
        .arg(++counter);
}

TEST(PlatformShm, CreatedBlockIsZeroedAndSharedWithAttachedOnes)
{
    const QString name = uniqueName("block");
    SharedBlock first(name);
    ASSERT_EQ(first.create(4796), SharedBlock::CreateResult::Created)
        << first.errorString().toStdString();
    ASSERT_EQ(first.bytes().size(), 4796u);
    for (const std::uint8_t b : first.bytes())
        ASSERT_EQ(b, 0);
    first.bytes()[4384] = 0x5A;

    SharedBlock second(name);
    EXPECT_EQ(second.create(4796), SharedBlock::CreateResult::AlreadyExists);
    EXPECT_FALSE(second.isAttached());
    EXPECT_TRUE(second.bytes().empty());
    ASSERT_TRUE(second.attach());
    ASSERT_GE(second.bytes().size(), 4796u);
    EXPECT_EQ(second.bytes()[4384], 0x5A);
    second.bytes()[0] = 1;
    EXPECT_EQ(first.bytes()[0], 1);
}

TEST(PlatformShm, NameIsFreeAgainOnceNobodyHoldsTheBlock)
{
    const QString name = uniqueName("reuse");
    {
        SharedBlock block(name);
        ASSERT_EQ(block.create(16), SharedBlock::CreateResult::Created);
    }
    SharedBlock again(name);
    EXPECT_EQ(again.create(16), SharedBlock::CreateResult::Created);
}

TEST(PlatformShm, RefusesEmptyBlockAndAttachToNothing)
{
    SharedBlock empty(uniqueName("empty"));
    EXPECT_EQ(empty.create(0), SharedBlock::CreateResult::Failed);
    SharedBlock missing(uniqueName("missing"));
    EXPECT_FALSE(missing.attach());
    EXPECT_FALSE(missing.errorString().isEmpty());
}

TEST(PlatformShm, InitiallySetEventIsTakenAtOnce)
{
    NamedEvent event(uniqueName("set"), true);
    ASSERT_TRUE(event.isValid()) << event.errorString().toStdString();
    EXPECT_TRUE(event.wait());
}

TEST(PlatformShm, WaitEndsWhenTheEventIsSet)
{
    NamedEvent event(uniqueName("wait"), false);
    ASSERT_TRUE(event.isValid()) << event.errorString().toStdString();
    std::atomic<bool> woke = false;
    std::thread waiter([&] {
        event.wait();
        woke = true;
    });
    EXPECT_FALSE(woke);
    EXPECT_TRUE(event.set());
    const bool ok = QTest::qWaitFor([&] { return woke.load(); }, 5000);
    EXPECT_TRUE(ok);
    if (!ok)
        event.set(); // never leave the thread blocked
    waiter.join();
}

} // namespace
