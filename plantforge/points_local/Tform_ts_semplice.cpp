// The single point editor and, with the time tag, its twin.
#include "plantforge/points_local/Tform_ts_semplice.h"

#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "plantforge/framework/BoardPositions.h"
#include "plantforge/framework/SpinControl.h"
#include "platform/db/Value.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace plantforge {
namespace {

constexpr char kPoints[] = "SINGLEPOINTINFORMATION";
constexpr char kDetail[] = "TS_SEMPLICE";

const Binding kDetailBindings[] = {
    {nullptr, u"", TFormBaseTelesegn::occupation("Id_Occupazione")},
    {"RBOpen", u"", withDefault(codePair("TSS_StatoRiposo", "RBClosed"), "0")},
    {"EditFilt", u"", withDefault(range("TSS_FiltroAntiR"), "20")},
    {"EditStable", u"", withDefault(range("TSS_DurStStabile"), "20")},
    {"EditVar", u"", withDefault(range("TSS_NumVariazioni"), "10")},
    {"CBOscill", u"", check("TSS_SoppOsc")},
};

} // namespace

Tform_ts_semplice::Tform_ts_semplice(platform::db::Connection &db, QWidget *mdiParent)
    : Tform_ts_semplice(db, mdiParent, false)
{}

Tform_ts_semplice::Tform_ts_semplice(platform::db::Connection &db, QWidget *mdiParent,
                                     bool timeTagged)
    : Tform_ts_loca_base(db, mdiParent), m_timeTagged(timeTagged)
{
    setObjectName(timeTagged ? QStringLiteral("form_ts_semplice_wtt")
                             : QStringLiteral("form_ts_semplice"));
    setWindowTitle(timeTagged ? QStringLiteral("Single TS - Single Point Information with Time-Tag")
                              : QStringLiteral("Single TS - Single Point Information"));
    QWidget *area = DetailArea();
    auto *grid = new QGridLayout(area);
    LabelState = makeNamed<QLabel>(area, "LabelState", QStringLiteral("Rest State"));
    auto *state = new QWidget(area);
    state->setObjectName(QStringLiteral("PanelState"));
    auto *stateRow = new QHBoxLayout(state);
    RBOpen = makeNamed<QRadioButton>(state, "RBOpen", QStringLiteral("Open"));
    RBClosed = makeNamed<QRadioButton>(state, "RBClosed", QStringLiteral("Closed"));
    stateRow->addWidget(RBOpen);
    stateRow->addWidget(RBClosed);
    grid->addWidget(LabelState, 0, 0);
    grid->addWidget(state, 0, 1);
    LabelFilter = makeNamed<QLabel>(area, "LabelFilter", QStringLiteral("Bumpless Filter (ms)"));
    grid->addWidget(LabelFilter, 1, 0);
    const SpinControl filt =
        MakeSpinControl(area, grid, 1, 1, "EditFilt", "BtnUpFilt", "BtnDwFilt");
    EditFilt = filt.edit;
    BtnUpFilt = filt.up;
    BtnDwFilt = filt.down;
    CBOscill = makeNamed<QCheckBox>(area, "CBOscill", QStringLiteral("Oscillation Suppression"));
    grid->addWidget(CBOscill, 2, 0, 1, 2);
    GroupBoxOscill = makeNamed<QGroupBox>(area, "GroupBoxOscill");
    grid->addWidget(GroupBoxOscill, 3, 0, 1, 2);
    auto *osc = new QGridLayout(GroupBoxOscill);
    Label3 =
        makeNamed<QLabel>(GroupBoxOscill, "Label3", QStringLiteral("Stable State Duration (s)"));
    osc->addWidget(Label3, 0, 0);
    const SpinControl stable =
        MakeSpinControl(GroupBoxOscill, osc, 0, 1, "EditStable", "BtnUpStable", "BtnDwStable");
    EditStable = stable.edit;
    BtnUpStable = stable.up;
    BtnDwStable = stable.down;
    Label4 = makeNamed<QLabel>(GroupBoxOscill, "Label4", QStringLiteral("Number Of Variations"));
    osc->addWidget(Label4, 1, 0);
    const SpinControl var =
        MakeSpinControl(GroupBoxOscill, osc, 1, 1, "EditVar", "BtnUpVar", "BtnDwVar");
    EditVar = var.edit;
    BtnUpVar = var.up;
    BtnDwVar = var.down;
    GroupBoxOscill->hide();
    EnableDetailControls(false);

    FilterRange = new TGestRange(EditFilt, BtnUpFilt, BtnDwFilt, 10, 60, 10, 1);
    StableRange = new TGestRange(EditStable, BtnUpStable, BtnDwStable, 1, 600, 1, 1);
    VariationsRange =
        new TGestRange(EditVar, BtnUpVar, BtnDwVar, 0, 64, 1, 1, 0, QString(), QString());
    IecAddrEdit->SetPointKind(PointKindTable::IecTypeOfKind(plant::code::SinglePoint, timeTagged));
    BindHeaderTable();
    AddDetailsTable(kDetail, kPoints, QStringLiteral("INDICESPI"), QStringLiteral("ID"));
    BindControls(kDetail, kDetailBindings);

    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{RBOpen, RBClosed, CBOscill})
        connect(b, &QAbstractButton::toggled, this, &Tform_ts_semplice::RBOpenClick);
}

