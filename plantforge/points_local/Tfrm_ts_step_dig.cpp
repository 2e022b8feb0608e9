// The digital step position editor and, with the time tag, its twin.
#include "plantforge/points_local/Tfrm_ts_step_dig.h"

#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "plantforge/framework/BoardPositions.h"
#include "plantforge/points_local/DetailPanels.h"
#include "plantforge/framework/RadioGroup.h"
#include "plantforge/framework/SpinControl.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace plantforge {
namespace {

constexpr char kPoints[] = "STEPPOSITIONINFORMATION";
constexpr char kDetail[] = "TAPCHANGERDIGITALE";

} // namespace

Tfrm_ts_step_dig::Tfrm_ts_step_dig(platform::db::Connection &db, QWidget *mdiParent)
    : Tfrm_ts_step_dig(db, mdiParent, false)
{}

Tfrm_ts_step_dig::Tfrm_ts_step_dig(platform::db::Connection &db, QWidget *mdiParent,
                                   bool timeTagged)
    : Tform_ts_loca_base(db, mdiParent), m_timeTagged(timeTagged)
{
    setObjectName(timeTagged ? QStringLiteral("frm_ts_step_dig_wtt")
                             : QStringLiteral("frm_ts_step_dig"));
    setWindowTitle(timeTagged ? QStringLiteral("Digital Step Position Information - Step "
                                               "Position Information with Time Tag")
                              : QStringLiteral("Digital Step Position Information - Step "
                                               "Position Information"));
    auto *outer = new QVBoxLayout(DetailArea());
    outer->setContentsMargins(0, 0, 0, 0);
    PageControl1 = makeNamed<QTabWidget>(DetailArea(), "PageControl1");
    outer->addWidget(PageControl1);
    auto *page = makeNamed<QWidget>(nullptr, "TabSheet2");
    PageControl1->addTab(page, QStringLiteral("Digital Step Position"));
    auto *grid = new QGridLayout(page);

    RadioGroupSigType = new RadioGroup(page, QStringLiteral("RadioGroupSigType"),
                                       QStringLiteral("Signal Type"),
                                       {QStringLiteral("BCD"), QStringLiteral("1/N"),
                                        QStringLiteral("BINARY")},
                                       3);
    grid->addWidget(RadioGroupSigType, 0, 0);
    const auto countPanel = [&](const char *name, const QString &caption, const char *e,
                                const char *up, const char *down, SpinControl &spin) {
        QGroupBox *box = MakePanel(page, name, caption);
        auto *g = new QGridLayout(box);
        spin = MakeSpinControl(box, g, 0, 0, e, up, down);
        grid->addWidget(box, 0, 1);
        return box;
    };
    SpinControl bcd, gray, bin;
    PanelBCD = countPanel("PanelBCD", QStringLiteral(" N Digits"), "EditNumCifreBCD",
                          "BtnUpNumCifreBCD", "BtnDwNumCifreBCD", bcd);
    PanelGray = countPanel("PanelGray", QStringLiteral(" N Bits"), "EditNumCifreGray",
                           "BtnUpNumCifreGray", "BtnDwNumCifreGray", gray);
    PanelBinary = countPanel("PanelBinary", QStringLiteral(" N Bits"), "EditNumCifreBin",
                             "BtnUpNumCifreBin", "BtnDwNumCifreBin", bin);
    EditNumCifreBCD = bcd.edit;
    EditNumCifreGray = gray.edit;
    EditNumCifreBin = bin.edit;

    auto *criterion = makeNamed<QWidget>(page, "PanelCriterion");
    auto *criterionRow = new QHBoxLayout(criterion);
    criterionRow->setContentsMargins(0, 0, 0, 0);
    RBMoving = makeNamed<QRadioButton>(criterion, "RBMoving",
                                       QStringLiteral("Moving Device Ctriterion"));
    RBError = makeNamed<QRadioButton>(criterion, "RBError", QStringLiteral("Error Criterion"));
    criterionRow->addWidget(RBMoving);
    criterionRow->addWidget(RBError);
    grid->addWidget(criterion, 1, 0, 1, 2);

    RadioGroupMovDev = new RadioGroup(page, QStringLiteral("RadioGroupMovDev"),
                                      QStringLiteral("Moving device criterion format"),
                                      {QStringLiteral("State"), QStringLiteral("Pulse"),
                                       QStringLiteral("Time-out")},
                                      3);
    RadioGroupMovErr = new RadioGroup(page, QStringLiteral("RadioGroupMovErr"),
                                      QStringLiteral("Error Criterion Format"),
                                      {QStringLiteral("State"), QStringLiteral("Pulse")}, 2);
    grid->addWidget(RadioGroupMovDev, 2, 0);
    grid->addWidget(RadioGroupMovErr, 2, 0);

    PanelDevState = MakePanel(page, "PanelDevState", QStringLiteral("Rest State"));
    auto *state = new QGridLayout(PanelDevState);
    MakeOpClPair(PanelDevState, state, RBStateOpen, "RBStateOpen", RBStateClose, "RBStateClose");
    PanelDevPulse = MakePanel(page, "PanelDevPulse", QStringLiteral("Rest State"));
    auto *pulse = new QGridLayout(PanelDevPulse);
    MakeOpClPair(PanelDevPulse, pulse, RBPulseOpen, "RBPulseOpen", RBPulseClose, "RBPulseClose");
    pulse->addWidget(
        makeNamed<QLabel>(PanelDevPulse, "Label11", QStringLiteral("Min.Pulse Dur. (ms)")), 1, 0);
    const SpinControl p =
        MakeSpinControl(PanelDevPulse, pulse, 1, 1, "EditPulsDur", "BtnUpPulsDur", "BtnDwPulsDur");
    EditPulsDur = p.edit;
    PanelDevTmo = MakePanel(page, "PanelDevTmo", QStringLiteral("Idle time"));
    auto *tmo = new QGridLayout(PanelDevTmo);
    const SpinControl i =
        MakeSpinControl(PanelDevTmo, tmo, 0, 0, "EditIdle", "BtnUpIdle", "BtnDwIdle");
    EditIdle = i.edit;
    PanelDevStateErr = MakePanel(page, "PanelDevStateErr", QStringLiteral("Rest State"));
    auto *stateErr = new QGridLayout(PanelDevStateErr);
    MakeOpClPair(PanelDevStateErr, stateErr, RBOpStateResErr, "RBOpStateResErr", RBClStateResErr,
         "RBClStateResErr");
    PanelDevPulseErr = MakePanel(page, "PanelDevPulseErr", QStringLiteral("Rest State"));
    auto *pulseErr = new QGridLayout(PanelDevPulseErr);
    MakeOpClPair(PanelDevPulseErr, pulseErr, RBOpPulseResErr, "RBOpPulseResErr", RBClPulseResErr,
         "RBClPulseResErr");
    pulseErr->addWidget(
        makeNamed<QLabel>(PanelDevPulseErr, "Label1", QStringLiteral("Min.Pulse Dur. (ms)")), 1, 0);
    const SpinControl pe = MakeSpinControl(PanelDevPulseErr, pulseErr, 1, 1, "EditPulsDurErr",
                                           "BtnUpPulsDurErr", "BtnDwPulsDurErr");
    EditPulsDurErr = pe.edit;
    // The criterion panels share one place; one at most is shown.
    for (QGroupBox *box :
         {PanelDevState, PanelDevPulse, PanelDevTmo, PanelDevStateErr, PanelDevPulseErr})
        grid->addWidget(box, 2, 1);

    Panelbit = MakePanel(page, "Panelbit", QStringLiteral("Input State Associated to Bit 1"));
    auto *bit = new QGridLayout(Panelbit);
    MakeOpClPair(Panelbit, bit, RBInpOpen, "RBInpOpen", RBInpClose, "RBInpClose");
    bit->addWidget(makeNamed<QLabel>(Panelbit, "Label12", QStringLiteral("Bumpless Filter (ms)")),
                   0, 2);
    const SpinControl b =
        MakeSpinControl(Panelbit, bit, 0, 3, "EditBumpless", "BtnUpBumpless", "BtnDwBumpless");
    EditBumpless = b.edit;
    grid->addWidget(Panelbit, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);

    // The form's design state.
    RadioGroupSigType->SetItemIndex(0);
    RadioGroupMovDev->SetItemIndex(0);
    RadioGroupMovErr->SetItemIndex(0);
    RBMoving->setChecked(true);
    for (QLineEdit *e : {EditPulsDur, EditIdle, EditPulsDurErr})
        e->setText(QStringLiteral("50"));
    for (QWidget *w : std::initializer_list<QWidget *>{PanelGray, PanelBinary, PanelDevPulse,
                                                       PanelDevTmo, RadioGroupMovErr,
                                                       PanelDevStateErr, PanelDevPulseErr})
        w->hide();

    BcdDigitsRange = new TGestRange(EditNumCifreBCD, bcd.up, bcd.down, 1, 4, 1, 1);
    OneOfNBitsRange = new TGestRange(EditNumCifreGray, gray.up, gray.down, 7, 31, 1, 1);
    BinaryBitsRange = new TGestRange(EditNumCifreBin, bin.up, bin.down, 8, 16, 1, 1);
    PulseRange = new TGestRange(EditPulsDur, p.up, p.down, 50, 300, 50, 1);
    ErrorPulseRange = new TGestRange(EditPulsDurErr, pe.up, pe.down, 50, 300, 50, 1);
    IdleRange = new TGestRange(EditIdle, i.up, i.down, 50, 12750, 50, 1);
    FilterRange = new TGestRange(EditBumpless, b.up, b.down, 10, 60, 10, 1);
    IecAddrEdit->SetPointKind(PointKindTable::IecTypeOfKind(plant::code::StepPosition, timeTagged));
    BindHeaderTable();
    AddDetailsTable(kDetail, kPoints, QStringLiteral("INDICESTPI"), QStringLiteral("ID"));
    using Form = Tfrm_ts_step_dig;
    static const Binding kBound[] = {
        {nullptr, u"",
         withDefault(member<&Form::GetSignalType, &Form::SetSignalType>("TCD_Tipo"), "0")},
        {nullptr, u"", withDefault(member<&Form::GetCount, &Form::SetCount>("NumCifreOrBit"), "4")},
        {"RadioGroupMovDev", u"", withDefault(itemIndex("CriterioOrgMoto"), "0")},
        {"RBStateOpen", u"",
         withDefault(statePair("OrgMotoStatoRiposoStato", "RBStateClose"), "0")},
        {"RBPulseOpen", u"",
         withDefault(statePair("OrgMotoStatoRiposoImpulso", "RBPulseClose"), "0")},
        {"EditPulsDur", u"", steppedRange("OrgMotoDurMinImpulso")},
        {"EditPulsDurErr", u"", steppedRange("ErroreDurMinImpulso")},
        {"EditIdle", u"", steppedRange("DurTempoAttesa")},
        {"RBInpOpen", u"", statePair("StatoIngressi", "RBInpClose")},
        {"EditBumpless", u"", steppedRange("FiltroAntiR")},
        {"RBMoving", u"", withDefault(statePair("FormatoCriterio", "RBError", true), "0")},
        {"RadioGroupMovErr", u"", withDefault(itemIndex("CriterioErrore"), "0")},
        {"RBOpStateResErr", u"",
         withDefault(statePair("ErroreStatoRiposoStato", "RBClStateResErr", true), "0")},
        {"RBOpPulseResErr", u"",
         withDefault(statePair("ErroreStatoRiposoImpulso", "RBClPulseResErr", true), "0")},
        {nullptr, u"", occupation("Id_OccupazioneC1")},
    };
    BindControls(kDetail, kBound);
    for (QLineEdit *e : {EditNumCifreGray, EditNumCifreBin})
        WatchForChanges(e);
    for (TGestRange *r : {BcdDigitsRange})
        r->SetEnabled(false);

    connect(RadioGroupSigType, &RadioGroup::Selected, this,
            &Tfrm_ts_step_dig::RadioGroupSigTypeClick);
    for (RadioGroup *g : {RadioGroupMovDev, RadioGroupMovErr})
        connect(g, &RadioGroup::Selected, this, &Tfrm_ts_step_dig::RadioGroupMovDevClick);
    for (QRadioButton *rb : {RBMoving, RBError, RBOpStateResErr, RBClStateResErr, RBOpPulseResErr,
                             RBClPulseResErr})
        connect(rb, &QRadioButton::toggled, this, &Tfrm_ts_step_dig::RadioGroupMovDevClick);
    EnableDetailControls(false);
    CompactLayouts(DetailArea());
}

