// The analog step position editor and, with the time tag, its twin.
#include "plantforge/points_local/Tform_ts_step_ana.h"

#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "plantforge/framework/BoardPositions.h"
#include "plantforge/framework/RadioGroup.h"
#include "plantforge/framework/SpinControl.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace plantforge {
namespace {

constexpr char kPoints[] = "STEPPOSITIONINFORMATION";
constexpr char kDetail[] = "TAPCHANGERANALOGICO";

} // namespace

Tform_ts_step_ana::Tform_ts_step_ana(platform::db::Connection &db, QWidget *mdiParent)
    : Tform_ts_step_ana(db, mdiParent, false)
{}

Tform_ts_step_ana::Tform_ts_step_ana(platform::db::Connection &db, QWidget *mdiParent,
                                     bool timeTagged)
    : Tform_ts_loca_base(db, mdiParent), m_timeTagged(timeTagged)
{
    setObjectName(timeTagged ? QStringLiteral("form_ts_step_ana_wtt")
                             : QStringLiteral("form_ts_step_ana"));
    setWindowTitle(
        timeTagged
            ? QStringLiteral("Analog Step Position - Step Position Information with Time Tag")
            : QStringLiteral("Analog Step Position - Step Position Information"));
    QWidget *area = DetailArea();
    auto *grid = new QGridLayout(area);
    auto *range = makeNamed<QWidget>(area, "PanelRange");
    auto *rangeRow = new QHBoxLayout(range);
    rangeRow->setContentsMargins(0, 0, 0, 0);
    LabelRange = makeNamed<QLabel>(range, "LabelRange", QStringLiteral("Range"));
    RBRangeV = makeNamed<QRadioButton>(range, "RBRangeV", QStringLiteral("Voltage (V)"));
    RBRangeC = makeNamed<QRadioButton>(range, "RBRangeC", QStringLiteral("Currente (mA)"));
    rangeRow->addWidget(LabelRange);
    rangeRow->addWidget(RBRangeV);
    rangeRow->addWidget(RBRangeC);
    rangeRow->addStretch();
    grid->addWidget(range, 0, 0, 1, 2);
    const QStringList volts{QStringLiteral("+/-1"),  QStringLiteral("+/-2.5"),
                            QStringLiteral("+/-3.75"), QStringLiteral("+/-5"),
                            QStringLiteral("+/-7.5"), QStringLiteral("+/-10")};
    QStringList currents = volts;
    currents << QStringLiteral("+/-20") << QStringLiteral("4..20");
    // Three columns, not the design's six, so the group fits beside the centres.
    RGVolt = new RadioGroup(area, QStringLiteral("RGVolt"), QString(), volts, 3);
    RGCurr = new RadioGroup(area, QStringLiteral("RGCurr"), QString(), currents, 4);
    grid->addWidget(RGVolt, 1, 0, 1, 2);
    grid->addWidget(RGCurr, 2, 0, 1, 2);
    RGVolt->hide();
    RGCurr->hide();

    LabelSup = makeNamed<QLabel>(area, "LabelSup", QStringLiteral("Zero Value Suppression (%)"));
    grid->addWidget(LabelSup, 3, 0);
    const SpinControl sup = MakeSpinControl(area, grid, 3, 1, "EditSup", "BtnUpSup", "BtnDwSup");
    LabelMaxCount = makeNamed<QLabel>(area, "LabelMaxCount", QStringLiteral("Max Count Range"));
    grid->addWidget(LabelMaxCount, 4, 0);
    const SpinControl max = MakeSpinControl(area, grid, 4, 1, "EditMaxCount", "BtnUpMaxCount",
                                            "BtnDwMaxCount");
    grid->setRowStretch(5, 1);
    EditSup = sup.edit;
    BtnUpSup = sup.up;
    BtnDwSup = sup.down;
    EditMaxCount = max.edit;
    BtnUpMaxCount = max.up;
    BtnDwMaxCount = max.down;

    SuppressionRange = new TGestRange(EditSup, BtnUpSup, BtnDwSup, 0, 127, 1, 10);
    MaxCountRange = new TGestRange(EditMaxCount, BtnUpMaxCount, BtnDwMaxCount, 1, 63, 1, 1);
    IecAddrEdit->SetPointKind(8);
    BindHeaderTable();
    AddDetailsTable(kDetail, kPoints, QStringLiteral("INDICESTPI"), QStringLiteral("ID"));
    // The range buttons mark the record modified through RBRangeVClick; a NULL index (rows
    // of other programs) keeps the selection.
    static constexpr Binding kBound[] = {
        {nullptr, u"", occupation("Id_Occupazione")},
        {"EditSup", u"", withDefault(plantforge::range("Supervis0"), "3")},
        {"RBRangeV", u"",
         withDefault(untracked(statePair("TipoFondoscala", "RBRangeC", true)), "0")},
        {"RGVolt", u"", withDefault(itemIndex("Fds_Tensione"), "0")},
        {"RGCurr", u"", withDefault(itemIndex("Fds_Corrente"), "0")},
        {"EditMaxCount", u"", withDefault(plantforge::range("Max_Count_Range"), "31")},
    };
    BindControls(kDetail, kBound);
    for (QRadioButton *b : {RBRangeV, RBRangeC})
        connect(b, &QRadioButton::toggled, this, &Tform_ts_step_ana::RBRangeVClick);
    for (RadioGroup *g : {RGVolt, RGCurr})
        connect(g, &RadioGroup::Selected, this, &Tform_ts_step_ana::ChangedByUser);
    EnableDetailControls(false);
    CompactLayouts(DetailArea());
}

