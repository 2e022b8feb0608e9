// Numbers written as data (XML values, equation texts, the compile's messages) in the C locale's
// form whatever the process's locale: printf's "%f" takes its decimal separator from the locale,
// which a Qt program, or a host that loads a library of ours, sets from the environment.
#pragma once

#include <string>

namespace platform::text {

// As printf's "%.*f" in the C locale: fixedText(3.8, 1) is "3.8", fixedText(3) "3.000000".
std::string fixedText(double v, int decimals = 6);

} // namespace platform::text
