// What the plant says about the RTU it is for, to compare with what the RTU reports.
#pragma once

#include "dbpush/link/IdentificationRecord.h"

#include <QString>
#include <QStringList>

namespace dbpush {

struct PlantIdentity
{
    QString registrationNumber; // MatricolaApp
    QString plant;              // Impianto
    QString site;               // Localita
    bool known = false;

    // The fields in which the record differs from the plant, as "field: RTU / plant" lines.
    // Compared as the RTU holds them: Windows-1252, cut to the record's widths, trailing blanks
    // ignored.
    QStringList differences(const IdentificationRecord &record) const;
};

} // namespace dbpush
