// The integrated totals editor and, with the time tag, its twin.
#include "plantforge/points_local/Tform_ts_integr_totals.h"

#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "plantforge/framework/BoardPositions.h"
#include "plantforge/framework/SpinControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace plantforge {
namespace {

constexpr char kPoints[] = "INTEGRATEDTOTALS";
constexpr char kDetail[] = "TELELETTURA";

} // namespace

Tform_ts_integr_totals::Tform_ts_integr_totals(platform::db::Connection &db, QWidget *mdiParent)
    : Tform_ts_integr_totals(db, mdiParent, false)
{}

Tform_ts_integr_totals::Tform_ts_integr_totals(platform::db::Connection &db, QWidget *mdiParent,
                                               bool timeTagged)
    : Tform_ts_loca_base(db, mdiParent), m_timeTagged(timeTagged)
{
    setObjectName(timeTagged ? QStringLiteral("form_ts_integr_totals_wtt")
                             : QStringLiteral("form_ts_integr_totals"));
    setWindowTitle(timeTagged
                       ? QStringLiteral("Integrated Totals - Integrated Totals with Time Tag")
                       : QStringLiteral("Integrated Totals - Integrated Totals"));
    auto *outer = new QVBoxLayout(DetailArea());
    outer->setContentsMargins(0, 0, 0, 0);
    PageControl = makeNamed<QTabWidget>(DetailArea(), "PageControl");
    outer->addWidget(PageControl);
    auto *page = makeNamed<QWidget>(nullptr, "TabSheet2");
    PageControl->addTab(page, QStringLiteral("Integrated Totals"));
    auto *grid = new QGridLayout(page);

    grid->addWidget(makeNamed<QLabel>(page, "LabelFilter", QStringLiteral("Bumpless Filter (ms)")),
                    0, 0);
    const SpinControl filt = MakeSpinControl(page, grid, 0, 1, "EditFilt", "BtnUpFilt", "BtnDwFilt");
    EditFilt = filt.edit;

    GroupBox1 = makeNamed<QGroupBox>(page, "GroupBox1");
    auto *period = new QGridLayout(GroupBox1);
    RBIntPer = makeNamed<QRadioButton>(GroupBox1, "RBIntPer",
                                       QStringLiteral("Integration Period (min)"));
    RBAutomFreeze = makeNamed<QRadioButton>(GroupBox1, "RBAutomFreeze",
                                            QStringLiteral("Automatic Freeze Period (min)"));
    period->addWidget(RBIntPer, 0, 0);
    const SpinControl ip =
        MakeSpinControl(GroupBox1, period, 0, 1, "EditIntPer", "BtnUpIntPer", "BtnDwIntPer");
    EditIntPer = ip.edit;
    BtnUpIntPer = ip.up;
    BtnDwIntPer = ip.down;
    period->addWidget(RBAutomFreeze, 1, 0);
    CBFreezePer = makeNamed<QComboBox>(GroupBox1, "CBFreezePer");
    CBFreezePer->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                           QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15"),
                           QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("60")});
    period->addWidget(CBFreezePer, 1, 1);
    LabelResetPer =
        makeNamed<QLabel>(GroupBox1, "LabelResetPer", QStringLiteral("Reset Period (min)"));
    period->addWidget(LabelResetPer, 2, 0);
    const SpinControl rp = MakeSpinControl(GroupBox1, period, 2, 1, "EditResetPer",
                                           "BtnUpResetPer", "BtnDwResetPer");
    EditResetPer = rp.edit;
    BtnUpResetPer = rp.up;
    BtnDwResetPer = rp.down;
    grid->addWidget(GroupBox1, 1, 0, 1, 2);

    GroupBox2 =
        makeNamed<QGroupBox>(page, "GroupBox2");
    GroupBox2->setTitle(QStringLiteral("Freeze External Command"));
    auto *ext = new QGridLayout(GroupBox2);
    ext->addWidget(makeNamed<QLabel>(GroupBox2, "Label1", QStringLiteral("Rest State")), 0, 0);
    RBRestOpened = makeNamed<QRadioButton>(GroupBox2, "RBRestOpened", QStringLiteral("Opened"));
    RBRestClosed = makeNamed<QRadioButton>(GroupBox2, "RBRestClosed", QStringLiteral("Closed"));
    RBRestNone = makeNamed<QRadioButton>(GroupBox2, "RBRestNone", QStringLiteral("Not Used"));
    ext->addWidget(RBRestOpened, 0, 1);
    ext->addWidget(RBRestClosed, 0, 2);
    ext->addWidget(RBRestNone, 0, 3);
    LabelPulseDur =
        makeNamed<QLabel>(GroupBox2, "LabelPulseDur", QStringLiteral("Min. Pulse Duration (ms)"));
    ext->addWidget(LabelPulseDur, 1, 0);
    const SpinControl pd = MakeSpinControl(GroupBox2, ext, 1, 1, "EditPulseDur", "BtnUpPulseDur",
                                           "BtnDwPulseDur");
    EditPulseDur = pd.edit;
    BtnUpPulseDur = pd.up;
    BtnDwPulseDur = pd.down;
    CBFreezeReset =
        makeNamed<QCheckBox>(GroupBox2, "CBFreezeReset", QStringLiteral("Freeze With Reset"));
    ext->addWidget(CBFreezeReset, 2, 0, 1, 2);
    grid->addWidget(GroupBox2, 2, 0, 1, 2);

    // The multiplication constant is kept as stored, never shown.
    GroupBox3 = makeNamed<QGroupBox>(page, "GroupBox3");
    GroupBox3->setTitle(QStringLiteral("Multiplaction Constant"));
    auto *k = new QGridLayout(GroupBox3);
    k->addWidget(makeNamed<QLabel>(GroupBox3, "Label3", QStringLiteral("Numerator")), 0, 0);
    const SpinControl num = MakeSpinControl(GroupBox3, k, 0, 1, "EditNumerator", "BtnUpNumerator",
                                            "BtnDwNumerator");
    k->addWidget(makeNamed<QLabel>(GroupBox3, "Label4", QStringLiteral("Denominator")), 1, 0);
    const SpinControl den =
        MakeSpinControl(GroupBox3, k, 1, 1, "EditDenom", "BtnUpDenom", "BtnDwDenom");
    EditNumerator = num.edit;
    EditDenom = den.edit;
    grid->addWidget(GroupBox3, 3, 0, 1, 2);
    GroupBox3->hide();
    grid->setRowStretch(4, 1);

    for (QWidget *w : std::initializer_list<QWidget *>{EditIntPer, BtnUpIntPer, BtnDwIntPer,
                                                       CBFreezePer, LabelResetPer, EditResetPer,
                                                       BtnUpResetPer, BtnDwResetPer,
                                                       EditPulseDur, BtnUpPulseDur,
                                                       BtnDwPulseDur})
        w->hide();

    FilterRange = new TGestRange(EditFilt, filt.up, filt.down, 10, 60, 10, 1);
    IntegrationRange = new TGestRange(EditIntPer, ip.up, ip.down, 1, 60, 1, 1);
    ResetRange = new TGestRange(EditResetPer, rp.up, rp.down, 1, 1440, 1, 1);
    PulseRange = new TGestRange(EditPulseDur, pd.up, pd.down, 50, 300, 50, 1);
    NumeratorRange = new TGestRange(EditNumerator, num.up, num.down, 1, 10000, 1, 1);
    DenominatorRange = new TGestRange(EditDenom, den.up, den.down, 1, 10000, 1, 1);
    IecAddrEdit->SetPointKind(PointKindTable::IecTypeOfKind(plant::code::IntegratedTotal, timeTagged));
    BindHeaderTable();
    AddDetailsTable(kDetail, kPoints, QStringLiteral("INDICEIT"), QStringLiteral("ID"));
    BindControls(kDetail, PairedOccupationRows(2));
    // The period and rest buttons mark the record modified through RBIntPerClick.
    static constexpr int kPeriodCodes[] = {1, 0};
    static constexpr RadioCode kRestCodes[] = {
        {"RBRestOpened", 0}, {"RBRestClosed", 1}, {"RBRestNone", 2}};
    static constexpr Binding kBound[] = {
        {"EditFilt", u"", withDefault(steppedRange("FiltroAntiR"), "20")},
        {"EditPulseDur", u"", withDefault(steppedRange("DurMinImpulso"), "100")},
        {"EditIntPer", u"", withDefault(range("PeriodoIntegrazione"), "1")},
        {"EditResetPer", u"", withDefault(range("PeriodoAzzeramento"), "1")},
        {"EditNumerator", u"", withDefault(range("Numeratore"), "1")},
        {"EditDenom", u"", withDefault(range("Denominatore"), "1")},
        {"CBFreezeReset", u"", withDefault(check("FreezeConAzzeramento"), "1")},
        {"CBFreezePer", u"", withDefault(itemText("ValoreFreezeAutomatico"), "5")},
        {"RBIntPer", u"",
         withDefault(untracked(statePair("TipoPeriodo", "RBAutomFreeze", true, kPeriodCodes)),
                     "0")},
        {"RBRestOpened", u"",
         withDefault(untracked(radioCodes("StatoRiposo", kRestCodes, "2")), "2")},
    };
    BindControls(kDetail, kBound);
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{
             RBIntPer, RBAutomFreeze, RBRestOpened, RBRestClosed, RBRestNone, CBFreezeReset})
        connect(b, &QAbstractButton::toggled, this, &Tform_ts_integr_totals::RBIntPerClick);
    EnableDetailControls(false);
    CompactLayouts(DetailArea());
}

