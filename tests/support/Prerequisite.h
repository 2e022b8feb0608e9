// What a test needs besides the code (a tool, the staged template, a second loopback address,
// a locale): on a developer's machine that lacks it the test skips; in CI (CI set), where
// scripts/install-deps and the build provide all of it, the same lack fails the test, so a
// check that never runs cannot pass unseen.
//
//     if (!QFileInfo::exists(tool))
//         SKIP_UNLESS_CI() << "tool is not installed";
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace support {

inline bool inCi()
{
    const char *ci = std::getenv("CI");
    if (!ci)
        return false;
    const std::string_view v(ci);
    return !v.empty() && v != "0" && v != "false";
}

inline ::testing::TestPartResult::Type missingPrerequisite()
{
    return inCi() ? ::testing::TestPartResult::kFatalFailure : ::testing::TestPartResult::kSkip;
}

} // namespace support

// Returns from the test (or its SetUp) as GTEST_SKIP() or FAIL() does; stream the reason.
#define SKIP_UNLESS_CI() return GTEST_MESSAGE_("", ::support::missingPrerequisite())
