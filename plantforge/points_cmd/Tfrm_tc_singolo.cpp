// The contact commands: one table row per kind, the pulse times, the ending blocks and the
// rows of a command (command row, detail row, card positions).
#include "plantforge/points_cmd/Tfrm_tc_singolo.h"

#include "plantforge/core/Messages.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "plantforge/points_cmd/EndingBlock.h"
#include "plantforge/framework/SpinControl.h"
#include "plantforge/framework/CentreRows.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/db/Value.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <span>

namespace plantforge {

using platform::db::Value;

// What tells one contact command kind from another.
struct TcKindRow
{
    const char *objectName;
    const char *caption; // the time-tagged twin adds " With Time Tag"
    const char *table, *indexColumn;
    const char *detail, *link; // the detail table and its column holding the command's ID
    int pointKind, pointKindWtt;
    int contacts;      // occupation columns: 1 (Id_Occupazione), 2 or 4 (Id_OccupazioneC1..)
    int positions;     // contiguous positions one command books
    std::span<const int> boards;
    int tipoPunto;     // written whatever was stored
    bool onAndOff;     // two ending blocks (On, Off) instead of one
    bool endingInDetail;
    bool digitTrigger; // trigger levels take digits only
    bool stepHidesOff; // a step-position On block leaves no Off block
};

namespace {

constexpr int kSingle1Boards[] = {8, 15, 17, 28, 41, 2003};
constexpr int kVelmarPairBoards[] = {16};
constexpr int kDouble1Boards[] = {8, 15, 17, 26, 28, 41};
constexpr int kStepBoards[] = {8, 9, 15, 17, 26, 28};

const TcKindRow kKinds[] = {
    {"frm_tc_single_1cnt", "1 Contact Single Command - Single Command", "SINGLECOMMAND",
     "INDICESC", "TELECOMANDOSINGOLO1CONTATTO", "INDICESC", 13, 24, 1, 1, kSingle1Boards, 0,
     false, false, false, false},
    {"frm_tc_single_2cnt", "2 Contact Single Command - Single Command", "SINGLECOMMAND",
     "INDICESC", "TELECOMANDOSINGOLO2CONTATTI", "IndiceSC", 13, 24, 2, 2, kVelmarPairBoards, 1,
     false, false, true, false},
    {"frm_tc_double", "1 Contact Double Command - Double Command", "DOUBLECOMMAND", "INDICEDC",
     "TELECOMANDODOPPIO", "INDICEDC", 14, 25, 2, 2, kDouble1Boards, 0, true, false, true, false},
    {"frm_tc_double2cnt", "2 Contacts Double Command", "DOUBLECOMMAND", "INDICEDC",
     "TELECOMANDODOPPIO2C", "IndiceDC", 14, 25, 4, 4, kVelmarPairBoards, 0, true, false, true,
     false},
    {"frm_reg_stepcmd", "Step Command - Regulation Step Command", "REGULATINGSTEPCOMMAND",
     "INDICERSC", "TELECOMANDOSTEP", "INDICERSC", 15, 26, 2, 2, kStepBoards, 0, true, true, false,
     true},
};

const char *const kOccupationC[] = {"Id_OccupazioneC1", "Id_OccupazioneC2", "Id_OccupazioneC3",
                                    "Id_OccupazioneC4"};

QString wttText(bool timeTagged)
{
    return timeTagged ? QStringLiteral("True") : QStringLiteral("False");
}

// A stored pulse in tenths of a second; the column holds seconds as a single-precision
// number, the download multiplies it by ten.
int tenthsOf(const QString &text)
{
    return int(std::lround(double(float(text.toDouble())) * 10.0));
}

} // namespace

struct Tfrm_tc_singolo::Pulse
{
    QLabel *label = nullptr, *labelPulse = nullptr;
    QRadioButton *range1 = nullptr, *range2 = nullptr;
    SpinControl spin1{}, spin2{};
    TGestRange *tenths = nullptr, *seconds = nullptr;

