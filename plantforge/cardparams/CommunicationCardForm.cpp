// The communication card forms and the arguments each card type opens them with.
#include "plantforge/cardparams/CommunicationCardForm.h"

#include "plantforge/cardparams/CardFormLayout.h"
#include "plantforge/cardparams/TFrameServiceTc.h"
#include "plant/CardKinds.h"
#include "plantforge/cardparams/Tframe_dig_diag_treat.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace plantforge {

namespace {

constexpr int kScanOffset = 5;
constexpr int kSwitchOffset = 6;

QString captionOf(int type, const CommunicationCardForm::Mode &mode)
{
    switch (type) {
    case 18:
    case 33:
        return QStringLiteral("Elkan Parameters");
    case 27:
    case 29:
    case 30:
        return QStringLiteral("Frenn+ETH Parameters");
    case 44:
    case 45:
    case 46:
        return QStringLiteral("Frenn+ETH Modbus Parameters");
    default:
        return mode.fourLine ? QStringLiteral("Elkan Parameters")
                             : QStringLiteral("Frenn+ETH Parameters");
    }
}

const char *paramTable(bool fourLine)
{
    return fourLine ? "ParametriScheda_GruppoElkanC" : "ParametriScheda_GruppoFrennETH";
}

} // namespace

bool CommunicationCardForm::ModeOf(int type, Mode &mode)
{
    using plant::CardFormMode;
    const plant::CardKind *k = plant::FindCardKind(type);
    const CardFormMode m = k ? k->formMode : CardFormMode::None;
    if (m == CardFormMode::None)
        return false;
    const bool backupHalf = m == CardFormMode::FourLineBackup || m == CardFormMode::TwoLineBackup;
    const bool alone = m == CardFormMode::FourLine || m == CardFormMode::TwoLine;
    const bool fourLine = m == CardFormMode::FourLine || m == CardFormMode::FourLinePair ||
                          m == CardFormMode::FourLineBackup;
    mode = {!alone, backupHalf, fourLine};
    return true;
}

CommunicationCardForm::CommunicationCardForm(platform::db::Connection &db, long long cardId,
                                             int cardType, const Mode &mode, QWidget *parent)
    : CardParamForm(db, cardId,
                    Design{mode.backup ? "Tform_par_Frennbck" : "Tform_par_Frenneth",
                           captionOf(cardType, mode), nullptr, false},
                    parent),
      m_mode(mode)
{
    using Fault = Tframe_generic_fault::Fault;
    const Fault cardDiagnostic{"frame_generic_fault5", u"Card Diagnostic", 0, u"Card Diagnostic"};
    QWidget *diagnostics = nullptr;
    QWidget *services = nullptr;
    std::vector<Tframe_generic_fault *> faults;
    if (mode.backup) {
        auto *pages = new QTabWidget(ClientArea());
        pages->setObjectName(QStringLiteral("PageControl1"));
        diagnostics = new QWidget(pages);
        services = new QWidget(pages);
        pages->addTab(diagnostics, QStringLiteral("Diagnostic Digital Signals"));
        pages->addTab(services, QStringLiteral("Service Commands"));
        // The backup half shows no commands; they are still loaded and saved unchanged.
        pages->setTabVisible(1, !mode.hideServices);
        auto *layout = new QVBoxLayout(ClientArea());
        layout->addWidget(pages);
        auto *column = new QWidget(diagnostics);
        faults = {addFault(column, cardDiagnostic),
                  addFault(column, Fault{"frame_generic_fault1", u"Master / Slave",
                                         mode.fourLine ? 1000 : 1002, u"Master / Slave"}),
                  addFault(column, Fault{"frame_generic_fault2", u"Line Diagnostic",
                                         mode.fourLine ? 1001 : 1003, u"Line Diagnostic"})};
        cardlayout::stackFrames(column, {faults[0], faults[1], faults[2]});
        cardlayout::besideTreatment(diagnostics, column,
                                    addTreatment(diagnostics, "frame_dig_diag_treat1", false));
        for (Tframe_generic_fault *f : faults)
            f->SetAddressStep(6);
    } else {
        auto *left = new QGroupBox(ClientArea());
        left->setObjectName(QStringLiteral("GroupBoxDiagnostics"));
        auto *right = new QGroupBox(ClientArea());
        right->setObjectName(QStringLiteral("GroupBoxServiceCommands"));
        diagnostics = left;
        services = right;
        Tframe_dig_diag_treat *treat = addTreatment(left, "frame_dig_diag_treat1", false);
        Tframe_generic_fault *fault = addFault(left, cardDiagnostic);
        fault->SetAddressStep(3);
        cardlayout::stackFrames(left, {treat, fault});
        auto *layout = new QHBoxLayout(ClientArea());
        layout->addWidget(left);
        layout->addWidget(right);
        // Type 44 shows the diagnostics alone; its commands are loaded and saved unchanged.
        right->setVisible(cardType != 44);
    }
    auto *serviceColumn = new QWidget(services);
    Tframe_dig_diag_treat *treatTc = addTreatment(serviceColumn, "frame_dig_diag_treatTc", true);
    TFrameServiceTc *scan =
        addService(serviceColumn, "FrameServiceTc1", QStringLiteral("General Interrogation TC"));
    TFrameServiceTc *sw =
        addService(serviceColumn, "FrameServiceTc2", QStringLiteral("Switch Card TC"));
    cardlayout::stackFrames(serviceColumn, {treatTc, scan, sw});
    auto *sl = new QVBoxLayout(services);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->addWidget(serviceColumn);
    SetServiceLinks(paramTable(mode.fourLine),
                    {{scan, "ID_TC_SCAN", kScanOffset}, {sw, "ID_TC_SW", kSwitchOffset}});
    LoadParams();
}

} // namespace plantforge
