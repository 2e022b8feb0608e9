#include "treebridge/xml2image/ExpressionCompiler.h"

#include "image/EquationTokens.h"
#include "platform/core/Error.h"

#include <cstdio>
#include <set>

namespace treebridge {
namespace {

namespace code = image::EquationCode;

enum class Tok { End, Invalid, Number, Assign, Or, And, Xor, Not, LParen, RParen, Semicolon };

struct Scanned
{
    Tok tok = Tok::End;
    std::uint32_t number = 0;
};

class Scanner
{
public:
    explicit Scanner(std::string_view text) : m_text(text) {}

    Scanned next()
    {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t'))
            ++m_at;
        if (m_at >= m_text.size() || m_text[m_at] == '\0')
            return {Tok::End};
        const char c = m_text[m_at];
        if (c >= '0' && c <= '9') {
            std::uint32_t n = 0;
            while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9')
                n = n * 10 + std::uint32_t(m_text[m_at++] - '0');
            return {Tok::Number, n};
        }
        static const struct
        {
            const char *text;
            Tok tok;
        } kWords[] = {{":=", Tok::Assign}, {"OR", Tok::Or},   {"or", Tok::Or},   {"AND", Tok::And},
                      {"and", Tok::And},   {"XOR", Tok::Xor}, {"xor", Tok::Xor}, {"NOT", Tok::Not},
                      {"not", Tok::Not},   {"+", Tok::Or},    {"*", Tok::And},   {"^", Tok::Xor},
                      {"~", Tok::Not},     {"(", Tok::LParen}, {")", Tok::RParen},
                      {";", Tok::Semicolon}};
        for (const auto &w : kWords)
            if (m_text.substr(m_at).starts_with(w.text)) {
                m_at += std::string_view(w.text).size();
                return {w.tok};
            }
        ++m_at;
        return {Tok::Invalid};
    }

private:
    std::string_view m_text;
    std::size_t m_at = 0;
};

// The parser's stack limit, as nesting: every open parenthesis holds three entries.
constexpr int kMaxNesting = 10000 / 3;

struct Failure
{
    std::string message;
};

// equation: NUMBER ":=" expression ";"; expression: term (op term)*; term: NUMBER |
// "(" expression ")" | NOT "(" expression ")". A number is resolved as soon as it is read.
class Parser
{
public:
    Parser(std::string_view text, const PointResolver &resolve) : m_scan(text), m_resolve(resolve)
    {
    }

    std::vector<ExpressionToken> equation()
    {
        advance();
        if (m_la.tok != Tok::Number)
            fail();
        point();
        if (m_la.tok != Tok::Assign)
            fail();
        advance();
        expression(0);
        if (m_la.tok != Tok::Semicolon)
            fail();
        // Whatever follows the first ";" is never read.
        m_out.push_back({0, code::kAssign});
        m_out.push_back({0, code::kEnd});
        return m_out;
    }

private:
    [[noreturn]] static void fail(std::string message = "parse error") { throw Failure{std::move(message)}; }
    void advance() { m_la = m_scan.next(); }

    void point()
    {
        const ExpressionToken t = m_resolve({0, std::int32_t(m_la.number)});
        if (t.value == -1) {
            char text[64];
            std::snprintf(text, sizeof text, "Index Not Found: %i", std::int32_t(m_la.number));
            fail(text);
        }
        m_out.push_back(t);
        advance();
    }

    void expression(int depth)
    {
        term(depth);
        for (;;) {
            std::int32_t op = 0;
            if (m_la.tok == Tok::Or) op = code::kOr;
            else if (m_la.tok == Tok::And) op = code::kAnd;
            else if (m_la.tok == Tok::Xor) op = code::kXor;
            else return;
            advance();
            term(depth);
            m_out.push_back({0, op});
        }
    }

    void term(int depth)
    {
        if (m_la.tok == Tok::Number)
            return point();
        const bool negated = m_la.tok == Tok::Not;
        if (negated)
            advance();
        if (m_la.tok != Tok::LParen)
            fail();
        if (depth >= kMaxNesting)
            fail("parser stack overflow");
        advance();
        expression(depth + 1);
        if (m_la.tok != Tok::RParen)
            fail();
        advance();
        if (negated)
            m_out.push_back({0, code::kNot});
    }