    void showRange()
    {
        const bool first = !range2->isChecked();
        for (QWidget *w : std::initializer_list<QWidget *>{spin1.edit, spin1.up, spin1.down})
            w->setVisible(first);
        for (QWidget *w : std::initializer_list<QWidget *>{spin2.edit, spin2.up, spin2.down})
            w->setVisible(!first);
    }
    QString range() const { return range2->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); }
    void setRange(const QString &text)
    {
        (text.toInt() == 0 ? range1 : range2)->setChecked(true);
        showRange();
    }
    // Seconds: whole ones in the second range, tenths in the first.
    QString value() const
    {
        return range2->isChecked() ? QString::number(seconds->GetValue(true))
                                   : QString::number(tenths->GetValue(true) / 10.0);
    }
    void setValue(const QString &text)
    {
        const int v = tenthsOf(text);
        if (v > 250)
            seconds->SetValue(v / 10);
        else
            tenths->SetValue(v);
    }
    void enable(bool on)
    {
        for (QWidget *w : std::initializer_list<QWidget *>{label, labelPulse, range1, range2})
            w->setEnabled(on);
        tenths->SetEnabled(on);
        seconds->SetEnabled(on);
    }
};

Tfrm_tc_singolo::Tfrm_tc_singolo(platform::db::Connection &db, QWidget *mdiParent, Kind kind,
                                 bool timeTagged)
    : Tfrm_tcbase(db, mdiParent), m_kind(kKinds[int(kind)]), m_timeTagged(timeTagged),
      m_short(std::make_unique<Pulse>()), m_long(std::make_unique<Pulse>())
{
    setObjectName(QLatin1String(m_kind.objectName) +
                  (timeTagged ? QStringLiteral("_wtt") : QString()));
    setWindowTitle(QLatin1String(m_kind.caption) +
                   (timeTagged ? QStringLiteral(" With Time Tag") : QString()));

    auto *grid = new QGridLayout(OwnArea());
    grid->setContentsMargins(0, 0, 0, 0);
    auto *shortBox = makeNamed<QGroupBox>(OwnArea(), "PanelShortPulse");
    auto *longBox = makeNamed<QGroupBox>(OwnArea(), "PanelLongPulse");
    grid->addWidget(shortBox, 0, 0);
    grid->addWidget(longBox, 0, 1);
    buildPulse(*m_short, "Short", "Short Pulse Range", "Execution Time / Short Pulse (s)");
    buildPulse(*m_long, "Long", "Long Pulse Range", "Execution Time / Long Pulse (s)");

    const auto changed = [this] { ChangedByUser(); };
    if (m_kind.onAndOff) {
        m_blocks.push_back(new EndingBlock(OwnArea(), EndingBlock::kOn, m_kind.digitTrigger, changed));
        m_blocks.push_back(new EndingBlock(OwnArea(), EndingBlock::kOff, m_kind.digitTrigger, changed));
    } else {
        m_blocks.push_back(
            new EndingBlock(OwnArea(), EndingBlock::kSingle, m_kind.digitTrigger, changed));
    }
    for (std::size_t i = 0; i < m_blocks.size(); ++i) {
        auto *column = new QVBoxLayout;
        column->addWidget(m_blocks[i]->Box());
        column->addWidget(m_blocks[i]->Group());
        column->addStretch(1);
        grid->addLayout(column, 1, int(i));
    }
    if (m_kind.stepHidesOff) {
        m_blocks[0]->OnAsduChosen = [this](int item) {
            const bool step = item == 6 || item == 7;
            m_blocks[1]->SetShown(!step);
            if (step)
                m_blocks[1]->SwitchOff();
        };
    }

    IecAddrEdit->SetPointKind(IecTypeCode());
    BindCommonTable();
    AddDetailsTable(QLatin1String(m_kind.detail), QLatin1String(m_kind.table),
                    QLatin1String(m_kind.link), QStringLiteral("ID"));
    bindColumns();
    EnableOwnControls(false);
}

Tfrm_tc_singolo::~Tfrm_tc_singolo() = default;

