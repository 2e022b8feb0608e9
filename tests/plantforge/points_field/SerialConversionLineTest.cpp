// The serial measured value's conversion line, typed key by key: its numbers reach number
// columns whichever measurement type is chosen, so a text that is no number of its column (or a
// count of printed digits its image byte cannot hold) is refused on its edit, shown, with nothing
// written, and sound numbers are stored as numbers. A bad value an older plant stored is refused
// in the same way, on its edit shown, and the save passes once it is mended.
#include "FieldPointFixture.h"

#include "plantforge/framework/RadioGroup.h"
#include "plantforge/points_field/TFormBaseTsSer.h"
#include "platform/db/Value.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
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

const char kNotANumber[] = "Not a number";
const char kNoDigitCount[] = "The number of digits printed must be between 0 and 255";

struct ConvCase
{
    const char *name;
    Reach reach;
    const char *edit;
    std::string typed;
    const char *message = kNotANumber;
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
    // The image keeps each count in one byte: 256, -5 and 300 would reach it as 0, 251 and 44.
    {"DigitsPastTheByte", Reach::PrintedNormalized, "EditNumDigit", "256", kNoDigitCount},
    {"DecimalsNegative", Reach::Scaled, "EditNumDecDigit", "-5", kNoDigitCount},
    {"DigitsPastTheByteThenNormalized", Reach::ScaledThenNormalized, "EditNumDigit", "300",
     kNoDigitCount},
    {"DecimalsPastSixteenBits", Reach::PrintedNormalized, "EditNumDecDigit", "99999",
     kNoDigitCount},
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
        typeKeys(f, name, text);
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
        EXPECT_EQ(shown(), QStringList{QLatin1String(c.message)});
        // The focus goes to the edit, shown where the engineer sees it, the hidden line too.
        EXPECT_TRUE(child<QLineEdit>(f, c.edit)->isVisibleTo(f));
        EXPECT_EQ(f->focusWidget(), child<QLineEdit>(f, c.edit));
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
        // The counts of printed digits as far as their byte goes.
        {"MENormalSerial", Reach::PrintedNormalized, "-2147483648", "2147483647", "1", "0", "255",
         "0",
         "FondoScalaSupUnitTecno = -2147483648 AND FondoScalaInfUnitTecno = 2147483647 AND "
         "CifreDaStamparePrima = 255 AND CifreDaStampareDopo = 0"},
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

// A measured value saved before the conversion line was checked: normalized, no local print, so
// its conversion line is hidden, with one column holding what an older plant may hold there.
struct StoredCase
{
    const char *name;
    const char *item;
    const char *column;
    platform::db::Value stored;
    const char *edit;
    const char *message = kNotANumber;
};

class SerialConversionLineStored : public SerialConversionLine,
                                   public ::testing::WithParamInterface<StoredCase>
{
};

TEST_P(SerialConversionLineStored, ShowsTheBadValueOnItsEditAndSavesOnceItIsMended)
{
    const StoredCase &c = GetParam();
    const long long brix = count("SELECT MAX(ID) FROM PROTOCOLS");
    const bool wtt = std::string(c.item) == "MeWithTimeTagSerial";
    db().execute(std::string("INSERT INTO MEASUREDNORMALIZEDVALUE (INDICEMNV, WTT, Descrizione, "
                             "IEC_Measure_Type, ") +
                     c.column + ") VALUES (5, ?, 'Old', 0, ?)",
                 {wtt ? -1 : 0, c.stored});
    db().execute("INSERT INTO BRIX_M_ME (ID_PT, ID_LINEA, SLAVE_ADDR, POINT_ADDR, LOW_FS, HI_FS, "
                 "TrattStampaLocale) VALUES (1, ?, 7, 10, -4000, 4000, 0)",
                 {brix});
    const std::string asText =
        "SELECT CAST(" + std::string(c.column) + " AS TEXT) FROM MEASUREDNORMALIZEDVALUE";
    const std::string storedText = textOf(asText);
    auto *f = fromMenu<TFormBaseTsSer>(c.item);
    ASSERT_NE(f, nullptr);
    QApplication::setActiveWindow(f);
    auto *conv = child<QGroupBox>(f, "GroupBoxConv");
    auto *edit = child<QLineEdit>(f, c.edit);
    ASSERT_FALSE(centre<QCheckBox>(f, "CBLocPrint")->isChecked());
    ASSERT_FALSE(conv->isVisibleTo(f));
    ASSERT_FALSE(edit->text().isEmpty());

    // Only the description changes: the stored value still may not pass unseen.
    auto *memo = child<QPlainTextEdit>(f, "MemoDescr");
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(memo, QStringLiteral(" point"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{QLatin1String(c.message)});
    EXPECT_TRUE(conv->isVisibleTo(f));
    EXPECT_TRUE(edit->isVisibleTo(f));
    EXPECT_EQ(f->focusWidget(), edit);
    EXPECT_EQ(textOf("SELECT Descrizione FROM MEASUREDNORMALIZEDVALUE"), "Old");
    EXPECT_EQ(textOf(asText), storedText);

    // Cleared where it is now shown, the record saves.
    boxes.clear();
    typeInto(f, c.edit, QString());
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM MEASUREDNORMALIZEDVALUE WHERE Descrizione = "
                    "'Old point' AND " +
                    std::string(c.column) + " IS NULL"),
              1);
}

const StoredCase kStored[] = {
    {"SupRangeMinusInside", "MENormalSerial", "FondoScalaSupUnitTecno", "1-2", "EditSupRange"},
    {"InfRangePastThirtyTwoBits", "MeWithTimeTagSerial", "FondoScalaInfUnitTecno", 1e25,
     "EditInfRange"},
    // The full scales are whole numbers: a fraction is not rounded into one.
    {"SupRangeFraction", "MENormalSerial", "FondoScalaSupUnitTecno", 1.5, "EditSupRange"},
    {"SupFieldLetters", "MENormalSerial", "ValCampoIngSup", "abc", "EditSupVal"},
    {"InfFieldPastSinglePrecision", "MeWithTimeTagSerial", "ValCampoIngInf", 1e300, "EditInfVal"},
    {"DigitsPastTheByte", "MENormalSerial", "CifreDaStamparePrima", 300, "EditNumDigit",
     kNoDigitCount},
    {"DecimalsNegative", "MeWithTimeTagSerial", "CifreDaStampareDopo", -5, "EditNumDecDigit",
     kNoDigitCount},
};

INSTANTIATE_TEST_SUITE_P(Stored, SerialConversionLineStored, ::testing::ValuesIn(kStored),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace plantforge::test
