// The serial measured value's conversion line, typed key by key: its numbers reach number
// columns whichever measurement type is chosen, so a text that is no number of its column is
// refused on its edit with nothing written, and sound numbers are stored as numbers.
#include "FieldPointFixture.h"

#include "plantforge/framework/RadioGroup.h"
#include "plantforge/points_field/TFormBaseTsSer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <string>

namespace plantforge::test {
namespace {

// How the engineer reaches the edit before typing into it.
enum class Reach {
    Scaled,              // "Scaled" chosen, a sound scaled range typed first
    PrintedNormalized,   // "Normalized" with "Local Print", which shows the conversion line
    ScaledThenNormalized // typed while "Scaled", then "Normalized" chosen (the line hides)
};

struct ConvCase
{
    const char *name;
    Reach reach;
    const char *edit;
    std::string typed;
};

const std::string kNines25(25, '9');
const std::string kNines400(400, '9');

const ConvCase kNotNumbers[] = {
    {"DigitsMinusInside", Reach::Scaled, "EditNumDigit", "1-2"},
    {"DecimalsMinusOnly", Reach::PrintedNormalized, "EditNumDecDigit", "-"},
    {"DigitsTwoMinus", Reach::PrintedNormalized, "EditNumDigit", "--"},
    {"DecimalsTwentyFiveNines", Reach::Scaled, "EditNumDecDigit", kNines25},
    {"DigitsTwentyFiveNines", Reach::PrintedNormalized, "EditNumDigit", kNines25},
    {"SupFieldFourHundredNines", Reach::Scaled, "EditSupVal", kNines400},
    {"InfFieldFourHundredNines", Reach::PrintedNormalized, "EditInfVal", kNines400},
    {"SupRangeTwentyFiveNines", Reach::PrintedNormalized, "EditSupRange", kNines25},
    {"InfRangeMinusOnly", Reach::PrintedNormalized, "EditInfRange", "-"},
    {"SupRangeMinusInsideThenNormalized", Reach::ScaledThenNormalized, "EditSupRange", "1-2"},
    {"InfRangeNinesThenNormalized", Reach::ScaledThenNormalized, "EditInfRange", kNines25},
    {"DigitsMinusThenNormalized", Reach::ScaledThenNormalized, "EditNumDigit", "-"},
};

class SerialConversionLine : public FieldPointTest
{
protected:
    void SetUp() override
    {
        FieldPointTest::SetUp();
        line(4);
    }
    // A new measured value on the BRIX line (no alarm treatment), from the main menu's item.
    TFormBaseTsSer *newPoint(const char *item)
    {
        auto *f = fromMenu<TFormBaseTsSer>(item);
        if (!f)
            return nullptr;
        QApplication::setActiveWindow(f);
        trigger(f, "Add");
        child<QComboBox>(f, "CBLine")->setCurrentIndex(0);
        setText(f, "EditSlaveAddr", QStringLiteral("7"));
        setText(f, "EditPointAddr", QStringLiteral("12"));
        centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("66"));
        centre<QCheckBox>(f, "CBCent")->setChecked(true);
        return f;
    }
    static void measureType(QWidget *f, int item)
    {
        child<RadioGroup>(f, "RadioGroupMeasurType")->Item(item)->click();
    }
    // Cleared with its own keys, then typed; the key filter decides what arrives.
    static void typeInto(QWidget *f, const char *name, const QString &text)
    {
        QLineEdit *e = child<QLineEdit>(f, name);
        ASSERT_TRUE(e->isVisibleTo(f)) << name;
        e->setFocus();
        QTest::keyClick(e, Qt::Key_End);
        while (!e->text().isEmpty() && e->cursorPosition() > 0)
            QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    long long written()
    {
        return count("SELECT COUNT(*) FROM MEASUREDNORMALIZEDVALUE") +
               count("SELECT COUNT(*) FROM BRIX_M_ME") +
               count("SELECT COUNT(*) FROM IEC_ADDR_LIST");
    }
};

class SerialConversionLineRefusal : public SerialConversionLine,
                                    public ::testing::WithParamInterface<ConvCase>
{
};

TEST_P(SerialConversionLineRefusal, RefusesTheTextOnItsEditAndWritesNothing)
{
    const ConvCase &c = GetParam();
    for (const char *item : {"MENormalSerial", "MeWithTimeTagSerial"}) {
        SCOPED_TRACE(item);
        boxes.clear();
        const long long before = written();
        QWidget *f = newPoint(item);
        ASSERT_NE(f, nullptr);
        if (c.reach == Reach::PrintedNormalized) {
            centre<QCheckBox>(f, "CBLocPrint")->click();
            ASSERT_FALSE(child<QGroupBox>(f, "GroupBoxConv")->isHidden());
        } else {
            measureType(f, 1);
            typeInto(f, "EditSupRange", QStringLiteral("100"));
            typeInto(f, "EditInfRange", QStringLiteral("-100"));
        }
        typeInto(f, c.edit, QString::fromStdString(c.typed));
        ASSERT_EQ(child<QLineEdit>(f, c.edit)->text().toStdString(), c.typed);
        if (c.reach == Reach::ScaledThenNormalized) {
            measureType(f, 0);
            ASSERT_TRUE(child<QGroupBox>(f, "GroupBoxConv")->isHidden());
        }
        child<QWidget>(f, "MemoDescr")->setFocus();
        trigger(f, "Apply");
        EXPECT_EQ(shown(), QStringList{QStringLiteral("Not a number")});
        // The focus goes to the edit where the engineer sees it.
        if (c.reach != Reach::ScaledThenNormalized) {
            EXPECT_EQ(f->focusWidget(), child<QLineEdit>(f, c.edit));
        }
        EXPECT_EQ(written(), before);
        EXPECT_EQ(child<QLineEdit>(f, c.edit)->text().toStdString(), c.typed);
    }
}

INSTANTIATE_TEST_SUITE_P(Typed, SerialConversionLineRefusal, ::testing::ValuesIn(kNotNumbers),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SerialConversionLine, SoundNumbersAreStoredAsNumbers)
{
    struct Kept
    {
        const char *item;
        Reach reach;
        const char *sup, *inf, *supVal, *infVal, *digits, *decimals;
        const char *stored; // the condition the point row meets
    };
    const Kept cases[] = {
        {"MENormalSerial", Reach::Scaled, "32767", "-32768", "20", "4", "5", "2",
         "FondoScalaSupUnitTecno = 32767 AND FondoScalaInfUnitTecno = -32768 AND "
         "ValCampoIngSup = 20 AND ValCampoIngInf = 4 AND CifreDaStamparePrima = 5 AND "
         "CifreDaStampareDopo = 2 AND IEC_Measure_Type = 1"},
        // Not scaled, the full scales may lie outside the scaled range.
        {"MeWithTimeTagSerial", Reach::PrintedNormalized, "99999999", "-2147483648", "0", "0", "0",
         "9",
         "FondoScalaSupUnitTecno = 99999999 AND FondoScalaInfUnitTecno = -2147483648 AND "
         "ValCampoIngSup = 0 AND ValCampoIngInf = 0 AND CifreDaStamparePrima = 0 AND "
         "CifreDaStampareDopo = 9 AND IEC_Measure_Type = 0 AND WTT <> 0"},
    };
    for (const Kept &c : cases) {
        SCOPED_TRACE(c.item);
        boxes.clear();
        db().execute("DELETE FROM MEASUREDNORMALIZEDVALUE");
        db().execute("DELETE FROM BRIX_M_ME");
        db().execute("DELETE FROM IEC_ADDR_LIST");
        QWidget *f = newPoint(c.item);
        ASSERT_NE(f, nullptr);
        if (c.reach == Reach::PrintedNormalized)
            centre<QCheckBox>(f, "CBLocPrint")->click();
        else
            measureType(f, 1);
        typeInto(f, "EditSupRange", QLatin1String(c.sup));
        typeInto(f, "EditInfRange", QLatin1String(c.inf));
        typeInto(f, "EditSupVal", QLatin1String(c.supVal));
        typeInto(f, "EditInfVal", QLatin1String(c.infVal));
        typeInto(f, "EditNumDigit", QLatin1String(c.digits));
        typeInto(f, "EditNumDecDigit", QLatin1String(c.decimals));
        trigger(f, "Apply");
        EXPECT_EQ(shown(), QStringList());
        EXPECT_EQ(
            count(std::string("SELECT COUNT(*) FROM MEASUREDNORMALIZEDVALUE WHERE ") + c.stored),
            1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM MEASUREDNORMALIZEDVALUE WHERE "
                        "typeof(FondoScalaSupUnitTecno) = 'integer' AND "
                        "typeof(FondoScalaInfUnitTecno) = 'integer' AND "
                        "typeof(ValCampoIngSup) = 'real' AND typeof(ValCampoIngInf) = 'real' AND "
                        "typeof(CifreDaStamparePrima) = 'integer' AND "
                        "typeof(CifreDaStampareDopo) = 'integer'"),
                  1);
    }
}

} // namespace
} // namespace plantforge::test
