// The telesignal header: per-centre addresses, treatment and dataset of the point's six
// IEC_ADDR_LIST rows, shown one centre at a time.
#include "plantforge/points_local/Tform_ts_loca_base.h"

#include "plantforge/framework/RadioGroup.h"

#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/SessionValues.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/PointCentreRows.h"
#include "plantforge/framework/TCentrePanel.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/Value.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <utility>

namespace plantforge {

using platform::db::Value;

Tform_ts_loca_base::Tform_ts_loca_base(platform::db::Connection &db, QWidget *mdiParent)
    : Tform_ts_loca_base(db, mdiParent, TCentrePanel::Treatment::Signal)
{}

Tform_ts_loca_base::Tform_ts_loca_base(platform::db::Connection &db, QWidget *mdiParent,
                                       TCentrePanel::Treatment treatment)
    : TFormBaseTelesegn(db, mdiParent)
{
    buildHeader(treatment);
    IecAddrEdit = CentrePanel->IecAddrEdit();
    CommAddrEdit = CentrePanel->CommAddrEdit();
    GroupRange =
        new TGestRange(EditGroup, BtnUpGroup, BtnDwGroup, 0, 16, 1, 1, 0, QString(), QString());
    const Value ident = db.scalar("SELECT Tipo_Identificazione FROM PARAMETRI_GENERALI");
    m_identType = ident.isNull() ? 0 : int(ident.toInt());
    CentrePanel->SetIdentificationType(m_identType);
    m_centres = std::make_unique<PointCentreRows>(db, *CentrePanel, *EditAutomIndex);
    m_centres->NextIecAddress = [this](int c) { return NextFreeIecAddress(c); };
    m_centres->UniqueUnderVersion1 = [this](long long iec, long long comm, int c) {
        return CheckIecAddrUnique(iec, comm, c);
    };
    m_centres->MaxAutomationIndex = 16777215;
    m_centres->TypeOnUpdate = false;
    AddPointCentreRows(*m_centres, [this](CentreRows &rows) {
        m_centres->Stage(rows, GetPointIecType(), true);
    });
}

Tform_ts_loca_base::~Tform_ts_loca_base() = default;

void Tform_ts_loca_base::buildHeader(TCentrePanel::Treatment treatment)
{
    // The header, the centres and the card position on the left, the kind's own controls on
    // the right at full height, so a 1024x600 screen holds the whole form.
    auto *outer = new QHBoxLayout(ClientArea());
    outer->setContentsMargins(4, 4, 4, 4);
    auto *left = new QVBoxLayout;
    left->setSpacing(4);
    outer->addLayout(left, 1);
    auto *header = makeNamed<QFrame>(ClientArea(), "PanelPtHeader");
    left->addWidget(header);
    auto *grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(4);
    LabelDescr = makeNamed<QLabel>(header, "LabelDescr", QStringLiteral("Description"));
    LabelZone = makeNamed<QLabel>(header, "LabelZone", QStringLiteral("Group"));
    LabelAutomInd = makeNamed<QLabel>(header, "LabelAutomInd", QStringLiteral("Automation Index"));
    MemoDescr = makeNamed<QPlainTextEdit>(header, "MemoDescr");
    MemoDescr->setMaximumHeight(40);
    EditGroup = makeNamed<QLineEdit>(header, "EditGroup");
    BtnUpGroup = makeSpinButton(header, QStringLiteral("BtnUpGroup"), QStringLiteral("+"));
    BtnDwGroup = makeSpinButton(header, QStringLiteral("BtnDwGroup"), QStringLiteral("-"));
    EditAutomIndex = makeNamed<QLineEdit>(header, "EditAutomIndex");
    grid->addWidget(LabelDescr, 0, 0);
    grid->addWidget(MemoDescr, 0, 1, 1, 6);
    grid->addWidget(LabelZone, 1, 0);
    grid->addWidget(EditGroup, 1, 1);
    grid->addWidget(BtnUpGroup, 1, 2);
    grid->addWidget(BtnDwGroup, 1, 3);
    grid->addWidget(LabelAutomInd, 1, 4);
    grid->addWidget(EditAutomIndex, 1, 5);

    // Numbers get the width of a number, not of the window.
    for (QLineEdit *e : {EditGroup, EditAutomIndex})
        e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 16);
    grid->setColumnStretch(6, 1);

    CentrePanel = new TCentrePanel(Database(), treatment, ClientArea());
    left->addWidget(CentrePanel);
    CentrePanel->DatasetTypeOf = [this](bool buffered) { return DatasetTypeOf(buffered); };
    CentrePanel->SetEmptyDataset(TCentrePanel::EmptyDataset::FirstBuffered);
    CentrePanel->SetKindRefillsIndexList(true);
    CentrePanel->OnChanged = [this] { ChangedByUser(); };
    CentrePanel->OnCentreShown = [this](int c) { ShowCentreDetail(c); };
    CentrePanel->OnCentreStored = [this](int c) { StoreCentreDetail(c); };