QString Tfrm_ts_step_dig::GetSignalType()
{
    const int item = RadioGroupSigType->ItemIndex();
    return item < 0 ? QString() : QString::number(kTypeCodes[item]);
}

void Tfrm_ts_step_dig::SetSignalType(const QString &text)
{
    bool ok = false;
    const int code = text.toInt(&ok);
    for (int item = 0; ok && item < 3; ++item) {
        if (kTypeCodes[item] == code)
            RadioGroupSigType->SetItemIndex(item);
    }
}

QString Tfrm_ts_step_dig::GetCount()
{
    switch (RadioGroupSigType->ItemIndex()) {
    case 0:
        return QString::number(BcdDigitsRange->GetValue(false));
    case 1:
        return QString::number(OneOfNBitsRange->GetValue(true));
    case 2:
        return QString::number(BinaryBitsRange->GetValue(true));
    default:
        return {};
    }
}

void Tfrm_ts_step_dig::SetCount(const QString &text)
{
    // The number of BCD digits is not offered: always two.
    BcdDigitsRange->SetValue(2);
    const int n = text.trimmed().toInt();
    OneOfNBitsRange->SetValue(n);
    BinaryBitsRange->SetValue(n);
}

int Tfrm_ts_step_dig::GetPositionCount() const
{
    switch (RadioGroupSigType->ItemIndex()) {
    case 0:
        return BcdDigitsRange->GetValue(false) * 4 + 1;
    case 1:
        return OneOfNBitsRange->GetValue(false) + 1;
    case 2:
        return BinaryBitsRange->GetValue(false) + 1;
    default:
        return 0;
    }
}

