// Jet conventions over SQLite: literals, DELETE * FROM, quoting, the Yes/No triggers.
#include "platform/db/JetSql.h"

#include "platform/db/SqlToken.h"

#include <cstddef>

namespace platform::db {

namespace {

using Kind = SqlToken::Kind;

bool isBlank(const SqlToken &t)
{
    return t.kind == Kind::Space || t.kind == Kind::Comment;
}

// Index of the nearest token before/after i that is not blank, or npos.
std::size_t neighbour(const std::vector<SqlToken> &tokens, std::size_t i, int step)
{
    for (std::ptrdiff_t j = static_cast<std::ptrdiff_t>(i) + step;
         j >= 0 && j < static_cast<std::ptrdiff_t>(tokens.size()); j += step) {
        if (!isBlank(tokens[static_cast<std::size_t>(j)]))
            return static_cast<std::size_t>(j);
    }
    return std::string_view::npos;
}

bool isWord(std::string_view sql, const std::vector<SqlToken> &tokens, std::size_t i,
            std::string_view word)
{
    return i != std::string_view::npos && tokens[i].kind == Kind::Word &&
           equalsNoCase(tokens[i].text(sql), word);
}

bool isSymbol(std::string_view sql, const std::vector<SqlToken> &tokens, std::size_t i, char c)
{
    return i != std::string_view::npos && tokens[i].kind == Kind::Symbol &&
           tokens[i].text(sql)[0] == c;
}

bool containsNoCase(std::string_view text, std::string_view lowerWord)
{
    for (std::size_t i = 0; i + lowerWord.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < lowerWord.size() &&
               (text[i + k] | 0x20) == lowerWord[k]) // ASCII letters only
            ++k;
        if (k == lowerWord.size())
            return true;
    }
    return false;
}

std::string trimmedUpper(std::string_view s)
{
    std::string out;
    for (char c : s) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            continue;
        out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return out;
}

} // namespace

bool isYesNoType(std::string_view declaredType)
{
    const std::string t = trimmedUpper(declaredType);
    return t == "YESNO" || t == "YES/NO" || t == "BIT" || t == "BOOLEAN" || t == "BOOL" ||
           t == "LOGICAL";
}

std::string translateJetSql(std::string_view sql)
{
    // Most texts hold nothing to translate: they go through without being taken apart.
    if (!containsNoCase(sql, "true") && !containsNoCase(sql, "false") &&
        !containsNoCase(sql, "delete"))
        return std::string(sql);
    const std::vector<SqlToken> tokens = tokenizeSql(sql);
    std::string out;
    out.reserve(sql.size());
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const SqlToken &t = tokens[i];
        const std::string_view text = t.text(sql);
        if (t.kind == Kind::Word && (equalsNoCase(text, "true") || equalsNoCase(text, "false"))) {
            // A qualified name such as t.True is a column, not a literal.
            const bool qualified = isSymbol(sql, tokens, neighbour(tokens, i, -1), '.') ||
                                   isSymbol(sql, tokens, neighbour(tokens, i, 1), '.');
            if (!qualified) {
                const bool isTrue = equalsNoCase(text, "true");
                // "-" followed by "-1" would start a comment.
                if (isTrue && !out.empty() && out.back() == '-')
                    out += ' ';
                out += isTrue ? "-1" : "0";
                continue;
            }
        }
        if (isSymbol(sql, tokens, i, '*') &&
            isWord(sql, tokens, neighbour(tokens, i, -1), "delete") &&
            isWord(sql, tokens, neighbour(tokens, i, 1), "from")) {
            // Drop the star and the blank after it: "DELETE * FROM" -> "DELETE FROM".
            if (i + 1 < tokens.size() && tokens[i + 1].kind == Kind::Space)
                ++i;
            continue;
        }
        out += text;
    }
    return out;
}

std::string quoteName(std::string_view name)
{
    std::string out = "\"";
    for (char c : name) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string yesNoTriggersSql(std::string_view table, const std::vector<std::string> &yesNoColumns)
{
    if (yesNoColumns.empty())
        return {};
    const std::string t = quoteName(table);
    std::string when;
    std::string sets;
    std::string updateOf;
    for (const std::string &column : yesNoColumns) {
        const std::string c = quoteName(column);
        if (!when.empty()) {
            when += " OR ";
            sets += ", ";
            updateOf += ", ";
        }
        when += "NEW." + c + " NOT IN (0, -1)";
        sets += c + " = CASE WHEN " + c + " IS NULL OR " + c + " IN (0, -1) THEN " + c +
                " WHEN upper(" + c + ") = 'FALSE' THEN 0 ELSE -1 END";
        updateOf += c;
    }
    const std::string body = " FOR EACH ROW WHEN " + when + " BEGIN UPDATE " + t + " SET " + sets +
                             " WHERE rowid = NEW.rowid; END;\n";
    const std::string name = std::string(table);
    return "CREATE TRIGGER " + quoteName(name + "_yesno_insert") + " AFTER INSERT ON " + t + body +
           "CREATE TRIGGER " + quoteName(name + "_yesno_update") + " AFTER UPDATE OF " + updateOf +
           " ON " + t + body;
}

} // namespace platform::db