    auto *pos = makeNamed<QFrame>(ClientArea(), "PanelPtPos");
    left->addWidget(pos);
    auto *posRow = new QHBoxLayout(pos);
    posRow->setContentsMargins(0, 0, 0, 0);
    LabelTc1 = makeNamed<QLabel>(pos, "LabelTc1", QStringLiteral("Unit"));
    ComboBoxSk = makeNamed<QComboBox>(pos, "ComboBoxSk");
    LabelTc2 = makeNamed<QLabel>(pos, "LabelTc2", QStringLiteral("Position on board"));
    EditPos = makeNamed<QLineEdit>(pos, "EditPos");
    EditPos->setReadOnly(true);
    EditPos->setMaximumWidth(EditPos->fontMetrics().horizontalAdvance(QStringLiteral(" Aai - 00 ")) + 16);
    ButtonSelPos = makeNamed<QPushButton>(pos, "ButtonSelPos", QStringLiteral("Select Position"));
    posRow->addWidget(LabelTc1);
    posRow->addWidget(ComboBoxSk, 1);
    posRow->addWidget(LabelTc2);
    posRow->addWidget(EditPos);
    posRow->addWidget(ButtonSelPos);
    left->addStretch(1);

    m_detailArea = makeNamed<QWidget>(ClientArea(), "PanelPtDetail");
    outer->addWidget(m_detailArea, 1);

    for (QWidget *w : std::initializer_list<QWidget *>{
             EditAutomIndex, LabelAutomInd, LabelDescr, MemoDescr, LabelTc1, ComboBoxSk, LabelTc2,
             ButtonSelPos, LabelZone, EditGroup, BtnUpGroup, BtnDwGroup})
        w->setEnabled(false);

    // Digits and backspace only; other keys are dropped.
    EditGroup->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));

    connect(MemoDescr, &QPlainTextEdit::textChanged, this, &Tform_ts_loca_base::ChangedByUser);
    for (QLineEdit *e : {EditGroup, EditAutomIndex})
        connect(e, &QLineEdit::textChanged, this, &Tform_ts_loca_base::ChangedByUser);
    connect(ButtonSelPos, &QPushButton::clicked, this, [this] { SelectPosition(); });
}

QComboBox *Tform_ts_loca_base::GetBoardCombo() const
{
    return ComboBoxSk;
}

QLineEdit *Tform_ts_loca_base::GetPositionControl() const
{
    return EditPos;
}

void Tform_ts_loca_base::ChangedByUser()
{
    if (!m_loading && !IsFilling() && !CentrePanel->Showing())
        SetModified();
}

// --- bindings -----------------------------------------------------------------------------------

void Tform_ts_loca_base::BindHeaderTable(bool localTreatment)
{
    using Form = Tform_ts_loca_base;
    const QString table = GetPointTable();
    SetTableName(table);
    const QByteArray index = GetPointIndexColumn().toUtf8();
    const Binding header[] = {
        {nullptr, u"", withDefault(member<&Form::GetWttText, &Form::SetWttText>("WTT"), "0")},
        {"MemoDescr", u"", memo("DESCRIZIONE")},
        {"EditGroup", u"", keepingLast(range("GRUPPO"))},
        {nullptr, u"", member<&Form::GetSourceCode, &Form::SetSourceCode>("TipoPunto")},
    };
    // The panel's local boxes, where the point table has their flags.
    static constexpr Binding kLocalTreatment[] = {
        {"CBLocPrint", u"", keepingLast(check("TrattStampaLocale"))},
        {"CBLocLog", u"", keepingLast(check("TrattLogLocale"))},
    };
    const Binding pointIndex[] = {
        {nullptr, u"",
         withProvider(member<&Form::WriteCentreRows, &Form::LoadCentreRows>(index.constData()),
                      provider<&Form::NewPointIndex>())},
    };
    BindControls(table, header);
    if (localTreatment)
        BindControls(table, kLocalTreatment);
    BindControls(table, pointIndex);
    const int kind = GetPointIecType();
    CentrePanel->SetDatasetChoice(
        kind >= 1 && kind <= 4   ? TCentrePanel::DatasetChoice::BufferedOrPriority
        : kind == 5 || kind == 6 ? TCentrePanel::DatasetChoice::BufferedOrUnbuffered
        : kind >= 7 && kind <= 10 ? TCentrePanel::DatasetChoice::BufferedOnly
                                  : TCentrePanel::DatasetChoice::None);
}

void Tform_ts_loca_base::CompactLayouts(QWidget *within)
{
    QList<QWidget *> widgets = within->findChildren<QWidget *>();
    widgets.prepend(within);
    for (QWidget *w : widgets) {
        QLayout *l = w->layout();
        if (!l)
            continue;
        if (qobject_cast<QGroupBox *>(w))
            l->setContentsMargins(6, 2, 6, 2);
        else if (w != within)
            l->setContentsMargins(2, 2, 2, 2);
        l->setSpacing(3);
    }
}

