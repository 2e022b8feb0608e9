// The command line: "-tmpl <template>" and "-plant <plant>" ask for a silent run.
#pragma once

#include <string>
#include <vector>

namespace dbupgrade {

struct CommandLine
{
    std::string templatePath;
    std::string plantPath;
    // Both paths given: upgrade without showing any window.
    bool silent() const { return !templatePath.empty() && !plantPath.empty(); }
};

// Options match whole arguments exactly, letter case included; the value is the next argument
// (empty when the option comes last); a later occurrence replaces an earlier one.
CommandLine ParseCommandLine(const std::vector<std::string> &arguments);

} // namespace dbupgrade
