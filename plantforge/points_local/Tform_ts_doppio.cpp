// The double point editor and, with the time tag, its twin.
#include "plantforge/points_local/Tform_ts_doppio.h"

#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "plantforge/framework/BoardPositions.h"
#include "plantforge/framework/SpinControl.h"
#include "platform/db/Value.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace plantforge {
namespace {

constexpr char kPoints[] = "DOUBLEPOINTINFORMATION";
constexpr char kDetail[] = "TS_DOPPIO";

// Two radio buttons that exclude only each other.
QWidget *radioPanel(QWidget *parent, const char *name, QRadioButton *&first, const char *firstName,
                    const QString &firstCaption, QRadioButton *&second, const char *secondName,
                    const QString &secondCaption)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    auto *row = new QHBoxLayout(panel);
    first = makeNamed<QRadioButton>(panel, firstName, firstCaption);
    second = makeNamed<QRadioButton>(panel, secondName, secondCaption);
    row->addWidget(first);
    row->addWidget(second);
    return panel;
}

} // namespace

Tform_ts_doppio::Tform_ts_doppio(platform::db::Connection &db, QWidget *mdiParent)
    : Tform_ts_doppio(db, mdiParent, false)
{}

Tform_ts_doppio::Tform_ts_doppio(platform::db::Connection &db, QWidget *mdiParent, bool timeTagged)
    : Tform_ts_loca_base(db, mdiParent), m_timeTagged(timeTagged)
{
    setObjectName(timeTagged ? QStringLiteral("form_ts_doppio_wtt")
                             : QStringLiteral("form_ts_doppio"));
    setWindowTitle(timeTagged ? QStringLiteral("Double TS - Double Point Information with Time-Tag")
                              : QStringLiteral("Double TS - Double Point Information"));
    QWidget *area = DetailArea();
    auto *grid = new QGridLayout(area);
    LabelFilter = makeNamed<QLabel>(area, "LabelFilter", QStringLiteral("Bumpless Filter (ms)"));
    grid->addWidget(LabelFilter, 0, 0);
    const SpinControl filt =
        MakeSpinControl(area, grid, 0, 1, "EditFilt", "BtnUpFilt", "BtnDwFilt");
    EditFilt = filt.edit;
    BtnUpFilt = filt.up;
    BtnDwFilt = filt.down;

    LabelContrib1 =
        makeNamed<QLabel>(area, "LabelContrib1", QStringLiteral("Contributor 1 Rest State"));
    grid->addWidget(LabelContrib1, 1, 0);
    grid->addWidget(radioPanel(area, "PanelContrib1", RBOpen1, "RBOpen1", QStringLiteral("open"),
                               RBClose1, "RBClose1", QStringLiteral("close")),
                    1, 1);
    LabelContrib2 =
        makeNamed<QLabel>(area, "LabelContrib2", QStringLiteral("Contributor 2 Rest State"));
    grid->addWidget(LabelContrib2, 2, 0);
    grid->addWidget(radioPanel(area, "PanelContrib2", RBOpen2, "RBOpen2", QStringLiteral("open"),
                               RBClose2, "RBClose2", QStringLiteral("close")),
                    2, 1);

    // The contributor table: which input combination means CLOSE.
    auto *table = new QWidget(area);
    table->setObjectName(QStringLiteral("PanelContribTable"));
    auto *t = new QGridLayout(table);
    t->addWidget(makeNamed<QLabel>(table, "Label1", QStringLiteral("Contributor 1")), 0, 1);
    t->addWidget(makeNamed<QLabel>(table, "Label2", QStringLiteral("Contributor 2")), 0, 2);
    RBContrib1 = makeNamed<QRadioButton>(table, "RBContrib1");
    RBContrib2 = makeNamed<QRadioButton>(table, "RBContrib2");
    t->addWidget(RBContrib1, 1, 0);
    t->addWidget(makeNamed<QLabel>(table, "Label3", QStringLiteral("CLOSE")), 1, 1);
    t->addWidget(makeNamed<QLabel>(table, "Label4", QStringLiteral("OPEN")), 1, 2);
    t->addWidget(RBContrib2, 2, 0);
    t->addWidget(makeNamed<QLabel>(table, "Label5", QStringLiteral("OPEN")), 2, 1);
    t->addWidget(makeNamed<QLabel>(table, "Label6", QStringLiteral("CLOSE")), 2, 2);
    grid->addWidget(table, 3, 0, 1, 2);

    GroupBoxOscill = makeNamed<QGroupBox>(area, "GroupBoxOscill");
    grid->addWidget(GroupBoxOscill, 4, 0, 1, 2);
    auto *osc = new QGridLayout(GroupBoxOscill);
    LabelTrans = makeNamed<QLabel>(GroupBoxOscill, "LabelTrans",
                                   QStringLiteral("Transition state suppression filter (s)"));
    osc->addWidget(LabelTrans, 0, 0, 1, 2);
    osc->addWidget(radioPanel(GroupBoxOscill, "PanelTrans", RBTrans1, "RBTrans1",
                              QStringLiteral("0.1 - 3.9 step 0.1"), RBTrans2, "RBTrans2",
                              QStringLiteral("4 - 255 step 1")),
                   1, 0, 1, 2);
    const SpinControl s1 =
        MakeSpinControl(GroupBoxOscill, osc, 2, 0, "EditSupp1", "BtnUpSupp1", "BtnDwSupp1");
    EditSupp1 = s1.edit;
    BtnUpSupp1 = s1.up;
    BtnDwSupp1 = s1.down;
    const SpinControl s2 =
        MakeSpinControl(GroupBoxOscill, osc, 2, 1, "EditSupp2", "BtnUpSupp2", "BtnDwSupp2");
    EditSupp2 = s2.edit;
    BtnUpSupp2 = s2.up;
    BtnDwSupp2 = s2.down;
    for (QWidget *w : std::initializer_list<QWidget *>{EditSupp1, BtnUpSupp1, BtnDwSupp1, EditSupp2,
                                                       BtnUpSupp2, BtnDwSupp2})
        w->hide();
    EnableDetailControls(false);

    FilterRange = new TGestRange(EditFilt, BtnUpFilt, BtnDwFilt, 10, 60, 10, 1);
    ShortSuppRange = new TGestRange(EditSupp1, BtnUpSupp1, BtnDwSupp1, 1, 39, 1, 10);
    LongSuppRange = new TGestRange(EditSupp2, BtnUpSupp2, BtnDwSupp2, 4, 255, 1, 1);
    IecAddrEdit->SetPointKind(PointKindTable::IecTypeOfKind(plant::code::DoublePoint, timeTagged));
    BindHeaderTable();
    AddDetailsTable(kDetail, kPoints, QStringLiteral("INDICEDPI"), QStringLiteral("ID"));
    BindControls(kDetail, PairedOccupationRows(2));
    // The pairs mark the record modified through RBOpen1Click.
    static constexpr int kContribCodes[] = {1, 2};
    using Form = Tform_ts_doppio;
    static constexpr Binding kDetailRows[] = {
        {"EditFilt", u"", withDefault(range("TSD_FiltroAntiR"), "20")},
        {"RBOpen1", u"", withDefault(untracked(codePair("TSD_C1_StatoRiposo", "RBClose1")), "0")},
        {"RBOpen2", u"", withDefault(untracked(codePair("TSD_C2_StatoRiposo", "RBClose2")), "0")},
        {"RBContrib1", u"",
         withDefault(untracked(codePair("ContribuenteCH", "RBContrib2", kContribCodes)), "1")},
        {"RBTrans1", u"", withDefault(untracked(codePair("TSD_RangeFiltro", "RBTrans2")), "0")},
        {nullptr, u"",
         withDefault(
             member<&Form::GetTransitionFilter, &Form::SetTransitionFilter>("TSD_FiltroSopStInter"),
             "2")},
    };
    BindControls(kDetail, kDetailRows);
    WatchForChanges(EditSupp1);
    WatchForChanges(EditSupp2);

    for (QRadioButton *rb :
         {RBTrans1, RBTrans2, RBOpen1, RBClose1, RBOpen2, RBClose2, RBContrib1, RBContrib2})
        connect(rb, &QRadioButton::toggled, this, &Tform_ts_doppio::RBOpen1Click);
}