void Tform_ts_integr_totals::RBIntPerClick()
{
    for (QWidget *w : std::initializer_list<QWidget *>{EditIntPer, BtnUpIntPer, BtnDwIntPer})
        w->setVisible(RBIntPer->isChecked());
    for (QWidget *w : std::initializer_list<QWidget *>{CBFreezePer, LabelResetPer, EditResetPer,
                                                       BtnUpResetPer, BtnDwResetPer})
        w->setVisible(RBAutomFreeze->isChecked());
    for (QWidget *w : std::initializer_list<QWidget *>{LabelPulseDur, EditPulseDur, BtnUpPulseDur,
                                                       BtnDwPulseDur, CBFreezeReset})
        w->setVisible(!RBRestNone->isChecked());
    ChangedByUser();
}

bool Tform_ts_integr_totals::IsResetPeriodInvalid() const
{
    if (!RBAutomFreeze->isChecked())
        return false;
    // A stored period that is no item leaves the list empty: no period to divide by.
    bool ok = false;
    const int freeze = CBFreezePer->currentIndex() < 0 ? 0 : CBFreezePer->currentText().toInt(&ok);
    return !ok || !ResetPeriodFits(freeze, ResetRange->GetValue(false));
}

QString Tform_ts_integr_totals::GetSelectSql() const
{
    return QStringLiteral(
               "SELECT A.ID, A.INDICEIT AS INDICEIT, A.DESCRIZIONE, A.CENTROA, A.CENTROB, "
               "A.CENTROC, A.EVENTOCENTROA, A.EVENTOCENTROB, A.EVENTOCENTROC, A.SPONTA, A.SPONTB, "
               "A.SPONTC, A.TrattStampaLocale, A.TrattLogLocale, A.TipoPunto, A.GRUPPO, A.WTT, "
               "B.StatoRiposo, B.DurMinImpulso, B.FreezeConAzzeramento, B.TipoPeriodo, "
               "B.ValoreFreezeAutomatico, B.PeriodoAzzeramento, B.PeriodoIntegrazione, "
               "B.Numeratore, B.Denominatore, B.FiltroAntiR, B.Id_OccupazioneC1, "
               "B.Id_OccupazioneC2 FROM INTEGRATEDTOTALS AS A, TELELETTURA AS B "
               "WHERE B.INDICEIT = A.ID AND A.WTT = ") +
           WttLiteral();
}

QString Tform_ts_integr_totals::GetMaxIecAddrSql() const
{
    return KindMaxIecAddrSql();
}

bool Tform_ts_integr_totals::AcceptsBoardType(int boardType) const
{
    return IsDigitalInputBoard(boardType);
}

int Tform_ts_integr_totals::GetMixedSection(int boardType) const
{
    return DigitalInputSection(boardType);
}

void Tform_ts_integr_totals::EnableDetailControls(bool enable)
{
    PageControl->setEnabled(enable);
}

void Tform_ts_integr_totals::DeleteRows()
{
    DeleteRowsByOccupationIds(QStringLiteral("TELELETTURA"), {QStringLiteral("ID_OCCUPAZIONEC1"),
                                                              QStringLiteral("ID_OCCUPAZIONEC2")});
}

} // namespace plantforge
