// The problems one compile found in the plant data; a run succeeds only with none.
#pragma once

#include <string>
#include <vector>

namespace dbpush {

class CompileMessageList
{
public:
    static constexpr std::size_t kMaxLine = 123;

    // Appends one line, cut to the longest the log view takes.
    void AddCompileMessage(std::string line);
    void clear() { m_lines.clear(); }
    bool empty() const { return m_lines.empty(); }
    const std::vector<std::string> &lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
};

} // namespace dbpush
