// Conversions of a database value.
#include "platform/db/Value.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using platform::db::Value;

struct Case
{
    const char *name;
    Value value;
    Value::Type type;
    long long asInt;
    double asDouble;
    const char *asText;
    bool asBool;
};

const Case kCases[] = {
    {"Null", Value(), Value::Type::Null, 0, 0.0, "", false},
    {"NullPtr", Value(nullptr), Value::Type::Null, 0, 0.0, "", false},
    {"TrueIsMinusOne", Value(true), Value::Type::Integer, -1, -1.0, "-1", true},
    {"FalseIsZero", Value(false), Value::Type::Integer, 0, 0.0, "0", false},
    {"Int", Value(42), Value::Type::Integer, 42, 42.0, "42", true},
    {"UnsignedByte", Value(static_cast<std::uint8_t>(200)), Value::Type::Integer, 200, 200.0, "200",
     true},
    {"Int64Exact", Value(static_cast<std::int64_t>(9007199254740993LL)), Value::Type::Integer,
     9007199254740993LL, 9007199254740992.0, "9007199254740993", true},
    {"Real", Value(1.5), Value::Type::Real, 1, 1.5, "1.5", true},
    {"NegativeRealTruncates", Value(-2.75), Value::Type::Real, -2, -2.75, "-2.75", true},
    {"WholeRealWithoutFraction", Value(2.0), Value::Type::Real, 2, 2.0, "2", true},
    {"FloatWidened", Value(0.5f), Value::Type::Real, 0, 0.5, "0.5", true},
    {"TenthAsShortestText", Value(0.1), Value::Type::Real, 0, 0.1, "0.1", true},
    {"TextWithLeadingNumber", Value("12abc"), Value::Type::Text, 12, 12.0, "12abc", true},
    {"TextRealWithBlanks", Value("  7.9"), Value::Type::Text, 7, 7.9, "  7.9", true},
    {"TextBigInteger", Value(std::string("9007199254740993")), Value::Type::Text,
     9007199254740993LL, 9007199254740992.0, "9007199254740993", true},
    {"TextTrue", Value("True"), Value::Type::Text, 0, 0.0, "True", true},
    {"TextFalse", Value("false"), Value::Type::Text, 0, 0.0, "false", false},
    {"TextZero", Value("0"), Value::Type::Text, 0, 0.0, "0", false},
    {"TextMinusOne", Value("-1"), Value::Type::Text, -1, -1.0, "-1", true},
    {"TextEmpty", Value(""), Value::Type::Text, 0, 0.0, "", false},
    {"TextWord", Value("abc"), Value::Type::Text, 0, 0.0, "abc", false},
    {"TextUtf8", Value("Città"), Value::Type::Text, 0, 0.0, "Città", false},
};

TEST(Value, ConvertsLikeTheDatabase)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.type(), c.type);
        EXPECT_EQ(c.value.isNull(), c.type == Value::Type::Null);
        EXPECT_EQ(c.value.toInt(), c.asInt);
        EXPECT_DOUBLE_EQ(c.value.toDouble(), c.asDouble);
        EXPECT_EQ(c.value.toText(), c.asText);
        EXPECT_EQ(c.value.toBool(), c.asBool);
    }
}

TEST(Value, ComparesByTypeAndContent)
{
    EXPECT_EQ(Value(true), Value(-1));
    EXPECT_EQ(Value(-1), Value(-1LL));
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value(1), Value("1"));
    EXPECT_NE(Value(), Value(0));
    const Value blob(Value::Blob{0x00, 0xff});
    EXPECT_EQ(blob.type(), Value::Type::Blob);
    EXPECT_EQ(blob.toBlob(), (Value::Blob{0x00, 0xff}));
}

} // namespace
