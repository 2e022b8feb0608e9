// Tokenizer used to apply the Jet conventions and to edit CREATE TABLE texts.
#include "platform/db/SqlToken.h"

#include <string>

namespace platform::db {

namespace {

bool isWordChar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' ||
           u == '$' || u >= 0x80;
}

// End of a quoted run starting at pos (the opening quote); a doubled closing quote is literal.
std::size_t quotedEnd(std::string_view sql, std::size_t pos, char close, bool doubling)
{
    std::size_t i = pos + 1;
    while (i < sql.size()) {
        if (sql[i] == close) {
            if (doubling && i + 1 < sql.size() && sql[i + 1] == close) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return sql.size();
}

} // namespace

std::vector<SqlToken> tokenizeSql(std::string_view sql)
{
    std::vector<SqlToken> tokens;
    std::size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        std::size_t end = i + 1;
        SqlToken::Kind kind = SqlToken::Kind::Symbol;
        if (c == '\'') {
            kind = SqlToken::Kind::String;
            end = quotedEnd(sql, i, '\'', true);
        } else if (c == '"' || c == '`') {
            kind = SqlToken::Kind::Identifier;
            end = quotedEnd(sql, i, c, true);
        } else if (c == '[') {
            kind = SqlToken::Kind::Identifier;
            end = quotedEnd(sql, i, ']', false);
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            kind = SqlToken::Kind::Comment;
            const std::size_t nl = sql.find('\n', i);
            end = nl == std::string_view::npos ? sql.size() : nl;
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            kind = SqlToken::Kind::Comment;
            const std::size_t close = sql.find("*/", i + 2);
            end = close == std::string_view::npos ? sql.size() : close + 2;
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
            kind = SqlToken::Kind::Space;
            while (end < sql.size() && (sql[end] == ' ' || sql[end] == '\t' || sql[end] == '\n' ||
                                        sql[end] == '\r' || sql[end] == '\f'))
                ++end;
        } else if (c == '?' || c == ':' || c == '@' ||
                   (c == '$' && i + 1 < sql.size() && isWordChar(sql[i + 1]))) {
            kind = SqlToken::Kind::Parameter;
            while (end < sql.size() && isWordChar(sql[end]))
                ++end;
        } else if (isWordChar(c)) {
            kind = SqlToken::Kind::Word;
            while (end < sql.size() && isWordChar(sql[end]))
                ++end;
        }
        tokens.push_back({kind, i, end - i});
        i = end;
    }
    return tokens;
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    if (a == b)
        return true;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

std::string_view unquotedName(std::string_view token, std::string &storage)
{
    if (token.size() >= 2 && token.front() == '[' && token.back() == ']')
        return token.substr(1, token.size() - 2);
    if (token.size() >= 2 && (token.front() == '"' || token.front() == '`') &&
        token.back() == token.front()) {
        const char q = token.front();
        storage.clear();
        for (std::size_t i = 1; i + 1 < token.size(); ++i) {
            storage += token[i];
            if (token[i] == q && i + 2 < token.size() && token[i + 1] == q)
                ++i;
        }
        return storage;
    }
    return token;
}

} // namespace platform::db
