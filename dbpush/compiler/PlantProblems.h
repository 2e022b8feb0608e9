// Collects the problems found in plant data while sections are filled, so that one run
// reports every problem; a field that does not fit is never cut or written out of place.
#pragma once

#include "dbpush/compiler/CompileMessageList.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace dbpush {

class PlantProblems
{
public:
    explicit PlantProblems(CompileMessageList &list) : m_list(list) {}

    // "<table>, <row>: <what>"
    void report(std::string_view table, std::string_view row, std::string_view what);
    // A message whose text is fixed elsewhere (the string table), as it stands.
    void message(std::string line);
    // True when the text fits width bytes of Windows-1252; otherwise reports it.
    bool textFits(std::string_view table, std::string_view row, std::string_view column,
                  std::string_view text, std::size_t width);
    // True when lo <= value <= hi; otherwise reports it.
    bool indexInRange(std::string_view table, std::string_view row, std::string_view column,
                      long long value, long long lo, long long hi);

    std::size_t count() const { return m_count; }
    CompileMessageList &list() { return m_list; }

private:
    CompileMessageList &m_list;
    std::size_t m_count = 0;
};

} // namespace dbpush