void Tform_ts_semplice::RBOpenClick()
{
    GroupBoxOscill->setVisible(CBOscill->isChecked());
    MarkModified();
}

QString Tform_ts_semplice::GetSelectSql() const
{
    return QStringLiteral(
               "SELECT A.ID, A.INDICESPI AS INDICESPI, A.DESCRIZIONE, A.CENTROA, A.CENTROB, "
               "A.CENTROC, A.EVENTOCENTROA, A.EVENTOCENTROB, A.EVENTOCENTROC, A.SPONTA, A.SPONTB, "
               "A.SPONTC, A.TrattStampaLocale, A.TrattLogLocale, A.TipoPunto, A.GRUPPO, A.WTT, "
               "A.DATASET_ID_A, A.DATASET_ID_B, A.DATASET_ID_C, B.TSS_SoppOsc, B.TSS_StatoRiposo, "
               "B.TSS_FiltroAntiR, B.TSS_DurStStabile, B.TSS_NumVariazioni, B.Id_Occupazione "
               "FROM SINGLEPOINTINFORMATION AS A, TS_SEMPLICE AS B "
               "WHERE B.INDICESPI = A.ID AND A.WTT = ") +
           WttLiteral();
}

QString Tform_ts_semplice::GetMaxIecAddrSql() const
{
    if (m_timeTagged)
        return QStringLiteral("SELECT MAX(B.IEC_ADDR) AS MAX_IEC FROM SINGLEPOINTINFORMATION AS A, "
                              "IEC_ADDR_LIST AS B "
                              "WHERE B.ID_PT = A.INDICESPI AND A.WTT = True AND "
                              "(B.IEC_ADDR < 200001 OR B.IEC_ADDR > 200064) AND CENTRO = ");
    return QStringLiteral(
        "SELECT MAX(B.IEC_ADDR) AS MAX_IEC FROM SINGLEPOINTINFORMATION AS A, IEC_ADDR_LIST AS B "
        "WHERE B.ID_PT = A.INDICESPI AND A.WTT = False AND CENTRO = ");
}

bool Tform_ts_semplice::AcceptsBoardType(int boardType) const
{
    return IsDigitalInputBoard(boardType);
}

int Tform_ts_semplice::GetMixedSection(int boardType) const
{
    return DigitalInputSection(boardType);
}

void Tform_ts_semplice::EnableDetailControls(bool enable)
{
    for (QWidget *w : std::initializer_list<QWidget *>{LabelState, RBOpen, RBClosed, LabelFilter,
                                                       EditFilt, BtnUpFilt, BtnDwFilt, CBOscill})
        w->setEnabled(enable);
}

void Tform_ts_semplice::DeleteRows()
{
    DeleteRowsByOccupationIds(QStringLiteral("TS_SEMPLICE"), {QStringLiteral("ID_OCCUPAZIONE")});
}

} // namespace plantforge
