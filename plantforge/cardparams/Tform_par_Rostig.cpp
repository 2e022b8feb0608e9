// Rostig card form: ParametriScheda_GruppoRostig and two diagnostic points.
#include "plantforge/cardparams/Tform_par_Rostig.h"

#include "plantforge/cardparams/CardFormLayout.h"
#include "plantforge/cardparams/Tframe_dig_diag_treat.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace plantforge {

namespace {

constexpr RadioCode kType1[] = {{"RadioGroupType1_0", 0}, {"RadioGroupType1_1", 1}};
constexpr RadioCode kType2[] = {{"RadioGroupType2_0", 0}, {"RadioGroupType2_1", 1}};
constexpr Binding kCriterion1[] = {
    {"EditRelInp1", u"", range("NumIngresso1", false)},
    {"RadioGroupType1_0", u"", radioCodes("TipoStato1", kType1)},
    {"EditDur1", u"", range("DurataMinimaImpulso1", false)},
    {"Criterion1", u"", restState("StatoRiposo_stato1")},
    {"Criterion1", u"", restPulse("StatoRiposo_impulso1")},
};
constexpr Binding kCriterion2[] = {
    {"EditRelInp2", u"", range("NumIngresso2", false)},
    {"RadioGroupType2_0", u"", radioCodes("TipoStato2", kType2)},
    {"EditDur2", u"", range("DurataMinimaImpulso2", false)},
    {"Criterion2", u"", restState("StatoRiposo_stato2")},
    {"Criterion2", u"", restPulse("StatoRiposo_impulso2")},
};
constexpr Binding kRostig[] = {
    // The expansion is a number column holding 0 or 1, not a Yes/No column.
    {"CBExp", u"", check("Espansione_16OAI_presente")},
    {"CB50Hz", u"", yesNo("EnableFilter50Hz")},
};

} // namespace

Tform_par_Rostig::Tform_par_Rostig(platform::db::Connection &db, long long cardId, QWidget *parent)
    : CardParamForm(db, cardId,
                    Design{"Tform_par_Rostig", QStringLiteral("Rostig Parameters"),
                           "ParametriScheda_GruppoRostig", false},
                    parent)
{
    using Fault = Tframe_generic_fault::Fault;
    auto *pages = new QTabWidget(ClientArea());
    pages->setObjectName(QStringLiteral("PageControl1"));
    auto *general = new QWidget(pages);
    auto *diagnostic = new QWidget(pages);
    pages->addTab(general, QStringLiteral("General"));
    pages->addTab(diagnostic, QStringLiteral("Diagnostic"));
    CBExp = new QCheckBox(QStringLiteral("Morvet Expansion Available"), general);
    CBExp->setObjectName(QStringLiteral("CBExp"));
    CB50Hz = new QCheckBox(QStringLiteral("Use 50Hz Filter"), general);
    CB50Hz->setObjectName(QStringLiteral("CB50Hz"));
    auto *gl = new QVBoxLayout(general);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(CBExp);
    boxes->addWidget(CB50Hz);
    boxes->addStretch();
    gl->addLayout(boxes);
    auto *criteria = new QHBoxLayout;
    for (int c = 0; c < 2; ++c) {
        const QString n = QString::number(c + 1);
        m_criterion[c] = std::make_unique<MovingDeviceCriterion>(
            general, n, QStringLiteral("Moving Device Criterion ") + n);
        criteria->addWidget(m_criterion[c]->box());
    }
    gl->addLayout(criteria);
    gl->addStretch();

    auto *treat = new QWidget(diagnostic);
    cardlayout::stackFrames(
        treat,
        {addFault(treat, Fault{"frame_generic_fault5", u"Card Diagnostic", 0, u"Card Diagnostic"}),
         addFault(treat, Fault{"frame_generic_fault1", u"Conversion Circuit", 4,
                               u"Conversion Circuit Fault"})});
    cardlayout::besideTreatment(diagnostic, treat,
                                addTreatment(diagnostic, "frame_dig_diag_treat1", false));
    auto *layout = new QVBoxLayout(ClientArea());
    layout->addWidget(pages);

    const QString table = ParamTable();
    BindControls(table, kRostig);
    m_criterion[0]->bind(*this, kCriterion1);
    m_criterion[1]->bind(*this, kCriterion2);
    LoadParams();
}

Tform_par_Rostig::~Tform_par_Rostig() = default;

void Tform_par_Rostig::AfterLoadRecord()
{
    for (auto &c : m_criterion)
        c->showRestState();
}

} // namespace plantforge
