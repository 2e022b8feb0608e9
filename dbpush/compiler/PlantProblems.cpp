#include "dbpush/compiler/PlantProblems.h"

#include "dbpush/compiler/FieldCodec.h"

namespace dbpush {

void PlantProblems::report(std::string_view table, std::string_view row, std::string_view what)
{
    std::string line(table);
    line += ", ";
    line += row;
    line += ": ";
    line += what;
    m_list.AddCompileMessage(std::move(line));
    ++m_count;
}

void PlantProblems::message(std::string line)
{
    m_list.AddCompileMessage(std::move(line));
    ++m_count;
}

bool PlantProblems::textFits(std::string_view table, std::string_view row, std::string_view column,
                             std::string_view text, std::size_t width)
{
    const std::size_t length = cp1252Length(text);
    if (length <= width)
        return true;
    report(table, row,
           std::string(column) + " has " + std::to_string(length) +
               " characters, the field holds " + std::to_string(width));
    return false;
}

bool PlantProblems::indexInRange(std::string_view table, std::string_view row,
                                 std::string_view column, long long value, long long lo,
                                 long long hi)
{
    if (value >= lo && value <= hi)
        return true;
    report(table, row,
           std::string(column) + " " + std::to_string(value) + " is outside " + std::to_string(lo) +
               " to " + std::to_string(hi));
    return false;
}

} // namespace dbpush
