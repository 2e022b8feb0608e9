// The binding kinds of a plant-wide form, each through a real load, the engineer's keys and an
// Apply on a one-row table: codes of a drop-down list, a range editor, radio codes and Yes/No.
#include "PlantFixture.h"

#include "plantforge/framework/RadioGroup.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/framework/Tfrm_base_db_table.h"
#include "platform/db/Statement.h"
#include "platform/ui/MessageBoxHook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace plantforge::test {
namespace {

using platform::ui::Answer;
using platform::ui::MessageBoxHook;

constexpr int kKinds[] = {10, 20, 30};
constexpr RadioCode kSources[] = {{"RBSrc1", 1}, {"RBSrc2", 2}, {"RBSrc7", 7}};
const Binding kBindings[] = {
    {"ComboKind", u"", code("KIND", kKinds)},
    {"EditLimit", u"", range("LIMITV")},
    {"RBSrc1", u"", radioCodes("SRC", kSources)},
    {"CheckFlag", u"", yesNo("FLAG")},
};

class KindsForm : public Tfrm_base_db_table
{
public:
    explicit KindsForm(platform::db::Connection &db)
        : Tfrm_base_db_table(db, SingleRow{QStringLiteral("KINDS")}, nullptr)
    {
        auto *layout = new QVBoxLayout(ClientArea());
        auto add = [&](QWidget *w, const char *name) {
            w->setObjectName(QLatin1String(name));
            layout->addWidget(w);
        };
        auto *kind = new QComboBox(ClientArea());
        kind->addItems({QStringLiteral("ten"), QStringLiteral("twenty"), QStringLiteral("thirty")});
        add(kind, "ComboKind");
        auto *limit = new QLineEdit(ClientArea());
        add(limit, "EditLimit");
        auto *up = new QPushButton(ClientArea());
        auto *down = new QPushButton(ClientArea());
        new TGestRange(limit, up, down, 5, 50, 5, 1);
        for (const RadioCode &r : kSources)
            add(new QRadioButton(ClientArea()), r.control);
        add(new QCheckBox(ClientArea()), "CheckFlag");
        BindControls(QStringLiteral("KINDS"), kBindings);
        LoadSingleRow();
    }
};

class BindingKindsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plant.db().execute("CREATE TABLE KINDS (KIND INTEGER, LIMITV INTEGER, SRC INTEGER, "
                           "FLAG YESNO)");
    }
    void store(long long kind, long long limit, long long src, long long flag)
    {
        plant.db().execute("DELETE FROM KINDS");
        plant.db().execute("INSERT INTO KINDS VALUES (?, ?, ?, ?)", {kind, limit, src, flag});
    }
    std::vector<long long> stored()
    {
        platform::db::Statement st = plant.db().prepare("SELECT KIND, LIMITV, SRC, FLAG FROM KINDS");
        EXPECT_TRUE(st.step());
        return {st.column(0).toInt(), st.column(1).toInt(), st.column(2).toInt(),
                st.column(3).toInt()};
    }
    template <class W> static W *child(QWidget *w, const char *name)
    {
        W *found = w->findChild<W *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static void apply(KindsForm &form) { child<QPushButton>(&form, "ButtonApply")->click(); }

    PlantFixture plant;
};

TEST_F(BindingKindsTest, StoredCodesShowTheirItemsAndEditsAreWrittenAsCodes)
{
    store(20, 15, 7, 0);
    KindsForm form(plant.db());
    EXPECT_EQ(child<QComboBox>(&form, "ComboKind")->currentIndex(), 1);
    EXPECT_EQ(child<QLineEdit>(&form, "EditLimit")->text(), "15");
    EXPECT_TRUE(child<QRadioButton>(&form, "RBSrc7")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(&form, "CheckFlag")->isChecked());
    EXPECT_FALSE(form.IsModified());

    child<QComboBox>(&form, "ComboKind")->setCurrentIndex(2);
    child<QRadioButton>(&form, "RBSrc2")->click();
    child<QCheckBox>(&form, "CheckFlag")->click();
    auto *limit = child<QLineEdit>(&form, "EditLimit");
    limit->clear();
    QTest::keyClicks(limit, QStringLiteral("35"));
    EXPECT_TRUE(form.IsModified());
    MessageBoxHook hook(Answer::Ok);
    apply(form);
    EXPECT_TRUE(hook.boxes().empty());
    // Yes/No is the database's true.
    EXPECT_EQ(stored(), (std::vector<long long>{30, 35, 2, -1}));
}

