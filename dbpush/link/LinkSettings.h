// Link settings that outlive one connection dialog: the download that follows an identification
// reads them again.
#pragma once

#include "dbpush/link/IdentificationRecord.h"

#include <QString>

namespace dbpush {

struct LinkSettings
{
    bool slip = true;
    bool eraseAutomation = false;
    bool cpuA = false;
    bool cpuB = false;
    QString addressA;
    QString addressB;
    QString current;
    IdentificationRecord recordA;
    IdentificationRecord recordB;
    bool singleCpuB = false;
    bool probing = false;
    bool secondPass = false;
};

} // namespace dbpush