QString Tform_ts_loca_base::GetWttText()
{
    return IsTimeTagged() ? QStringLiteral("1") : QStringLiteral("0");
}

void Tform_ts_loca_base::SetWttText(const QString &) {}

// The source code of a point on the RTU's own cards; the card clean-up finds the point by it
// once its card is gone. A stored code is kept as it is.
QString Tform_ts_loca_base::GetSourceCode()
{
    return m_sourceCode.isEmpty() ? QString::number(kLocalSource) : m_sourceCode;
}

void Tform_ts_loca_base::SetSourceCode(const QString &code)
{
    m_sourceCode = code;
}

QString Tform_ts_loca_base::NewPointIndex()
{
    return QString::number(NextPointIndex());
}

// --- the six rows -------------------------------------------------------------------------------

void Tform_ts_loca_base::LoadCentreRows(const QString &pointIndex)
{
    m_pointIndex = pointIndex;
    FlagScope loading(m_loading);
    m_centres->Load(pointIndex);
}

QString Tform_ts_loca_base::WriteCentreRows()
{
    return m_pointIndex;
}

void Tform_ts_loca_base::DeleteRecord()
{
    platform::db::Transaction transaction(Database());
    DeleteRows();
    if (!m_pointIndex.isEmpty()) {
        CentreRows rows;
        for (int c = 0; c < kCentres; ++c)
            rows.Remove(m_pointIndex.toInt(), c);
        rows.Write(Database());
    }
    transaction.commit();
}

void Tform_ts_loca_base::EnableControls(bool enable)
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             EditAutomIndex, LabelAutomInd, LabelDescr, MemoDescr, LabelTc1, ComboBoxSk, LabelTc2,
             ButtonSelPos, LabelZone, EditGroup, BtnUpGroup, BtnDwGroup})
        w->setEnabled(enable);
    EnableDetailControls(enable);
    FlagScope loading(m_loading);
    CentrePanel->SetEditable(enable);
    if (!enable)
        CentrePanel->ShowFirstCentreQuietly();
    else
        CentrePanel->SetCentres(CentrePanel->CentresShown());
}

// --- validation ---------------------------------------------------------------------------------

bool Tform_ts_loca_base::ValidateDetails()
{
    return m_centres->Validate(this);
}

bool Tform_ts_loca_base::CheckIecAddrUnique(long long iecAddr, long long commAddr, int centre)
{
    // Table and column names are the editor's own constants.
    const std::string sql =
        "SELECT COUNT(*) FROM " + GetPointTable().toStdString() +
        " AS A, IEC_ADDR_LIST AS B WHERE B.ID_PT = A." + GetPointIndexColumn().toStdString() +
        " AND A.WTT = ? AND B.CENTRO = ? AND B.IEC_ADDR = ? AND B.COMM_ADDR = ?";
    const Value n = Database().scalar(sql, {IsTimeTagged(), centre, iecAddr, commAddr});
    if (n.toInt() == 0)
        return true;
    platform::ui::messageBox(this, QStringLiteral("ERROR"), LoadMessage(1006),
                             platform::ui::Icon::Error, platform::ui::Buttons::Ok);
    return false;
}

QString Tform_ts_loca_base::WttLiteral() const
{
    return IsTimeTagged() ? QStringLiteral("True") : QStringLiteral("False");
}

QString Tform_ts_loca_base::KindMaxIecAddrSql() const
{
    return QStringLiteral("SELECT MAX(B.IEC_ADDR) AS MAX_IEC FROM ") + GetPointTable() +
           QStringLiteral(" AS A, IEC_ADDR_LIST AS B WHERE B.ID_PT = A.") +
           GetPointIndexColumn() + QStringLiteral(" AND A.WTT = ") + WttLiteral() +
           QStringLiteral(" AND CENTRO = ");
}

void Tform_ts_loca_base::DeleteRowsByOccupationLink(const QString &detailTable)
{
    const long long k = CurrentKeyText().toLongLong();
    ExecSql(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(detailTable, GetPointIndexColumn()),
            {k});
    ExecSql(QStringLiteral("DELETE FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE %1 = ?")
                .arg(GetOccupationLinkField()),
            {k});
    ExecSql(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(GetPointTable()), {k});
}

void Tform_ts_loca_base::DeleteRowsByOccupationIds(const QString &detailTable,
                                                   const QStringList &occupationColumns)
{
    const long long k = CurrentKeyText().toLongLong();
    QStringList held;
    std::vector<platform::db::Value> keys;
    for (const QString &column : occupationColumns) {
        held << QStringLiteral("ID_OCCUPAZIONE IN (SELECT %1 FROM %2 WHERE %3 = ?)")
                    .arg(column, detailTable, GetPointIndexColumn());
        keys.emplace_back(k);
    }
    ExecSql(QStringLiteral("DELETE FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE ") +
                held.join(QStringLiteral(" OR ")),
            keys);
    ExecSql(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(detailTable, GetPointIndexColumn()),
            {k});
    ExecSql(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(GetPointTable()), {k});
}

} // namespace plantforge
