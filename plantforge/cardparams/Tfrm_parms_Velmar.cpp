// Velmar card form: ParametriScheda_GruppoVelmar and three diagnostic points.
#include "plantforge/cardparams/Tfrm_parms_Velmar.h"

#include "plantforge/cardparams/CardFormLayout.h"
#include "plantforge/cardparams/Tframe_dig_diag_treat.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/WholeNumber.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace plantforge {

namespace {

constexpr int kImpedanceRange = 34;

QString captionOf(int type)
{
    switch (type) {
    case 8:
        return QStringLiteral("Velmar 1 pole Parameters");
    case 15:
        return QStringLiteral("Velmar 1 1/2 pole Parameters");
    default:
        return QStringLiteral("Velmar 2 poles Parameters");
    }
}

constexpr Binding kVelmar[] = {
    {"CheckBoxLoad", u"", yesNo("AbilitaImpCarico")},
    // No nominal impedance while the measurement is off.
    {"EditLoad", u"", onlyWhile(text("ImpedenzaCarico"), "CheckBoxLoad")},
};

QLabel *label(QWidget *parent, const char *name, const char *caption)
{
    auto *l = new QLabel(QString::fromLatin1(caption), parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

Tfrm_parms_Velmar::Tfrm_parms_Velmar(platform::db::Connection &db, long long cardId, int cardType,
                                     QWidget *parent)
    : CardParamForm(
          db, cardId,
          Design{"Tfrm_parms_Velmar", captionOf(cardType), "ParametriScheda_GruppoVelmar", true},
          parent)
{
    using Fault = Tframe_generic_fault::Fault;
    auto *pages = new QTabWidget(ClientArea());
    pages->setObjectName(QStringLiteral("PageControl1"));
    auto *general = new QWidget(pages);
    general->setObjectName(QStringLiteral("TabSheetGeneral"));
    auto *diagnostic = new QWidget(pages);
    diagnostic->setObjectName(QStringLiteral("TabSheetDiagnostic"));
    pages->addTab(general, QStringLiteral("General"));
    pages->addTab(diagnostic, QStringLiteral("Diagnostic"));

    LabelLoadImp = label(general, "LabelLoadImp", "Load Impedance Measurement");
    CheckBoxLoad = new QCheckBox(QStringLiteral("Enable"), general);
    CheckBoxLoad->setObjectName(QStringLiteral("CheckBoxLoad"));
    LabelLoadVal = label(general, "LabelLoadVal", "Nominal Load Impedance (ohm)");
    EditLoad = new QLineEdit(general);
    EditLoad->setObjectName(QStringLiteral("EditLoad"));
    EditLoad->setMaxLength(5);
    EditLoad->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EditLoad));
    LabelVals = label(general, "LabelVals", "400..40k");
    frame_generic_fault1 = addFault(general, Fault{"frame_generic_fault1", u"Load impedance fault",
                                                   3, u"Load impedance fault"});
    auto *grid = new QGridLayout;
    grid->addWidget(LabelLoadImp, 0, 0);
    grid->addWidget(CheckBoxLoad, 0, 1);
    grid->addWidget(LabelLoadVal, 1, 0);
    grid->addWidget(EditLoad, 1, 1);
    grid->addWidget(LabelVals, 1, 2);
    grid->setColumnStretch(3, 1);
    auto *generalLayout = cardlayout::stackFrames(general, {frame_generic_fault1});
    generalLayout->insertLayout(0, grid);
    cardlayout::stackFrames(
        diagnostic,
        {addFault(diagnostic, Fault{"frame_generic_fault2", u"Generic Fault", 0, u"Generic fault"}),
         addFault(diagnostic, Fault{"frame_generic_fault3", u"1/n fault", 2, u"1/n fault"})});
    cardlayout::besideTreatment(ClientArea(), pages,
                                addTreatment(ClientArea(), "frame_dig_diag_treat1", false));
    for (QWidget *w :
         std::initializer_list<QWidget *>{LabelLoadVal, EditLoad, LabelVals, frame_generic_fault1})
        w->setVisible(false);
    if (cardType == 8) {
        CheckBoxLoad->setEnabled(false);
        LabelLoadImp->setEnabled(false);
    }

    const QString table = ParamTable();
    BindControls(table, kVelmar);
    connect(CheckBoxLoad, &QCheckBox::toggled, this, [this](bool on) {
        for (QWidget *w : std::initializer_list<QWidget *>{LabelLoadVal, EditLoad, LabelVals,
                                                           frame_generic_fault1})
            w->setVisible(on);
    });
    connect(CheckBoxLoad, &QCheckBox::clicked, this, &Tfrm_parms_Velmar::CheckBoxLoadClick);
    LoadParams();
}

void Tfrm_parms_Velmar::CheckBoxLoadClick()
{
    // The load-impedance point goes with its measurement; it is deleted on Ok.
    if (!CheckBoxLoad->isChecked())
        frame_generic_fault1->ChooseNotUsed();
}

bool Tfrm_parms_Velmar::ValidateParams()
{
    if (!CheckBoxLoad->isChecked())
        return true;
    if (!WholeNumber::parse(EditLoad->text(), 400, 40000)) {
        ShowErrorMessage(kImpedanceRange, this);
        return false;
    }
    return true;
}

} // namespace plantforge
