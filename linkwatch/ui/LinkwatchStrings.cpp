// The texts of linkwatch's string table.
#include "linkwatch/ui/LinkwatchStrings.h"

#include <map>

namespace linkwatch {

QString LoadString(int id)
{
    static const std::map<int, const char *> kStrings = {
        {101, "&About linkwatch..."},
        {103, "Windows sockets initialization failed."},
        {104, "Connection broken"},
        {105, "%1 Rack"},
        {107, "%1"},
        {108, "CONNECTION INTERRUPTED\n Cause: Connected unit become slave. "},
        {109, "Card %1\nNo Configuration"},
        {110, "%1"},
        {111, "Diagnostic"},
        {112, "Generic Fault:"},
        {113, "Sincronized Time:"},
        {114, "A/D Converter:"},
        {115, "Load:"},
        {116, "1/n:"},
        {117, "Contact:"},
        {118, "Actuator 1:"},
        {119, "Actuator 2:"},
        {120, "Actuator 3:"},
        {121, "Actuator 4:"},
        {122, "Actuator 5:"},
        {123, "Actuator 6:"},
        {124, "Connector A"},
        {125, "Connector B"},
        {126, "Card %1\nis in configuration but is Not Equipped"},
        {127, "Invalid IP Address"},
    };
    const auto it = kStrings.find(id);
    return it == kStrings.end() ? QString() : QString::fromLatin1(it->second);
}

} // namespace linkwatch
