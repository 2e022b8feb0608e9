// The Jet conventions applied to SQL text, and the name helpers.
#include "platform/db/JetSql.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::db;

struct Case
{
    const char *name;
    const char *input;
    const char *expected;
};

const Case kTranslations[] = {
    {"LiteralsBecomeJetValues", "SELECT * FROM T WHERE A = True AND B = false",
     "SELECT * FROM T WHERE A = -1 AND B = 0"},
    {"AnyCase", "UPDATE T SET A = TRUE, B = tRuE, C = FALSE", "UPDATE T SET A = -1, B = -1, C = 0"},
    {"QuotedTextKept", "UPDATE T SET N = 'True' WHERE A = True",
     "UPDATE T SET N = 'True' WHERE A = -1"},
    {"DoubledQuoteInsideText", "SELECT 'it''s True', True", "SELECT 'it''s True', -1"},
    {"DoubleQuotedNameKept", "SELECT \"True\" FROM T WHERE X = True",
     "SELECT \"True\" FROM T WHERE X = -1"},
    {"BracketedNamesKept", "SELECT [True], [False], [a True b] FROM [PorteTCP/IP]",
     "SELECT [True], [False], [a True b] FROM [PorteTCP/IP]"},
    {"PartOfNameKept", "SELECT TrueValue, IsFalse, True_1, x$True FROM T",
     "SELECT TrueValue, IsFalse, True_1, x$True FROM T"},
    {"QualifiedColumnKept", "SELECT T.True FROM T", "SELECT T.True FROM T"},
    {"CommentsKept", "SELECT 1 -- True\n, True /* False */", "SELECT 1 -- True\n, -1 /* False */"},
    {"MinusDoesNotStartComment", "SELECT -True, 5-True", "SELECT - -1, 5- -1"},
    {"NotFalse", "SELECT NOT False", "SELECT NOT 0"},
    {"ParameterNamesKept", "SELECT :True, @False, $True", "SELECT :True, @False, $True"},
    {"NoSpaceAroundOperator", "WHERE A=True AND B<>False", "WHERE A=-1 AND B<>0"},
    {"DeleteStarFrom", "DELETE * FROM [PorteTCP/IP]", "DELETE FROM [PorteTCP/IP]"},
    {"DeleteStarFromAnyCaseAndBlanks", "delete  *  from X WHERE A = True",
     "delete  from X WHERE A = -1"},
    {"DeleteStarNewline", "DELETE *\nFROM T", "DELETE FROM T"},
    {"SelectStarKept", "SELECT * FROM T", "SELECT * FROM T"},
    {"CountStarKept", "SELECT COUNT(*) FROM T", "SELECT COUNT(*) FROM T"},
    {"DeleteInsideTextKept", "SELECT 'DELETE * FROM T'", "SELECT 'DELETE * FROM T'"},
    {"UnterminatedTextKept", "SELECT 'True", "SELECT 'True"},
    {"NonAsciiNameKept", "SELECT CittàTrue FROM T", "SELECT CittàTrue FROM T"},
};

TEST(JetSql, TranslatesLiteralsAndDeleteStar)
{
    for (const Case &c : kTranslations) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(translateJetSql(c.input), c.expected);
    }
}

TEST(JetSql, QuotesNamesWithInnerQuotesDoubled)
{
    const Case cases[] = {
        {"Plain", "Equipaggiamento", "\"Equipaggiamento\""},
        {"Slash", "PorteTCP/IP", "\"PorteTCP/IP\""},
        {"LeadingDigit", "101Indirizzo_ASDU", "\"101Indirizzo_ASDU\""},
        {"InnerQuote", "a\"b", "\"a\"\"b\""},
        {"Blank", "Nome Tabella", "\"Nome Tabella\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(quoteName(c.input), c.expected);
    }
}

TEST(JetSql, RecognisesYesNoDeclaredTypes)
{
    const struct
    {
        const char *type;
        bool yesNo;
    } cases[] = {
        {"YESNO", true},  {"yesno", true},   {"BIT", true},       {"BOOLEAN", true},
        {" Bool ", true}, {"YES/NO", true},  {"INTEGER", false},  {"TEXT(255)", false},
        {"", false},      {"YESNOX", false}, {"SMALLINT", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(isYesNoType(c.type), c.yesNo);
    }
}

TEST(JetSql, YesNoTriggersAreEmptyWithoutColumns)
{
    EXPECT_EQ(yesNoTriggersSql("T", {}), "");
}

} // namespace
