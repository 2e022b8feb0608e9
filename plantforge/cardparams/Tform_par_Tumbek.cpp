// Tumbek card form: PARAMETRISCHEDA_GRUPPOTumbek and four diagnostic points.
#include "plantforge/cardparams/Tform_par_Tumbek.h"

#include "plantforge/cardparams/CardFormLayout.h"
#include "plantforge/cardparams/Tframe_dig_diag_treat.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace plantforge {

namespace {

QString captionOf(int type)
{
    switch (type) {
    case 28:
        return QStringLiteral("Zamrel Parameters");
    case 41:
        return QStringLiteral("Brindel Parameters");
    default:
        return QStringLiteral("Tumbek Parameters");
    }
}

constexpr RadioCode kType[] = {{"RadioGroupType1_0", 0}, {"RadioGroupType1_1", 1}};
constexpr Binding kCriterion[] = {
    {"EditRelInp1", u"", range("NUMINGRESSO", false)},
    {"RadioGroupType1_0", u"", radioCodes("TIPOSTATO", kType)},
    {"EditDur1", u"", range("DURATAMINIMAIMPULSO", false)},
    {"Criterion1", u"", restState("STATORIPOSO_STATO")},
    {"Criterion1", u"", restPulse("STATORIPOSO_IMPULSO")},
};
constexpr Binding kTumbek[] = {
    {"CB50Hz", u"", yesNo("EnableFilter50Hz")},
    {"CBContacsCheck", u"", yesNo("CONTACTCHECK")},
};

} // namespace

Tform_par_Tumbek::Tform_par_Tumbek(platform::db::Connection &db, long long cardId, int cardType,
                                   QWidget *parent)
    : CardParamForm(
          db, cardId,
          Design{"Tform_par_Tumbek", captionOf(cardType), "PARAMETRISCHEDA_GRUPPOTumbek", false},
          parent)
{
    using Fault = Tframe_generic_fault::Fault;
    auto *pages = new QTabWidget(ClientArea());
    pages->setObjectName(QStringLiteral("PageControl1"));
    auto *general = new QWidget(pages);
    auto *diagnostic = new QWidget(pages);
    pages->addTab(general, QStringLiteral("General"));
    pages->addTab(diagnostic, QStringLiteral("Diagnostic"));
    CB50Hz = new QCheckBox(QStringLiteral("Use 50Hz Filter"), general);
    CB50Hz->setObjectName(QStringLiteral("CB50Hz"));
    m_criterion = std::make_unique<MovingDeviceCriterion>(
        general, QStringLiteral("1"), QStringLiteral("Moving Device Criterion 1"));
    CBContacsCheck = new QCheckBox(QStringLiteral("Contacts Check"), general);
    CBContacsCheck->setObjectName(QStringLiteral("CBContacsCheck"));
    frame_generic_fault_contacs =
        addFault(general, Fault{"frame_generic_fault_contacs", u"Contacts Check", 1,
                                u"Pasted Contacts Fault"});
    frame_generic_fault_contacs->setVisible(false);
    cardlayout::stackFrames(general,
                            {static_cast<QWidget *>(CB50Hz), m_criterion->box(),
                             static_cast<QWidget *>(CBContacsCheck), frame_generic_fault_contacs});
    auto *frames = new QWidget(diagnostic);
    cardlayout::stackFrames(
        frames,
        {addFault(frames, Fault{"frame_generic_fault5", u"Card Diagnostic", 0, u"Card Diagnostic"}),
         addFault(frames, Fault{"frame_generic_fault1", u"Conversion Circuit", 4,
                                u"Conversion Circuit Fault"}),
         addFault(frames, Fault{"frame_generic_fault3", u"1/n fault", 2, u"1/n fault"})});
    auto *layout = new QVBoxLayout(diagnostic);
    layout->addWidget(frames);
    // The treatment lies outside the pages: the contacts-check point on "General" shares it.
    cardlayout::besideTreatment(ClientArea(), pages,
                                addTreatment(ClientArea(), "frame_dig_diag_treat1", false));

    BindControls(ParamTable(), kTumbek);
    m_criterion->bind(*this, kCriterion);
    connect(CBContacsCheck, &QCheckBox::toggled, frame_generic_fault_contacs, &QWidget::setVisible);
    LoadParams();
}

Tform_par_Tumbek::~Tform_par_Tumbek() = default;

void Tform_par_Tumbek::AfterLoadRecord()
{
    m_criterion->showRestState();
}

bool Tform_par_Tumbek::ValidateParams()
{
    // Checked like the others first; without the contacts check its point is removed.
    if (!CBContacsCheck->isChecked() && frame_generic_fault_contacs->IsUsed())
        frame_generic_fault_contacs->ChooseNotUsed();
    return true;
}

} // namespace plantforge
