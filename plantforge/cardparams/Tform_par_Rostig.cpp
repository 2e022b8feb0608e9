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
    // The expansion is stored as a number (0 or 1) in this table.
    BindCheckBoxField(table, QStringLiteral("Espansione_16OAI_presente"), CBExp);
    BindCheckBoxField(table, QStringLiteral("EnableFilter50Hz"), CB50Hz);
    for (int c = 0; c < 2; ++c) {
        const QString n = QString::number(c + 1);
        m_criterion[c]->bind(*this,
                             {QStringLiteral("NumIngresso") + n, QStringLiteral("TipoStato") + n,
                              QStringLiteral("StatoRiposo_stato") + n,
                              QStringLiteral("StatoRiposo_impulso") + n,
                              QStringLiteral("DurataMinimaImpulso") + n});
    }
    LoadParams();
}

Tform_par_Rostig::~Tform_par_Rostig() = default;

void Tform_par_Rostig::AfterLoadRecord()
{
    for (auto &c : m_criterion)
        c->showRestState();
}

} // namespace plantforge