void Tfrm_tc_singolo::buildPulse(Pulse &p, const char *prefix, const char *label,
                                 const char *title)
{
    const QString n = QLatin1String(prefix);
    auto *box = OwnArea()->findChild<QGroupBox *>(QStringLiteral("Panel") + n + "Pulse");
    auto *grid = new QGridLayout(box);
    p.label = makeNamed<QLabel>(box, "Label" + n, QLatin1String(label));
    p.range1 = makeNamed<QRadioButton>(box, "RadioButton" + n + "1",
                                       QStringLiteral("0.1..25 Step 0.1"));
    p.range2 = makeNamed<QRadioButton>(box, "RadioButton" + n + "2", QStringLiteral("26..60 Step 1"));
    p.labelPulse = makeNamed<QLabel>(box, "Label" + n + "Pulse", QLatin1String(title));
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(2);
    grid->addWidget(p.label, 0, 0, 1, 2);
    grid->addWidget(p.range1, 1, 0);
    grid->addWidget(p.range2, 1, 1);
    grid->addWidget(p.labelPulse, 2, 0, 1, 2);
    const QByteArray e1 = ("Edit" + n + "1").toLatin1(), e2 = ("Edit" + n + "2").toLatin1();
    const QByteArray u1 = ("BtnUp" + n + "1").toLatin1(), u2 = ("BtnUp" + n + "2").toLatin1();
    const QByteArray d1 = ("BtnDw" + n + "1").toLatin1(), d2 = ("BtnDw" + n + "2").toLatin1();
    p.spin1 = MakeSpinControl(box, grid, 3, 0, e1.constData(), u1.constData(), d1.constData());
    p.spin2 = MakeSpinControl(box, grid, 3, 1, e2.constData(), u2.constData(), d2.constData());
    for (QPushButton *b : {p.spin1.up, p.spin1.down, p.spin2.up, p.spin2.down})
        b->setFixedWidth(24);
    for (QLineEdit *e : {p.spin1.edit, p.spin2.edit})
        e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    p.tenths = new TGestRange(p.spin1.edit, p.spin1.up, p.spin1.down, 1, 250, 1, 10);
    p.seconds = new TGestRange(p.spin2.edit, p.spin2.up, p.spin2.down, 26, 60, 1, 1);
    p.range1->setChecked(true);
    p.showRange();
    Pulse *pulse = &p;
    for (QRadioButton *b : {p.range1, p.range2})
        connect(b, &QRadioButton::clicked, this, [this, pulse] {
            ChangedByUser();
            pulse->showRange();
        });
    for (QLineEdit *e : {p.spin1.edit, p.spin2.edit})
        connect(e, &QLineEdit::textChanged, this, &Tfrm_tc_singolo::ChangedByUser);
}

// --- bindings -------------------------------------------------------------------------------

void Tfrm_tc_singolo::bindColumns()
{
    using Form = Tfrm_tc_singolo;
    const QString table = QLatin1String(m_kind.table);
    const QString detail = QLatin1String(m_kind.detail);
    static constexpr Binding kSingleOccupation[] = {{nullptr, u"", occupation("Id_Occupazione")}};
    static constexpr Binding kPulses[] = {
        {nullptr, u"",
         withDefault(member<&Form::GetRangeShort, &Form::SetRangeShort>("RangeShort"), "0")},
        {nullptr, u"",
         withDefault(member<&Form::GetShortPulse, &Form::SetShortPulse>("ShortPulse"), "0.1")},
        {nullptr, u"",
         withDefault(member<&Form::GetRangeLong, &Form::SetRangeLong>("RangeLong"), "0")},
        {nullptr, u"",
         withDefault(member<&Form::GetLongPulse, &Form::SetLongPulse>("LongPulse"), "0.1")},
    };
    const QByteArray source = QByteArray::number(m_kind.tipoPunto);
    const Binding sourceRow[] = {
        {nullptr, u"", withDefault(fixed("TipoPunto", source.constData()), "1")}};
    const Binding mainRows[] = {
        {nullptr, u"",
         withDefault(member<&Form::GetModality, &Form::SetModality>("Modalita"), "0")},
        {nullptr, u"", withDefault(fixed("WTT", m_timeTagged ? "1" : "0"), "0")},
    };
    BindControls(detail, m_kind.contacts == 1 ? std::span<const Binding>(kSingleOccupation)
                                              : PairedOccupationRows(m_kind.contacts));
    BindControls(detail, kPulses);
    BindControls(table, sourceRow);
    const QString endings = m_kind.endingInDetail ? detail : table;
    if (m_kind.onAndOff) {
        BindControls(endings, EndingBlock::Rows("On"));
        BindControls(endings, EndingBlock::Rows("Off"));
    } else {
        BindControls(endings, EndingBlock::Rows(""));
    }
    BindControls(table, mainRows);
}

