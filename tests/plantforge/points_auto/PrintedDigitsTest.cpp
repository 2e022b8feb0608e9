// The counts of printed digits of the automation and IEC 61850 measures, typed key by key: the
// image keeps each in one byte, so a whole number it cannot hold is refused at its edit with
// nothing written, and the byte's own bounds are stored.
#include "AutoPointFixture.h"

#include "plantforge/framework/RadioGroup.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPlainTextEdit>

#include <string>

namespace plantforge::test {
namespace {

const char kNoDigitCount[] = "The number of digits printed must be between 0 and 255";

// One measurement editor as the main menu opens it, on a point ready to be saved but for its
// conversion line.
struct Editor
{
    const char *name;
    const char *item;
    bool imported; // an IED point the import made, opened on; else a new point
};

const Editor kEditors[] = {
    {"Automation", "MENormalAutom", false},
    {"AutomationWithTimeTag", "MEWithTimeTagAutom", false},
    {"Iec61850", "Normal18", true},
};

struct Typed
{
    const char *name;
    const char *edit;
    const char *text;
};

// Past the byte, below it, and past 16 bits, which the editors took before.
const Typed kRefused[] = {
    {"DigitsPastTheByte", "EditNumDigit", "256"},
    {"DigitsNegative", "EditNumDigit", "-5"},
    {"DecimalsPastTheByte", "EditNumDecDigit", "256"},
    {"DecimalsNegative", "EditNumDecDigit", "-5"},
    {"DecimalsPastSixteenBits", "EditNumDecDigit", "40000"},
};

void PrintTo(const Editor &e, std::ostream *os)
{
    *os << e.name;
}
void PrintTo(const Typed &t, std::ostream *os)
{
    *os << t.name;
}

class DigitCounts : public AutoPointTest
{
public:
    // The editor on its point, "Scaled" with a sound range, so the conversion line is shown.
    QWidget *openScaled(const Editor &e)
    {
        if (e.imported)
            importMeasure(52, false, "300, 0, 0, -1, -1, -1, -1, -1, -1, -1, -1");
        QWidget *f = fromMenu<QWidget>(e.item);
        if (!f)
            return nullptr;
        if (!e.imported) {
            trigger(f, "Add");
            centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("80"));
            centre<QCheckBox>(f, "CBCent")->setChecked(true);
        }
        child<RadioGroup>(f, "RadioGroupMeasurType")->Item(1)->click();
        typeKeys(f, "EditSupRange", QStringLiteral("100"));
        typeKeys(f, "EditInfRange", QStringLiteral("-100"));
        return f;
    }
    // Measures saved scaled or with a count of digits: none before a save passes.
    long long saved()
    {
        return count("SELECT COUNT(*) FROM MEASUREDNORMALIZEDVALUE WHERE IEC_Measure_Type = 1 OR "
                     "CifreDaStamparePrima IS NOT NULL OR CifreDaStampareDopo IS NOT NULL");
    }
};

class PrintedDigitsRefused : public DigitCounts,
                             public ::testing::WithParamInterface<std::tuple<Editor, Typed>>
{
};

TEST_P(PrintedDigitsRefused, AtTheEditWithNothingWritten)
{
    const auto &[e, t] = GetParam();
    QWidget *f = openScaled(e);
    ASSERT_NE(f, nullptr);
    const long long points = count("SELECT COUNT(*) FROM MEASUREDNORMALIZEDVALUE");
    typeKeys(f, t.edit, QLatin1String(t.text));
    ASSERT_EQ(child<QLineEdit>(f, t.edit)->text(), QLatin1String(t.text));
    child<QWidget>(f, "EditSupRange")->setFocus();
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{QLatin1String(kNoDigitCount)});
    EXPECT_EQ(f->focusWidget(), child<QWidget>(f, t.edit));
    EXPECT_EQ(saved(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MEASUREDNORMALIZEDVALUE"), points);
    EXPECT_EQ(child<QLineEdit>(f, t.edit)->text(), QLatin1String(t.text));
}

INSTANTIATE_TEST_SUITE_P(Typed, PrintedDigitsRefused,
                         ::testing::Combine(::testing::ValuesIn(kEditors),
                                            ::testing::ValuesIn(kRefused)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

class PrintedDigitsKept : public DigitCounts, public ::testing::WithParamInterface<Editor>
{
};

TEST_P(PrintedDigitsKept, TheByteBoundsAreStored)
{
    QWidget *f = openScaled(GetParam());
    ASSERT_NE(f, nullptr);
    typeKeys(f, "EditNumDigit", QStringLiteral("255"));
    typeKeys(f, "EditNumDecDigit", QStringLiteral("0"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM MEASUREDNORMALIZEDVALUE WHERE IEC_Measure_Type = 1 AND "
                    "CifreDaStamparePrima = 255 AND CifreDaStampareDopo = 0"),
              1);
}

// A count an older plant stored past the byte, in a normalized measure without local treatment
// (its line hidden): a save that changes only the description is refused at the count's edit,
// shown, and the stored point stays as it was.
TEST_P(PrintedDigitsKept, AnOlderPlantsCountIsShownWhereItCanBeMended)
{
    const Editor &e = GetParam();
    QWidget *f = openScaled(e);
    ASSERT_NE(f, nullptr);
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    forget(f);
    db().execute("UPDATE MEASUREDNORMALIZEDVALUE SET IEC_Measure_Type = 0, "
                 "CifreDaStamparePrima = 300, DESCRIZIONE = 'old'");
    f = fromMenu<QWidget>(e.item);
    ASSERT_NE(f, nullptr);
    QLineEdit *digits = child<QLineEdit>(f, "EditNumDigit");
    ASSERT_FALSE(digits->isVisibleTo(f));
    child<QPlainTextEdit>(f, "MemoDescr")->setPlainText(QStringLiteral("new"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{QLatin1String(kNoDigitCount)});
    EXPECT_TRUE(digits->isVisibleTo(f));
    EXPECT_TRUE(digits->isVisible());
    EXPECT_EQ(f->focusWidget(), digits);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MEASUREDNORMALIZEDVALUE WHERE DESCRIZIONE = 'old' AND "
                    "CifreDaStamparePrima = 300"),
              1);
}

INSTANTIATE_TEST_SUITE_P(Editors, PrintedDigitsKept, ::testing::ValuesIn(kEditors),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace plantforge::test
