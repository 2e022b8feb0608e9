// The RCE single point editor.
#include "plantforge/points_local/Tfrm_sp_rce.h"

#include "plantforge/framework/GridDesign.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TCentrePanel.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "plantforge/framework/BoardPositions.h"
#include "platform/db/Value.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

namespace plantforge {
namespace {

constexpr char kPoints[] = "SINGLEPOINTINFORMATION";
constexpr char kDetail[] = "TS_RCE";

int maskOf(const QString &text)
{
    return text.trimmed().toInt(); // an empty (NULL) mask is no centre
}

} // namespace

Tfrm_sp_rce::Tfrm_sp_rce(platform::db::Connection &db, QWidget *mdiParent)
    : Tform_ts_loca_base(db, mdiParent)
{
    setObjectName(QStringLiteral("frm_sp_rce"));
    setWindowTitle(QStringLiteral("Single TS - Single Point Information for RCE"));
    GridControls c;
    {
        using namespace grid;
        static constexpr Item kOpen[] = {
            label("LabelCentOpen", u"", {0, 0}),
            check("CBCenterOpen", u"Open Treatment", {1, 0}),
            hidden(check("CBEventOpen", u"Event", {1, 1})),
            check("CBLocLogOpen", u"Local Log.", {2, 0}),
            check("CBLocPrintOpen", u"Local Print", {2, 1}),
        };
        static constexpr const char16_t *kPriorities[] = {u"1", u"2"};
        static constexpr Item kState[] = {radio("RBStatoRip", u"Norm. Opened"),
                                          checked(radio("RBStatoRipNC", u"Norm. Closed"))};
        static constexpr Item kTrigger[] = {label("Label2", u"Abil. State:", {}),
                                            check("CBTrigOpen", u"Open"),
                                            check("CBTrigClose", u"Close")};
        static constexpr Item kArea[] = {
            group("GroupBox1", u"Data Processing (Open)", {0, 0, 1, 2}, kOpen),
            label("LabelPrio", u"Priority", {1, 0}),
            combo("ComboBoxPrio", kPriorities, {1, 1}),
            label("LabelSp1", u"Rest State : ", {2, 0}),
            row("PanelState", {2, 1}, kState),
            label("LabelSp2", u"Bumpless Filter (ms) : ", {3, 0}),
            spin("EditFiltAntiRim", {3, 1}, nullptr, 5),
            label("Label1", u"Transition Suppression filter (ms):", {4, 0}),
            spin("EditTransSupFilt", {4, 1}, "SupFilt", 5),
            check("CheckBoxTrig", u"Trigger", {5, 0}),
            hidden(row("PanelTrigger", {5, 1}, kTrigger)),
        };
        c = layOutGrid(DetailArea(), kArea);
    }
    c.into(GroupBox1, "GroupBox1", LabelCentOpen, "LabelCentOpen", CBCenterOpen, "CBCenterOpen",
           CBEventOpen, "CBEventOpen", CBLocLogOpen, "CBLocLogOpen", CBLocPrintOpen,
           "CBLocPrintOpen", LabelPrio, "LabelPrio", ComboBoxPrio, "ComboBoxPrio", LabelSp1,
           "LabelSp1", RBStatoRip, "RBStatoRip", RBStatoRipNC, "RBStatoRipNC", LabelSp2,
           "LabelSp2", EditFiltAntiRim, "EditFiltAntiRim", BtnUpFiltAntiRim, "BtnUpFiltAntiRim",
           BtnDwFiltAntiRim, "BtnDwFiltAntiRim", Label1, "Label1", EditTransSupFilt,
           "EditTransSupFilt", BtnUpSupFilt, "BtnUpSupFilt", BtnDwSupFilt, "BtnDwSupFilt",
           CheckBoxTrig, "CheckBoxTrig", PanelTrigger, "PanelTrigger", Label2, "Label2",
           CBTrigOpen, "CBTrigOpen", CBTrigClose, "CBTrigClose");
    EnableDetailControls(false);

    FilterRange = c.range("EditFiltAntiRim", 5, 150, 5);
    TransSuppRange = c.range("EditTransSupFilt", 10, 200, 10);
    // The address format of plain single points, while the rows carry the time-tagged kind.
    IecAddrEdit->SetPointKind(1);
    BindHeaderTable();
    AddDetailsTable(kDetail, kPoints, QStringLiteral("INDICESPI"), QStringLiteral("ID"));

    using Form = Tfrm_sp_rce;
    // The open-state boxes mark the record modified through FormClick.
    static constexpr Binding kBound[] = {
        {nullptr, u"",
         keepingLast(withDefault(
             member<&Form::GetOpenCentreMask, &Form::SetOpenCentreMask>("CentroOpen"), "0"))},
        {nullptr, u"",
         keepingLast(withDefault(
             member<&Form::GetOpenEventMask, &Form::SetOpenEventMask>("EventoOpen"), "0"))},
        {"CBLocPrintOpen", u"", keepingLast(untracked(check("TrattStampaLocaleOpen")))},
        {"CBLocLogOpen", u"", keepingLast(untracked(check("TrattLogLocaleOpen")))},
        {nullptr, u"", occupation("Id_Occupazione")},
        {nullptr, u"",
         keepingLast(withDefault(member<&Form::GetPrio, &Form::SetPrio>("Prio"), "0"))},
        {"RBStatoRip", u"", withDefault(codePair("TSS_StatoRiposo", "RBStatoRipNC"), "0")},
        {"EditFiltAntiRim", u"", range("TSS_FiltroAntiR")},
        {"EditTransSupFilt", u"", range("TSS_TransSupp")},
        {nullptr, u"",
         withDefault(member<&Form::GetTrigger<0>, &Form::SetTrigger<0>>("TriggerOpen"), "0")},
        {nullptr, u"",
         withDefault(member<&Form::GetTrigger<1>, &Form::SetTrigger<1>>("TriggerClose"), "0")},
    };
    BindControls(kDetail, kBound);

    connect(CBLocLogOpen, &QCheckBox::toggled, this, &Tfrm_sp_rce::FormClick);
    connect(CBLocPrintOpen, &QCheckBox::toggled, this, &Tfrm_sp_rce::FormClick);
    connect(CBCenterOpen, &QCheckBox::toggled, this, &Tfrm_sp_rce::CBCenterOpenClick);
    connect(CBEventOpen, &QCheckBox::toggled, this, &Tfrm_sp_rce::CBCenterOpenClick);
    for (QCheckBox *b : {CheckBoxTrig, CBTrigOpen, CBTrigClose})
        connect(b, &QCheckBox::toggled, this, &Tfrm_sp_rce::CheckBoxTrigClick);
    // Priority, rest state and both filters are stored, so changing them is a change.
    WatchForChanges(ComboBoxPrio);
    connect(RBStatoRip, &QRadioButton::toggled, this, [this] { MarkModified(); });
}

void Tfrm_sp_rce::FormClick()
{
    MarkModified();
}

void Tfrm_sp_rce::CBCenterOpenClick()
{
    CBEventOpen->setVisible(CBCenterOpen->isChecked());
    ChangedByUser();
}

void Tfrm_sp_rce::CheckBoxTrigClick()
{
    MarkModified();
    PanelTrigger->setVisible(CheckBoxTrig->isChecked());
}

void Tfrm_sp_rce::ShowCentreDetail(int n)
{
    LabelCentOpen->setText(CentrePanel->TabText(n));
    CBCenterOpen->setChecked((m_openCentreMask >> n) & 1);
    CBEventOpen->setChecked((m_openEventMask >> n) & 1);
}

void Tfrm_sp_rce::StoreCentreDetail(int n)
{
    const int bit = 1 << n;
    if (CBCenterOpen->isChecked()) {
        m_openCentreMask |= bit;
        if (CBEventOpen->isChecked())
            m_openEventMask |= bit;
        else
            m_openEventMask &= ~bit;
    } else {
        m_openCentreMask &= ~bit;
        m_openEventMask &= ~bit;
    }
}

QString Tfrm_sp_rce::GetGroupText() const
{
    return EditGroup->text();
}

QString Tfrm_sp_rce::GetSelectSql() const
{
    return QStringLiteral(
        "SELECT A.ID, A.INDICESPI AS IndiceSPI, A.WTT, A.Gruppo, A.Descrizione, A.TipoPunto, "
        "A.TrattStampaLocale, A.TrattLogLocale, B.IndiceTSS, B.Id_Occupazione, B.Prio, "
        "B.TSS_StatoRiposo, B.TSS_FiltroAntiR, B.TSS_TransSupp, B.CentroOpen, B.EventoOpen, "
        "B.TriggerOpen, B.TriggerClose, B.TrattStampaLocaleOpen, B.TrattLogLocaleOpen "
        "FROM SINGLEPOINTINFORMATION AS A, TS_RCE AS B WHERE B.INDICESPI = A.ID AND A.WTT = TRUE");
}

QString Tfrm_sp_rce::GetMaxIecAddrSql() const
{
    // RCE points are time-tagged single points: they take the next address after those.
    return QStringLiteral(
        "SELECT MAX(B.IEC_ADDR) AS MAX_IEC FROM SINGLEPOINTINFORMATION AS A, IEC_ADDR_LIST AS B "
        "WHERE B.ID_PT = A.INDICESPI AND A.WTT = True AND CENTRO = ");
}

bool Tfrm_sp_rce::AcceptsBoardType(int boardType) const
{
    return IsDigitalInputBoard(boardType);
}

int Tfrm_sp_rce::GetMixedSection(int boardType) const
{
    return DigitalInputSection(boardType);
}

void Tfrm_sp_rce::EnableDetailControls(bool enable)
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             CBLocLogOpen, CBLocPrintOpen,   ButtonSelPos,    LabelSp1,         RBStatoRip,
             RBStatoRipNC, LabelSp2,         EditFiltAntiRim, BtnUpFiltAntiRim, BtnDwFiltAntiRim,
             Label1,       EditTransSupFilt, BtnUpSupFilt,    BtnDwSupFilt,     CheckBoxTrig,
             Label2,       CBTrigOpen,       CBTrigClose,     LabelPrio,        ComboBoxPrio,
             CBCenterOpen, CBEventOpen})
        w->setEnabled(enable);
}

