// Parameters of the command cards Velmar 1, 1 1/2 and 2 poles: the load impedance measurement
// and the cards' diagnostic points.
#pragma once

#include "plantforge/cardparams/CardParamForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace plantforge {

class Tfrm_parms_Velmar : public CardParamForm
{
    Q_OBJECT
public:
    Tfrm_parms_Velmar(platform::db::Connection &db, long long cardId, int cardType,
                      QWidget *parent = nullptr);

protected:
    bool ValidateParams() override;

private:
    void CheckBoxLoadClick();

    QLabel *LabelLoadImp, *LabelLoadVal, *LabelVals;
    QCheckBox *CheckBoxLoad;
    QLineEdit *EditLoad;
    Tframe_generic_fault *frame_generic_fault1;
};

} // namespace plantforge