    Scanner m_scan;
    const PointResolver &m_resolve;
    Scanned m_la;
    std::vector<ExpressionToken> m_out;
};

std::string cut(std::string message)
{
    // The caller's message buffer holds 256 bytes.
    if (message.size() > 255)
        message.resize(255);
    return message;
}

// Equation e's operands into the usage list: a point read by at most 10 equations.
bool recordUsage(const std::vector<ExpressionToken> &eq, std::int16_t e,
                 std::vector<PointUsageNode> &usage, const PointResolver &resolveBack,
                 std::string &message)
{
    for (std::size_t i = 1; i < eq.size(); ++i) {
        const ExpressionToken &t = eq[i];
        if (t.value <= 0)
            continue;
        PointUsageNode *node = nullptr;
        for (PointUsageNode &n : usage)
            if (n.pointIndex == t.value)
                node = &n;
        if (!node) {
            PointUsageNode n;
            n.kind = t.kind;
            n.pointIndex = t.value;
            n.expressions[0] = e;
            usage.insert(usage.begin(), n);
            continue;
        }
        bool placed = false;
        for (std::int16_t &slot : node->expressions) {
            if (slot == e || slot == -1) {
                slot = e;
                placed = true;
                break;
            }
        }
        if (!placed) {
            char text[96];
            std::snprintf(text, sizeof text, "More than %u equations for point %i", 10u,
                          resolveBack(t).value);
            message = text;
            return false;
        }
    }
    return true;
}

// Row r of the equations read by equation i (directly, or through the equations after r that
// compute what r reads) must not read i's target. Rows already visited cannot fail again.
bool crossCheck(const std::vector<std::vector<ExpressionToken>> &eqs, std::size_t i,
                std::size_t r, std::set<std::size_t> &visited, std::string &message)
{
    visited.insert(r);
    const std::int32_t key = eqs[i][0].value;
    for (std::size_t k = 1; k < eqs[r].size(); ++k) {
        const ExpressionToken &t = eqs[r][k];
        if (t.value <= 0)
            continue;
        if (t.value == key) {
            message = "Cross Reference: eq:" + std::to_string(i + 1) + " and eq:" +
                      std::to_string(r + 1);
            return false;
        }
        for (std::size_t q = r + 1; q < eqs.size(); ++q)
            if (eqs[q][0].value == t.value && !visited.count(q) &&
                !crossCheck(eqs, i, q, visited, message))
                return false;
    }
    return true;
}

// A token read from an image may hold any value; 4 x value must not overflow.
std::int32_t automSlotKey(std::int32_t pointIndex)
{
    return pointIndex > 0 && pointIndex <= 0x1FFFFFFF ? 4 * pointIndex : -1;
}

} // namespace

int CompileExpression(std::vector<ExpressionToken> &out, std::string_view text,
                      std::string &message, const PointResolver &resolve)
{
    try {
        out = Parser(text, resolve).equation();
        return int(out.size());
    } catch (const Failure &f) {
        out.clear();
        message = cut(f.message);
        return -1;
    }
}

int CompileExpressionList(const std::vector<std::string> &texts, std::vector<std::uint8_t> &program,
                          std::string &message, const PointResolver &resolve,
                          const PointResolver &resolveBack, std::vector<PointUsageNode> &usage)
{
    usage.clear();
    if (texts.empty())
        return 0;
    std::vector<std::vector<ExpressionToken>> eqs;
    std::size_t tokens = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::vector<ExpressionToken> eq;
        if (CompileExpression(eq, texts[i], message, resolve) < 0) {
            message = cut(message + " -- eq: " + std::to_string(i + 1));
            usage.clear();
            return -1;
        }
        if (!recordUsage(eq, std::int16_t(i), usage, resolveBack, message)) {
            usage.clear();
            return -1;
        }
        tokens += eq.size();
        eqs.push_back(std::move(eq));
    }
    for (std::size_t i = 0; i < eqs.size(); ++i) {
        std::set<std::size_t> visited;
        if (!crossCheck(eqs, i, i, visited, message)) {
            usage.clear();
            return -1;
        }
    }
    if (program.size() < tokens * kTokenBytes)
        program.resize(tokens * kTokenBytes);
    std::size_t i = 0;
    for (const auto &eq : eqs)
        for (const ExpressionToken &t : eq)
            PutToken(program, i++, t);
    return int(i * kTokenBytes);
}

namespace {

// The equations' texts with points printed as resolveBack names them; false where the tokens
// do not hold together.
bool tokensToTexts(std::span<const std::uint8_t> tokens, std::size_t count,
                   std::vector<std::string> &texts, const PointResolver &resolveBack,
                   std::size_t *used)
{
    const auto number = [&](const ExpressionToken &t) { return resolveBack(t).value; };
    try {
        const std::size_t bytes = TokensToTexts(tokens, count, number, texts);
        if (used)
            *used = bytes;
        return true;
    } catch (const platform::FormatError &) {
        return false;
    }
}

} // namespace

std::optional<std::string> ExpressionToText(std::span<const std::uint8_t> tokens,
                                            const PointResolver &resolveBack, std::size_t *used)
{
    std::vector<std::string> texts;
    if (!tokensToTexts(tokens, 1, texts, resolveBack, used))
        return std::nullopt;
    return std::move(texts.front());
}

bool ExpressionListToText(std::span<const std::uint8_t> tokens, std::size_t count,
                          std::vector<std::string> &texts, const PointResolver &resolveBack)
{
    if (count == 0)
        return false;
    texts.clear();
    return tokensToTexts(tokens, count, texts, resolveBack, nullptr);
}

ExpressionToken ClassifyExpressionPoint(std::int32_t pointIndex, bool useIndex)
{
    ConversionTables &t = Tables();
    for (const std::uint8_t kind : {1, 7, 2, 8}) {
        const auto table = t.pointTables.find(kind);
        if (table == t.pointTables.end() || !table->second.count(pointIndex))
            continue;
        if (useIndex)
            return {kind, pointIndex};
        const auto slot = t.iecAddressMap.find(automSlotKey(pointIndex));
        return {kind, slot == t.iecAddressMap.end() ? 0 : std::int32_t(slot->second.value)};
    }
    return {0, -1};
}

ExpressionToken ResolveAutomIndex(ExpressionToken token)
{
    // Every point's automation slot, lowest point index first; the first that holds the
    // number names the point.
    for (const auto &[key, entry] : Tables().iecAddressMap)
        if (key % 4 == 0 && key > 0 && std::int32_t(entry.value) == token.value)
            return ClassifyExpressionPoint(key / 4, true);
    return {0, -1};
}

ExpressionToken ResolvePointIndex(ExpressionToken token)
{
    const auto &m = Tables().iecAddressMap;
    const auto slot = m.find(automSlotKey(token.value));
    if (slot == m.end())
        return {0, -1};
    return {token.kind, std::int32_t(slot->second.value)};
}

} // namespace treebridge
