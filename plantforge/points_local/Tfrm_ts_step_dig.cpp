// The digital step position editor and, with the time tag, its twin.
#include "plantforge/points_local/Tfrm_ts_step_dig.h"

#include "plantforge/framework/GridDesign.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "plantforge/framework/BoardPositions.h"
#include "plantforge/framework/RadioGroup.h"

#include <QGroupBox>
#include <QLineEdit>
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
    GridControls c;
    {
        using namespace grid;
        static constexpr const char16_t *kSignals[] = {u"BCD", u"1/N", u"BINARY"};
        static constexpr const char16_t *kMoving[] = {u"State", u"Pulse", u"Time-out"};
        static constexpr const char16_t *kError[] = {u"State", u"Pulse"};
        static constexpr Item kBcd[] = {spin("EditNumCifreBCD", {0, 0})};
        static constexpr Item kGray[] = {spin("EditNumCifreGray", {0, 0})};
        static constexpr Item kBinary[] = {spin("EditNumCifreBin", {0, 0})};
        static constexpr Item kCriterion[] = {
            checked(radio("RBMoving", u"Moving Device Ctriterion")),
            radio("RBError", u"Error Criterion")};
        static constexpr Item kState[] = {checked(radio("RBStateOpen", u"Op", {0, 0})),
                                          radio("RBStateClose", u"Cl", {0, 1})};
        static constexpr Item kPulse[] = {
            checked(radio("RBPulseOpen", u"Op", {0, 0})), radio("RBPulseClose", u"Cl", {0, 1}),
            label("Label11", u"Min.Pulse Dur. (ms)", {1, 0}), spin("EditPulsDur", {1, 1})};
        static constexpr Item kIdle[] = {spin("EditIdle", {0, 0})};
        static constexpr Item kStateErr[] = {checked(radio("RBOpStateResErr", u"Op", {0, 0})),
                                             radio("RBClStateResErr", u"Cl", {0, 1})};
        static constexpr Item kPulseErr[] = {
            checked(radio("RBOpPulseResErr", u"Op", {0, 0})),
            radio("RBClPulseResErr", u"Cl", {0, 1}),
            label("Label1", u"Min.Pulse Dur. (ms)", {1, 0}), spin("EditPulsDurErr", {1, 1})};
        static constexpr Item kBit[] = {
            checked(radio("RBInpOpen", u"Op", {0, 0})), radio("RBInpClose", u"Cl", {0, 1}),
            label("Label12", u"Bumpless Filter (ms)", {0, 2}), spin("EditBumpless", {0, 3})};
        // The count panels share one place, and so do the criterion panels; one at most of
        // each is shown.
        static constexpr Item kPage[] = {
            choice("RadioGroupSigType", u"Signal Type", kSignals, 3, {0, 0}),
            group("PanelBCD", u" N Digits", {0, 1}, kBcd),
            hidden(group("PanelGray", u" N Bits", {0, 1}, kGray)),
            hidden(group("PanelBinary", u" N Bits", {0, 1}, kBinary)),
            tight(row("PanelCriterion", {1, 0, 1, 2}, kCriterion)),
            choice("RadioGroupMovDev", u"Moving device criterion format", kMoving, 3, {2, 0}),
            hidden(choice("RadioGroupMovErr", u"Error Criterion Format", kError, 2, {2, 0})),
            group("PanelDevState", u"Rest State", {2, 1}, kState),
            hidden(group("PanelDevPulse", u"Rest State", {2, 1}, kPulse)),
            hidden(group("PanelDevTmo", u"Idle time", {2, 1}, kIdle)),
            hidden(group("PanelDevStateErr", u"Rest State", {2, 1}, kStateErr)),
            hidden(group("PanelDevPulseErr", u"Rest State", {2, 1}, kPulseErr)),
            group("Panelbit", u"Input State Associated to Bit 1", {3, 0, 1, 2}, kBit),
            stretch(4),
        };
        c = layOutGrid(page, kPage);
    }
    c.into(RadioGroupSigType, "RadioGroupSigType", PanelBCD, "PanelBCD", PanelGray, "PanelGray",
           PanelBinary, "PanelBinary", RBMoving, "RBMoving", RBError, "RBError", RadioGroupMovDev,
           "RadioGroupMovDev", RadioGroupMovErr, "RadioGroupMovErr", PanelDevState,
           "PanelDevState", PanelDevPulse, "PanelDevPulse", PanelDevTmo, "PanelDevTmo",
           PanelDevStateErr, "PanelDevStateErr", PanelDevPulseErr, "PanelDevPulseErr");
    // The form's design state.
    for (RadioGroup *g : {RadioGroupSigType, RadioGroupMovDev, RadioGroupMovErr})
        g->SetItemIndex(0);
    BcdDigitsRange = c.range("EditNumCifreBCD", 1, 4, 1);
    OneOfNBitsRange = c.range("EditNumCifreGray", 7, 31, 1);
    BinaryBitsRange = c.range("EditNumCifreBin", 8, 16, 1);
    PulseRange = c.range("EditPulsDur", 50, 300, 50);
    ErrorPulseRange = c.range("EditPulsDurErr", 50, 300, 50);
    IdleRange = c.range("EditIdle", 50, 12750, 50);
    FilterRange = c.range("EditBumpless", 10, 60, 10);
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
    for (const char *e : {"EditNumCifreGray", "EditNumCifreBin"})
        WatchForChanges(c.get<QLineEdit>(e));
    for (TGestRange *r : {BcdDigitsRange})
        r->SetEnabled(false);

    connect(RadioGroupSigType, &RadioGroup::Selected, this,
            &Tfrm_ts_step_dig::RadioGroupSigTypeClick);
    for (RadioGroup *g : {RadioGroupMovDev, RadioGroupMovErr})
        connect(g, &RadioGroup::Selected, this, &Tfrm_ts_step_dig::RadioGroupMovDevClick);
    for (const char *rb : {"RBMoving", "RBError", "RBOpStateResErr", "RBClStateResErr",
                           "RBOpPulseResErr", "RBClPulseResErr"})
        connect(c.get<QRadioButton>(rb), &QRadioButton::toggled, this,
                &Tfrm_ts_step_dig::RadioGroupMovDevClick);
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
