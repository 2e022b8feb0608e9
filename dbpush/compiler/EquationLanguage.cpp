#include "dbpush/compiler/EquationLanguage.h"

#include "plant/PointKinds.h"

#include <array>
#include <charconv>
#include <cstring>
#include <limits>

namespace dbpush {

bool DigitalOperandType(std::uint8_t typeCode, bool singlesOnly)
{
    const plant::PointKind *kind = plant::FindPointKind(typeCode);
    return kind && (kind->code == plant::code::SinglePoint ||
                    (!singlesOnly && kind->code == plant::code::DoublePoint));
}

namespace {

enum class Tok {
    End, // end of text
    Number,
    NegNumber,
    Real,
    Assign,
    Or,
    Plus,
    Minus,
    And,
    Xor,
    Not,
    LParen,
    RParen,
    Semi,
    Comma,
    Slash,
    Star,
    Keyword,
    Other,
};

// Arguments of a keyword form: p function point, q compare point, c constant, k compare
// constant, t table, m matrix, T term, e expression.
enum class Check { None, HldDigital, AllDigital, SameClass, ConstRange };

struct Keyword
{
    const char *name;
    bool statement; // stands only directly after ":="
    std::int32_t code;
    const char *args;
    Check check;
};

constexpr Keyword kKeywords[] = {
    {"FFJK", true, -6, "TT", Check::None},
    {"TAB", true, -7, "tp", Check::None},
    {"MAT", true, -26, "ppm", Check::None},
    {"ALGCP01", true, -101, "ppctt", Check::None},
    {"ALGCP04", true, -102, "pct", Check::None},
    {"ALGCP05", true, -103, "ppct", Check::None},
    {"ALGCP06", true, -104, "ppcct", Check::None},
    {"ALGCP07", true, -105, "ppct", Check::None},
    {"ALGCP08", true, -106, "pccc", Check::None},
    {"ALGCP09", true, -107, "pccc", Check::None},
    {"ALGCP10", true, -108, "ppc", Check::None},
    {"ALGCP12", true, -109, "pptt", Check::None},
    {"ALGCP13", true, -110, "pp", Check::None},
    {"ALGCP14", true, -111, "ppcc", Check::None},
    {"CHEZY", false, -112, "cccp", Check::None},
    {"CHEZYADIM", false, -113, "cccp", Check::None},
    {"GAUCKLER", false, -114, "cccp", Check::None},
    {"AREARETT", false, -115, "cp", Check::None},
    {"AREATRAPISO", false, -116, "cpc", Check::None},
    {"AREATRAP", false, -117, "cpcc", Check::None},
    {"MEDIA", false, -24, "ppc", Check::None},
    {"RITARDO", false, -25, "ppc", Check::None},
    {"POW", false, -23, "ec", Check::None},
    {"HLD", true, -130, "qc", Check::HldDigital},
    {"F23", true, -131, "qqq", Check::AllDigital},
    {"ID_EQ", true, -132, "qq", Check::SameClass},
    {"ID_GT", true, -133, "qq", Check::SameClass},
    {"ID_LT", true, -134, "qq", Check::SameClass},
    {"ID_GE", true, -135, "qq", Check::SameClass},
    {"ID_LE", true, -136, "qq", Check::SameClass},
    {"CNS_EQ", true, -137, "qk", Check::ConstRange},
    {"CNS_GT", true, -138, "qk", Check::ConstRange},
    {"CNS_LT", true, -139, "qk", Check::ConstRange},
    {"CNS_GE", true, -140, "qk", Check::ConstRange},
    {"CNS_LE", true, -141, "qk", Check::ConstRange},
    {"TCK", true, -142, "qqcc", Check::AllDigital},
};

// Words that are tokens of their own; matched without regard to case, longest first wins.
struct Word
{
    const char *text;
    Tok tok;
};
constexpr Word kWords[] = {{"OR", Tok::Or}, {"AND", Tok::And}, {"XOR", Tok::Xor},
                           {"NOT", Tok::Not}};

struct Token
{
    Tok tok = Tok::End;
    std::int64_t integer = 0;  // Number, NegNumber
    float real = 0;            // Real
    const Keyword *keyword = nullptr;
    std::string_view text;     // as written
};

struct Failure
{
    std::string message;
};

[[noreturn]] void fail(std::string message)
{
    throw Failure{std::move(message)};
}
[[noreturn]] void syntaxError()
{
    fail("syntax error");
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

char upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Length of word when text starts with it (any case), else 0.
std::size_t prefixLength(std::string_view text, const char *word)
{
    const std::size_t n = std::strlen(word);
    if (text.size() < n)
        return 0;
    for (std::size_t i = 0; i < n; ++i)
        if (upper(text[i]) != word[i])
            return 0;
    return n;
}

enum class Cls { Digital, Analog };

class Parser
{
public:
    Parser(std::string_view text, const EquationOperandLookup &lookup)
        : m_text(text), m_lookup(lookup)
    {
    }

    std::vector<image::EquationItem> statement()
    {
        const Token target = next();
        if (target.tok != Tok::Number)
            syntaxError();
        point(target, false);
        expect(Tok::Assign);
        if (peek().tok == Tok::Keyword && peek().keyword->statement) {
            const Keyword &k = *next().keyword;
            form(k);
        } else {
            expression();
        }
        expect(Tok::Semi);
        emit(0, image::EquationCode::kAssign);
        emit(0, image::EquationCode::kEnd);
        return std::move(m_items);
    }

private:
    // Longest match at the current position; blanks and tabs are skipped.
    Token scan()
    {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t'))
            ++m_pos;
        Token t;
        if (m_pos >= m_text.size())
            return t;
        const std::string_view rest = m_text.substr(m_pos);
        const char c = rest[0];
        std::size_t len = 1;
        t.tok = Tok::Other;
        if (isDigit(c) || (c == '-' && rest.size() > 1 && isDigit(rest[1]))) {
            std::size_t i = c == '-' ? 1 : 0;
            while (i < rest.size() && isDigit(rest[i]))
                ++i;
            if (c != '-' && i + 1 < rest.size() && rest[i] == '.' && isDigit(rest[i + 1])) {
                std::size_t j = i + 1;
                while (j < rest.size() && isDigit(rest[j]))
                    ++j;
                t.tok = Tok::Real;
                const auto r = std::from_chars(rest.data(), rest.data() + j, t.real);
                if (r.ec != std::errc())
                    syntaxError();
                len = j;
            } else {
                t.tok = c == '-' ? Tok::NegNumber : Tok::Number;
                const auto r = std::from_chars(rest.data(), rest.data() + i, t.integer);
                // A number beyond its 32 bits stands for nothing the plant can hold.
                const bool fits =
                    r.ec == std::errc() &&
                    (t.tok == Tok::Number
                         ? t.integer <= std::numeric_limits<std::uint32_t>::max()
                         : t.integer >= std::numeric_limits<std::int32_t>::min());
                if (!fits)
                    syntaxError();
                len = i;
            }
        } else {
            std::size_t best = 0;
            if (rest.substr(0, 2) == ":=") {
                best = 2;
                t.tok = Tok::Assign;
            }
            for (const Word &w : kWords)
                if (const std::size_t n = prefixLength(rest, w.text); n > best) {
                    best = n;
                    t.tok = w.tok;
                }
            for (const Keyword &k : kKeywords)
                if (const std::size_t n = prefixLength(rest, k.name); n > best) {
                    best = n;
                    t.tok = Tok::Keyword;
                    t.keyword = &k;
                }
            if (best == 0) {
                switch (c) {
                case '+': t.tok = Tok::Plus; break;
                case '-': t.tok = Tok::Minus; break;
                case '^': t.tok = Tok::Xor; break;
                case '~': t.tok = Tok::Not; break;
                case '(': t.tok = Tok::LParen; break;
                case ')': t.tok = Tok::RParen; break;
                case ';': t.tok = Tok::Semi; break;
                case ',': t.tok = Tok::Comma; break;
                case '/': t.tok = Tok::Slash; break;
                case '*': t.tok = Tok::Star; break;
                default: break;
                }
            } else {
                len = best;
            }
        }
        t.text = rest.substr(0, len);
        m_pos += len;
        return t;
    }

    const Token &peek()
    {
        if (!m_peeked) {
            m_next = scan();
            m_peeked = true;
        }
        return m_next;
    }
    Token next()
    {
        peek();
        m_peeked = false;
        return m_next;
    }
    void expect(Tok tok)
    {
        if (next().tok != tok)
            syntaxError();
    }

    void emit(std::uint32_t operand, std::int32_t code)
    {
        if (m_items.size() >= kMaxEquationItems)
            fail("memory exhausted");
        m_items.push_back({operand, code});
    }

    // A point by its number: found or "Index Not Found".
    EquationOperand point(const Token &t, bool withoutBitstringOutputs)
    {
        std::optional<EquationOperand> op;
        if (t.integer <= std::numeric_limits<std::int32_t>::max())
            op = m_lookup(static_cast<std::int32_t>(t.integer), withoutBitstringOutputs);
        if (!op || op->pointNumber < 0)
            fail("Index Not Found: " + std::to_string(t.integer));
        emit(op->typeCode, op->pointNumber);
        return *op;
    }

    Cls expressionPoint(const Token &t)
    {
        return DigitalOperandType(point(t, true).typeCode, false) ? Cls::Digital : Cls::Analog;
    }

    void constant(float value)
    {
        emit(image::EquationConstantWord(value), image::EquationCode::kConstant);
    }

    // One argument of a keyword form; its class.
    Cls argument(char kind, float &compareConstant)
    {
        switch (kind) {
        case 'e':
            return expression();
        case 'T':
            return term();
        default:
            break;
        }
        const Token t = next();
        switch (kind) {
        case 'p':
        case 'q':
            if (t.tok != Tok::Number)
                syntaxError();
            return DigitalOperandType(point(t, false).typeCode, kind == 'p') ? Cls::Digital
                                                                              : Cls::Analog;
        case 'c':
            if (t.tok == Tok::Real)
                constant(t.real);
            else if (t.tok == Tok::Number)
                constant(static_cast<float>(t.integer));
            else
                syntaxError();
            return Cls::Analog;
        case 'k':
            if (t.tok == Tok::Real)
                fail("Const Value Incorrect");
            if (t.tok != Tok::Number && t.tok != Tok::NegNumber)
                syntaxError();
            compareConstant = static_cast<float>(t.integer);
            constant(compareConstant);
            return Cls::Analog;
        case 't':
        case 'm':
            // No table and no matrix exists in this system.
            if (t.tok != Tok::Number)
                syntaxError();
            fail("Table Index Not Found: " + std::to_string(t.integer));
        default:
            syntaxError();
        }
    }

    // "(" arguments ")" then the form's code; the class checks of its table.
    void form(const Keyword &k)
    {
        expect(Tok::LParen);
        std::array<Cls, 5> classes{};
        float compareConstant = 0;
        const std::size_t n = std::strlen(k.args);
        for (std::size_t i = 0; i < n; ++i) {
            if (i > 0)
                expect(Tok::Comma);
            classes[i] = argument(k.args[i], compareConstant);
            if (k.args[i] == 'k' && k.check == Check::ConstRange) {
                const bool digital = classes[0] == Cls::Digital;
                const float lo = digital ? 0.0f : -32768.0f, hi = digital ? 3.0f : 32767.0f;
                if (compareConstant < lo || compareConstant > hi)
                    fail(k.code == image::EquationCode::kCnsEq ? "Const Value Incorrect"
                                                        : "Incorrect operands!");
            }
        }
        expect(Tok::RParen);
        bool good = true;
        switch (k.check) {
        case Check::HldDigital:
            good = classes[0] == Cls::Digital;
            break;
        case Check::AllDigital:
            for (std::size_t i = 0; i < n; ++i)
                if (k.args[i] == 'q' && classes[i] != Cls::Digital)
                    good = false;
            break;
        case Check::SameClass:
            good = classes[0] == classes[1];
            break;
        case Check::None:
        case Check::ConstRange:
            break;
        }
        if (k.code == image::EquationCode::kPow && classes[0] != Cls::Analog)
            good = false;
        if (!good)
            fail("Incorrect operands!");
        emit(0, k.code);
    }

    struct Depth
    {
        explicit Depth(int &d) : depth(d)
        {
            // Nesting beyond what a stored text can hold.
            if (++depth > 3000)
                fail("memory exhausted");
        }
        ~Depth() { --depth; }
        int &depth;
    };

    // expression: term { (AND | OR | + | - | XOR) term }, grouping to the left.
    Cls expression()
    {
        Depth d(m_depth);
        Cls left = term();
        for (;;) {
            const Tok op = peek().tok;
            if (op != Tok::And && op != Tok::Or && op != Tok::Plus && op != Tok::Minus &&
                op != Tok::Xor)
                return left;
            next();
            const Cls right = term();
            std::int32_t code = 0;
            Cls result = Cls::Digital;
            bool good = true;
            switch (op) {
            case Tok::And:
                code = image::EquationCode::kAnd;
                break;
            case Tok::Or:
                code = image::EquationCode::kOr;
                break;
            case Tok::Plus:
                good = left == right;
                code = left == Cls::Digital ? image::EquationCode::kOr : image::EquationCode::kAdd;
                result = left;
                break;
            case Tok::Minus:
                good = left == Cls::Analog && right == Cls::Analog;
                code = image::EquationCode::kSubtract;
                result = Cls::Analog;
                break;
            default: // XOR
                good = left == Cls::Digital && right == Cls::Digital;
                code = image::EquationCode::kXor;
                break;
            }
            if (!good)
                fail("Incorrect operands!");
            emit(0, code);
            left = result;
        }
    }

    // term: factor [ (* | /) term ], grouping to the right.
    Cls term()
    {
        Depth d(m_depth);
        const Cls left = factor();
        const Tok op = peek().tok;
        if (op != Tok::Star && op != Tok::Slash)
            return left;
        next();
        const Cls right = term();
        if (op == Tok::Star) {
            if (left != right)
                fail("Incorrect operands!");
            emit(0,
                 left == Cls::Digital ? image::EquationCode::kAnd : image::EquationCode::kMultiply);
            return left;
        }
        if (left != Cls::Analog || right != Cls::Analog)
            fail("Incorrect operands!");
        emit(0, image::EquationCode::kDivide);
        return Cls::Analog;
    }

    Cls factor()
    {
        const Token t = next();
        switch (t.tok) {
        case Tok::Number:
            return expressionPoint(t);
        case Tok::Real:
            constant(t.real);
            return Cls::Analog;
        case Tok::LParen: {
            const Cls c = expression();
            expect(Tok::RParen);
            return c;
        }
        case Tok::Not: {
            expect(Tok::LParen);
            const Cls c = expression();
            expect(Tok::RParen);
            if (c != Cls::Digital)
                fail("Incorrect operands!");
            emit(0, image::EquationCode::kNot);
            return Cls::Digital;
        }
        case Tok::Keyword:
            if (t.keyword->statement)
                syntaxError();
            form(*t.keyword);
            return Cls::Analog;
        default:
            syntaxError();
        }
    }

    std::string_view m_text;
    const EquationOperandLookup &m_lookup;
    std::size_t m_pos = 0;
    Token m_next;
    bool m_peeked = false;
    int m_depth = 0;
    std::vector<image::EquationItem> m_items;
};

} // namespace

EquationParse CompileEquation(std::string_view text, const EquationOperandLookup &lookup)
{
    EquationParse out;
    try {
        Parser p(text, lookup);
        out.items = p.statement();
    } catch (const Failure &f) {
        out.items.clear();
        out.message = f.message;
    }
    return out;
}

} // namespace dbpush
