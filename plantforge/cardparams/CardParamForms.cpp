// Card type -> parameter form: each factory builds the form inside its modal window.
#include "plantforge/cardparams/CardParamForms.h"

#include "plant/CardKinds.h"
#include "plantforge/cardparams/CommunicationCardForm.h"
#include "plantforge/cardparams/DiagnosticCardForm.h"
#include "plantforge/cardparams/TFrmCnfParamSkHosket.h"
#include "plantforge/cardparams/Tform_Ilvar_parms.h"
#include "plantforge/cardparams/Tform_par_Rostig.h"
#include "plantforge/cardparams/Tform_par_Tumbek.h"
#include "plantforge/cardparams/Tform_par_Wistan.h"
#include "plantforge/cardparams/Tfrm_parms_Velmar.h"
#include "plantforge/core/CardFormRegistry.h"

namespace plantforge {

namespace {

using F = CardParamFormKind;

// clang-format off
// The form of each card the editors offer, by the catalogue's type; the communication cards are
// not here, their form and its mode follow the catalogue's form mode.
constexpr CardParamFormRow kForms[] = {
    { 1, F::Cpu},        { 3, F::Diagnostic}, { 5, F::Diagnostic}, { 6, F::Rostig},
    { 8, F::Velmar},     { 9, F::Wistan},     {10, F::Diagnostic}, {11, F::Diagnostic},
    {15, F::Velmar},     {16, F::Velmar},     {17, F::Tumbek},     {19, F::Diagnostic},
    {20, F::Diagnostic}, {21, F::Diagnostic}, {22, F::Diagnostic}, {23, F::Diagnostic},
    {24, F::Diagnostic}, {25, F::Diagnostic}, {26, F::Diagnostic}, {28, F::Tumbek},
    {34, F::Diagnostic}, {37, F::Diagnostic}, {38, F::FaultRecorder}, {39, F::FaultRecorder},
    {40, F::Diagnostic}, {41, F::Tumbek},
};
// clang-format on

template <class Make> CardFormFactory windowOf(Make make)
{
    return [make](platform::db::Connection &db, long long card, int type,
                  QWidget *parent) -> QDialog * {
        return new CardParamDialog(make(db, card, type), parent);
    };
}

using Db = platform::db::Connection;

CardFormFactory factoryOf(F form, int type)
{
    switch (form) {
    case F::Cpu:
        return windowOf([](Db &db, long long card, int) -> CardParamForm * {
            return new Tform_Ilvar_parms(db, card);
        });
    case F::Diagnostic:
        if (const DiagnosticCardForm::Descriptor *d = DiagnosticCardForm::ForCardType(type))
            return windowOf([d](Db &db, long long card, int t) -> CardParamForm * {
                return new DiagnosticCardForm(db, card, t, *d);
            });
        return {};
    case F::Rostig:
        return windowOf([](Db &db, long long card, int) -> CardParamForm * {
            return new Tform_par_Rostig(db, card);
        });
    case F::Velmar:
        return windowOf([](Db &db, long long card, int t) -> CardParamForm * {
            return new Tfrm_parms_Velmar(db, card, t);
        });
    case F::Wistan:
        return windowOf([](Db &db, long long card, int) -> CardParamForm * {
            return new Tform_par_Wistan(db, card);
        });
    case F::Tumbek:
        return windowOf([](Db &db, long long card, int t) -> CardParamForm * {
            return new Tform_par_Tumbek(db, card, t);
        });
    case F::FaultRecorder:
        return windowOf([](Db &db, long long card, int t) -> CardParamForm * {
            return new TFrmCnfParamSkHosket(db, card, t);
        });
    }
    return {};
}

} // namespace

std::span<const CardParamFormRow> CardParamFormRows()
{
    return kForms;
}

std::shared_ptr<const CardFormRegistry> CardParamForms()
{
    auto forms = std::make_shared<CardFormRegistry>();
    for (const plant::CardKind &k : plant::kCardKinds) {
        CommunicationCardForm::Mode mode{};
        if (CommunicationCardForm::ModeOf(k.type, mode))
            forms->add(k.type, windowOf([mode](Db &db, long long card, int t) -> CardParamForm * {
                           return new CommunicationCardForm(db, card, t, mode);
                       }));
    }
    for (const CardParamFormRow &row : kForms)
        if (CardFormFactory factory = factoryOf(row.form, row.type))
            forms->add(row.type, std::move(factory));
    return forms;
}

} // namespace plantforge