QString Tform_ts_doppio::GetTransitionFilter()
{
    if (RBTrans1->isChecked())
        return ShortSuppRange->GetText();
    if (RBTrans2->isChecked())
        return LongSuppRange->GetText();
    return {};
}

void Tform_ts_doppio::SetTransitionFilter(const QString &text)
{
    ShortSuppRange->SetText(text);
    LongSuppRange->SetText(text);
}

void Tform_ts_doppio::RBOpen1Click()
{
    for (QWidget *w : std::initializer_list<QWidget *>{EditSupp1, BtnUpSupp1, BtnDwSupp1})
        w->setVisible(RBTrans1->isChecked());
    for (QWidget *w : std::initializer_list<QWidget *>{EditSupp2, BtnUpSupp2, BtnDwSupp2})
        w->setVisible(RBTrans2->isChecked());
    MarkModified();
}

QString Tform_ts_doppio::GetSelectSql() const
{
    return QStringLiteral(
               "SELECT A.ID, A.INDICEDPI AS INDICEDPI, A.DESCRIZIONE, A.CENTROA, A.CENTROB, "
               "A.CENTROC, A.EVENTOCENTROA, A.EVENTOCENTROB, A.EVENTOCENTROC, A.SPONTA, A.SPONTB, "
               "A.SPONTC, A.TrattStampaLocale, A.TrattLogLocale, A.TipoPunto, A.GRUPPO, A.WTT, "
               "A.DATASET_ID_A, A.DATASET_ID_B, A.DATASET_ID_C, B.TSD_C1_StatoRiposo, "
               "B.TSD_C2_StatoRiposo, B.TSD_FiltroAntiR, B.TSD_RangeFiltro, "
               "B.TSD_FiltroSopStInter, B.ContribuenteCH, B.Id_OccupazioneC1, B.Id_OccupazioneC2 "
               "FROM DOUBLEPOINTINFORMATION AS A, TS_DOPPIO AS B "
               "WHERE B.INDICEDPI = A.ID AND A.WTT = ") +
           WttLiteral();
}

QString Tform_ts_doppio::GetMaxIecAddrSql() const
{
    return KindMaxIecAddrSql();
}

bool Tform_ts_doppio::AcceptsBoardType(int boardType) const
{
    return IsDigitalInputBoard(boardType);
}

int Tform_ts_doppio::GetMixedSection(int boardType) const
{
    return DigitalInputSection(boardType);
}

void Tform_ts_doppio::EnableDetailControls(bool enable)
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             LabelContrib1, LabelContrib2, RBOpen1,    RBOpen2,   RBClose1,   RBClose2,
             LabelFilter,   EditFilt,      BtnUpFilt,  BtnDwFilt, LabelTrans, RBTrans1,
             RBTrans2,      RBContrib1,    RBContrib2, EditSupp1, BtnUpSupp1, BtnDwSupp1,
             EditSupp2,     BtnUpSupp2,    BtnDwSupp2})
        w->setEnabled(enable);
}

void Tform_ts_doppio::DeleteRows()
{
    DeleteRowsByOccupationIds(QStringLiteral("TS_DOPPIO"), {QStringLiteral("ID_OCCUPAZIONEC1"),
                                                            QStringLiteral("ID_OCCUPAZIONEC2")});
}

} // namespace plantforge