TEST_F(BindingKindsTest, CodesNoControlOffersAreWrittenBackUnchanged)
{
    store(99, 25, 5, -1);
    KindsForm form(plant.db());
    EXPECT_EQ(child<QComboBox>(&form, "ComboKind")->currentIndex(), -1);
    for (const RadioCode &r : kSources)
        EXPECT_FALSE(child<QRadioButton>(&form, r.control)->isChecked()) << r.control;
    EXPECT_TRUE(child<QCheckBox>(&form, "CheckFlag")->isChecked());
    child<QCheckBox>(&form, "CheckFlag")->click();
    MessageBoxHook hook(Answer::Ok);
    apply(form);
    EXPECT_EQ(stored(), (std::vector<long long>{99, 25, 5, 0}));
}

TEST_F(BindingKindsTest, ARangeValueOutsideItsRangeIsClampedWithItsWarning)
{
    store(10, 5, 1, 0);
    KindsForm form(plant.db());
    auto *limit = child<QLineEdit>(&form, "EditLimit");
    limit->clear();
    QTest::keyClicks(limit, QStringLiteral("70"));
    MessageBoxHook hook(Answer::Ok);
    apply(form);
    ASSERT_EQ(hook.boxes().size(), 1u);
    EXPECT_TRUE(hook.boxes()[0].text.startsWith(QStringLiteral("Value is set to maximum value")))
        << hook.boxes()[0].text.toStdString();
    EXPECT_EQ(stored()[1], 50);
}

// The conversions the point editors need: a state pair (loose and strict), a code pair that
// may show neither button, a radio group's item index, a range snapped to its step.
const Binding kPairBindings[] = {
    {"RBOpen", u"", statePair("LOOSE", "RBClosed")},
    {"RBOff", u"", statePair("STRICT", "RBOn", true)},
    {"RBRest0", u"", codePair("REST", "RBRest1")},
    {"GroupMode", u"", itemIndex("MODE")},
    {"EditStep", u"", steppedRange("STEPPED")},
    {"CheckLog", u"", check("LOGGED")},
};

class PairsForm : public Tfrm_base_db_table
{
public:
    explicit PairsForm(platform::db::Connection &db)
        : Tfrm_base_db_table(db, SingleRow{QStringLiteral("PAIRS")}, nullptr)
    {
        auto *layout = new QVBoxLayout(ClientArea());
        // Each pair in a box of its own, as the editors group them.
        for (const char *pair : {"RBOpen RBClosed", "RBOff RBOn", "RBRest0 RBRest1"}) {
            auto *box = new QWidget(ClientArea());
            auto *row = new QVBoxLayout(box);
            for (const QString &name : QString::fromLatin1(pair).split(QLatin1Char(' '))) {
                auto *r = new QRadioButton(box);
                r->setObjectName(name);
                row->addWidget(r);
            }
            layout->addWidget(box);
        }
        layout->addWidget(new RadioGroup(ClientArea(), QStringLiteral("GroupMode"),
                                         QStringLiteral("Mode"),
                                         {QStringLiteral("a"), QStringLiteral("b"),
                                          QStringLiteral("c")},
                                         1));
        auto *step = new QLineEdit(ClientArea());
        step->setObjectName(QStringLiteral("EditStep"));
        layout->addWidget(step);
        new TGestRange(step, new QPushButton(ClientArea()), new QPushButton(ClientArea()), 10, 60,
                       10, 1);
        auto *log = new QCheckBox(ClientArea());
        log->setObjectName(QStringLiteral("CheckLog"));
        layout->addWidget(log);
        BindControls(QStringLiteral("PAIRS"), kPairBindings);
        LoadSingleRow();
    }
};

