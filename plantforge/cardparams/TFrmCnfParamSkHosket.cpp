// Fault-recorder card form: ParametriScheda_GruppoFR, the ANALOG_FR and DIGITAL_FR channels,
// the activation command and four diagnostic points.
#include "plantforge/cardparams/TFrmCnfParamSkHosket.h"

#include "plantforge/cardparams/CardFormLayout.h"
#include "plantforge/cardparams/TFormPuntiHosket.h"
#include "plantforge/cardparams/TFormPuntiKelpin.h"
#include "plantforge/cardparams/TFrameServiceTc.h"
#include "plantforge/cardparams/Tframe_dig_diag_treat.h"
#include "plantforge/core/Messages.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TGestRange.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace plantforge {

namespace {

constexpr int kHosket = 38;
constexpr int kJandor = 39;
constexpr int kActivationOffset = 10;
constexpr int kComtradeNameMissing = 1099;

const char *const kVoltageRanges[] = {"57.73 Vca", "63.51 Vca", "72.17 Vca", "100 Vca",
                                      "110 Vca",   "125 Vca",   "190 Vca",   "220 Vca",
                                      "230 Vca",   "250 Vca",   "380 Vca",   "400 Vca"};

// Threshold bounds of a channel kind, in percent of the secondary value.
struct Bounds
{
    int lowMin, lowMax, highMin, highMax, step;
};

Bounds boundsOf(bool current, bool omopolar)
{
    if (!current)
        return omopolar ? Bounds{0, 0, 3, 100, 1} : Bounds{10, 150, 80, 250, 1};
    return omopolar ? Bounds{0, 0, 10, 250, 1} : Bounds{0, 0, 20, 1500, 5};
}

bool within(int value, int minimum, int maximum, int step)
{
    return value >= minimum && value <= maximum && value % step == 0;
}

QString captionOf(platform::db::Connection &db, long long cardId, int cardType)
{
    long long slot = 0, rack = 0;
    auto st =
        db.prepare("SELECT POSTOCARTA, INDICESUBTELAIO FROM EQUIPAGGIAMENTO WHERE ID_SCHEDA = ?");
    st.bindAll({cardId});
    if (st.step()) {
        slot = st.column(0).toInt();
        rack = st.column(1).toInt();
    }
    return (cardType == kJandor ? QStringLiteral("Jandor Card Configuration; pos. ")
                                : QStringLiteral("Hosket Card Configuration; pos. ")) +
           QString::number(slot + 1) + QStringLiteral(" subrack ") + QString::number(rack) +
           QStringLiteral(".");
}

QLabel *label(QWidget *parent, const char *name, const char *caption)
{
    return makeNamed<QLabel>(parent, QLatin1String(name), QString::fromLatin1(caption));
}

QPushButton *button(QWidget *parent, const char *name, const char *caption)
{
    auto *b = makeNamed<QPushButton>(parent, QLatin1String(name), QString::fromLatin1(caption));
    b->setAutoDefault(false);
    return b;
}

QLineEdit *edit(QWidget *parent, const char *name, int maxLength, int width = 0)
{
    auto *e = makeNamed<QLineEdit>(parent, QLatin1String(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    if (width > 0)
        e->setFixedWidth(width);
    return e;
}

// A range editor's edit with its "+" and "-" buttons in a row.
QHBoxLayout *spinRow(QWidget *parent, const char *name, QLineEdit *&out, QPushButton *&up,
                     QPushButton *&down)
{
    out = edit(parent, name, 6, 60);
    up = makeSpinButton(parent, QLatin1String(name) + QStringLiteral("Up"), QStringLiteral("+"));
    down =
        makeSpinButton(parent, QLatin1String(name) + QStringLiteral("Down"), QStringLiteral("-"));
    auto *row = new QHBoxLayout;
    row->setSpacing(2);
    row->addWidget(out);
    row->addWidget(up);
    row->addWidget(down);
    row->addStretch();
    return row;
}

// A radio group of `items` in `columns` columns; buttons named `name`_0, `name`_1, ...
QGroupBox *radioGroup(QWidget *parent, const char *name, const char *caption,
                      std::initializer_list<const char *> items, int columns,
                      std::vector<QRadioButton *> &buttons)
{
    auto *group = new QGroupBox(QString::fromLatin1(caption), parent);
    group->setObjectName(QLatin1String(name));
    auto *grid = new QGridLayout(group);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(0);
    int i = 0;
    for (const char *item : items) {
        auto *r = makeNamed<QRadioButton>(group, QStringLiteral("%1_%2").arg(name).arg(i),
                                          QString::fromLatin1(item));
        grid->addWidget(r, i / columns, i % columns);
        buttons.push_back(r);
        ++i;
    }
    return group;
}

int checkedIndex(const std::vector<QRadioButton *> &buttons)
{
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return static_cast<int>(i);
    return 0;
}

void checkIndex(const std::vector<QRadioButton *> &buttons, int index)
{
    if (index >= 0 && index < static_cast<int>(buttons.size()))
        buttons[static_cast<std::size_t>(index)]->setChecked(true);
}

// Both buttons of an exclusive pair cleared, which a click alone never does.
void clearBoth(QRadioButton *a, QRadioButton *b)
{
    for (QRadioButton *r : {a, b}) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
}

std::set<int> positionsBut(const std::vector<int> &positions, int shown)
{
    std::set<int> used;
    for (std::size_t i = 0; i < positions.size(); ++i)
        if (static_cast<int>(i) != shown && positions[i] >= 0)
            used.insert(positions[i]);
    return used;
}

} // namespace

TFrmCnfParamSkHosket::TFrmCnfParamSkHosket(platform::db::Connection &db, long long cardId,
                                           int cardType, QWidget *parent)
    : CardParamForm(db, cardId,
                    Design{"TFrmCnfParamSkHosket", captionOf(db, cardId, cardType),
                           "ParametriScheda_GruppoFR", true},
                    parent),
      CardType(cardType == kJandor ? kJandor : kHosket)
{
    PageControl = makeNamed<QTabWidget>(ClientArea(), QStringLiteral("PageControl"));
    auto page = [this](const char *name, const char *caption) {
        auto *w = makeNamed<QWidget>(PageControl, QLatin1String(name));
        PageControl->addTab(w, QString::fromLatin1(caption));
        return w;
    };
    TabSheetGeneral = page("TabSheetGeneral", "General");
    TabSheetDiag = page("TabSheetDiag", "Diagnostic");
    TabSheetMeas = page("TabSheetMeas", "Measures");
    TabSheetDig = page("TabSheetDig", "Digitals");
    TabSheetTrig = page("TabSheetTrig", "Trigger");
    TabSheetRemTrig = page("TabSheetRemTrig", "Remote Trigger");
    // The two frames of the hidden page are loaded and saved unchanged, never shown.
    PageControl->setTabVisible(PageControl->indexOf(TabSheetDiag), false);

    frame_dig_diag_treat1 = addTreatment(TabSheetGeneral, "frame_dig_diag_treat1", false);
    buildGeneral(TabSheetGeneral);
    using Fault = Tframe_generic_fault::Fault;
    cardlayout::stackFrames(
        TabSheetDiag, {addFault(TabSheetDiag, Fault{"frame_generic_fault5", u"Card Diagnostic",
                                                    1005, u"Card Diagnostic"}),
                       addFault(TabSheetDiag, Fault{"frame_generic_fault3", u"Card Diagnostic",
                                                    1006, u"Card Diagnostic"})});
    buildMeasures(TabSheetMeas);
    buildDigitals(TabSheetDig);
    buildTrigger(TabSheetTrig);
    CheckBoxRemTrig1 = makeNamed<QCheckBox>(TabSheetRemTrig, QStringLiteral("CheckBoxRemTrig1"),
                                            QStringLiteral("Remote Trigger 1"));
    CheckBoxRemTrig2 = makeNamed<QCheckBox>(TabSheetRemTrig, QStringLiteral("CheckBoxRemTrig2"),
                                            QStringLiteral("Remote Trigger 2"));
    cardlayout::stackFrames(TabSheetRemTrig, {CheckBoxRemTrig1, CheckBoxRemTrig2});
    auto *area = new QVBoxLayout(ClientArea());
    area->setContentsMargins(0, 0, 0, 0);
    area->addWidget(PageControl);
    connect(PageControl, &QTabWidget::currentChanged, this,
            &TFrmCnfParamSkHosket::PageControlChange);

    bindParams();
    SetServiceLinks("ParametriScheda_GruppoFR",
                    {{FrameServiceTcTrig, "ID_TC_ACTIVATION", kActivationOffset}});
    LoadMeasures();
    LoadDigitals();
    LoadParams();
    CurMeasure = Measures.empty() ? -1 : 0;
    CurDigital = Digitals.empty() ? -1 : 0;
    ShowMeasure();
    ShowDigital();
    PageControlChange();
}

void TFrmCnfParamSkHosket::buildGeneral(QWidget *page)
{
    ComboBoxIntfType = makeNamed<QComboBox>(page, QStringLiteral("ComboBoxIntfType"));
    ComboBoxIntfType->addItems({QStringLiteral("A (Kelpin)"), QStringLiteral("B (Lumbra)")});
    ComboBoxAuxVolt = makeNamed<QComboBox>(page, QStringLiteral("ComboBoxAuxVolt"));
    ComboBoxAuxVolt->addItems({QStringLiteral("24"), QStringLiteral("48"), QStringLiteral("60"),
                               QStringLiteral("110"), QStringLiteral("125"), QStringLiteral("220"),
                               QStringLiteral("250")});
    ComboBoxAuxVolt->setEnabled(false);
    EditCOMTRADE = edit(page, "EditCOMTRADE", 8, 100);
    auto *grid = new QGridLayout;
    grid->addWidget(label(page, "LabelIntfType", "Interface Type"), 0, 0);
    grid->addWidget(ComboBoxIntfType, 0, 1);
    grid->addWidget(label(page, "LabelAuxVolt", "Aux. Voltage (v)"), 1, 0);
    grid->addWidget(ComboBoxAuxVolt, 1, 1);
    grid->addWidget(label(page, "LabelCOMTRADE", "COMTRADE File Name"), 2, 0);
    grid->addWidget(EditCOMTRADE, 2, 1);
    grid->setColumnStretch(2, 1);
    using Fault = Tframe_generic_fault::Fault;
    auto *layout = cardlayout::stackFrames(
        page,
        {addFault(page, Fault{"frame_generic_fault1", u"Card Diagnostic", 0, u"Card Diagnostic"}),
         addFault(page,
                  Fault{"frame_generic_fault2", u"Conversion Circuit", 4, u"Card Diagnostic"})});
    // The treatment beside the general parameters, above the points it treats, so that the
    // page fits a small screen.
    auto *top = new QHBoxLayout;
    top->addLayout(grid, 1);
    top->addWidget(frame_dig_diag_treat1, 0, Qt::AlignTop);
    layout->insertLayout(0, top);
    connect(ComboBoxIntfType, &QComboBox::currentIndexChanged, this,
            &TFrmCnfParamSkHosket::ComboBoxIntfTypeChange);
}

void TFrmCnfParamSkHosket::buildMeasures(QWidget *page)
{
    LabelMeasNum = label(page, "LabelMeasNum", "0");
    ButtonMeas = button(page, "ButtonMeas", "Add");
    ButtonDelMeas = button(page, "ButtonDelMeas", "Delete");
    ButtonPrevMeas = button(page, "ButtonPrevMeas", "<<");
    ButtonNextMeas = button(page, "ButtonNextMeas", ">>");
    // Named apart from the form's own Apply, which the card forms keep hidden.
    ButtonApply = button(page, "ButtonApplyMeas", "Apply");
    EditDescrMeas = edit(page, "EditDescrMeas", 48, 300);
    EditMeasPos = edit(page, "EditMeasPos", 2, 40);
    EditMeasPos->setReadOnly(true);
    ButtonSelMeasPos = button(page, "ButtonSelMeasPos", "Select Measure Position");
    CheckBoxOmo =
        makeNamed<QRadioButton>(page, QStringLiteral("CheckBoxOmo"), QStringLiteral("Measured"));
    CheckBoxCalc =
        makeNamed<QRadioButton>(page, QStringLiteral("CheckBoxCalc"), QStringLiteral("Calculated"));
    EditTransfRatio = edit(page, "EditTransfRatio", 6, 70);
    RadioGroupSecCurr = radioGroup(page, "RadioGroupSecCurr", "Secondary Current Range",
                                   {"1A", "5A"}, 2, m_currentRanges);
    std::vector<QRadioButton *> unused;
    RadioGroupSecVoltage =
        radioGroup(page, "RadioGroupSecVoltage", "Secondary Voltage Range", {}, 4, unused);
    {
        auto *grid = static_cast<QGridLayout *>(RadioGroupSecVoltage->layout());
        for (int i = 0; i < 12; ++i) {
            auto *r = makeNamed<QRadioButton>(RadioGroupSecVoltage,
                                              QStringLiteral("RadioGroupSecVoltage_%1").arg(i),
                                              QString::fromLatin1(kVoltageRanges[i]));
            grid->addWidget(r, i / 4, i % 4);
            m_voltageRanges.push_back(r);
        }
    }
    QPushButton *lowUp, *lowDown, *hiUp, *hiDown;
    QHBoxLayout *low = spinRow(page, "EditTreshLow", EditTreshLow, lowUp, lowDown);
    QHBoxLayout *high = spinRow(page, "EditTreshHi", EditTreshHi, hiUp, hiDown);
    m_treshLow = new TGestRange(EditTreshLow, lowUp, lowDown, 0, 1500, 1, 100);
    m_treshHi = new TGestRange(EditTreshHi, hiUp, hiDown, 0, 2500, 1, 100);

    auto *trigger =
        makeNamed<QGroupBox>(page, QStringLiteral("GroupBoxTrigger"), QStringLiteral("Trigger"));
    trigger->setTitle(QStringLiteral("Trigger"));
    auto *state = makeNamed<QGroupBox>(trigger, QStringLiteral("GroupBoxTrigState"));
    state->setTitle(QStringLiteral("State"));
    CheckBoxTrigLow = makeNamed<QCheckBox>(state, QStringLiteral("CheckBoxTrigLow"),
                                           QStringLiteral("Low Allarm"));
    CheckBoxTrigHi = makeNamed<QCheckBox>(state, QStringLiteral("CheckBoxTrigHi"),
                                          QStringLiteral("High Allarm"));
    auto *stateLayout = new QVBoxLayout(state);
    stateLayout->setContentsMargins(6, 2, 6, 2);
    stateLayout->addWidget(CheckBoxTrigLow);
    stateLayout->addWidget(CheckBoxTrigHi);
    std::vector<QRadioButton *> contrib;
    RadioGroupTrigContrib =
        radioGroup(trigger, "RadioGroupTrigContrib", "Contributor", {"OR", "AND"}, 1, contrib);
    m_measOr = contrib[0];
    m_measAnd = contrib[1];
    auto *triggerLayout = new QHBoxLayout(trigger);
    triggerLayout->setContentsMargins(6, 2, 6, 2);
    triggerLayout->addWidget(state);
    triggerLayout->addWidget(RadioGroupTrigContrib);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(label(page, "LabelMeas", "Measure"));
    buttons->addWidget(LabelMeasNum);
    for (QPushButton *b : {ButtonMeas, ButtonDelMeas, ButtonPrevMeas, ButtonNextMeas, ButtonApply})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *grid = new QGridLayout;
    grid->addWidget(label(page, "LabelDescrMeas", "Description"), 0, 0);
    grid->addWidget(EditDescrMeas, 0, 1, 1, 3);
    grid->addWidget(label(page, "LabelMeasPos", "Position"), 1, 0);
    auto *pos = new QHBoxLayout;
    pos->addWidget(EditMeasPos);
    pos->addWidget(ButtonSelMeasPos);
    pos->addWidget(CheckBoxOmo);
    pos->addWidget(CheckBoxCalc);
    pos->addStretch();
    grid->addLayout(pos, 1, 1, 1, 3);
    grid->addWidget(label(page, "LabelTransfRatio", "Transformer ratio factor"), 2, 0);
    grid->addWidget(EditTransfRatio, 2, 1);
    grid->addWidget(RadioGroupSecCurr, 3, 0, 1, 4);
    grid->addWidget(RadioGroupSecVoltage, 4, 0, 1, 4);
    grid->addWidget(label(page, "LabelTreshLow", "Treshold Low (% secondary value)"), 5, 0);
    grid->addLayout(low, 5, 1);
    grid->addWidget(label(page, "LabelTreshHi", "Treshold High (% secondary value)"), 5, 2);
    grid->addLayout(high, 5, 3);
    grid->addWidget(trigger, 6, 0, 1, 4);
    grid->setColumnStretch(4, 1);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(buttons);
    layout->addLayout(grid);
    layout->addStretch();

    m_measControls = {LabelMeasNum,
                      ButtonDelMeas,
                      ButtonPrevMeas,
                      ButtonNextMeas,
                      EditDescrMeas,
                      EditMeasPos,
                      ButtonSelMeasPos,
                      CheckBoxOmo,
                      CheckBoxCalc,
                      EditTransfRatio,
                      RadioGroupSecCurr,
                      RadioGroupSecVoltage,
                      EditTreshLow,
                      lowUp,
                      lowDown,
                      EditTreshHi,
                      hiUp,
                      hiDown,
                      trigger};

    connect(ButtonMeas, &QPushButton::clicked, this, &TFrmCnfParamSkHosket::ButtonMeasClick);
    connect(ButtonDelMeas, &QPushButton::clicked, this, &TFrmCnfParamSkHosket::ButtonDelMeasClick);
    connect(ButtonPrevMeas, &QPushButton::clicked, this,
            &TFrmCnfParamSkHosket::ButtonPrevMeasClick);
    connect(ButtonNextMeas, &QPushButton::clicked, this,
            &TFrmCnfParamSkHosket::ButtonNextMeasClick);
    connect(ButtonApply, &QPushButton::clicked, this, &TFrmCnfParamSkHosket::ButtonApplyClick);
    connect(ButtonSelMeasPos, &QPushButton::clicked, this,
            &TFrmCnfParamSkHosket::ButtonSelMeasPosClick);
    for (QLineEdit *e : {EditDescrMeas, EditTransfRatio, EditTreshLow, EditTreshHi})
        connect(e, &QLineEdit::textChanged, this, &TFrmCnfParamSkHosket::OnMeasChange);
    std::vector<QAbstractButton *> toggles{CheckBoxOmo,    CheckBoxCalc, CheckBoxTrigLow,
                                           CheckBoxTrigHi, m_measOr,     m_measAnd};
    toggles.insert(toggles.end(), m_currentRanges.begin(), m_currentRanges.end());
    toggles.insert(toggles.end(), m_voltageRanges.begin(), m_voltageRanges.end());
    for (QAbstractButton *b : toggles)
        connect(b, &QAbstractButton::toggled, this, &TFrmCnfParamSkHosket::OnMeasChange);
}

void TFrmCnfParamSkHosket::buildDigitals(QWidget *page)
{
    LabelDigNum = label(page, "LabelDigNum", "0");
    ButtonDig = button(page, "ButtonDig", "Add");
    ButtonDelDig = button(page, "ButtonDelDig", "Delete");
    ButtonPrevDig = button(page, "ButtonPrevDig", "<<");
    ButtonNextDig = button(page, "ButtonNextDig", ">>");
    EditDescrDig = edit(page, "EditDescrDig", 48, 300);
    EditDigPos = edit(page, "EditDigPos", 2, 40);
    EditDigPos->setReadOnly(true);
    ButtonSelDigPos = button(page, "ButtonSelDigPos", "Select Measure Position");
    auto *rest = makeNamed<QGroupBox>(page, QStringLiteral("GroupBoxRestState"));
    rest->setTitle(QStringLiteral("Rest State"));
    RBRestOpen =
        makeNamed<QRadioButton>(rest, QStringLiteral("RBRestOpen"), QStringLiteral("Open"));
    RBRestClose =
        makeNamed<QRadioButton>(rest, QStringLiteral("RBRestClose"), QStringLiteral("Close"));
    auto *restLayout = new QHBoxLayout(rest);
    restLayout->setContentsMargins(6, 2, 6, 2);
    restLayout->addWidget(RBRestOpen);
    restLayout->addWidget(RBRestClose);
    auto *filtering = makeNamed<QGroupBox>(page, QStringLiteral("GroupBoxFiltering"));
    filtering->setTitle(QStringLiteral("Filtering"));
    QPushButton *up, *down;
    QHBoxLayout *bumpless = spinRow(filtering, "EditBumplessFilter", EditBumplessFilter, up, down);
    m_bumpless = new TGestRange(EditBumplessFilter, up, down, 5, 150, 5, 1);
    auto *filterLayout = new QHBoxLayout(filtering);
    filterLayout->setContentsMargins(6, 2, 6, 2);
    filterLayout->addWidget(label(filtering, "LabelBumpless", "Bumpless filter (ms)"));
    filterLayout->addLayout(bumpless);
    auto *trigger = makeNamed<QGroupBox>(page, QStringLiteral("GroupBoxTrigDig"));
    trigger->setTitle(QStringLiteral("Trigger"));
    CBAbilTrigDig =
        makeNamed<QCheckBox>(trigger, QStringLiteral("CBAbilTrigDig"), QStringLiteral("Enable"));
    GroupBoxTrigDigTrans = makeNamed<QGroupBox>(trigger, QStringLiteral("GroupBoxTrigDigTrans"));
    GroupBoxTrigDigTrans->setTitle(QStringLiteral("State"));
    RBLow2Hi = makeNamed<QRadioButton>(GroupBoxTrigDigTrans, QStringLiteral("RBLow2Hi"),
                                       QStringLiteral("Low2Hi"));
    RBHi2Low = makeNamed<QRadioButton>(GroupBoxTrigDigTrans, QStringLiteral("RBHi2Low"),
                                       QStringLiteral("Hi2Low"));
    auto *transLayout = new QVBoxLayout(GroupBoxTrigDigTrans);
    transLayout->setContentsMargins(6, 2, 6, 2);
    transLayout->addWidget(RBLow2Hi);
    transLayout->addWidget(RBHi2Low);
    std::vector<QRadioButton *> contrib;
    RadioGroupContribDig =
        radioGroup(trigger, "RadioGroupContribDig", "Contributor", {"OR", "AND"}, 1, contrib);
    m_digOr = contrib[0];
    m_digAnd = contrib[1];
    GroupBoxTrigDigTrans->setVisible(false);
    RadioGroupContribDig->setVisible(false);
    auto *triggerLayout = new QHBoxLayout(trigger);
    triggerLayout->setContentsMargins(6, 2, 6, 2);
    triggerLayout->addWidget(CBAbilTrigDig);
    triggerLayout->addWidget(GroupBoxTrigDigTrans);
    triggerLayout->addWidget(RadioGroupContribDig);
    triggerLayout->addStretch();

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(label(page, "LabelDig", "Digital"));
    buttons->addWidget(LabelDigNum);
    for (QPushButton *b : {ButtonDig, ButtonDelDig, ButtonPrevDig, ButtonNextDig})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *grid = new QGridLayout;
    grid->addWidget(label(page, "LabelDescrDig", "Description"), 0, 0);
    grid->addWidget(EditDescrDig, 0, 1);
    grid->addWidget(label(page, "LabelDigPos", "Position"), 1, 0);
    auto *pos = new QHBoxLayout;
    pos->addWidget(EditDigPos);
    pos->addWidget(ButtonSelDigPos);
    pos->addStretch();
    grid->addLayout(pos, 1, 1);
    grid->setColumnStretch(2, 1);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(buttons);
    layout->addLayout(grid);
    layout->addWidget(rest);
    layout->addWidget(filtering);
    layout->addWidget(trigger);
    layout->addStretch();

    m_digControls = {LabelDigNum, ButtonDelDig,    ButtonPrevDig, ButtonNextDig, EditDescrDig,
                     EditDigPos,  ButtonSelDigPos, rest,          filtering,     trigger};

    connect(ButtonDig, &QPushButton::clicked, this, &TFrmCnfParamSkHosket::ButtonDigClick);
    connect(ButtonDelDig, &QPushButton::clicked, this, &TFrmCnfParamSkHosket::ButtonDelDigClick);
    connect(ButtonPrevDig, &QPushButton::clicked, this, &TFrmCnfParamSkHosket::ButtonPrevDigClick);
    connect(ButtonNextDig, &QPushButton::clicked, this, &TFrmCnfParamSkHosket::ButtonNextDigClick);
    connect(ButtonSelDigPos, &QPushButton::clicked, this,
            &TFrmCnfParamSkHosket::ButtonSelDigPosClick);
    for (QLineEdit *e : {EditDescrDig, EditBumplessFilter})
        connect(e, &QLineEdit::textChanged, this, &TFrmCnfParamSkHosket::OnDigChange);
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{
             RBRestOpen, RBRestClose, CBAbilTrigDig, RBLow2Hi, RBHi2Low, m_digOr, m_digAnd})
        connect(b, &QAbstractButton::toggled, this, &TFrmCnfParamSkHosket::OnDigChange);
}

void TFrmCnfParamSkHosket::buildTrigger(QWidget *page)
{
    QPushButton *preUp, *preDown, *postUp, *postDown, *maxUp, *maxDown;
    QHBoxLayout *pre = spinRow(page, "EditTPre", EditTPre, preUp, preDown);
    QHBoxLayout *post = spinRow(page, "EditTPost", EditTPost, postUp, postDown);
    QHBoxLayout *max = spinRow(page, "EditTMax", EditTMax, maxUp, maxDown);
    m_tPre = new TGestRange(EditTPre, preUp, preDown, 100, 500, 10, 1);
    m_tPost = new TGestRange(EditTPost, postUp, postDown, 100, 5000, 10, 1);
    m_tMax = new TGestRange(EditTMax, maxUp, maxDown, 2, 15, 1, 1);
    auto *times = new QGridLayout;
    times->addWidget(label(page, "LabelTPre", "Tpre (ms)"), 0, 0);
    times->addLayout(pre, 0, 1);
    times->addWidget(label(page, "LabelTPost", "Tpost (ms)"), 1, 0);
    times->addLayout(post, 1, 1);
    times->addWidget(label(page, "LabelTMax", "Tmax (s)"), 2, 0);
    times->addLayout(max, 2, 1);
    auto *column = new QWidget(page);
    FrameServiceTcTrig =
        addService(column, "FrameServiceTcTrig", QStringLiteral("Activation/Deactivation Command"));
    auto *columnLayout = cardlayout::stackFrames(column, {FrameServiceTcTrig});
    columnLayout->insertLayout(0, times);
    Tframe_dig_diag_treat *treatTc = addTreatment(page, "frame_dig_diag_treatTc", true);
    cardlayout::besideTreatment(page, column, treatTc);
}

void TFrmCnfParamSkHosket::bindParams()
{
    const QString table = ParamTable();
    static constexpr Binding kParams[] = {
        {"EditCOMTRADE", u"", text("COMTRADE_FILE_NAME", 8)},
        {"EditTPre", u"", range("T_PRE", false)},
        {"EditTPost", u"", range("T_POST", false)},
        {"EditTMax", u"", range("T_MAX", false)},
        {"CheckBoxRemTrig1", u"", yesNo("REM_TRIG_1")},
        {"CheckBoxRemTrig2", u"", yesNo("REM_TRIG_2")},
        // A row the rack editor made holds no interface or voltage yet: they read as index 0,
        // as the compiler reads them, so opening and saving changes nothing the RTU receives.
        // Only a card without a row shows the start values.
        {"ComboBoxIntfType", u"", withDefault(listIndex("INTF_TYPE"), "0")},
        {"ComboBoxAuxVolt", u"", untracked(withDefault(listIndex("AUX_VOLTAGE"), "3"))}, // "110"
    };
    BindControls(table, kParams);
}

int TFrmCnfParamSkHosket::GetInterfaceType() const
{
    return ComboBoxIntfType->currentIndex() == 1 ? 1 : 0;
}

bool TFrmCnfParamSkHosket::isCurrentInput(int pos) const
{
    return GetInterfaceType() == 0 && pos > 3;
}

void TFrmCnfParamSkHosket::setMeasureEdited(bool edited)
{
    MeasureEdited = edited;
    // "Apply" stores the shown channel, so it is offered only while that differs.
    ButtonApply->setEnabled(edited && CurMeasure >= 0);
}

void TFrmCnfParamSkHosket::channelsChanged()
{
    if (!IsFilling())
        SetModified();
}

// --- loading and saving the channels ------------------------------------------------------

void TFrmCnfParamSkHosket::LoadMeasures()
{
    Measures.clear();
    auto st = Database().prepare(
        "SELECT ANALOG_FR.DESCR, ANALOG_FR.POS, ANALOG_FR.OMOPOLAR, ANALOG_FR.CALC, "
        "ANALOG_FR.RATIO, ANALOG_FR.C_RANGE, ANALOG_FR.V_RANGE, ANALOG_FR.TRESH_LOW, "
        "ANALOG_FR.TRESH_HI, ANALOG_FR.TRIGGER, ANALOG_FR.CONTRIB FROM ANALOG_FR, "
        "EQUIPAGGIAMENTO WHERE ANALOG_FR.ID_SK = EQUIPAGGIAMENTO.ID_SCHEDA AND "
        "ANALOG_FR.ID_SK = ? ORDER BY ANALOG_FR.ID");
    st.bindAll({GetCardId()});
    while (st.step()) {
        TFrMeasure m;
        m.Descr = QString::fromStdString(st.column(0).toText());
        m.Pos = st.column(1).isNull() ? -1 : static_cast<int>(st.column(1).toInt());
        m.Omopolar = st.column(2).toInt() != 0;
        m.Calc = st.column(3).toInt() != 0;
        m.Ratio = QString::fromStdString(st.column(4).toText());
        m.CRange = static_cast<int>(st.column(5).toInt());
        m.VRange = static_cast<int>(st.column(6).toInt());
        m.TreshLow = static_cast<int>(st.column(7).toInt());
        m.TreshHi = static_cast<int>(st.column(8).toInt());
        m.Trigger = static_cast<int>(st.column(9).toInt());
        m.Contrib = st.column(10).toInt() != 0;
        Measures.push_back(m);
    }
}

void TFrmCnfParamSkHosket::LoadDigitals()
{
    Digitals.clear();
    auto st = Database().prepare(
        "SELECT DIGITAL_FR.DESCR, DIGITAL_FR.POS, DIGITAL_FR.REST_STATE, DIGITAL_FR.BUMP_FILT, "
        "DIGITAL_FR.TRIG_STATE, DIGITAL_FR.CONTRIB FROM DIGITAL_FR, EQUIPAGGIAMENTO WHERE "
        "DIGITAL_FR.ID_SK = EQUIPAGGIAMENTO.ID_SCHEDA AND DIGITAL_FR.ID_SK = ? ORDER BY "
        "DIGITAL_FR.ID");
    st.bindAll({GetCardId()});
    while (st.step()) {
        TFrDigital d;
        d.Descr = QString::fromStdString(st.column(0).toText());
        d.Pos = st.column(1).isNull() ? -1 : static_cast<int>(st.column(1).toInt());
        d.RestState = static_cast<int>(st.column(2).toInt());
        d.BumpFilt = static_cast<int>(st.column(3).toInt());
        d.TrigState = static_cast<int>(st.column(4).toInt());
        d.Contrib = static_cast<int>(st.column(5).toInt());
        Digitals.push_back(d);
    }
}

void TFrmCnfParamSkHosket::AfterSave()
{
    CardParamForm::AfterSave();
    SaveMeasures();
    SaveDigitals();
}

void TFrmCnfParamSkHosket::SaveMeasures()
{
    // Rewritten whole, inside the form's transaction: a failure keeps the rows as they were.
    platform::db::Connection &db = Database();
    db.execute("DELETE FROM ANALOG_FR WHERE ID_SK = ?", {GetCardId()});
    auto insert = db.prepare(
        "INSERT INTO ANALOG_FR (ID_SK, POS, DESCR, OMOPOLAR, CALC, RATIO, C_RANGE, V_RANGE, "
        "TRESH_LOW, TRESH_HI, TRIGGER, CONTRIB) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const TFrMeasure &m : Measures) {
        insert.reset();
        insert.bindAll({GetCardId(), m.Pos, m.Descr.toStdString(), m.Omopolar ? 1 : 0,
                        m.Calc ? 1 : 0, m.Ratio.toStdString(), m.CRange, m.VRange, m.TreshLow,
                        m.TreshHi, m.Trigger, m.Contrib ? 1 : 0});
        insert.step();
    }
}

void TFrmCnfParamSkHosket::SaveDigitals()
{
    platform::db::Connection &db = Database();
    db.execute("DELETE FROM DIGITAL_FR WHERE ID_SK = ?", {GetCardId()});
    auto insert = db.prepare("INSERT INTO DIGITAL_FR (ID_SK, POS, DESCR, REST_STATE, BUMP_FILT, "
                             "TRIG_STATE, CONTRIB) VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (const TFrDigital &d : Digitals) {
        insert.reset();
        insert.bindAll({GetCardId(), d.Pos, d.Descr.toStdString(), d.RestState, d.BumpFilt,
                        d.TrigState, d.Contrib});
        insert.step();
    }
}

// --- the analog channels --------------------------------------------------------------------

void TFrmCnfParamSkHosket::ShowMeasure()
{
    FlagScope showing(m_showing);
    if (Measures.empty()) {
        CurMeasure = -1;
        for (QWidget *w : m_measControls)
            w->setEnabled(false);
        ButtonMeas->setEnabled(true);
        LabelMeasNum->setText(QStringLiteral("0"));
        setMeasureEdited(false);
        return;
    }
    for (QWidget *w : m_measControls)
        w->setEnabled(true);
    ButtonMeas->setEnabled(Measures.size() < kMaxMeasures);
    const TFrMeasure &m = Measures[static_cast<std::size_t>(CurMeasure)];
    LabelMeasNum->setText(QString::number(CurMeasure + 1));
    EditDescrMeas->setText(m.Descr);
    EditMeasPos->setText(QString::number(m.Pos + 1));
    (m.Omopolar ? CheckBoxOmo : CheckBoxCalc)->setChecked(true);
    EditTransfRatio->setText(m.Ratio);
    checkIndex(m_currentRanges, m.CRange);
    checkIndex(m_voltageRanges, m.VRange);
    m_treshLow->SetValue(m.TreshLow);
    m_treshHi->SetValue(m.TreshHi);
    CheckBoxTrigLow->setChecked((m.Trigger & 1) != 0);
    CheckBoxTrigHi->setChecked((m.Trigger & 2) != 0);
    (m.Contrib ? m_measAnd : m_measOr)->setChecked(true);
    const bool current = isCurrentInput(m.Pos);
    RadioGroupSecCurr->setVisible(current);
    RadioGroupSecVoltage->setVisible(!current);
    const bool residual = m.Pos == 3 || m.Pos == 7;
    CheckBoxOmo->setVisible(residual);
    CheckBoxCalc->setVisible(residual);
    if (!residual)
        clearBoth(CheckBoxOmo, CheckBoxCalc);
    setMeasureEdited(false);
}

void TFrmCnfParamSkHosket::StoreMeasure()
{
    if (Measures.empty() || CurMeasure < 0)
        return;
    if (MeasureEdited)
        channelsChanged();
    TFrMeasure &m = Measures[static_cast<std::size_t>(CurMeasure)];
    m.Descr = EditDescrMeas->text();
    m.Omopolar = CheckBoxOmo->isChecked();
    m.Calc = CheckBoxCalc->isChecked();
    m.CRange = checkedIndex(m_currentRanges);
    m.VRange = checkedIndex(m_voltageRanges);
    m.Ratio = EditTransfRatio->text();
    m.TreshLow = m_treshLow->GetValue(false);
    m.TreshHi = m_treshHi->GetValue(false);
    m.Trigger = (CheckBoxTrigLow->isChecked() ? 1 : 0) + (CheckBoxTrigHi->isChecked() ? 2 : 0);
    m.Contrib = m_measAnd->isChecked();
    setMeasureEdited(false);
}

bool TFrmCnfParamSkHosket::ValidateMeasure()
{
    if (Measures.empty() || CurMeasure < 0)
        return true;
    const TFrMeasure &m = Measures[static_cast<std::size_t>(CurMeasure)];
    bool ok = m.Pos >= 0;
    if (ok) {
        // The kind comes from the stored input; "Measured" as the engineer sees it now.
        const Bounds b = boundsOf(isCurrentInput(m.Pos), CheckBoxOmo->isChecked());
        const bool low = CheckBoxTrigLow->isChecked(), high = CheckBoxTrigHi->isChecked();
        const int lowValue = m_treshLow->GetValue(false), highValue = m_treshHi->GetValue(false);
        if (low && !within(lowValue, b.lowMin, b.lowMax, b.step))
            ok = false;
        if (high && !within(highValue, b.highMin, b.highMax, b.step))
            ok = false;
        // The low threshold at most 0.8 times the high one, in whole numbers.
        if (low && high && lowValue * 5 > highValue * 4)
            ok = false;
    }
    if (!ok)
        PageControl->setCurrentWidget(TabSheetMeas);
    return ok;
}

void TFrmCnfParamSkHosket::OnMeasChange()
{
    if (m_showing || IsFilling())
        return;
    setMeasureEdited(true);
}

void TFrmCnfParamSkHosket::ButtonMeasClick()
{
    if (!ValidateMeasure())
        return;
    StoreMeasure();
    Measures.push_back(TFrMeasure{});
    CurMeasure = static_cast<int>(Measures.size()) - 1;
    channelsChanged();
    ShowMeasure();
}

void TFrmCnfParamSkHosket::ButtonPrevMeasClick()
{
    if (CurMeasure <= 0 || !ValidateMeasure())
        return;
    StoreMeasure();
    --CurMeasure;
    ShowMeasure();
}

void TFrmCnfParamSkHosket::ButtonNextMeasClick()
{
    if (Measures.empty())
        return;
    const bool next = CurMeasure + 1 < static_cast<int>(Measures.size());
    if (!next || !ValidateMeasure())
        return;
    StoreMeasure();
    ++CurMeasure;
    ShowMeasure();
}

void TFrmCnfParamSkHosket::ButtonDelMeasClick()
{
    if (Measures.empty() || CurMeasure < 0)
        return;
    Measures.erase(Measures.begin() + CurMeasure);
    if (CurMeasure >= static_cast<int>(Measures.size()))
        CurMeasure = static_cast<int>(Measures.size()) - 1;
    ShowMeasure();
    channelsChanged();
}

void TFrmCnfParamSkHosket::ButtonApplyClick()
{
    if (ValidateMeasure())
        StoreMeasure();
}

void TFrmCnfParamSkHosket::ButtonSelMeasPosClick()
{
    if (Measures.empty() || CurMeasure < 0)
        return;
    std::vector<int> positions;
    for (const TFrMeasure &m : Measures)
        positions.push_back(m.Pos);
    TFormPuntiKelpin &picker = FormPuntiKelpin();
    picker.PanelLumbra->setVisible(GetInterfaceType() == 1);
    picker.SetPositions(positionsBut(positions, CurMeasure),
                        Measures[static_cast<std::size_t>(CurMeasure)].Pos);
    if (picker.exec() != QDialog::Accepted)
        return;
    Measures[static_cast<std::size_t>(CurMeasure)].Pos = picker.GetPosition();
    StoreMeasure();
    ShowMeasure();
    channelsChanged();
    setMeasureEdited(true);
}

void TFrmCnfParamSkHosket::ComboBoxIntfTypeChange()
{
    if (IsFilling())
        return;
    // The channel kinds follow the interface: its channels go with it.
    Measures.clear();
    CurMeasure = -1;
    ShowMeasure();
    channelsChanged();
}

// --- the digital channels -------------------------------------------------------------------

void TFrmCnfParamSkHosket::ShowDigital()
{
    FlagScope showing(m_showing);
    if (Digitals.empty()) {
        CurDigital = -1;
        for (QWidget *w : m_digControls)
            w->setEnabled(false);
        LabelDigNum->setText(QStringLiteral("0"));
        DigitalEdited = false;
        return;
    }
    for (QWidget *w : m_digControls)
        w->setEnabled(true);
    const TFrDigital &d = Digitals[static_cast<std::size_t>(CurDigital)];
    LabelDigNum->setText(QString::number(CurDigital + 1));
    EditDescrDig->setText(d.Descr);
    EditDigPos->setText(QString::number(d.Pos + 1));
    (d.RestState != 0 ? RBRestOpen : RBRestClose)->setChecked(true);
    m_bumpless->SetValue(d.BumpFilt);
    CBAbilTrigDig->setChecked(d.TrigState != 0);
    (d.TrigState == 2 ? RBHi2Low : RBLow2Hi)->setChecked(true);
    (d.Contrib != 0 ? m_digAnd : m_digOr)->setChecked(true);
    GroupBoxTrigDigTrans->setVisible(CBAbilTrigDig->isChecked());
    RadioGroupContribDig->setVisible(CBAbilTrigDig->isChecked());
    DigitalEdited = false;
}

void TFrmCnfParamSkHosket::StoreDigital()
{
    if (Digitals.empty() || CurDigital < 0)
        return;
    if (DigitalEdited)
        channelsChanged();
    TFrDigital &d = Digitals[static_cast<std::size_t>(CurDigital)];
    d.Descr = EditDescrDig->text();
    d.RestState = RBRestOpen->isChecked() ? 1 : 0;
    d.BumpFilt = m_bumpless->GetValue(false);
    d.TrigState = !CBAbilTrigDig->isChecked() ? 0 : RBHi2Low->isChecked() ? 2 : 1;
    d.Contrib = m_digAnd->isChecked() ? 1 : 0;
    DigitalEdited = false;
}

bool TFrmCnfParamSkHosket::ValidateDigital()
{
    if (Digitals.empty() || CurDigital < 0 ||
        Digitals[static_cast<std::size_t>(CurDigital)].Pos >= 0)
        return true;
    PageControl->setCurrentWidget(TabSheetDig);
    return false;
}

void TFrmCnfParamSkHosket::OnDigChange()
{
    GroupBoxTrigDigTrans->setVisible(CBAbilTrigDig->isChecked());
    RadioGroupContribDig->setVisible(CBAbilTrigDig->isChecked());
    if (m_showing || IsFilling())
        return;
    DigitalEdited = true;
}

void TFrmCnfParamSkHosket::ButtonDigClick()
{
    if (!ValidateDigital())
        return;
    StoreDigital();
    Digitals.push_back(TFrDigital{});
    CurDigital = static_cast<int>(Digitals.size()) - 1;
    channelsChanged();
    ShowDigital();
}

void TFrmCnfParamSkHosket::ButtonPrevDigClick()
{
    if (CurDigital <= 0 || !ValidateDigital())
        return;
    StoreDigital();
    --CurDigital;
    ShowDigital();
}

void TFrmCnfParamSkHosket::ButtonNextDigClick()
{
    if (Digitals.empty() || !ValidateDigital())
        return;
    if (CurDigital + 1 >= static_cast<int>(Digitals.size()))
        return;
    StoreDigital();
    ++CurDigital;
    ShowDigital();
}

void TFrmCnfParamSkHosket::ButtonDelDigClick()
{
    if (Digitals.empty() || CurDigital < 0)
        return;
    Digitals.erase(Digitals.begin() + CurDigital);
    if (CurDigital >= static_cast<int>(Digitals.size()))
        CurDigital = static_cast<int>(Digitals.size()) - 1;
    ShowDigital();
    channelsChanged();
}

void TFrmCnfParamSkHosket::ButtonSelDigPosClick()
{
    if (Digitals.empty() || CurDigital < 0)
        return;
    std::vector<int> positions;
    for (const TFrDigital &d : Digitals)
        positions.push_back(d.Pos);
    TFormPuntiHosket &picker = FormPuntiHosket();
    // The second connector belongs to the 64-input card only.
    picker.PanelMC->setVisible(CardType == kJandor);
    picker.SetPositions(positionsBut(positions, CurDigital),
                        Digitals[static_cast<std::size_t>(CurDigital)].Pos);
    if (picker.exec() != QDialog::Accepted)
        return;
    Digitals[static_cast<std::size_t>(CurDigital)].Pos = picker.GetPosition();
    StoreDigital();
    ShowDigital();
    channelsChanged();
}

// --- checks ---------------------------------------------------------------------------------

bool TFrmCnfParamSkHosket::ValidateFrParams()
{
    if (EditCOMTRADE->text().isEmpty()) {
        PageControl->setCurrentWidget(TabSheetGeneral);
        ShowErrorMessage(kComtradeNameMissing, this);
        return false;
    }
    const int pre = m_tPre->GetValue(false), post = m_tPost->GetValue(false);
    if (m_tMax->GetValue(false) * 1000 < pre + post + 500) {
        PageControl->setCurrentWidget(TabSheetTrig);
        return false;
    }
    return true;
}

bool TFrmCnfParamSkHosket::ValidateBeforeFrames()
{
    PageControl->setCurrentWidget(TabSheetGeneral);
    if (!ValidateFrParams() || !ValidateMeasure())
        return false;
    StoreMeasure();
    if (!ValidateDigital())
        return false;
    StoreDigital();
    return true;
}

void TFrmCnfParamSkHosket::PageControlChange()
{
    QWidget *page = PageControl->currentWidget();
    frame_dig_diag_treat1->setVisible(page == TabSheetGeneral || page == TabSheetDiag);
}

} // namespace plantforge
