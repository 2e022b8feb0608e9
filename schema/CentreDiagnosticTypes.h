// The diagnostic point types of centres D to F: the template holds them, and the upgrade that
// brings a plant its centres D to F registers them, from this one list.
#pragma once

#include <span>

namespace schema {

struct CentreDiagnosticType
{
    int code;
    const char *description;
};

std::span<const CentreDiagnosticType> CentreDToFDiagnosticTypes();

} // namespace schema
