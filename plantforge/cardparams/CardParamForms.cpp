// Card type -> parameter form: each factory builds the form inside its modal window.
#include "plantforge/cardparams/CardParamForms.h"

#include "plantforge/cardparams/CommunicationCardForm.h"
#include "plantforge/cardparams/DiagnosticCardForm.h"
#include "plantforge/cardparams/Tform_Ilvar_parms.h"
#include "plantforge/cardparams/Tform_par_Rostig.h"
#include "plantforge/cardparams/Tform_par_Tumbek.h"
#include "plantforge/cardparams/Tform_par_Wistan.h"
#include "plantforge/cardparams/TFrmCnfParamSkHosket.h"
#include "plantforge/cardparams/Tfrm_parms_Velmar.h"
#include "plantforge/core/CardFormRegistry.h"

namespace plantforge {

namespace {

template <class Make> CardFormFactory windowOf(Make make)
{
    return [make](platform::db::Connection &db, long long card, int type,
                  QWidget *parent) -> QDialog * {
        return new CardParamDialog(make(db, card, type), parent);
    };
}

} // namespace

std::shared_ptr<const CardFormRegistry> CardParamForms()
{
    auto forms = std::make_shared<CardFormRegistry>();
    forms->add(1, windowOf([](platform::db::Connection &db, long long card,
                              int) -> CardParamForm * { return new Tform_Ilvar_parms(db, card); }));
    for (int type = 2; type < 50; ++type) {
        if (const DiagnosticCardForm::Descriptor *d = DiagnosticCardForm::ForCardType(type)) {
            forms->add(type, windowOf([d](platform::db::Connection &db, long long card,
                                          int t) -> CardParamForm * {
                           return new DiagnosticCardForm(db, card, t, *d);
                       }));
        }
        CommunicationCardForm::Mode mode{};
        if (CommunicationCardForm::ModeOf(type, mode)) {
            forms->add(type, windowOf([mode](platform::db::Connection &db, long long card,
                                             int t) -> CardParamForm * {
                           return new CommunicationCardForm(db, card, t, mode);
                       }));
        }
    }
    for (int type : {8, 15, 16})
        forms->add(type, windowOf([](platform::db::Connection &db, long long card,
                                     int t) -> CardParamForm * {
                       return new Tfrm_parms_Velmar(db, card, t);
                   }));
    forms->add(6, windowOf([](platform::db::Connection &db, long long card,
                              int) -> CardParamForm * { return new Tform_par_Rostig(db, card); }));
    forms->add(9, windowOf([](platform::db::Connection &db, long long card,
                              int) -> CardParamForm * { return new Tform_par_Wistan(db, card); }));
    for (int type : {17, 28, 41})
        forms->add(type, windowOf([](platform::db::Connection &db, long long card,
                                     int t) -> CardParamForm * {
                       return new Tform_par_Tumbek(db, card, t);
                   }));
    for (int type : {38, 39})
        forms->add(type, windowOf([](platform::db::Connection &db, long long card,
                                     int t) -> CardParamForm * {
                       return new TFrmCnfParamSkHosket(db, card, t);
                   }));
    return forms;
}

} // namespace plantforge
