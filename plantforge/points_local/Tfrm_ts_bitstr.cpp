// The bitstring editor and, with the time tag, its twin.
#include "plantforge/points_local/Tfrm_ts_bitstr.h"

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

constexpr char kPoints[] = "BITSTRING32BIT";
constexpr char kDetail[] = "TELESEGNALEMULTIPLO";

} // namespace

Tfrm_ts_bitstr::Tfrm_ts_bitstr(platform::db::Connection &db, QWidget *mdiParent)
    : Tfrm_ts_bitstr(db, mdiParent, false)
{}

Tfrm_ts_bitstr::Tfrm_ts_bitstr(platform::db::Connection &db, QWidget *mdiParent, bool timeTagged)
    : Tform_ts_loca_base(db, mdiParent), m_timeTagged(timeTagged)
{
    setObjectName(timeTagged ? QStringLiteral("frm_ts_bitstr_wtt")
                             : QStringLiteral("frm_ts_bitstr"));
    setWindowTitle(timeTagged
                       ? QStringLiteral("Multiple Telesignal - Bitstring 32 Bit with Time Tag")
                       : QStringLiteral("Multiple Telesignal - Bitstring 32 Bit"));
    auto *outer = new QVBoxLayout(DetailArea());
    outer->setContentsMargins(0, 0, 0, 0);
    PageControl1 = makeNamed<QTabWidget>(DetailArea(), "PageControl1");
    outer->addWidget(PageControl1);
    auto *page = makeNamed<QWidget>(nullptr, "TabSheet2");
    PageControl1->addTab(page, QStringLiteral("Multiple Telesignal"));
    auto *grid = new QGridLayout(page);

    PanelGray = MakePanel(page, "PanelGray", QStringLiteral(" N Bits"));
    auto *bits = new QGridLayout(PanelGray);
    const SpinControl n = MakeSpinControl(PanelGray, bits, 0, 0, "EditNumCifreGray",
                                          "BtnUpNumCifreGray", "BtnDwNumCifreGray");
    EditNumCifreGray = n.edit;
    grid->addWidget(PanelGray, 0, 0);

    RadioGroupMovDev = new RadioGroup(page, QStringLiteral("RadioGroupMovDev"),
                                      QStringLiteral("External Trigger Criterion Format"),
                                      {QStringLiteral("Leading Edge"),
                                       QStringLiteral("Trigger Pulse"), QStringLiteral("Time-out")},
                                      3);
    grid->addWidget(RadioGroupMovDev, 1, 0, 1, 2);

    PanelDevState = MakePanel(page, "PanelDevState", QStringLiteral("Transition"));
    auto *state = new QHBoxLayout(PanelDevState);
    RBStateOpen = makeNamed<QRadioButton>(PanelDevState, "RBStateOpen",
                                          QStringLiteral("Opened->Closed"));
    RBStateClose = makeNamed<QRadioButton>(PanelDevState, "RBStateClose",
                                           QStringLiteral("Closed->Opened"));
    state->addWidget(RBStateOpen);
    state->addWidget(RBStateClose);
    PanelDevPulse = MakePanel(page, "PanelDevPulse", QStringLiteral("Rest State"));
    auto *pulse = new QGridLayout(PanelDevPulse);
    RBPulseOpen = makeNamed<QRadioButton>(PanelDevPulse, "RBPulseOpen", QStringLiteral("Op"));
    RBPulseClose = makeNamed<QRadioButton>(PanelDevPulse, "RBPulseClose", QStringLiteral("Cl"));
    pulse->addWidget(RBPulseOpen, 0, 0);
    pulse->addWidget(RBPulseClose, 0, 1);
    pulse->addWidget(makeNamed<QLabel>(PanelDevPulse, "Label11",
                                       QStringLiteral("Min.Pulse Dur. (ms)")),
                     1, 0);
    const SpinControl p =
        MakeSpinControl(PanelDevPulse, pulse, 1, 1, "EditPulsDur", "BtnUpPulsDur", "BtnDwPulsDur");
    EditPulsDur = p.edit;
    PanelDevTmo = MakePanel(page, "PanelDevTmo", QStringLiteral("Idle time"));
    auto *tmo = new QGridLayout(PanelDevTmo);
    const SpinControl i =
        MakeSpinControl(PanelDevTmo, tmo, 0, 0, "EditIdle", "BtnUpIdle", "BtnDwIdle");
    EditIdle = i.edit;
    // The three criteria's panels share one place.
    grid->addWidget(PanelDevState, 2, 0, 1, 2);
    grid->addWidget(PanelDevPulse, 2, 0, 1, 2);
    grid->addWidget(PanelDevTmo, 2, 0, 1, 2);

    Panelbit = MakePanel(page, "Panelbit", QStringLiteral("Input State Associated to Bit 1"));
    auto *bit = new QGridLayout(Panelbit);
    RBInpOpen = makeNamed<QRadioButton>(Panelbit, "RBInpOpen", QStringLiteral("Op"));
    RBInpClose = makeNamed<QRadioButton>(Panelbit, "RBInpClose", QStringLiteral("Cl"));
    bit->addWidget(RBInpOpen, 0, 0);
    bit->addWidget(RBInpClose, 0, 1);
    bit->addWidget(makeNamed<QLabel>(Panelbit, "Label12", QStringLiteral("Bumpless Filter (ms)")),
                   1, 0);
    const SpinControl b =
        MakeSpinControl(Panelbit, bit, 1, 1, "EditBumpless", "BtnUpBumpless", "BtnDwBumpless");
    EditBumpless = b.edit;
    grid->addWidget(Panelbit, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);

    // The form's design state.
    EditNumCifreGray->setText(QStringLiteral("0"));
    EditPulsDur->setText(QStringLiteral("50"));
    EditIdle->setText(QStringLiteral("50"));
    RadioGroupMovDev->SetItemIndex(0);
    RBStateOpen->setChecked(true);
    RBPulseOpen->setChecked(true);
    RBInpOpen->setChecked(true);
    PanelDevPulse->hide();
    PanelDevTmo->hide();

    BitCountRange = new TGestRange(EditNumCifreGray, n.up, n.down, 8, 32, 8, 1);
    PulseRange = new TGestRange(EditPulsDur, p.up, p.down, 50, 300, 50, 1);
    IdleRange = new TGestRange(EditIdle, i.up, i.down, 50, 12750, 50, 1);
    FilterRange = new TGestRange(EditBumpless, b.up, b.down, 10, 60, 10, 1);
    IecAddrEdit->SetPointKind(PointKindTable::IecTypeOfKind(plant::code::BitString, timeTagged));
    BindHeaderTable();
    AddDetailsTable(kDetail, kPoints, QStringLiteral("INDICEBITS"), QStringLiteral("ID"));
    static const Binding kBound[] = {
        {"EditNumCifreGray", u"", withDefault(steppedRange("TSM_NumBit"), "8")},
        {"RadioGroupMovDev", u"", withDefault(itemIndex("TSM_CriterioExtTrigger"), "0")},
        {"RBStateOpen", u"", withDefault(statePair("TSM_TransizFronte", "RBStateClose"), "0")},
        {"RBPulseOpen", u"", withDefault(statePair("TSM_StatoRiposoImpulso", "RBPulseClose"), "0")},
        {"EditPulsDur", u"", steppedRange("TSM_DurMinImpulso")},
        {"EditIdle", u"", steppedRange("TSM_DurTempoAttesa")},
        {"RBInpOpen", u"", statePair("TSM_StatoIngressi", "RBInpClose")},
        {"EditBumpless", u"", steppedRange("TSM_FiltroAntiR")},
        {nullptr, u"", occupation("Id_OccupazioneC1")},
    };
    BindControls(kDetail, kBound);
    connect(RadioGroupMovDev, &RadioGroup::Selected, this, &Tfrm_ts_bitstr::RadioGroupMovDevClick);
    EnableDetailControls(false);
    CompactLayouts(DetailArea());
}