QString Tfrm_tc_singolo::GetRangeShort() { return m_short->range(); }
void Tfrm_tc_singolo::SetRangeShort(const QString &text) { m_short->setRange(text); }
QString Tfrm_tc_singolo::GetShortPulse() { return m_short->value(); }
void Tfrm_tc_singolo::SetShortPulse(const QString &text) { m_short->setValue(text); }
QString Tfrm_tc_singolo::GetRangeLong() { return m_long->range(); }
void Tfrm_tc_singolo::SetRangeLong(const QString &text) { m_long->setRange(text); }
QString Tfrm_tc_singolo::GetLongPulse() { return m_long->value(); }
void Tfrm_tc_singolo::SetLongPulse(const QString &text) { m_long->setValue(text); }

QString Tfrm_tc_singolo::occupationColumns() const
{
    if (m_kind.contacts == 1)
        return QStringLiteral("B.ID_OCCUPAZIONE AS Id_Occupazione");
    QStringList columns;
    for (int k = 0; k < m_kind.contacts; ++k)
        columns << QStringLiteral("B.") + QLatin1String(kOccupationC[k]);
    return columns.join(QStringLiteral(", "));
}

QString Tfrm_tc_singolo::GetSelectSql() const
{
    const QString main = m_kind.endingInDetail ? QStringLiteral("B.") : QStringLiteral("A.");
    QStringList ending;
    const QStringList suffixes = m_kind.onAndOff ? QStringList{QStringLiteral("On"), QStringLiteral("Off")}
                                                 : QStringList{QString()};
    for (const QString &suffix : suffixes)
        for (const char *column : {"AsduType", "Trattamento", "Trigger", "AutomationIndex"})
            ending << main + QLatin1String(column) + suffix;
    return QStringLiteral("SELECT A.ID, A.%1, A.DESCRIZIONE, A.TrattStampaLocale, "
                          "A.TrattLogLocale, A.ZONA, A.TipoPunto, A.WTT, A.Modalita, %2, "
                          "B.RangeShort, B.ShortPulse, B.RangeLong, B.LongPulse, %3 "
                          "FROM %4 AS A, %5 AS B WHERE B.%6 = A.ID AND A.WTT = %7")
        .arg(QLatin1String(m_kind.indexColumn), ending.join(QStringLiteral(", ")),
             occupationColumns(), QLatin1String(m_kind.table), QLatin1String(m_kind.detail),
             QLatin1String(m_kind.link), wttText(m_timeTagged));
}

QString Tfrm_tc_singolo::GetMaxIecAddrSql() const
{
    return QStringLiteral("SELECT MAX(B.IEC_ADDR) AS MAX_IEC FROM %1 AS A, IEC_ADDR_LIST AS B "
                          "WHERE B.ID_PT = A.%2 AND A.WTT = %3 AND CENTRO = ")
        .arg(QLatin1String(m_kind.table), QLatin1String(m_kind.indexColumn),
             wttText(m_timeTagged));
}

