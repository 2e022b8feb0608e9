// The real SCL files written by other tools (tests/plantforge/iec61850/samples, copied into
// the build folder when it is configured).
#pragma once

#include "support/BuildPaths.h"

#include <string>
#include <vector>

namespace support {

inline std::string sclSample(const std::string &name)
{
    return binaryDir() + "/tests-data/scl/" + name;
}

inline const std::vector<std::string> &sclSampleNames()
{
    static const std::vector<std::string> names = {"valid2007B4.scd", "valid2003.scd",
                                                   "valid-addresses.scd", "templates.scd",
                                                   "missingCommunication.scd", "invalid2007B.scd"};
    return names;
}

} // namespace support
