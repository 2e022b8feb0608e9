// Forms of cards whose only parameters are their diagnostic points.
#include "plantforge/cardparams/DiagnosticCardForm.h"

#include "plantforge/cardparams/CardFormLayout.h"
#include "plantforge/cardparams/Tframe_dig_diag_treat.h"

#include <QBoxLayout>
#include <QRadioButton>

#include <vector>

namespace plantforge {

struct DiagnosticCardForm::Descriptor
{
    const char *name;
    std::vector<int> cardTypes;
    std::vector<std::pair<std::vector<int>, const char16_t *>> captions; // by card type
    const char16_t *caption;                                             // otherwise
    std::vector<Tframe_generic_fault::Fault> faults;
    bool askOnCancel = false;
    bool withDatasets = true; // whether a dataset frame of the form is loaded and saved
};

namespace {

const std::vector<DiagnosticCardForm::Descriptor> &descriptors()
{
    using Fault = Tframe_generic_fault::Fault;
    static const std::vector<DiagnosticCardForm::Descriptor> all = {
        {"Tform_par_sk",
         {3, 5, 10, 19, 20, 23, 37, 40},
         {{{3}, u"Haspel Parameters"},
          {{5, 19, 20, 23, 37, 40}, u"Elkan Parameters"},
          {{10}, u"Dunsel Parameters"}},
         u"Elkan Parameters",
         {Fault{"frame_generic_fault5", u"Card Diagnostic", 0, u"Card Diagnostic"}}},
        {"Tform_par_sk107",
         {34},
         {},
         u"Elkan 1107 Parameters",
         {Fault{"frame_generic_fault1", u"Card Diagnostic", 0, u"Card Diagnostic"},
          Fault{"frame_generic_fault2", u"Digital Polling", 1004, u"Digital Polling", false}},
         false,
         false},
        {"Tform_par_Elkanbck",
         {21, 22, 24, 25},
         {},
         u"Elkan Parameters",
         {Fault{"frame_generic_fault5", u"Card Diagnostic", 0, u"Card Diagnostic"},
          Fault{"frame_generic_fault1", u"Master / Slave", 1000, u"Master / Slave"},
          Fault{"frame_generic_fault2", u"Line Diagnostic", 1001, u"Line Diagnostic"}}},
        {"Tform_par_Sallem",
         {11},
         {},
         u"Sallem Parameters",
         {Fault{"frame_generic_fault5", u"Card Diagnostic", 0, u"Card Diagnostic"},
          Fault{"frame_generic_fault1", u"Conversion Circuit", 4, u"Conversion Circuit Fault"}}},
        {"Tfrm_parms_Yorvel",
         {26},
         {},
         u"Yorvel Parameters",
         {Fault{"frame_generic_fault2", u"Generic Fault", 0, u"Generic fault"},
          Fault{"frame_generic_fault3", u"Driver Circuits Fault", 1, u"Pasted Contacts"}},
         true},
    };
    return all;
}

QString captionFor(const DiagnosticCardForm::Descriptor &d, int cardType)
{
    for (const auto &[types, caption] : d.captions)
        for (int t : types)
            if (t == cardType)
                return QString::fromUtf16(caption);
    return QString::fromUtf16(d.caption);
}

} // namespace

const DiagnosticCardForm::Descriptor *DiagnosticCardForm::ForCardType(int cardType)
{
    for (const Descriptor &d : descriptors())
        for (int t : d.cardTypes)
            if (t == cardType)
                return &d;
    return nullptr;
}

DiagnosticCardForm::DiagnosticCardForm(platform::db::Connection &db, long long cardId, int cardType,
                                       const Descriptor &descriptor, QWidget *parent)
    : CardParamForm(db, cardId,
                    Design{descriptor.name, captionFor(descriptor, cardType), nullptr,
                           descriptor.askOnCancel},
                    parent)
{
    auto *column = new QWidget(ClientArea());
    column->setObjectName(QStringLiteral("GroupBoxDiagnostics"));
    std::vector<QWidget *> frames;
    for (const Tframe_generic_fault::Fault &fault : descriptor.faults)
        frames.push_back(addFault(column, fault));
    auto *layout = cardlayout::stackFrames(column, {});
    for (std::size_t i = 0; i < frames.size(); ++i)
        layout->insertWidget(static_cast<int>(i), frames[i]);
    Tframe_dig_diag_treat *treat = addTreatment(ClientArea(), "frame_dig_diag_treat1", false);
    cardlayout::besideTreatment(ClientArea(), column, treat);
    LoadParams(descriptor.withDatasets);
}

} // namespace plantforge