void Tfrm_tc_singolo::DeleteRecord()
{
    const long long key = CurrentKeyText().toLongLong();
    const QString detail = QLatin1String(m_kind.detail);
    const QString link = QLatin1String(m_kind.link);
    // One command goes whole or not at all.
    platform::db::Transaction transaction(Database());
    QStringList occupations;
    if (m_kind.contacts == 1)
        occupations << QStringLiteral("ID_OCCUPAZIONE");
    for (int k = 0; m_kind.contacts > 1 && k < m_kind.contacts; ++k)
        occupations << QLatin1String(kOccupationC[k]);
    for (const QString &column : occupations)
        ExecSql(QStringLiteral("DELETE FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE ID_OCCUPAZIONE IN "
                               "(SELECT %1 FROM %2 WHERE %3 = ?)")
                    .arg(column, detail, link),
                {key});
    ExecSql(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(detail, link), {key});
    const Value point = Database().scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?")
            .arg(QLatin1String(m_kind.indexColumn), QLatin1String(m_kind.table))
            .toStdString(),
        {key});
    if (!point.isNull())
        CentreRows::DeletePoint(Database(), point.toInt());
    ExecSql(QStringLiteral("DELETE FROM %1 WHERE ID = ? AND WTT = ?").arg(QLatin1String(m_kind.table)),
            {key, m_timeTagged});
    transaction.commit();
}

void Tfrm_tc_singolo::AfterSave()
{
    Tfrm_tcbase::AfterSave();
    // The step command keeps its blocks in the detail row, but the download and the image
    // restore take the Off block's trigger from the command row: both carry it.
    if (m_kind.endingInDetail) {
        const long long key = CurrentKeyText().toLongLong();
        ExecSql(QStringLiteral("UPDATE REGULATINGSTEPCOMMAND SET TriggerOff = (SELECT TriggerOff "
                               "FROM TELECOMANDOSTEP WHERE INDICERSC = ?) WHERE ID = ?"),
                {key, key});
    }
}

// --- cards ----------------------------------------------------------------------------------

bool Tfrm_tc_singolo::AcceptsBoardType(int boardType) const
{
    for (int b : m_kind.boards)
        if (b == boardType)
            return true;
    return false;
}

int Tfrm_tc_singolo::GetMixedSection(int boardType) const
{
    if (boardType == 17)
        return 1;
    return boardType == 28 || boardType == 41 ? 2 : 0;
}

int Tfrm_tc_singolo::GetPositionCount() const
{
    return m_kind.positions;
}

bool Tfrm_tc_singolo::UsesFourPositions() const
{
    return m_kind.contacts == 4;
}

QString Tfrm_tc_singolo::PointTable() const
{
    return QLatin1String(m_kind.table);
}

QString Tfrm_tc_singolo::PointIndexField() const
{
    return QLatin1String(m_kind.indexColumn);
}

int Tfrm_tc_singolo::IecTypeCode() const
{
    return m_timeTagged ? m_kind.pointKindWtt : m_kind.pointKind;
}

// --- editing state and checks -------------------------------------------------------------

void Tfrm_tc_singolo::EnableOwnControls(bool on)
{
    m_short->enable(on);
    m_long->enable(on);
    EnableEnding(on);
}

void Tfrm_tc_singolo::EnableEnding(bool on)
{
    for (EndingBlock *b : m_blocks)
        b->EnableEnding(on);
    if (m_kind.stepHidesOff) {
        const int item = m_blocks[0]->AsduItem();
        m_blocks[1]->SetShown(item != 6 && item != 7);
    }
    PanelModality->show();
    LabelModality->setEnabled(on);
    CBModality->setEnabled(on);
}

void Tfrm_tc_singolo::LookupEndingPoint(int item, long long automIndex, const QString &timeTagText)
{
    if (item < 0 || item >= kEndingItems)
        return;
    if (!EndingPointExists(Database(), GetProtVers(), item, automIndex,
                           timeTagText == QLatin1String("True")))
        ShowErrorMessage(59, this);
}

bool Tfrm_tc_singolo::ValidatePoint()
{
    for (EndingBlock *b : m_blocks) {
        const bool ok = b->Validate(this, [this](int item, long long autom) {
            LookupEndingPoint(item, autom, wttText(item % 2 == 1));
        });
        if (!ok)
            return false;
    }
    return true;
}

} // namespace plantforge
