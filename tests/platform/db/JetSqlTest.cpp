// The Jet conventions applied to SQL text.
#include "platform/db/JetSql.h"

#include <gtest/gtest.h>

namespace {

using platform::db::translateJetSql;

struct Case
{
    const char *name;
    const char *input;
    const char *expected;
};

const Case kCases[] = {
    {"TrueAndFalseBecomeJetValues", "SELECT * FROM T WHERE A = True AND B = false",
     "SELECT * FROM T WHERE A = -1 AND B = 0"},
};

TEST(JetSql, TranslatesLiterals)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(translateJetSql(c.input), c.expected);
    }
}

} // namespace
