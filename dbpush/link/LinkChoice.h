// What the connection settings dialog hands to the session.
#pragma once

#include <QString>

namespace dbpush {

struct LinkChoice
{
    bool slip = true;
    QString slipAddress;
    bool cpuA = false;
    bool cpuB = false;
    QString addressA;
    QString addressB;
    bool eraseAutomation = false;
};

} // namespace dbpush
