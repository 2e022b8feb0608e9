// Texts pasted into the number edits of the LAN and automation point editors: what is no
// whole number of the column's range is refused with the edit's message, and nothing is
// written (the focus goes where the editor's own rule sends it); what is one is stored as the number, never as the text typed.
#include "LanPointFixture.h"

#include "plantforge/points_auto/AutoPointEditors.h"
#include "support/PastedNumbers.h"

#include <QCheckBox>
#include <QRegularExpression>

#include <functional>
#include <vector>

namespace plantforge::test {
namespace {

// One number edit of one editor, and what a point needs besides it to be saved.
struct EditCase
{
    const char *name;
    const char *item;
    int identification;
    const char *edit;
    QString message;
    const char *focused; // none: the refusal leaves the focus where it was
    const char *points; // the table the save writes the point to
    const char *stored; // the column the edit is stored in, as one row
    bool eightDigits;   // the edit takes 8 characters, and any 8 digits are in range
    bool automation;    // an automation editor rather than a LAN one
    std::function<void(QWidget *)> prepare; // the point without the edit's value
    QString pastTheRange = {}; // the message for a whole number past the range, if not `message`
};

struct PastedText
{
    const char *name;
    QString text;
    bool digitsOnly;              // digits alone, too many for any range
    const char *stores = nullptr; // the number stored; none: refused
    bool whole = false;           // a whole number of 64 bits, past every range here
};

class PastedNumbers : public LanPointTest
{
public:
    QWidget *openEditor(const EditCase &c)
    {
        if (!c.automation)
            return fromMenu<QWidget>(c.item);
        return fromEntry<QWidget>(menuEntry(c.item), c.item, &registerAutoPointEditors);
    }
    void close(QWidget *f)
    {
        boxes.setAnswer(platform::ui::Answer::Yes);
        forget(f);
        boxes.clear();
    }
};

const QString kRemoteRange = QStringLiteral("Remote IEC Address must be 1 to 16777215");
const QString kNoNumber = QStringLiteral("Not a number");

void lanPoint(QWidget *f)
{
    LanPointTest::addPoint(f);
}
void lanMeasureWithItsLine(QWidget *f)
{
    LanPointTest::addPoint(f);
    LanPointTest::check(f, "CBLocPrint");
}
void automationMeasureWithItsLine(QWidget *f)
{
    LanPointTest::trigger(f, "Add");
    LanPointTest::centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("80"));
    LanPointTest::centre<QCheckBox>(f, "CBLocLog")->setChecked(true);
}

const EditCase kEdits[] = {
    {"IecAddress", "SPNormalLan", 0, "EditPointIndexA",
     QStringLiteral("Point index must be 1 to 16777215"), nullptr,
     "SINGLEPOINTINFORMATION", "SELECT IEC_ADDR FROM IEC_ADDR_LIST WHERE CENTRO = 0", false, false,
     lanPoint},
    {"CommonAddress", "SPNormalLan", 1, "EditCommonA",
     QStringLiteral("Common address must be 1 to 65534"), "EditStructCommA",
     "SINGLEPOINTINFORMATION", "SELECT COMM_ADDR FROM IEC_ADDR_LIST WHERE CENTRO = 0", false, false,
     lanPoint},
    {"RemoteAddress", "DPNormalLan", 0, "EditExtIec", kRemoteRange, nullptr,
     "DOUBLEPOINTINFORMATION", "SELECT POINT_ADDR FROM LAN_M_DP", false, false, lanPoint},
    {"Group", "SPNormalLan", 0, "EditGroup", QStringLiteral("Group must be 1 to 16 or null"),
     nullptr, "SINGLEPOINTINFORMATION", "SELECT GRUPPO FROM SINGLEPOINTINFORMATION", false,
     false, lanPoint},
    {"AutomationIndex", "ITNormalLan", 0, "EditAutomIndex",
     QStringLiteral("Automation index must be between 1 and 65535"), nullptr,
     "INTEGRATEDTOTALS", "SELECT AUTOM_INDX FROM IEC_ADDR_LIST WHERE CENTRO = 0", false, false,
     lanPoint},
    {"MeasureRemoteAddress", "MeNormalLan", 0, "EditExtIec", kRemoteRange, nullptr,
     "MEASUREDNORMALIZEDVALUE", "SELECT POINT_ADDR FROM LAN_M_ME", false, false, lanPoint},
    {"MeasureInputField", "MeNormalLan", 0, "EditSupVal", kNoNumber, "EditSupVal",
     "MEASUREDNORMALIZEDVALUE", "SELECT ValCampoIngSup FROM MEASUREDNORMALIZEDVALUE", true, false,
     lanMeasureWithItsLine},
    {"MeasureRangeNormalized", "MeNormalLan", 0, "EditInfRange", kNoNumber, "EditInfRange",
     "MEASUREDNORMALIZEDVALUE", "SELECT FondoScalaInfUnitTecno FROM MEASUREDNORMALIZEDVALUE", true,
     false, lanMeasureWithItsLine},
    {"AutomationMeasureRange", "MENormalAutom", 0, "EditSupRange", kNoNumber, "EditSupRange",
     "MEASUREDNORMALIZEDVALUE", "SELECT FondoScalaSupUnitTecno FROM MEASUREDNORMALIZEDVALUE", false,
     true, automationMeasureWithItsLine},
    {"AutomationMeasureInputField", "MENormalAutom", 0, "EditSupVal", kNoNumber, "EditSupVal",
     "MEASUREDNORMALIZEDVALUE", "SELECT ValCampoIngSup FROM MEASUREDNORMALIZEDVALUE", false, true,
     automationMeasureWithItsLine},
    {"AutomationMeasureDigits", "MENormalAutom", 0, "EditNumDecDigit", kNoNumber, "EditNumDecDigit",
     "MEASUREDNORMALIZEDVALUE", "SELECT CifreDaStampareDopo FROM MEASUREDNORMALIZEDVALUE", false,
     true, automationMeasureWithItsLine,
     QStringLiteral("The number of digits printed must be between 0 and 255")},
};

// The shared hostile texts, and two more: digits past any 64-bit number, a decimal point.
std::vector<PastedText> refusedTexts()
{
    const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    std::vector<PastedText> texts;
    for (const auto &[name, text] : support::notWholeNumbers()) {
        const bool digitsOnly = digits.match(text).hasMatch();
        texts.push_back({name, text, digitsOnly, nullptr, digitsOnly && text.size() <= 18});
    }
    texts.push_back({"TwentyThreeDigits", QStringLiteral("98765432109876543210987"), true});
    texts.push_back({"DecimalPoint", QStringLiteral("12.5"), false});
    return texts;
}

void PrintTo(const EditCase &c, std::ostream *os)
{
    *os << c.name;
}
void PrintTo(const PastedText &t, std::ostream *os)
{
    *os << t.name;
}

class PastedIntoAnEdit : public PastedNumbers,
                         public ::testing::WithParamInterface<std::tuple<EditCase, PastedText>>
{
public:
    // The column's one stored value: "number 12" (an integer or a real column's), or
    // "text ..." for a text stored as typed.
    std::string storedValue(const EditCase &e)
    {
        const std::string sql = e.stored;
        const std::size_t from = sql.find(" FROM ");
        const std::string c = sql.substr(7, from - 7);
        return textOf("SELECT CASE WHEN typeof(" + c + ") = 'text' THEN 'text ' || " + c +
                      " ELSE 'number ' || CAST(" + c + " AS INTEGER) END" + sql.substr(from));
    }
};

TEST_P(PastedIntoAnEdit, IsRefusedAtTheEditUnlessItIsANumberOfTheColumn)
{
    const auto &[e, t] = GetParam();
    plant(1, e.identification);
    QWidget *f = openEditor(e);
    ASSERT_NE(f, nullptr);
    e.prepare(f);
    setText(f, e.edit, t.text);
    QWidget *before = f->focusWidget();
    trigger(f, "Apply");
    // An edit of 8 characters keeps the first 8 digits, a number its column holds.
    const std::string stores = t.stores                        ? std::string(t.stores)
                               : e.eightDigits && t.digitsOnly ? t.text.left(8).toStdString()
                                                               : std::string();
    if (!stores.empty()) {
        EXPECT_EQ(shown(), QStringList());
        EXPECT_EQ(storedValue(e), "number " + stores);
        return;
    }
    EXPECT_EQ(shown(),
              QStringList{t.whole && !e.pastTheRange.isEmpty() ? e.pastTheRange : e.message});
    EXPECT_EQ(f->focusWidget(), e.focused ? child<QWidget>(f, e.focused) : before);
    EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + e.points), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 0);
    close(f);
}

INSTANTIATE_TEST_SUITE_P(Hostile, PastedIntoAnEdit,
                         ::testing::Combine(::testing::ValuesIn(kEdits),
                                            ::testing::ValuesIn(refusedTexts())),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

const PastedText kAccepted[] = {
    {"LeadingZeros", QStringLiteral("0012"), false, "12"},
    {"PlusSign", QStringLiteral("+12"), false, "12"},
    {"Blanks", QStringLiteral(" 12 "), false, "12"},
};

INSTANTIATE_TEST_SUITE_P(Whole, PastedIntoAnEdit,
                         ::testing::Combine(::testing::ValuesIn(kEdits),
                                            ::testing::ValuesIn(kAccepted)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

} // namespace
} // namespace plantforge::test
