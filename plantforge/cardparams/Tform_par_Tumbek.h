// Parameters of the Tumbek, Zamrel and Brindel cards: the 50 Hz filter, one moving-device
// criterion, the contacts check and the diagnostic points.
#pragma once

#include "plantforge/cardparams/CardParamForm.h"
#include "plantforge/cardparams/MovingDeviceCriterion.h"

#include <memory>

class QCheckBox;

namespace plantforge {

class Tform_par_Tumbek : public CardParamForm
{
    Q_OBJECT
public:
    Tform_par_Tumbek(platform::db::Connection &db, long long cardId, int cardType,
                     QWidget *parent = nullptr);
    ~Tform_par_Tumbek() override;

protected:
    void AfterLoadRecord() override;
    bool ValidateParams() override;

private:
    QCheckBox *CB50Hz, *CBContacsCheck;
    std::unique_ptr<MovingDeviceCriterion> m_criterion;
    Tframe_generic_fault *frame_generic_fault_contacs;
};

} // namespace plantforge