void Tfrm_ts_bitstr::RadioGroupMovDevClick()
{
    const int item = RadioGroupMovDev->ItemIndex();
    PanelDevState->setVisible(item == 0);
    PanelDevPulse->setVisible(item == 1);
    PanelDevTmo->setVisible(item == 2);
    ChangedByUser();
}

int Tfrm_ts_bitstr::GetPositionCount() const
{
    // The count the save stores: a typed value between the steps falls to the step below.
    const int bits = BitCountRange->GetValue(false);
    return 8 + (bits - 8) / 8 * 8 + 1;
}

QString Tfrm_ts_bitstr::GetSelectSql() const
{
    return QStringLiteral(
               "SELECT A.ID, A.INDICEBITS AS INDICEBITS, A.DESCRIZIONE, A.CENTROA, A.CENTROB, "
               "A.CENTROC, A.EVENTOCENTROA, A.EVENTOCENTROB, A.EVENTOCENTROC, A.SPONTA, A.SPONTB, "
               "A.SPONTC, A.TrattStampaLocale, A.TrattLogLocale, A.TipoPunto, A.GRUPPO, A.WTT, "
               "A.DATASET_ID_A, A.DATASET_ID_B, A.DATASET_ID_C, B.Id_OccupazioneC1, B.TSM_NumBit, "
               "B.TSM_FiltroAntiR, B.TSM_CriterioExtTrigger, B.TSM_TransizFronte, "
               "B.TSM_StatoRiposoImpulso, B.TSM_DurMinImpulso, B.TSM_DurTempoAttesa, "
               "B.TSM_StatoIngressi FROM BITSTRING32BIT AS A, TELESEGNALEMULTIPLO AS B "
               "WHERE B.INDICEBITS = A.ID AND A.WTT = ") +
           WttLiteral();
}

QString Tfrm_ts_bitstr::GetMaxIecAddrSql() const
{
    return KindMaxIecAddrSql();
}

bool Tfrm_ts_bitstr::AcceptsBoardType(int boardType) const
{
    return IsDigitalInputBoard(boardType);
}

int Tfrm_ts_bitstr::GetMixedSection(int boardType) const
{
    return DigitalInputSection(boardType);
}

void Tfrm_ts_bitstr::EnableDetailControls(bool enable)
{
    PageControl1->setEnabled(enable);
}

void Tfrm_ts_bitstr::DeleteRows()
{
    DeleteRowsByOccupationLink(QStringLiteral("TELESEGNALEMULTIPLO"));
}

} // namespace plantforge
