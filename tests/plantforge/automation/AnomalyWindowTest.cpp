// Network-anomaly supervision: twenty rows read when the window opens, checked and written
// back whole at "Ok", free rows (no address) left out.
#include "AutomationFixture.h"

#include "plantforge/automation/TFormAnomaliaRete.h"

#include <QPushButton>

namespace plantforge::test {
namespace {

class AnomalyWindow : public AutomationTest
{
protected:
    void SetUp() override
    {
        AutomationTest::SetUp();
        singlePoint(500, 51, "net 1 down");
        singlePoint(501, 52, "net 2 down");
        singlePoint(502, 53, "wired", 0);
    }
    void stored(int n)
    {
        for (int i = 1; i <= n; ++i)
            db().execute("INSERT INTO ANOMALIA_RETE (IP_LISTENER, CA, AUTID_SP_ANOM_RETE1, "
                         "AUTID_SP_ANOM_RETE2, PERIODO, LATENZA) VALUES (?, ?, 0, 0, 5, 10)",
                         {"10.1.1." + std::to_string(i), i});
    }
    static QWidget *row(QWidget *f, int n)
    {
        return child<QWidget>(f, ("FrameAnomaliaRete" + std::to_string(n)).c_str());
    }
    static void typeAddress(QWidget *f, int n, const QString &address)
    {
        const QStringList octets = address.split(u'.');
        for (int i = 0; i < 4; ++i)
            type(row(f, n), octet(n, i + 1).c_str(),
                 i < octets.size() ? octets[i] : QString());
    }
    // The octet edit `i` (1..4) of row `n`'s address.
    static std::string octet(int n, int i)
    {
        return "FrameEditIpListener" + std::to_string(n) + "_Edit" + std::to_string(i);
    }
    static void ok(QWidget *f) { child<QPushButton>(f, "ButtonOk")->click(); }
    QStringList rows()
    {
        QStringList out;
        platform::db::Statement st = db().prepare(
            "SELECT IP_LISTENER, CA, AUTID_SP_ANOM_RETE1, AUTID_SP_ANOM_RETE2, PERIODO, LATENZA "
            "FROM ANOMALIA_RETE ORDER BY rowid");
        while (st.step()) {
            QStringList fields;
            for (int i = 0; i < 6; ++i)
                fields << QString::fromStdString(st.column(i).toText());
            out << fields.join(u' ');
        }
        return out;
    }
};

TEST_F(AnomalyWindow, FreeRowsShowTheDefaultsAndAnAddressNeedsItsCa)
{
    auto *f = open<TFormAnomaliaRete>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Anomalia Rete"));
    for (int n : {1, 20}) {
        EXPECT_EQ(textOf(row(f, n), "EditCA"), QStringLiteral("0"));
        EXPECT_EQ(textOf(row(f, n), "EditAutSpAnomRete1"), QStringLiteral("0"));
        EXPECT_EQ(textOf(row(f, n), "EditPeriod"), QStringLiteral("5"));
        EXPECT_EQ(textOf(row(f, n), "EditLatenza"), QStringLiteral("10"));
    }
    // An emptied edit of a free row is no fault.
    type(row(f, 4), "EditCA", QString());
    typeAddress(f, 2, QStringLiteral("10.1.2.3"));
    ok(f);
    EXPECT_EQ(shown(), QStringList{"CA must be 1 to 65535"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM ANOMALIA_RETE"), 0);
    type(row(f, 2), "EditCA", QStringLiteral("7"));
    type(row(f, 2), "EditAutSpAnomRete2", QStringLiteral("52"));
    EXPECT_EQ(textOf(row(f, 2), "EditDescrSpAnomRete2"), QStringLiteral("net 2 down"));
    type(row(f, 2), "EditPeriod", QStringLiteral("250"));
    type(row(f, 2), "EditLatenza", QStringLiteral("0"));
    ok(f);
    EXPECT_EQ(shown().size(), 1);
    EXPECT_EQ(rows(), QStringList{"10.1.2.3 7 0 52 100 1"});
}

struct RowCase
{
    const char *name;
    const char *address, *ca, *point1, *point2;
    const char *message; // empty: saved
};

const RowCase kRowCases[] = {
    {"Passes", "10.1.2.254", "65534", "51", "0", ""},
    {"OctetZeroFirst", "0.1.2.3", "5", "0", "0", "Invalid IP address for listener"},
    {"OctetZeroLast", "10.0.0.1", "5", "0", "0", "Invalid IP address for listener"},
    {"Octet255", "10.1.2.255", "5", "0", "0", "Invalid IP address for listener"},
    {"FirstOctet255", "255.1.1.1", "5", "0", "0", "Invalid IP address for listener"},
    {"Ca65535", "10.1.2.3", "65535", "0", "0", "CA must be 1 to 65535"},
    {"WiredPoint", "10.1.2.3", "5", "53", "0", "Invalid Automation ID for Anomaly TS"},
    {"SamePointInBothColumns", "10.1.2.3", "5", "51", "51",
     "Duplicated Automation ID for Anomaly TS"},
    // Row 1 holds point 52.
    {"PointOfAnotherRow", "10.1.2.3", "5", "0", "52", "Duplicated Automation ID for Anomaly TS"},
};

class AnomalyRows : public AnomalyWindow, public testing::WithParamInterface<RowCase>
{
};

TEST_P(AnomalyRows, AreCheckedBeforeAnythingIsWritten)
{
    const RowCase &c = GetParam();
    db().execute("INSERT INTO ANOMALIA_RETE (IP_LISTENER, CA, AUTID_SP_ANOM_RETE1, "
                 "AUTID_SP_ANOM_RETE2, PERIODO, LATENZA) VALUES ('10.9.9.9', 1, 52, 0, 5, 10)");
    auto *f = open<TFormAnomaliaRete>();
    typeAddress(f, 3, QLatin1String(c.address));
    type(row(f, 3), "EditCA", QLatin1String(c.ca));
    type(row(f, 3), "EditAutSpAnomRete1", QLatin1String(c.point1));
    type(row(f, 3), "EditAutSpAnomRete2", QLatin1String(c.point2));
    ok(f);
    if (!*c.message) {
        EXPECT_EQ(shown(), QStringList());
        EXPECT_EQ(rows(), (QStringList{"10.9.9.9 1 52 0 5 10", "10.1.2.254 65534 51 0 5 10"}));
        return;
    }
    EXPECT_EQ(shown(), QStringList{QLatin1String(c.message)});
    EXPECT_EQ(rows(), QStringList{"10.9.9.9 1 52 0 5 10"});
    EXPECT_TRUE(f->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Rows, AnomalyRows, testing::ValuesIn(kRowCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A number past the 32-bit columns is refused with the conversion error in any row, free or
// used, before anything is written; it was read as 0 and stored over the row's point.
struct UnreadableCase
{
    const char *name;
    int row;          // 1 holds a stored row, 4 is free
    const char *edit; // where the text is typed
    const char *text;
};

const UnreadableCase kUnreadableCases[] = {
    {"ElevenDigits", 1, "EditAutSpAnomRete1", "99999999999"},
    {"JustPastTheRange", 1, "EditAutSpAnomRete2", "2147483648"},
    {"TwentyDigits", 1, "EditAutSpAnomRete1", "18446744073709551617"},
    {"ThreeHundredDigits", 1, "EditAutSpAnomRete2", nullptr},
    {"InAFreeRow", 4, "EditAutSpAnomRete1", "99999999999"},
};

class AnomalyUnreadable : public AnomalyWindow, public testing::WithParamInterface<UnreadableCase>
{
};

TEST_P(AnomalyUnreadable, IsRefusedWithTheFocusOnItsEdit)
{
    const UnreadableCase &c = GetParam();
    db().execute("INSERT INTO ANOMALIA_RETE (IP_LISTENER, CA, AUTID_SP_ANOM_RETE1, "
                 "AUTID_SP_ANOM_RETE2, PERIODO, LATENZA) VALUES ('10.9.9.9', 1, 51, 52, 5, 10)");
    auto *f = open<TFormAnomaliaRete>();
    const QString text = c.text ? QLatin1String(c.text) : QString(300, u'7');
    type(row(f, c.row), c.edit, text);
    // The focus leaves the faulty edit before Ok.
    type(row(f, 2), "EditCA", QStringLiteral("3"));
    ok(f);
    EXPECT_EQ(shown(), QStringList{QStringLiteral("'%1' is not a valid integer value").arg(text)});
    EXPECT_EQ(rows(), QStringList{"10.9.9.9 1 51 52 5 10"});
    EXPECT_TRUE(f->isVisible());
    ASSERT_NE(f->focusWidget(), nullptr);
    EXPECT_EQ(f->focusWidget(), child<QWidget>(row(f, c.row), c.edit));
}

INSTANTIATE_TEST_SUITE_P(Rows, AnomalyUnreadable, testing::ValuesIn(kUnreadableCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(AnomalyWindow, TheHighestIndexIsStillANumber)
{
    auto *f = open<TFormAnomaliaRete>();
    typeAddress(f, 1, QStringLiteral("10.1.2.3"));
    type(row(f, 1), "EditCA", QStringLiteral("5"));
    type(row(f, 1), "EditAutSpAnomRete1", QStringLiteral("2147483647"));
    ok(f);
    EXPECT_EQ(shown(), QStringList{"Invalid Automation ID for Anomaly TS"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM ANOMALIA_RETE"), 0);
}

TEST_F(AnomalyWindow, OkKeepsTheUsedRowsInOrder)
{
    stored(22);
    auto *f = open<TFormAnomaliaRete>();
    EXPECT_EQ(textOf(row(f, 20), "EditCA"), QStringLiteral("20"));
    type(row(f, 2), octet(2, 4).c_str(), QString());
    for (int n = 4; n <= 19; ++n)
        type(row(f, n), octet(n, 1).c_str(), QString());
    ok(f);
    EXPECT_EQ(shown(), QStringList());
    // Rows beyond the twentieth were never shown and are gone.
    EXPECT_EQ(rows(), (QStringList{"10.1.1.1 1 0 0 5 10", "10.1.1.3 3 0 0 5 10",
                                   "10.1.1.20 20 0 0 5 10"}));
}

TEST_F(AnomalyWindow, CancelWritesNothing)
{
    stored(2);
    auto *f = open<TFormAnomaliaRete>();
    type(row(f, 1), "EditCA", QStringLiteral("99"));
    child<QPushButton>(f, "ButtonCanc")->click();
    EXPECT_EQ(rows(), (QStringList{"10.1.1.1 1 0 0 5 10", "10.1.1.2 2 0 0 5 10"}));
}

} // namespace
} // namespace plantforge::test