void Tfrm_ts_step_dig::RadioGroupSigTypeClick()
{
    const int item = RadioGroupSigType->ItemIndex();
    const bool moving = RBMoving->isChecked();
    PanelBCD->setVisible(moving && item == 0);
    PanelGray->setVisible(moving && item == 1);
    PanelBinary->setVisible(moving && item == 2);
    ChangedByUser();
}

void Tfrm_ts_step_dig::RadioGroupMovDevClick()
{
    const bool moving = RBMoving->isChecked();
    const bool error = RBError->isChecked();
    const int item = RadioGroupMovDev->ItemIndex();
    PanelDevState->setVisible(moving && item == 0);
    PanelDevPulse->setVisible(moving && item == 1);
    PanelDevTmo->setVisible(moving && item == 2);
    RadioGroupMovErr->setVisible(error);
    RadioGroupMovDev->setVisible(moving);
    const int errItem = RadioGroupMovErr->ItemIndex();
    PanelDevStateErr->setVisible(error && errItem == 0);
    PanelDevPulseErr->setVisible(error && errItem == 1);
    // The count panel follows the criterion too.
    const int type = RadioGroupSigType->ItemIndex();
    PanelBCD->setVisible(moving && type == 0);
    PanelGray->setVisible(moving && type == 1);
    PanelBinary->setVisible(moving && type == 2);
    ChangedByUser();
}