TEST_F(BindingKindsTest, PairsGroupsAndSteppedRangesShowAndStoreTheirTexts)
{
    plant.db().execute("CREATE TABLE PAIRS (LOOSE INTEGER, STRICT INTEGER, REST INTEGER, "
                       "MODE INTEGER, STEPPED INTEGER, LOGGED INTEGER)");
    struct Case
    {
        const char *name;
        std::vector<long long> stored; // LOOSE, STRICT, REST, MODE, STEPPED, LOGGED
        // RBOpen, RBClosed, RBOff, RBOn, RBRest0, RBRest1 checked after the load
        std::vector<bool> shown;
        int mode;
        const char *step; // the engineer's text in the stepped edit
        size_t warnings;  // a typed value beyond the range is clamped with the range's warning
        std::vector<long long> saved;
    } const cases[] = {
        {"FirstButtons", {0, 0, 0, 0, 10, 0}, {1, 0, 1, 0, 1, 0}, 0, "27", 0, {0, 0, 0, 0, 20, 0}},
        {"SecondButtons", {1, 1, 1, 2, 60, 1}, {0, 1, 0, 1, 0, 1}, 2, "60", 0, {1, 1, 1, 2, 60, 1}},
        // A state pair takes any other text as its second state unless it is strict; a code
        // pair shows neither button and stores 0; a mode of no item keeps the selection.
        {"ForeignTexts", {5, 5, 5, 9, 10, 0}, {0, 1, 0, 0, 0, 0}, -1, "75", 1,
         {1, 1, 0, -1, 60, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        plant.db().execute("DELETE FROM PAIRS");
        plant.db().execute("INSERT INTO PAIRS VALUES (?, ?, ?, ?, ?, ?)",
                           {c.stored[0], c.stored[1], c.stored[2], c.stored[3], c.stored[4],
                            c.stored[5]});
        PairsForm form(plant.db());
        const char *buttons[] = {"RBOpen", "RBClosed", "RBOff", "RBOn", "RBRest0", "RBRest1"};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(child<QRadioButton>(&form, buttons[i])->isChecked(), c.shown[i])
                << buttons[i];
        EXPECT_EQ(child<RadioGroup>(&form, "GroupMode")->ItemIndex(), c.mode);
        EXPECT_EQ(child<QCheckBox>(&form, "CheckLog")->isChecked(), c.stored[5] != 0);
        EXPECT_FALSE(form.IsModified());
        auto *step = child<QLineEdit>(&form, "EditStep");
        step->clear();
        QTest::keyClicks(step, QString::fromLatin1(c.step));
        MessageBoxHook hook(Answer::Ok);
        child<QPushButton>(&form, "ButtonApply")->click();
        EXPECT_EQ(hook.boxes().size(), c.warnings);
        platform::db::Statement st = plant.db().prepare("SELECT * FROM PAIRS");
        ASSERT_TRUE(st.step());
        std::vector<long long> saved;
        for (int i = 0; i < 6; ++i)
            saved.push_back(st.column(i).toInt());
        EXPECT_EQ(saved, c.saved);
    }
}

// Pairs and groups with codes of their own, a list storing its item's text, a number that is
// never empty, a fixed text, a range stored whole, and a value the form computes itself.
class CodedForm : public Tfrm_base_db_table
{
public:
    explicit CodedForm(platform::db::Connection &db)
        : Tfrm_base_db_table(db, SingleRow{QStringLiteral("CODED")}, nullptr)
    {
        auto *layout = new QVBoxLayout(ClientArea());
        for (const char *pair : {"RBPer RBFreeze", "RBC1 RBC2", "RBR0 RBR1 RBR2"}) {
            auto *box = new QWidget(ClientArea());
            auto *row = new QVBoxLayout(box);
            for (const QString &name : QString::fromLatin1(pair).split(QLatin1Char(' '))) {
                auto *r = new QRadioButton(box);
                r->setObjectName(name);
                row->addWidget(r);
            }
            layout->addWidget(box);
        }
        auto *choice = new QComboBox(ClientArea());
        choice->setObjectName(QStringLiteral("ComboChoice"));
        choice->addItems({QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15")});
        layout->addWidget(choice);
        auto *num = new QLineEdit(ClientArea());
        num->setObjectName(QStringLiteral("EditNum"));
        layout->addWidget(num);
        auto *tenths = new QLineEdit(ClientArea());
        tenths->setObjectName(QStringLiteral("EditTenths"));
        layout->addWidget(tenths);
        new TGestRange(tenths, new QPushButton(ClientArea()), new QPushButton(ClientArea()), 0, 127,
                       1, 10);
        static constexpr int kPeriod[] = {1, 0};
        static constexpr int kContrib[] = {1, 2};
        static constexpr RadioCode kRest[] = {{"RBR0", 0}, {"RBR1", 1}, {"RBR2", 2}};
        static constexpr Binding kRows[] = {
            {"RBPer", u"", statePair("PERIOD", "RBFreeze", true, kPeriod)},
            {"RBC1", u"", codePair("CONTRIB", "RBC2", kContrib)},
            {"RBR0", u"", radioCodes("REST", kRest, "2")},
            {"ComboChoice", u"", itemText("CHOICE")},
            {"EditNum", u"", number("NUM")},
            {nullptr, u"", fixed("FIXED", "False")},
            {"EditTenths", u"", rangeValue("TENTHS")},
            {nullptr, u"",
             onBind(withProvider(member<&CodedForm::Get, &CodedForm::Set>("COMPUTED"),
                                 provider<&CodedForm::Provide>()),
                    hook<&CodedForm::Bound>())},
        };
        BindControls(QStringLiteral("CODED"), kRows);
        LoadSingleRow();
    }
    int bound = 0;

private:
    QString Get() { return QStringLiteral("got ") + m_computed; }
    void Set(const QString &t) { m_computed = t; }
    QString Provide() { return QStringLiteral("provided"); }
    void Bound() { ++bound; }
    QString m_computed;
};

TEST_F(BindingKindsTest, CodedPairsListTextsWholeRangesAndComputedValuesRoundTrip)
{
    plant.db().execute("CREATE TABLE CODED (PERIOD INTEGER, CONTRIB INTEGER, REST INTEGER, "
                       "CHOICE TEXT, NUM INTEGER, FIXED TEXT, TENTHS INTEGER, COMPUTED TEXT)");
    const char *buttons[] = {"RBPer", "RBFreeze", "RBC1", "RBC2", "RBR0", "RBR1", "RBR2"};
    struct Case
    {
        const char *name;
        const char *row;         // the stored row as SQL values; none: the table is empty
        std::vector<bool> shown; // the buttons above, checked after the load
        const char *choice, *num, *tenths;
        const char *typedNum; // the engineer's text in the number edit
        const char *saved;    // the row after Apply, each column quoted
    } const cases[] = {
        {"StoredCodes",
         "1, 2, 1, '10', 12, 'x', 35, 'abc'",
         {1, 0, 0, 1, 0, 1, 0},
         "10",
         "12",
         "3.5",
         "",
         "1|2|1|'10'|0|'False'|35|'got abc'"},
        {"SecondCodes",
         "0, 1, 0, '15', 3, NULL, 120, NULL",
         {0, 1, 1, 0, 1, 0, 0},
         "15",
         "3",
         "12",
         " 7 ",
         "0|1|0|'15'|7|'False'|120|'got '"},
        // Codes of no button check none: the strict state pair then stores its second code,
        // the code pair its first, the group its text for none; a text of no item selects
        // none; an empty whole range shows its minimum.
        {"ForeignCodes",
         "7, 7, 7, '99', 4, 'x', NULL, 'q'",
         {0, 0, 0, 0, 0, 0, 0},
         "",
         "4",
         "0",
         "",
         "0|1|2|NULL|0|'False'|0|'got q'"},
        // A new row: the computed column takes its provider's text.
        {"NewRow",
         nullptr,
         {0, 0, 0, 0, 0, 0, 0},
         "",
         "",
         "0",
         "5",
         "0|1|2|NULL|5|'False'|0|'got provided'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        plant.db().execute("DELETE FROM CODED");
        if (c.row)
            plant.db().execute(std::string("INSERT INTO CODED VALUES (") + c.row + ")");
        CodedForm form(plant.db());
        EXPECT_EQ(form.bound, 1);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(child<QRadioButton>(&form, buttons[i])->isChecked(), c.shown[i])
                << buttons[i];
        EXPECT_EQ(child<QComboBox>(&form, "ComboChoice")->currentText(), c.choice);
        EXPECT_EQ(child<QLineEdit>(&form, "EditNum")->text(), c.num);
        EXPECT_EQ(child<QLineEdit>(&form, "EditTenths")->text(), c.tenths);
        auto *num = child<QLineEdit>(&form, "EditNum");
        num->setText(QStringLiteral("x"));
        num->clear();
        QTest::keyClicks(num, QString::fromLatin1(c.typedNum));
        EXPECT_TRUE(form.IsModified());
        MessageBoxHook hook(Answer::Ok);
        child<QPushButton>(&form, "ButtonApply")->click();
        EXPECT_TRUE(hook.boxes().empty());
        platform::db::Statement st = plant.db().prepare(
            "SELECT quote(PERIOD) || '|' || quote(CONTRIB) || '|' || quote(REST) || '|' || "
            "quote(CHOICE) || '|' || quote(NUM) || '|' || quote(FIXED) || '|' || "
            "quote(TENTHS) || '|' || quote(COMPUTED) FROM CODED");
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.column(0).toText(), c.saved);
    }
}

// Values that follow a rule besides their control: texts kept only while a box is on (or off,
// or while the form's own test holds), check boxes storing bits, a list storing its index, a
// number whose 0 shows empty, texts stored trimmed and with CR LF, a list that only shows,
// a Yes/No list and check boxes read strictly or as any number but 0.
class RuledForm : public Tfrm_base_db_table
{
public:
    explicit RuledForm(platform::db::Connection &db)
        : Tfrm_base_db_table(db, SingleRow{QStringLiteral("RULED")}, nullptr)
    {
        auto *layout = new QVBoxLayout(ClientArea());
        auto add = [&](QWidget *w, const char *name) {
            w->setObjectName(QLatin1String(name));
            layout->addWidget(w);
            return w;
        };
        for (const char *name : {"CheckOn", "CheckB1", "CheckB2", "CheckR1", "CheckR2",
                                 "CheckOne", "CheckAny"})
            add(new QCheckBox(ClientArea()), name);
        for (const char *name : {"EditPass", "EditMask", "EditImp", "EditZero", "EditLogin"})
            add(new QLineEdit(ClientArea()), name);
        auto list = [&](const char *name, QStringList items) {
            auto *combo = static_cast<QComboBox *>(add(new QComboBox(ClientArea()), name));
            combo->addItems(items);
        };
        list("ComboLen", {QStringLiteral("1"), QStringLiteral("2")});
        list("ComboOrig", {QStringLiteral("No"), QStringLiteral("Yes")});
        list("ComboDir", {QStringLiteral("No"), QStringLiteral("Yes")});
        list("ComboIdx", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        list("ComboSerial", {QStringLiteral("4800"), QStringLiteral("9600"),
                             QStringLiteral("19200")});
        add(new QPlainTextEdit(ClientArea()), "MemoModem");
        static constexpr int kLens[] = {1, 2};
        static constexpr RadioCode kBits[] = {{"CheckB1", 1}, {"CheckB2", 2}};
        static constexpr RadioCode kRoles[] = {{"CheckR1", 1}, {"CheckR2", 2}};
        static constexpr Binding kRows[] = {
            {"CheckOn", u"", yesNo("ISON")},
            {"EditPass", u"", onlyWhile(text("PASS"), "CheckOn")},
            {"EditMask", u"", onlyWhileOff(text("MASK"), "CheckOn", "255.255.255.0")},
            {"ComboLen", u"", code("LEN", kLens)},
            {"ComboOrig", u"", onlyWhile<&RuledForm::LengthIsTwo>(yesNo("ORIG"), nullptr)},
            {"EditImp", u"", emptyShows(onlyWhile(text("IMP"), "CheckOn"), "0")},
            {"CheckB1", u"", emptyShows(checkBits("BITS", kBits), "1")},
            {"CheckR1", u"", checkBits("ROLES", kRoles, true)},
            {"ComboIdx", u"", listIndex("IDX")},
            {"EditZero", u"", blankZero("ZERO")},
            {"EditLogin", u"", trimmed(text("LOGIN"))},
            {"MemoModem", u"", crlfLines(trimmed(memo("MODEM")))},
            {"ComboSerial", u"", shownOnly(itemText("SERIAL"))},
            {"ComboDir", u"", yesNo("DIR")},
            {"CheckOne", u"", checkOne("ONE")},
            {"CheckAny", u"", checkNonZero("ANY")},
        };
        BindControls(QStringLiteral("RULED"), kRows);
        LoadSingleRow();
    }

private:
    bool LengthIsTwo() const
    {
        return findChild<QComboBox *>(QStringLiteral("ComboLen"))->currentText() ==
               QLatin1String("2");
    }
};

TEST_F(BindingKindsTest, RuledValuesShowAndStoreByTheirRules)
{
    plant.db().execute("CREATE TABLE RULED (ISON INTEGER, PASS TEXT, MASK TEXT, LEN INTEGER, "
                       "ORIG INTEGER, IMP TEXT, BITS INTEGER, ROLES INTEGER, IDX INTEGER, "
                       "ZERO INTEGER, LOGIN TEXT, MODEM TEXT, SERIAL TEXT, DIR INTEGER, "
                       "ONE INTEGER, ANY INTEGER)");
    const char *boxes[] = {"CheckB1", "CheckB2", "CheckR1", "CheckR2", "CheckOne", "CheckAny"};
    struct Case
    {
        const char *name;
        const char *row;         // the stored row as SQL values
        const char *pass, *imp, *zero; // the edits after the load
        int orig, idx, dir;            // the lists' items after the load
        const char *serial;
        std::vector<bool> checked; // the boxes above after the load
        bool turnOff;              // the engineer unchecks "CheckOn"
        const char *saved;         // the row after Apply, each column quoted
    } const cases[] = {
        // While the box is on its texts are stored and the other text's fixed value; a list of the length 2 shows and stores
        // its Yes/No; the bits no box has stay; a 0 shows empty; the shown-only list keeps
        // its stored text whatever is picked.
        {"BoxOn",
         "-1, 'secret', '10.0.0.1', 2, -1, NULL, 7, 7, 2, 0, 'x', 'AT', '9600', -1, 1, 2",
         "secret", "0", "", 1, 2, 1, "9600",
         {1, 1, 1, 1, 1, 1},
         false,
         "-1|'secret'|'255.255.255.0'|2|-1|'0'|5|3|2|0|'me'|'AT\r\nZ'|'9600'|-1|1|1"},
        // The box off: no texts of its own, the other text as shown; a length of no 2
        // keeps the loaded Yes/No and does not show it; NULL bits show as 1; strict bits drop
        // the others; an index of no item shows the first; a strict box takes only 1.
        {"BoxOff",
         "0, 'old', '10.0.0.1', 1, -1, '12', NULL, 12, 9, 5, NULL, NULL, NULL, 0, -1, 0",
         "old", "12", "5", 0, 0, 0, "4800",
         {1, 0, 0, 0, 0, 0},
         false,
         "0|NULL|'10.0.0.1'|1|-1|NULL|1|0|0|5|'me'|'AT\r\nZ'|NULL|0|0|0"},
        {"BoxTurnedOff",
         "-1, 'secret', '10.0.0.1', 2, 0, '500', 2, 1, 1, 3, 'x', 'AT', '19200', 1, 0, -1",
         "secret", "500", "3", 0, 1, 1, "19200",
         {0, 1, 1, 0, 0, 1},
         true,
         "0|NULL|'10.0.0.1'|2|0|NULL|0|1|1|3|'me'|'AT\r\nZ'|'19200'|-1|0|1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        plant.db().execute("DELETE FROM RULED");
        plant.db().execute(std::string("INSERT INTO RULED VALUES (") + c.row + ")");
        RuledForm form(plant.db());
        EXPECT_EQ(child<QLineEdit>(&form, "EditPass")->text(), c.pass);
        EXPECT_EQ(child<QLineEdit>(&form, "EditImp")->text(), c.imp);
        EXPECT_EQ(child<QLineEdit>(&form, "EditZero")->text(), c.zero);
        EXPECT_EQ(child<QComboBox>(&form, "ComboOrig")->currentIndex(), c.orig);
        EXPECT_EQ(child<QComboBox>(&form, "ComboIdx")->currentIndex(), c.idx);
        EXPECT_EQ(child<QComboBox>(&form, "ComboDir")->currentIndex(), c.dir);
        EXPECT_EQ(child<QComboBox>(&form, "ComboSerial")->currentText(), c.serial);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(child<QCheckBox>(&form, boxes[i])->isChecked(), c.checked[i]) << boxes[i];
        EXPECT_FALSE(form.IsModified());

        if (c.turnOff)
            child<QCheckBox>(&form, "CheckOn")->click();
        child<QCheckBox>(&form, "CheckB2")->setChecked(false);
        child<QLineEdit>(&form, "EditLogin")->setText(QStringLiteral(" me\x01 "));
        child<QPlainTextEdit>(&form, "MemoModem")->setPlainText(QStringLiteral(" AT\nZ \n"));
        child<QComboBox>(&form, "ComboSerial")->setCurrentIndex(2);
        EXPECT_TRUE(form.IsModified());
        MessageBoxHook hook(Answer::Ok);
        child<QPushButton>(&form, "ButtonApply")->click();
        EXPECT_TRUE(hook.boxes().empty());
        platform::db::Statement st = plant.db().prepare(
            "SELECT quote(ISON) || '|' || quote(PASS) || '|' || quote(MASK) || '|' || "
            "quote(LEN) || '|' || quote(ORIG) || '|' || quote(IMP) || '|' || quote(BITS) || "
            "'|' || quote(ROLES) || '|' || quote(IDX) || '|' || quote(ZERO) || '|' || "
            "quote(LOGIN) || '|' || quote(MODEM) || '|' || quote(SERIAL) || '|' || "
            "quote(DIR) || '|' || quote(ONE) || '|' || quote(ANY) FROM RULED");
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.column(0).toText(), c.saved);
    }
}

} // namespace
} // namespace plantforge::test
