// The multicast editor: its checks in order, its columns, the limit of 20 rows.
#include "AutomationFixture.h"

#include "plantforge/automation/TFormTestCommand.h"

#include "support/PastedNumbers.h"

#include <QClipboard>
#include <QGuiApplication>

namespace plantforge::test {
namespace {

class MulticastEditor : public AutomationTest
{
protected:
    void SetUp() override
    {
        AutomationTest::SetUp();
        singlePoint(501, 41, "test command received");
        singlePoint(502, 42, "wired input", 0);
    }
};

struct MulticastCase
{
    const char *name;
    const char *index, *ioa, *ca;
    const char *description; // shown beside the index
    const char *message;     // empty: saved
    const char *focus;
};

const MulticastCase kCases[] = {
    {"Saved", "41", "3001", "7", "test command received", "", ""},
    // Any source is a candidate.
    {"WiredPointSaved", "42", "3001", "7", "wired input", "", ""},
    {"LeadingZeroFindsNoDescription", "041", "3001", "7", "", "", ""},
    {"NoIndex", "", "3001", "7", "", "Automation Index must be not null", "EditObjNumber1"},
    {"NoCandidate", "43", "3001", "7", "", "Automation Index must refer to an existing point",
     "EditObjNumber1"},
    {"NoIoa", "41", "", "7", "test command received", "CA and IOA Must be not null",
     "EditIOAMulticast"},
    {"NoCa", "41", "3001", "", "test command received", "CA and IOA Must be not null",
     "EditCAMulticast"},
};

class MulticastChecks : public MulticastEditor, public testing::WithParamInterface<MulticastCase>
{
};

TEST_P(MulticastChecks, RefuseInOrderOrSaveTheRow)
{
    const MulticastCase &c = GetParam();
    auto *f = open<TFormTestCommand>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Multicast"));
    trigger(f, "Add");
    type(f, "EditObjNumber1", QLatin1String(c.index));
    type(f, "EditIOAMulticast", QLatin1String(c.ioa));
    type(f, "EditCAMulticast", QLatin1String(c.ca));
    type(f, "EditDescr", QStringLiteral("feeder 4"));
    EXPECT_EQ(textOf(f, "EditDescr1"), QLatin1String(c.description));
    trigger(f, "Apply");
    if (!*c.message) {
        EXPECT_EQ(shown(), QStringList());
        const long long index = QString::fromLatin1(c.index).toLongLong();
        EXPECT_EQ(count("SELECT COUNT(*) FROM MULTICAST WHERE AUTOM_INDEX = " +
                        std::to_string(index) +
                        " AND IOA = 3001 AND CA = 7 AND DESCR = 'feeder 4'"),
                  1);
        return;
    }
    EXPECT_EQ(shown(), QStringList{QLatin1String(c.message)});
    ASSERT_NE(f->focusWidget(), nullptr);
    EXPECT_EQ(f->focusWidget()->objectName(), QLatin1String(c.focus));
    EXPECT_EQ(count("SELECT COUNT(*) FROM MULTICAST"), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, MulticastChecks, testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(MulticastEditor, HoldsTwentyRowsSharingAnIndexAndDeletesOnlyTheShownOne)
{
    for (int i = 0; i < 19; ++i)
        db().execute("INSERT INTO MULTICAST (AUTOM_INDEX, IOA, CA) VALUES (41, ?, 1)", {i});
    auto *f = open<TFormTestCommand>();
    trigger(f, "Add");
    type(f, "EditObjNumber1", QStringLiteral("41"));
    type(f, "EditIOAMulticast", QStringLiteral("900"));
    type(f, "EditCAMulticast", QStringLiteral("2"));
    QTest::keyClicks(child<QLineEdit>(f, "EditDescr"), QStringLiteral("a description too long"));
    EXPECT_EQ(textOf(f, "EditDescr"), QStringLiteral("a description too lo"));
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    ASSERT_EQ(count("SELECT COUNT(*) FROM MULTICAST WHERE AUTOM_INDEX = 41"), 20);
    trigger(f, "Add");
    EXPECT_FALSE(f->IsModified());
    EXPECT_EQ(textOf(f, "EditIOAMulticast"), QStringLiteral("900"));
    trigger(f, "Delete");
    EXPECT_EQ(count("SELECT COUNT(*) FROM MULTICAST"), 19);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MULTICAST WHERE IOA = 900"), 0);
}

// The digits filter keeps letters out of a typed or pasted address, not a program's text, and
// sets no length: a digit string past the 32-bit columns would be stored as a wider number or a
// real.
TEST_F(MulticastEditor, RefusesAPastedAddressThatIsNoWholeNumberOfTheColumn)
{
    auto *f = open<TFormTestCommand>();
    trigger(f, "Add");
    type(f, "EditObjNumber1", QStringLiteral("41"));
    std::vector<support::PastedText> texts = support::notWholeNumbers();
    texts.push_back({"PastTheColumn", QStringLiteral("2147483648")});
    for (const char *control : {"EditIOAMulticast", "EditCAMulticast"}) {
        SCOPED_TRACE(control);
        for (const auto &[name, text] : texts) {
            SCOPED_TRACE(name);
            type(f, "EditIOAMulticast", QStringLiteral("3001"));
            type(f, "EditCAMulticast", QStringLiteral("7"));
            child<QLineEdit>(f, control)->setText(text);
            child<QLineEdit>(f, "EditDescr")->setFocus();
            boxes.clear();
            trigger(f, "Apply");
            EXPECT_EQ(shown(),
                      QStringList{QStringLiteral("'%1' is not a valid integer value").arg(text)});
            ASSERT_NE(f->focusWidget(), nullptr);
            EXPECT_EQ(f->focusWidget()->objectName(), QLatin1String(control));
            EXPECT_EQ(count("SELECT COUNT(*) FROM MULTICAST"), 0);
            EXPECT_EQ(textOf(f, control), text);
        }
    }
    // A paste of digits passes the filter whole.
    type(f, "EditIOAMulticast", QString());
    QGuiApplication::clipboard()->setText(QStringLiteral("99999999999"));
    child<QLineEdit>(f, "EditIOAMulticast")->paste();
    ASSERT_EQ(textOf(f, "EditIOAMulticast"), QStringLiteral("99999999999"));
    boxes.clear();
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{QStringLiteral("'99999999999' is not a valid integer value")});
    EXPECT_EQ(count("SELECT COUNT(*) FROM MULTICAST"), 0);
    // The largest address of the columns is kept.
    type(f, "EditIOAMulticast", QStringLiteral("2147483647"));
    type(f, "EditCAMulticast", QStringLiteral("2147483647"));
    boxes.clear();
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM MULTICAST WHERE typeof(IOA) = 'integer' AND "
                    "IOA = 2147483647 AND CA = 2147483647"),
              1);
}

} // namespace
} // namespace plantforge::test