void Tform_ts_step_ana::RBRangeVClick()
{
    RGVolt->setVisible(RBRangeV->isChecked());
    RGCurr->setVisible(RBRangeC->isChecked());
    ChangedByUser();
}

QString Tform_ts_step_ana::GetSelectSql() const
{
    return QStringLiteral(
               "SELECT A.ID, A.INDICESTPI AS INDICESTPI, A.DESCRIZIONE, A.CENTROA, A.CENTROB, "
               "A.CENTROC, A.EVENTOCENTROA, A.EVENTOCENTROB, A.EVENTOCENTROC, A.SPONTA, A.SPONTB, "
               "A.SPONTC, A.TrattStampaLocale, A.TrattLogLocale, A.TipoPunto, A.GRUPPO, A.WTT, "
               "A.DATASET_ID_A, A.DATASET_ID_B, A.DATASET_ID_C, B.TipoFondoscala, "
               "B.Fds_Tensione, B.Fds_Corrente, B.Supervis0, B.Id_Occupazione, "
               "B.Max_Count_Range FROM STEPPOSITIONINFORMATION AS A, TAPCHANGERANALOGICO AS B "
               "WHERE B.INDICESTPI = A.ID AND A.WTT = ") +
           WttLiteral();
}

QString Tform_ts_step_ana::GetMaxIecAddrSql() const
{
    // The analog and the digital step positions share the proposal.
    return KindMaxIecAddrSql();
}

bool Tform_ts_step_ana::AcceptsBoardType(int boardType) const
{
    return IsAnalogInputBoard(boardType);
}

int Tform_ts_step_ana::GetMixedSection(int boardType) const
{
    return AnalogInputSection(boardType);
}

void Tform_ts_step_ana::EnableDetailControls(bool enable)
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             LabelRange, RBRangeV, RBRangeC, RGVolt, RGCurr, LabelSup, EditSup, BtnUpSup,
             BtnDwSup, LabelMaxCount, EditMaxCount, BtnUpMaxCount, BtnDwMaxCount})
        w->setEnabled(enable);
}

void Tform_ts_step_ana::DeleteRows()
{
    DeleteRowsByOccupationIds(QStringLiteral("TAPCHANGERANALOGICO"),
                              {QStringLiteral("ID_OCCUPAZIONE")});
}

} // namespace plantforge
