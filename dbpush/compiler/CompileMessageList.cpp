#include "dbpush/compiler/CompileMessageList.h"

#include "platform/text/Text.h"

namespace dbpush {

void CompileMessageList::AddCompileMessage(std::string line)
{
    if (line.size() > kMaxLine)
        line = platform::text::cutUtf8(line, kMaxLine);
    m_lines.push_back(std::move(line));
}

} // namespace dbpush
