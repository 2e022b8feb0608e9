// The upgrade log beside the plant: one text file per run, Windows-1252 with CR LF line ends.
#pragma once

#include <fstream>
#include <string>
#include <string_view>

namespace dbupgrade {

class UpgradeLog
{
public:
    // Creates the log empty, replacing an older one; platform::Error when it cannot.
    explicit UpgradeLog(const std::string &path);
    UpgradeLog(const UpgradeLog &) = delete;
    UpgradeLog &operator=(const UpgradeLog &) = delete;

    // Writes UTF-8 text; every "\n" becomes CR LF. Flushed at once, so a run that fails later
    // keeps what it wrote.
    void write(std::string_view text);
    const std::string &path() const { return m_path; }

private:
    std::string m_path;
    std::ofstream m_out;
};

} // namespace dbupgrade
