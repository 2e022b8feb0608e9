// The range editor: reading, clamping, snapping, the divisor, warnings and the null value.
#include "plantforge/framework/TGestRange.h"

#include "platform/ui/MessageBoxHook.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace plantforge::test {
namespace {

using platform::ui::Answer;
using platform::ui::MessageBoxHook;

struct Editor
{
    QWidget parent;
    QLineEdit *edit = new QLineEdit(&parent);
    QPushButton *up = new QPushButton(&parent);
    QPushButton *down = new QPushButton(&parent);
    TGestRange *range;
    Editor(int min, int max, int step, int divisor, std::optional<int> null = std::nullopt)
        : range(null ? new TGestRange(edit, up, down, min, max, step, divisor, *null,
                                      QStringLiteral("-1"), QString())
                     : new TGestRange(edit, up, down, min, max, step, divisor))
    {}
};

enum class Op { SetValue, GetValue, GetValueWarn, SetText, GetText, Up, Down };

struct Case
{
    const char *name;
    int min, max, step, divisor;
    std::optional<int> null;
    const char *editText; // typed before the operation; nullptr = leave as constructed
    Op op;
    int argument;
    const char *textArgument;
    int expectedValue; // result of GetValue; ignored otherwise
    const char *expectedEdit;
    const char *expectedText; // result of GetText; nullptr = not a GetText case
    const char *warning;      // expected box text; nullptr = no box
};

// clang-format off
const Case kCases[] = {
    {"ShowsTheMinimumWhenBuilt", -5, 1000, 5, 10, {},
     nullptr, Op::GetValue, 0, nullptr, -5,
     "-0.5", nullptr, nullptr},
    {"ReadsTwelvePointFiveAs125", -5, 1000, 1, 10, {},
     "12.5", Op::GetValue, 0, nullptr, 125,
     "12.5", nullptr, nullptr},
    {"ReadsPointThreeAs3", -5, 1000, 1, 10, {},
     "0.3", Op::GetValue, 0, nullptr, 3,
     "0.3", nullptr, nullptr},
    {"ReadsMinusPointThreeAsMinus3", -5, 1000, 1, 10, {},
     "-0.3", Op::GetValue, 0, nullptr, -3,
     "-0.3", nullptr, nullptr},
    {"SnapsSevenDownToFive", -5, 1000, 5, 1, {},
     nullptr, Op::SetValue, 7, nullptr, 0,
     "5", nullptr, nullptr},
    {"SnapsMinusSevenUpToMinusFive", -5, 1000, 5, 1, {},
     nullptr, Op::SetValue, -7, nullptr, 0,
     "-5", nullptr, nullptr},
    {"ClampsAboveTheMaximum", 0, 16, 1, 1, {},
     nullptr, Op::SetValue, 40, nullptr, 0,
     "16", nullptr, nullptr},
    {"UpAtTheMaximumStaysWithoutWarning", 0, 1000, 1, 1, {},
     "1000", Op::Up, 0, nullptr, 0,
     "1000", nullptr, nullptr},
    {"DownStepsBySteps", -5, 1000, 5, 1, {},
     "20", Op::Down, 0, nullptr, 0,
     "15", nullptr, nullptr},
    {"WarnsAtTheMaximum", 0, 1000, 1, 1, {},
     "2000", Op::GetValueWarn, 0, nullptr, 1000,
     "1000", nullptr, "Value is set to maximum value 1000.000000"},
    {"WarnsAtTheScaledMaximum", 0, 1000, 1, 10, {},
     "200", Op::GetValueWarn, 0, nullptr, 1000,
     "100", nullptr, "Value is set to maximum value 100.000000"},
    {"WarnsAtTheMinimum", 10, 1000, 1, 1, {},
     "3", Op::GetValueWarn, 0, nullptr, 10,
     "10", nullptr, "Value is set to minimum value 10.000000"},
    {"ClampsWithoutWarningWhenNotAsked", 0, 1000, 1, 1, {},
     "2000", Op::GetValue, 0, nullptr, 1000,
     "1000", nullptr, nullptr},
    {"NotANumberReadsAsTheMinimum", 2, 1000, 1, 1, {},
     "abc", Op::GetValue, 0, nullptr, 2,
     "2", nullptr, nullptr},
    {"GetTextWarnsAndSavesTheClampedValue", 0, 1000, 1, 10, {},
     "200", Op::GetText, 0, nullptr, 0,
     "100", "100", "Value is set to maximum value 100.000000"},
    {"SetTextScalesByTheDivisor", -1, 1000, 1, 10, {},
     nullptr, Op::SetText, 0, "12.5", 0,
     "12.5", nullptr, nullptr},
    {"SetTextLoadsAWholeHundredthExactly", 0, 1000, 1, 100, {},
     nullptr, Op::SetText, 0, "1.15", 0,
     "1.15", nullptr, nullptr},
    {"SetTextOfTheStoredNullShowsTheNullText", -1, 1000, 1, 10, -1,
     nullptr, Op::SetText, 0, "-1", 0,
     "", nullptr, nullptr},
    {"SetTextOfEmptyShowsTheNullText", -1, 1000, 1, 10, -1,
     nullptr, Op::SetText, 0, "", 0,
     "", nullptr, nullptr},
    {"EmptyEditSavesTheStoredNullText", -1, 1000, 1, 10, -1,
     "", Op::GetText, 0, nullptr, 0,
     "", "-1", nullptr},
    {"NullEditorReadsItsNullValue", -1, 1000, 1, 10, -1,
     "", Op::GetValueWarn, 0, nullptr, -1,
     "", nullptr, nullptr},
    {"EmptyEditWithoutNullReadsZero", 0, 1000, 1, 1, {},
     "", Op::GetValue, 0, nullptr, 0,
     "0", nullptr, nullptr},
};
// clang-format on

class RangeEditor : public ::testing::TestWithParam<Case>
{
};

TEST_P(RangeEditor, BehavesAsSpecified)
{
    const Case &c = GetParam();
    MessageBoxHook boxes(Answer::Ok);
    Editor e(c.min, c.max, c.step, c.divisor, c.null);
    if (c.editText)
        e.edit->setText(QString::fromUtf8(c.editText));
    int value = 0;
    QString text;
    switch (c.op) {
    case Op::SetValue:
        e.range->SetValue(c.argument);
        break;
    case Op::GetValue:
        value = e.range->GetValue(false);
        break;
    case Op::GetValueWarn:
        value = e.range->GetValue(true);
        break;
    case Op::SetText:
        e.range->SetText(QString::fromUtf8(c.textArgument));
        break;
    case Op::GetText:
        text = e.range->GetText();
        break;
    case Op::Up:
        e.up->click();
        break;
    case Op::Down:
        e.down->click();
        break;
    }
    if (c.op == Op::GetValue || c.op == Op::GetValueWarn) {
        EXPECT_EQ(value, c.expectedValue);
    }
    if (c.expectedText) {
        EXPECT_EQ(text, QString::fromUtf8(c.expectedText));
    }
    EXPECT_EQ(e.edit->text(), QString::fromUtf8(c.expectedEdit));
    if (c.warning) {
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].caption, "WARNING");
        EXPECT_EQ(boxes.boxes()[0].icon, platform::ui::Icon::Warning);
        EXPECT_EQ(boxes.boxes()[0].text, QString::fromUtf8(c.warning));
    } else {
        EXPECT_TRUE(boxes.boxes().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(TGestRange, RangeEditor, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(RangeEditorNull, RefusesANullValueOutsideTheRange)
{
    QWidget parent;
    auto *edit = new QLineEdit(&parent);
    try {
        TGestRange range(edit, nullptr, nullptr, 0, 10, 1, 1, -1, QStringLiteral("-1"), QString());
        FAIL() << "no exception";
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "TGestRange: Il valore nullo deve essere compreso tra min e max");
    }
}

TEST(RangeEditorValidity, AcceptsOnlyNumbersInsideTheRange)
{
    struct V
    {
        const char *text;
        bool nullable;
        bool valid;
    };
    const V cases[] = {{"500", false, true}, {"2000", false, false}, {"abc", false, false},
                       {"", true, true},     {"", false, false},     {"-1", false, false}};
    for (const V &v : cases) {
        SCOPED_TRACE(v.text);
        Editor e(0, 1000, 1, 1, v.nullable ? std::optional<int>(0) : std::nullopt);
        e.edit->setText(QString::fromUtf8(v.text));
        EXPECT_EQ(e.range->IsValid(), v.valid);
    }
}

// An edit that takes 4 typed characters shows and reads back whatever value its range puts
// there: the limit is for typing only.
struct ShownCase
{
    const char *name;
    int min, max, step;
    std::optional<int> null;
    Op op;
    int argument;
    const char *textArgument;
    const char *editText; // typed before the operation; nullptr = none
    const char *expectedEdit;
    int expectedValue;
};

void PrintTo(const ShownCase &c, std::ostream *os)
{
    *os << c.name;
}

// clang-format off
const ShownCase kShown[] = {
    {"AStoredPollOfFifteenThousand", 500, 60000, 100, {}, Op::SetValue, 15000, nullptr,
     nullptr, "15000", 15000},
    {"AStoredStatusWordText", -1, 65535, 1, -1, Op::SetText, 0, "65533",
     nullptr, "65533", 65533},
    {"UpPastFourDigits", 500, 60000, 100, {}, Op::Up, 0, nullptr,
     "9900", "10000", 10000},
    {"TheNullValueAfterALongOne", -1, 65535, 1, -1, Op::SetValue, -1, nullptr,
     "65533", "", -1},
};
// clang-format on

class RangeEditorShown : public ::testing::TestWithParam<ShownCase>
{
};

TEST_P(RangeEditorShown, IsNeverCutByTheTypingLimit)
{
    const ShownCase &c = GetParam();
    MessageBoxHook boxes(Answer::Ok);
    Editor e(c.min, c.max, c.step, 1, c.null);
    e.edit->setMaxLength(4);
    if (c.editText)
        e.range->SetText(QString::fromLatin1(c.editText));
    switch (c.op) {
    case Op::SetValue:
        e.range->SetValue(c.argument);
        break;
    case Op::SetText:
        e.range->SetText(QString::fromLatin1(c.textArgument));
        break;
    case Op::Up:
        e.up->click();
        break;
    default:
        break;
    }
    EXPECT_EQ(e.edit->text(), QString::fromLatin1(c.expectedEdit));
    EXPECT_EQ(e.range->GetValue(false), c.expectedValue);
    EXPECT_EQ(e.edit->text(), QString::fromLatin1(c.expectedEdit));
    EXPECT_TRUE(boxes.boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(TGestRange, RangeEditorShown, ::testing::ValuesIn(kShown),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(RangeEditorTyping, TakesNoMoreThanItsLimitWhileALongerValueIsShown)
{
    Editor e(500, 60000, 100, 1);
    e.edit->setMaxLength(4);
    e.parent.show();
    e.edit->setFocus();
    e.range->SetValue(15000);
    // Nothing is added to the shown value, and a typed replacement of one digit keeps the
    // length the limit allows.
    e.edit->end(false);
    QTest::keyClicks(e.edit, QStringLiteral("7"));
    EXPECT_EQ(e.edit->text(), QStringLiteral("15000"));
    e.edit->setSelection(1, 1);
    QTest::keyClicks(e.edit, QStringLiteral("6"));
    EXPECT_EQ(e.edit->text(), QStringLiteral("15000"));
    // Shortened to the limit, it takes digits again only up to the limit.
    e.edit->end(false);
    QTest::keyClick(e.edit, Qt::Key_Backspace);
    EXPECT_EQ(e.edit->text(), QStringLiteral("1500"));
    QTest::keyClicks(e.edit, QStringLiteral("9"));
    EXPECT_EQ(e.edit->text(), QStringLiteral("1500"));
    e.edit->selectAll();
    QTest::keyClicks(e.edit, QStringLiteral("65000"));
    EXPECT_EQ(e.edit->text(), QStringLiteral("6500"));
    EXPECT_EQ(e.range->GetValue(false), 6500);
    // A short value shown after a long one brings the limit back.
    e.range->SetValue(15000);
    e.range->SetValue(600);
    e.edit->selectAll();
    QTest::keyClicks(e.edit, QStringLiteral("12345"));
    EXPECT_EQ(e.edit->text(), QStringLiteral("1234"));
}

} // namespace
} // namespace plantforge::test