QString Tfrm_ts_step_dig::GetSelectSql() const
{
    return QStringLiteral(
               "SELECT A.ID, A.INDICESTPI AS INDICESTPI, A.DESCRIZIONE, A.CENTROA, A.CENTROB, "
               "A.CENTROC, A.EVENTOCENTROA, A.EVENTOCENTROB, A.EVENTOCENTROC, A.SPONTA, A.SPONTB, "
               "A.SPONTC, A.TrattStampaLocale, A.TrattLogLocale, A.TipoPunto, A.GRUPPO, A.WTT, "
               "A.DATASET_ID_A, A.DATASET_ID_B, A.DATASET_ID_C, B.FormatoCriterio, B.TCD_Tipo, "
               "B.Id_OccupazioneC1, B.NumCifreOrBit, B.CriterioOrgMoto, "
               "B.OrgMotoStatoRiposoStato, B.OrgMotoStatoRiposoImpulso, B.OrgMotoDurMinImpulso, "
               "B.DurTempoAttesa, B.StatoIngressi, B.CriterioErrore, B.ErroreStatoRiposoStato, "
               "B.ErroreStatoRiposoImpulso, B.ErroreDurMinImpulso, B.FiltroAntiR "
               "FROM STEPPOSITIONINFORMATION AS A, TAPCHANGERDIGITALE AS B "
               "WHERE B.INDICESTPI = A.ID AND A.WTT = ") +
           WttLiteral();
}

QString Tfrm_ts_step_dig::GetMaxIecAddrSql() const
{
    return KindMaxIecAddrSql();
}

bool Tfrm_ts_step_dig::AcceptsBoardType(int boardType) const
{
    return IsDigitalInputBoard(boardType);
}

int Tfrm_ts_step_dig::GetMixedSection(int boardType) const
{
    return DigitalInputSection(boardType);
}

void Tfrm_ts_step_dig::EnableDetailControls(bool enable)
{
    PageControl1->setEnabled(enable);
}

void Tfrm_ts_step_dig::DeleteRows()
{
    DeleteRowsByOccupationLink(QStringLiteral("TAPCHANGERDIGITALE"));
}

} // namespace plantforge
