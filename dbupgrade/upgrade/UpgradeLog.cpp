// The upgrade log file.
#include "dbupgrade/upgrade/UpgradeLog.h"

#include "platform/core/Error.h"
#include "platform/text/Text.h"

namespace dbupgrade {

UpgradeLog::UpgradeLog(const std::string &path) : m_path(path)
{
    m_out.open(path, std::ios::binary | std::ios::trunc);
    if (!m_out)
        throw platform::Error("cannot create the upgrade log " + path);
}

void UpgradeLog::write(std::string_view text)
{
    std::string ansi = platform::text::utf8ToCp1252(text);
    std::string out;
    out.reserve(ansi.size() + 8);
    for (char c : ansi) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    m_out << out;
    m_out.flush();
    if (!m_out)
        throw platform::Error("cannot write the upgrade log " + m_path);
}

} // namespace dbupgrade
