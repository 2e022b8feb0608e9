// The CPU card's diagnostic points: master state, anomalies, power supplies, printer, time
// synchronisation, the queues towards each centre and one anomaly per card family.
#pragma once

#include "plantforge/cardparams/CardParamForm.h"

namespace plantforge {

class Tform_Ilvar_parms : public CardParamForm
{
    Q_OBJECT
public:
    Tform_Ilvar_parms(platform::db::Connection &db, long long cardId, QWidget *parent = nullptr);
};

} // namespace plantforge
