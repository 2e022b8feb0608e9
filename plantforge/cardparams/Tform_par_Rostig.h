// Parameters of the Rostig card: the 16-input expansion, the 50 Hz filter, two moving-device
// criteria and its diagnostic points.
#pragma once

#include "plantforge/cardparams/CardParamForm.h"
#include "plantforge/cardparams/MovingDeviceCriterion.h"

#include <memory>

class QCheckBox;

namespace plantforge {

class Tform_par_Rostig : public CardParamForm
{
    Q_OBJECT
public:
    Tform_par_Rostig(platform::db::Connection &db, long long cardId, QWidget *parent = nullptr);
    ~Tform_par_Rostig() override;

protected:
    void AfterLoadRecord() override;

private:
    QCheckBox *CBExp, *CB50Hz;
    std::unique_ptr<MovingDeviceCriterion> m_criterion[2];
};

} // namespace plantforge
