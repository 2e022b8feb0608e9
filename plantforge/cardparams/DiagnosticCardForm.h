// The parameter forms of the cards that have diagnostic points only (Tform_par_sk,
// Tform_par_sk107, Tform_par_Elkanbck, Tform_par_Sallem, Tfrm_parms_Yorvel): one class, one
// descriptor per form.
#pragma once

#include "plantforge/cardparams/CardParamForm.h"

namespace plantforge {

class DiagnosticCardForm : public CardParamForm
{
    Q_OBJECT
public:
    // The descriptor of the form that serves `cardType`; nullptr when none of these does.
    struct Descriptor;
    static const Descriptor *ForCardType(int cardType);

    DiagnosticCardForm(platform::db::Connection &db, long long cardId, int cardType,
                       const Descriptor &descriptor, QWidget *parent = nullptr);
};

} // namespace plantforge
