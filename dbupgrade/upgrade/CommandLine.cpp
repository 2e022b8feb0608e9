// Command-line options of dbupgrade.
#include "dbupgrade/upgrade/CommandLine.h"

namespace dbupgrade {

CommandLine ParseCommandLine(const std::vector<std::string> &arguments)
{
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string next = i + 1 < arguments.size() ? arguments[i + 1] : std::string();
        if (arguments[i] == "-tmpl")
            line.templatePath = next;
        if (arguments[i] == "-plant")
            line.plantPath = next;
    }
    return line;
}

} // namespace dbupgrade
