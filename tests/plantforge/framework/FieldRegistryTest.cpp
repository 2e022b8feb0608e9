// The statements a save builds from the bindings: their shape and the values bound.
#include "plantforge/framework/FieldRegistry.h"

#include <gtest/gtest.h>

namespace plantforge::test {
namespace {

using platform::db::Value;
using Type = FieldRegistry::FieldType;

struct Binding
{
    const char *table;
    const char *column;
    const char *text;
    Type type;
    bool bracket;
};

FieldRegistry registryOf(const std::vector<Binding> &bindings)
{
    FieldRegistry r;
    for (const Binding &b : bindings) {
        FieldRegistry::Field f;
        f.table = QLatin1String(b.table);
        const QString text = QString::fromUtf8(b.text);
        f.reader = [text] { return text; };
        f.writer = [](const QString &) {};
        f.bracket = b.bracket;
        f.type = b.type;
        r.bind(QLatin1String(b.column), std::move(f));
    }
    r.addDetail(QStringLiteral("D"),
                {QStringLiteral("M"), QStringLiteral("LINK"), QStringLiteral("ID")});
    return r;
}

struct Case
{
    const char *name;
    std::vector<Binding> bindings;
    const char *mainInsert;
    std::vector<Value> mainInsertValues;
    const char *detailInsert;
    std::vector<Value> detailInsertValues;
    const char *mainUpdate;
    const char *detailUpdate;
};

const Case kCases[] = {
    {"TextQuoteNullNumberAndBracket",
     {{"M", "Descr", "O'Hara", Type::Text, false},
      {"M", "BYTE", "15", Type::Other, true},
      {"M", "Note", "", Type::Text, false},
      {"M", "Scale", "1,5", Type::Other, false},
      {"D", "Val", "2.5", Type::Other, false}},
     "INSERT INTO M([BYTE],Descr,Note,Scale) VALUES (?,?,?,?)",
     {15LL, std::string("O'Hara"), nullptr, std::string("1,5")},
     "INSERT INTO D (LINK,Val) VALUES (?,?)",
     {7LL, 2.5},
     "UPDATE M SET [BYTE]=?, Descr=?, Note=?, Scale=? WHERE ID=?",
     "UPDATE D SET Val=? WHERE LINK=?"},
    {"DetailWithoutColumnsIsInsertedButNotUpdated",
     {{"M", "Descr", "x", Type::Text, false}},
     "INSERT INTO M(Descr) VALUES (?)",
     {std::string("x")},
     "INSERT INTO D (LINK) VALUES (?)",
     {7LL},
     "UPDATE M SET Descr=? WHERE ID=?",
     ""},
    {"MainWithoutColumnsRunsNoInsert",
     {{"D", "Val", "True", Type::Other, false}},
     "",
     {},
     "INSERT INTO D (LINK,Val) VALUES (?,?)",
     {7LL, true},
     "",
     "UPDATE D SET Val=? WHERE LINK=?"},
    {"NamesWithOtherCharactersAreBracketed",
     {{"M", "Ilvar_SerialeA/B", "12", Type::NotRecorded, false}},
     "INSERT INTO M([Ilvar_SerialeA/B]) VALUES (?)",
     {12LL},
     "INSERT INTO D (LINK) VALUES (?)",
     {7LL},
     "UPDATE M SET [Ilvar_SerialeA/B]=? WHERE ID=?",
     ""},
};

class StatementShape : public ::testing::TestWithParam<Case>
{
};

TEST_P(StatementShape, BuildsTheStatementsOfASave)
{
    const Case &c = GetParam();
    FieldRegistry r = registryOf(c.bindings);
    const BoundStatement insert = r.mainInsert(QStringLiteral("M"));
    EXPECT_EQ(insert.sql, c.mainInsert);
    EXPECT_EQ(insert.params, c.mainInsertValues);
    const BoundStatement detail = r.detailInsert(QStringLiteral("D"), QStringLiteral("7"));
    EXPECT_EQ(detail.sql, c.detailInsert);
    EXPECT_EQ(detail.params, c.detailInsertValues);
    const BoundStatement update =
        r.update(QStringLiteral("M"), QStringLiteral("ID"), QStringLiteral("7"));
    EXPECT_EQ(update.sql, c.mainUpdate);
    if (!update.empty()) {
        EXPECT_EQ(update.params.back(), Value(7LL));
    }
    EXPECT_EQ(r.update(QStringLiteral("D"), QStringLiteral("LINK"), QStringLiteral("7")).sql,
              c.detailUpdate);
}

INSTANTIATE_TEST_SUITE_P(FieldRegistry, StatementShape, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

// What a number column is given for the text its control holds: a whole number, with its
// blanks or sign, is bound as the number; any other text is never taken for its leading digits.
TEST(FieldRegistryValueOf, BindsAWholeNumberAsTheNumberAndNoPrefixOfAText)
{
    const QChar nul(u'\0');
    const struct
    {
        QString text;
        Value value;
    } cases[] = {
        {QStringLiteral(" 12"), 12LL},
        {QStringLiteral("12\t"), 12LL},
        {QStringLiteral("+12"), 12LL},
        {QStringLiteral("-0012"), -12LL},
        {QStringLiteral("9223372036854775807"), 9223372036854775807LL},
        {QStringLiteral("2.5"), 2.5},
        {QStringLiteral("1") + nul + QStringLiteral("2"),
         std::string("1") + '\0' + std::string("2")},
        {QStringLiteral("1a"), std::string("1a")},
        {QStringLiteral("12,5"), std::string("12,5")},
        {QStringLiteral("1 2"), std::string("1 2")},
        {QStringLiteral("True"), true},
        {QString(), nullptr},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FieldRegistry::valueOf(c.text, Type::Other), c.value) << c.text.toStdString();
    // A text column takes the text as it is.
    EXPECT_EQ(FieldRegistry::valueOf(QStringLiteral(" 12"), Type::Text), Value(std::string(" 12")));
}

TEST(FieldRegistryKeepLast, ReadingAKeepLastColumnMakesItsValueTheDefault)
{
    FieldRegistry r;
    FieldRegistry::Field f;
    f.table = QStringLiteral("M");
    f.reader = [] { return QStringLiteral("7"); };
    f.writer = [](const QString &) {};
    f.defaultText = QStringLiteral("1");
    f.keepLast = true;
    r.bind(QStringLiteral("Gruppo"), f);
    const auto before = r.defaultTexts();
    r.mainInsert(QStringLiteral("M"));
    EXPECT_EQ(r.defaultTexts().at(QStringLiteral("Gruppo")), "7");
    r.restoreDefaultTexts(before);
    EXPECT_EQ(r.defaultTexts().at(QStringLiteral("Gruppo")), "1");
}

} // namespace
} // namespace plantforge::test