void Tfrm_sp_rce::DeleteRows()
{
    DeleteRowsByOccupationIds(QStringLiteral("TS_RCE"), {QStringLiteral("ID_OCCUPAZIONE")});
}

QString Tfrm_sp_rce::GetOpenCentreMask()
{
    return QString::number(m_openCentreMask);
}

void Tfrm_sp_rce::SetOpenCentreMask(const QString &text)
{
    m_openCentreMask = maskOf(text);
}

QString Tfrm_sp_rce::GetOpenEventMask()
{
    return QString::number(m_openEventMask);
}

void Tfrm_sp_rce::SetOpenEventMask(const QString &text)
{
    m_openEventMask = maskOf(text);
}

QString Tfrm_sp_rce::GetPrio()
{
    return QString::number(std::max(0, ComboBoxPrio->currentIndex()));
}

void Tfrm_sp_rce::SetPrio(const QString &text)
{
    const int i = text.trimmed().isEmpty() ? 0 : text.toInt();
    ComboBoxPrio->setCurrentIndex(i >= 0 && i < ComboBoxPrio->count() ? i : -1);
}

// A trigger state is stored only while triggering is on.
template <int K> QString Tfrm_sp_rce::GetTrigger()
{
    QCheckBox *state = K == 0 ? CBTrigOpen : CBTrigClose;
    return CheckBoxTrig->isChecked() && state->isChecked() ? QStringLiteral("1")
                                                           : QStringLiteral("0");
}

template <int K> void Tfrm_sp_rce::SetTrigger(const QString &text)
{
    (K == 0 ? CBTrigOpen : CBTrigClose)->setChecked(text == QLatin1String("True"));
    CheckBoxTrig->setChecked(CBTrigOpen->isChecked() || CBTrigClose->isChecked());
}

} // namespace plantforge
