// The integrated totals editor and, with the time tag, its twin.
#include "plantforge/points_local/Tform_ts_integr_totals.h"

#include "plantforge/framework/GridDesign.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "plantforge/framework/BoardPositions.h"

#include <QCheckBox>
#include <QComboBox>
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
    GridControls c;
    {
        using namespace grid;
        static constexpr const char16_t *kFreezePeriods[] = {u"1",  u"2",  u"3",  u"5", u"10",
                                                             u"15", u"20", u"30", u"60"};
        static constexpr Item kPeriod[] = {
            radio("RBIntPer", u"Integration Period (min)", {0, 0}),
            radio("RBAutomFreeze", u"Automatic Freeze Period (min)", {1, 0}),
            hidden(spin("EditIntPer", {0, 1})),
            hidden(combo("CBFreezePer", kFreezePeriods, {1, 1})),
            hidden(label("LabelResetPer", u"Reset Period (min)", {2, 0})),
            hidden(spin("EditResetPer", {2, 1})),
        };
        static constexpr Item kFreezeCommand[] = {
            label("Label1", u"Rest State", {0, 0}),
            radio("RBRestOpened", u"Opened", {0, 1}),
            radio("RBRestClosed", u"Closed", {0, 2}),
            radio("RBRestNone", u"Not Used", {0, 3}),
            label("LabelPulseDur", u"Min. Pulse Duration (ms)", {1, 0}),
            hidden(spin("EditPulseDur", {1, 1})),
            check("CBFreezeReset", u"Freeze With Reset", {2, 0, 1, 2}),
        };
        static constexpr Item kConstant[] = {
            label("Label3", u"Numerator", {0, 0}),
            spin("EditNumerator", {0, 1}),
            label("Label4", u"Denominator", {1, 0}),
            spin("EditDenom", {1, 1}),
        };
        static constexpr Item kPage[] = {
            label("LabelFilter", u"Bumpless Filter (ms)", {0, 0}),
            spin("EditFilt", {0, 1}),
            group("GroupBox1", u"", {1, 0, 1, 2}, kPeriod),
            group("GroupBox2", u"Freeze External Command", {2, 0, 1, 2}, kFreezeCommand),
            // The multiplication constant is kept as stored, never shown.
            hidden(group("GroupBox3", u"Multiplaction Constant", {3, 0, 1, 2}, kConstant)),
            stretch(4),
        };
        c = layOutGrid(page, kPage);
    }
    c.into(EditFilt, "EditFilt", GroupBox1, "GroupBox1", RBIntPer, "RBIntPer", RBAutomFreeze,
           "RBAutomFreeze", EditIntPer, "EditIntPer", BtnUpIntPer, "BtnUpIntPer", BtnDwIntPer,
           "BtnDwIntPer", CBFreezePer, "CBFreezePer", LabelResetPer, "LabelResetPer",
           EditResetPer, "EditResetPer", BtnUpResetPer, "BtnUpResetPer", BtnDwResetPer,
           "BtnDwResetPer", GroupBox2, "GroupBox2", RBRestOpened, "RBRestOpened", RBRestClosed,
           "RBRestClosed", RBRestNone, "RBRestNone", LabelPulseDur, "LabelPulseDur",
           EditPulseDur, "EditPulseDur", BtnUpPulseDur, "BtnUpPulseDur", BtnDwPulseDur,
           "BtnDwPulseDur", CBFreezeReset, "CBFreezeReset", GroupBox3, "GroupBox3",
           EditNumerator, "EditNumerator", EditDenom, "EditDenom");
    FilterRange = c.range("EditFilt", 10, 60, 10);
    IntegrationRange = c.range("EditIntPer", 1, 60, 1);
    ResetRange = c.range("EditResetPer", 1, 1440, 1);
    PulseRange = c.range("EditPulseDur", 50, 300, 50);
    NumeratorRange = c.range("EditNumerator", 1, 10000, 1);
    DenominatorRange = c.range("EditDenom", 1, 10000, 1);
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
