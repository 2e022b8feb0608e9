// A rough SQL tokenizer: enough to tell words from quoted text, identifiers and comments.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace platform::db {

struct SqlToken
{
    enum class Kind {
        Word,       // bare keyword or name (letters, digits, '_', '$', bytes >= 0x80)
        String,     // '...'
        Identifier, // "...", [...] or `...`
        Parameter,  // ?, ?NNN, :name, @name, $name
        Comment,    // -- to end of line, or /* ... */
        Space,
        Symbol // any other single character
    };
    Kind kind;
    std::size_t begin;
    std::size_t length;

    std::string_view text(std::string_view sql) const { return sql.substr(begin, length); }
};

// Splits the text into tokens that cover it completely; an unterminated quote or comment runs
// to the end of the text.
std::vector<SqlToken> tokenizeSql(std::string_view sql);

// ASCII case-insensitive comparison, as SQLite compares names.
bool equalsNoCase(std::string_view a, std::string_view b);

// The name a Word or Identifier token stands for (quotes removed, doubled quotes undone).
std::string_view unquotedName(std::string_view token, std::string &storage);

} // namespace platform::db
