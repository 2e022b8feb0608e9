// The telesignal header: per-centre addresses, treatment and dataset of the point's six
// IEC_ADDR_LIST rows, shown one centre at a time.
#include "plantforge/points_local/Tform_ts_loca_base.h"

#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/SessionValues.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/Value.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include <utility>

namespace plantforge {

using platform::db::Value;

namespace {

template <class W> W *make(QWidget *parent, const char *name, const QString &caption = {})
{
    auto *w = new W(parent);
    w->setObjectName(QLatin1String(name));
    if constexpr (std::is_same_v<W, QLabel> || std::is_same_v<W, QCheckBox> ||
                  std::is_same_v<W, QRadioButton> || std::is_same_v<W, QPushButton>)
        w->setText(caption);
    return w;
}

// A typed number; the automation index has no key filter, so its text may be anything.
long long number(const QString &text)
{
    if (text.trimmed().isEmpty())
        return 0;
    bool ok = false;
    const long long v = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw platform::CheckFailed("'" + text.toStdString() + "' is not a valid integer value");
    return v;
}

class LoadingScope
{
public:
    explicit LoadingScope(bool &flag) : m_flag(flag), m_was(std::exchange(flag, true)) {}
    ~LoadingScope() { m_flag = m_was; }
    LoadingScope(const LoadingScope &) = delete;
    LoadingScope &operator=(const LoadingScope &) = delete;

private:
    bool &m_flag;
    bool m_was;
};

} // namespace

Tform_ts_loca_base::Tform_ts_loca_base(platform::db::Connection &db, QWidget *mdiParent)
    : TFormBaseTelesegn(db, mdiParent)
{
    buildHeader();
    IecAddrEdit = new TStructAddrEdit(db, this, EditPointIndex, EditStructAddr);
    CommAddrEdit = new TStructAddrEdit(db, this, EditCommAddr, EditStructComm);
    GroupRange =
        new TGestRange(EditGroup, BtnUpGroup, BtnDwGroup, 0, 16, 1, 1, 0, QString(), QString());
    for (int c = 1; c < CentreSlotCount(); ++c)
        TabControlTreat->addTab(QString(QChar('A' + c)));
    const Value ident = db.scalar("SELECT Tipo_Identificazione FROM PARAMETRI_GENERALI");
    m_identType = ident.isNull() ? 0 : int(ident.toInt());
    CommAddrEdit->SetPointKind(27);
}

Tform_ts_loca_base::~Tform_ts_loca_base() = default;

void Tform_ts_loca_base::buildHeader()
{
    auto *outer = new QVBoxLayout(ClientArea());
    auto *header = make<QFrame>(ClientArea(), "PanelPtHeader");
    outer->addWidget(header);
    auto *grid = new QGridLayout(header);
    LabelDescr = make<QLabel>(header, "LabelDescr", QStringLiteral("Description"));
    LabelZone = make<QLabel>(header, "LabelZone", QStringLiteral("Group"));
    LabelAutomInd = make<QLabel>(header, "LabelAutomInd", QStringLiteral("Automation Index"));
    MemoDescr = make<QPlainTextEdit>(header, "MemoDescr");
    MemoDescr->setMaximumHeight(48);
    EditGroup = make<QLineEdit>(header, "EditGroup");
    BtnUpGroup = make<QPushButton>(header, "BtnUpGroup", QStringLiteral("+"));
    BtnDwGroup = make<QPushButton>(header, "BtnDwGroup", QStringLiteral("-"));
    EditAutomIndex = make<QLineEdit>(header, "EditAutomIndex");
    grid->addWidget(LabelDescr, 0, 0);
    grid->addWidget(MemoDescr, 0, 1, 1, 3);
    grid->addWidget(LabelZone, 1, 0);
    grid->addWidget(EditGroup, 1, 1);
    grid->addWidget(BtnUpGroup, 1, 2);
    grid->addWidget(BtnDwGroup, 1, 3);
    grid->addWidget(LabelAutomInd, 2, 0);
    grid->addWidget(EditAutomIndex, 2, 1);

    TabControlTreat = make<QTabBar>(header, "TabControlTreat");
    TabControlTreat->addTab(QStringLiteral("Center A"));
    grid->addWidget(TabControlTreat, 3, 0, 1, 4);
    auto *bevel = make<QFrame>(header, "BevelSetDset");
    bevel->setFrameShape(QFrame::Box);
    grid->addWidget(bevel, 4, 0, 1, 4);
    auto *centre = new QGridLayout(bevel);
    LabelPointIndexA = make<QLabel>(bevel, "LabelPointIndexA", QStringLiteral("Common Address"));
    LabelIOA_A = make<QLabel>(bevel, "LabelIOA_A", QStringLiteral("IEC Index  "));
    EditStructAddr = make<QLineEdit>(bevel, "EditStructAddr");
    EditStructComm = make<QLineEdit>(bevel, "EditStructComm");
    EditCommAddr = make<QLineEdit>(bevel, "EditCommAddr");
    EditPointIndex = make<QLineEdit>(bevel, "EditPointIndex");
    CBCent = make<QCheckBox>(bevel, "CBCent", QStringLiteral("Center Treatment"));
    CBEvent = make<QCheckBox>(bevel, "CBEvent", QStringLiteral("Event"));
    CBSpont = make<QCheckBox>(bevel, "CBSpont", QStringLiteral("Spontaneous"));
    CBLocLog = make<QCheckBox>(bevel, "CBLocLog", QStringLiteral("Local Log."));
    CBLocPrint = make<QCheckBox>(bevel, "CBLocPrint", QStringLiteral("Local Print"));
    // The two dataset choices exclude each other only.
    auto *datasetKind = make<QWidget>(bevel, "PanelDatasetKind");
    auto *kindRow = new QHBoxLayout(datasetKind);
    kindRow->setContentsMargins(0, 0, 0, 0);
    RBBuff = make<QRadioButton>(datasetKind, "RBBuff", QStringLiteral("Buffered"));
    RBUnBuff = make<QRadioButton>(datasetKind, "RBUnBuff", QStringLiteral("UnBuffered"));
    kindRow->addWidget(RBBuff);
    kindRow->addWidget(RBUnBuff);
    CBDataSetIndx = make<QComboBox>(bevel, "CBDataSetIndx");
    LabelDataSet = make<QLabel>(bevel, "LabelDataSet", QStringLiteral("Index"));
    LabelDset = make<QLabel>(bevel, "LabelDset", QStringLiteral("Dataset:"));
    centre->addWidget(LabelIOA_A, 0, 0);
    centre->addWidget(EditStructAddr, 0, 1);
    centre->addWidget(EditPointIndex, 0, 2);
    centre->addWidget(LabelPointIndexA, 1, 0);
    centre->addWidget(EditStructComm, 1, 1);
    centre->addWidget(EditCommAddr, 1, 2);
    centre->addWidget(CBCent, 2, 0);
    centre->addWidget(CBEvent, 2, 1);
    centre->addWidget(CBSpont, 2, 2);
    centre->addWidget(CBLocLog, 3, 0);
    centre->addWidget(CBLocPrint, 3, 1);
    centre->addWidget(LabelDset, 4, 0);
    centre->addWidget(datasetKind, 4, 1, 1, 2);
    centre->addWidget(LabelDataSet, 5, 0);
    centre->addWidget(CBDataSetIndx, 5, 1);

    auto *pos = make<QFrame>(ClientArea(), "PanelPtPos");
    outer->addWidget(pos);
    auto *posRow = new QHBoxLayout(pos);
    LabelTc1 = make<QLabel>(pos, "LabelTc1", QStringLiteral("Unit"));
    ComboBoxSk = make<QComboBox>(pos, "ComboBoxSk");
    LabelTc2 = make<QLabel>(pos, "LabelTc2", QStringLiteral("Position on board"));
    EditPos = make<QLineEdit>(pos, "EditPos");
    EditPos->setReadOnly(true);
    ButtonSelPos = make<QPushButton>(pos, "ButtonSelPos", QStringLiteral("Select Position"));
    posRow->addWidget(LabelTc1);
    posRow->addWidget(ComboBoxSk, 1);
    posRow->addWidget(LabelTc2);
    posRow->addWidget(EditPos);
    posRow->addWidget(ButtonSelPos);

    m_detailArea = make<QWidget>(ClientArea(), "PanelPtDetail");
    outer->addWidget(m_detailArea, 1);

    EditCommAddr->setMaxLength(8);
    EditPointIndex->setMaxLength(8);
    EditCommAddr->hide();
    EditPointIndex->hide();
    CBEvent->hide();
    CBSpont->hide();
    RBBuff->setChecked(true);
    for (QWidget *w : std::initializer_list<QWidget *>{
             EditAutomIndex,   LabelAutomInd, LabelDescr,     MemoDescr,      CBCent,
             CBEvent,          CBSpont,       CBLocLog,       CBLocPrint,     LabelTc1,
             ComboBoxSk,       LabelTc2,      ButtonSelPos,   LabelZone,      EditGroup,
             BtnUpGroup,       BtnDwGroup,    RBBuff,         RBUnBuff,       CBDataSetIndx,
             LabelPointIndexA, LabelIOA_A,    EditStructAddr, EditStructComm, EditCommAddr,
             EditPointIndex})
        w->setEnabled(false);

    // Digits and backspace only; other keys are dropped.
    auto *digits =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    for (QLineEdit *e : {EditGroup, EditCommAddr, EditPointIndex})
        e->setValidator(digits);

    connect(TabControlTreat, &QTabBar::currentChanged, this,
            &Tform_ts_loca_base::TabControlTreatChange);
    for (QCheckBox *box : {CBCent, CBEvent, CBSpont, CBLocLog, CBLocPrint})
        connect(box, &QCheckBox::toggled, this, [this] { UpdateCentreControls(); });
    for (QRadioButton *rb : {RBBuff, RBUnBuff})
        connect(rb, &QRadioButton::clicked, this, &Tform_ts_loca_base::RBUnBuffClick);
    connect(CBDataSetIndx, &QComboBox::currentIndexChanged, this,
            &Tform_ts_loca_base::ChangedByUser);
    connect(MemoDescr, &QPlainTextEdit::textChanged, this,
            &Tform_ts_loca_base::EditPointIndexChange);
    for (QLineEdit *e : {EditGroup, EditAutomIndex, EditPointIndex})
        connect(e, &QLineEdit::textChanged, this, &Tform_ts_loca_base::EditPointIndexChange);
    connect(EditCommAddr, &QLineEdit::textChanged, this, &Tform_ts_loca_base::EditCommAddrChange);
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
    if (!m_loading && !IsFilling())
        SetModified();
}

void Tform_ts_loca_base::EditPointIndexChange()
{
    IecAddrEdit->Refresh();
    EditStructAddr->setToolTip(EditPointIndex->text());
    ChangedByUser();
}

void Tform_ts_loca_base::EditCommAddrChange()
{
    CommAddrEdit->Refresh();
    EditStructComm->setToolTip(EditCommAddr->text());
    ChangedByUser();
}

void Tform_ts_loca_base::RBUnBuffClick()
{
    FillDatasetCombo(CBDataSetIndx, RBBuff->isChecked());
    ChangedByUser();
}

int Tform_ts_loca_base::shownTab() const
{
    return std::max(0, TabControlTreat->currentIndex());
}

void Tform_ts_loca_base::selectTabQuietly(int index)
{
    const QSignalBlocker quiet(TabControlTreat);
    TabControlTreat->setCurrentIndex(index);
    m_shownTab = index;
}

void Tform_ts_loca_base::TabControlTreatChange(int index)
{
    if (index < 0)
        return;
    StoreCentre(m_shownTab);
    StoreCentreDetail(m_shownTab);
    LoadingScope loading(m_loading);
    ShowCentre(index);
    ShowCentreDetail(index);
    m_shownTab = index;
}

// --- bindings -----------------------------------------------------------------------------------

void Tform_ts_loca_base::BindHeaderFields()
{
    const QString table = GetPointTable();
    SetTableName(table);
    BindMemberField(table, QStringLiteral("WTT"), &Tform_ts_loca_base::GetWttText,
                    &Tform_ts_loca_base::SetWttText, QStringLiteral("0"));
    BindEditField(table, QStringLiteral("DESCRIZIONE"), MemoDescr);
    // The source code of a point on the RTU's own cards; the card clean-up finds the point
    // by it once its card is gone. A stored code is kept as it is.
    RegisterFieldAccessors(
        table, QStringLiteral("TipoPunto"),
        [this] { return m_sourceCode.isEmpty() ? QString::number(kLocalSource) : m_sourceCode; },
        [this](const QString &t) { m_sourceCode = t; }, QString());
    BindCheckBoxField(table, QStringLiteral("TrattStampaLocale"), CBLocPrint, QStringLiteral("0"),
                      true);
    BindCheckBoxField(table, QStringLiteral("TrattLogLocale"), CBLocLog, QStringLiteral("0"), true);
    BindGestRangeField(table, QStringLiteral("GRUPPO"), GroupRange, QString(), true);
    BindMemberFieldWithDefault(table, GetPointIndexColumn(), &Tform_ts_loca_base::WriteCentreRows,
                               &Tform_ts_loca_base::LoadCentreRows,
                               &Tform_ts_loca_base::NewPointIndex);
    const int kind = GetPointIecType();
    if (kind >= 1 && kind <= 4) {
        RBUnBuff->setText(QStringLiteral("Buffered W. Prio."));
    } else if (kind >= 7 && kind <= 10) {
        RBUnBuff->hide();
    } else {
        for (QWidget *w : std::initializer_list<QWidget *>{LabelDset, RBBuff, RBUnBuff,
                                                           LabelDataSet, CBDataSetIndx})
            w->hide();
    }
}

QString Tform_ts_loca_base::GetWttText()
{
    return IsTimeTagged() ? QStringLiteral("1") : QStringLiteral("0");
}

void Tform_ts_loca_base::SetWttText(const QString &) {}

QString Tform_ts_loca_base::NewPointIndex()
{
    return QString::number(NextPointIndex());
}

// --- the six rows -------------------------------------------------------------------------------

void Tform_ts_loca_base::LoadCentreRows(const QString &pointIndex)
{
    m_pointIndex = pointIndex;
    m_staged.valid = false;
    const int point = pointIndex.toInt();
    const auto rows = ReadCentreRows(point);
    EditAutomIndex->setText(QStringLiteral("0"));
    const int a = rows[0].automIndex;
    if (a > 0)
        EditAutomIndex->setText(QString::number(a));
    m_storedAutomIndex = EditAutomIndex->text();
    for (int c = 0; c < kCentres; ++c) {
        m_treatCodes[c] = rows[c].treat;
        const int d = rows[c].datasetId;
        if (d > 0)
            m_datasetIds[c] = QString::number(d);
        const int iec = rows[c].iecAddr;
        m_origIecAddr[c] = iec >= 0 ? QString::number(iec) : QString();
        m_iecAddr[c] = m_origIecAddr[c];
        if (m_origIecAddr[c].isEmpty()) {
            m_iecAddr[c] = QString::number(NextFreeIecAddress(c));
            m_treatCodes[c] = m_savedTreatCodes[c];
            if (!m_savedDatasetIds[c].isEmpty()) {
                m_datasetIds[c] = m_savedDatasetIds[c];
            } else {
                const Value first = Database().scalar("SELECT ID FROM DATASET_LIST WHERE TYPE = 1");
                m_datasetIds[c] =
                    first.isNull() ? QString() : QString::fromStdString(first.toText());
            }
        }
        const int comm = rows[c].commAddr;
        m_origCommAddr[c] = comm >= 0 ? QString::number(comm) : QString();
        m_commAddr[c] = m_origCommAddr[c];
        if (m_commAddr[c].isEmpty())
            m_commAddr[c] = QString::number(ProposedCommonAddress(c));
    }
    LoadingScope loading(m_loading);
    ShowCentre(shownTab());
    ShowCentreDetail(shownTab());
}

QString Tform_ts_loca_base::WriteCentreRows()
{
    Staged staged;
    const int point = m_pointIndex.toInt();
    const int autom = int(number(EditAutomIndex->text()));
    for (int c = 0; c < kCentres; ++c) {
        long long iec = m_iecAddr[c].isEmpty() ? 0 : number(m_iecAddr[c]);
        long long comm = m_commAddr[c].isEmpty() ? 0 : number(m_commAddr[c]);
        if (m_identType == 2 && m_treatCodes[c] == 0)
            iec = comm = 0;
        if (m_origIecAddr[c].isEmpty() && !m_iecAddr[c].isEmpty())
            InsertCentreRow(c, point, int(comm), int(iec), autom, m_treatCodes[c], m_datasetIds[c],
                            0);
        else if (!m_origIecAddr[c].isEmpty() && !m_iecAddr[c].isEmpty())
            UpdateCentreRow(c, point, int(comm), int(iec), autom, m_treatCodes[c], m_datasetIds[c],
                            0);
        else if (!m_origIecAddr[c].isEmpty() && m_iecAddr[c].isEmpty())
            DeleteCentreRow(c, point);
        staged.origIecAddr[c] = m_iecAddr[c];
        staged.origCommAddr[c] = m_commAddr[c];
        staged.savedTreatCodes[c] = m_treatCodes[c];
        staged.savedDatasetIds[c] = m_datasetIds[c];
    }
    staged.storedAutomIndex = EditAutomIndex->text();
    staged.valid = true;
    // Taken over only once the save has committed.
    m_staged = staged;
    return m_pointIndex;
}

void Tform_ts_loca_base::AfterCommit()
{
    if (m_staged.valid) {
        m_origIecAddr = m_staged.origIecAddr;
        m_origCommAddr = m_staged.origCommAddr;
        m_savedTreatCodes = m_staged.savedTreatCodes;
        m_savedDatasetIds = m_staged.savedDatasetIds;
        m_storedAutomIndex = m_staged.storedAutomIndex;
        m_staged.valid = false;
    }
    TFormBaseTelesegn::AfterCommit();
}

void Tform_ts_loca_base::RereadStoredState()
{
    m_staged.valid = false;
    const int point = m_pointIndex.toInt();
    const auto rows = ReadCentreRows(point);
    for (int c = 0; c < kCentres; ++c) {
        m_origIecAddr[c] = rows[c].iecAddr >= 0 ? QString::number(rows[c].iecAddr) : QString();
        m_origCommAddr[c] = rows[c].commAddr >= 0 ? QString::number(rows[c].commAddr) : QString();
    }
}

void Tform_ts_loca_base::DeleteRecord()
{
    platform::db::Transaction transaction(Database());
    DeleteRows();
    if (!m_pointIndex.isEmpty()) {
        for (int c = 0; c < kCentres; ++c)
            DeleteCentreRow(c, m_pointIndex.toInt());
    }
    transaction.commit();
}

// --- one centre on the tabs ---------------------------------------------------------------------

void Tform_ts_loca_base::ShowCentre(int c)
{
    const bool editable = EditAutomIndex->isEnabled();
    {
        const QSignalBlocker q1(CBCent), q2(CBEvent), q3(CBSpont);
        CBCent->setChecked(m_treatCodes[c] > 0);
        CBEvent->setChecked(m_treatCodes[c] > 1);
        CBSpont->setChecked(m_treatCodes[c] > 4);
    }
    ShowCentreDataset(m_datasetIds[c], c);
    EditPointIndex->setText(m_iecAddr[c]);
    EditCommAddr->setText(m_commAddr[c]);
    const auto iecGroup = [&](bool on) {
        for (QWidget *w :
             std::initializer_list<QWidget *>{LabelIOA_A, EditPointIndex, EditStructAddr})
            w->setEnabled(on);
        EditStructAddr->setToolTip(on ? EditPointIndex->text() : QString());
    };
    const auto commGroup = [&](bool on) {
        for (QWidget *w :
             std::initializer_list<QWidget *>{LabelPointIndexA, EditCommAddr, EditStructComm})
            w->setEnabled(on);
        EditStructComm->setToolTip(on ? EditCommAddr->text() : QString());
    };
    if (m_identType == 0) {
        iecGroup(editable && c == 0);
        commGroup(false);
    } else if (m_identType == 1) {
        iecGroup(editable && c == 0);
        commGroup(editable && c == 0);
    } else {
        iecGroup(editable);
        commGroup(editable);
    }
    UpdateCentreControls();
}

void Tform_ts_loca_base::UpdateCentreControls()
{
    {
        const QSignalBlocker q1(CBEvent), q2(CBSpont);
        if (!CBCent->isChecked())
            CBEvent->setChecked(false);
        if (!CBEvent->isChecked())
            CBSpont->setChecked(false);
    }
    CBEvent->setVisible(CBCent->isChecked());
    const bool spontaneous = (SessionValues::centreMask() >> shownTab()) & 1;
    CBSpont->setVisible(CBEvent->isChecked() && spontaneous);
    if (m_identType == 2) {
        const bool on = CBCent->isChecked() && CBCent->isEnabled();
        for (QWidget *w :
             std::initializer_list<QWidget *>{EditStructAddr, EditStructComm, EditCommAddr,
                                              EditPointIndex, LabelPointIndexA, LabelIOA_A})
            w->setEnabled(on);
    }
    ChangedByUser();
}

void Tform_ts_loca_base::StoreCentre(int c)
{
    if (!CBCent->isChecked())
        m_treatCodes[c] = 0;
    else if (!CBEvent->isChecked())
        m_treatCodes[c] = 1;
    else if (!CBSpont->isChecked())
        m_treatCodes[c] = 2;
    else
        m_treatCodes[c] = 5;
    m_datasetIds[c] = LookupDatasetId(CBDataSetIndx, RBBuff);
    m_iecAddr[c] = EditPointIndex->text();
    m_commAddr[c] = EditCommAddr->text();
    if (c == 0) {
        for (int k = 1; k < kCentres; ++k) {
            if (m_identType == 1)
                m_commAddr[k] = m_commAddr[0];
            if (m_identType == 0 || m_identType == 1)
                m_iecAddr[k] = m_iecAddr[0];
        }
    }
}

void Tform_ts_loca_base::ShowCentreDataset(const QString &datasetId, int)
{
    int type = 0;
    QString indx;
    // An empty ID is a dataset that is not found.
    if (!datasetId.isEmpty()) {
        platform::db::Statement st =
            Database().prepare("SELECT INDX, TYPE FROM DATASET_LIST WHERE ID = ?");
        st.bindAll({datasetId.toLongLong()});
        if (st.step()) {
            indx = QString::fromStdString(st.column(0).toText());
            type = int(st.column(1).toInt());
        }
    }
    const QSignalBlocker quiet(CBDataSetIndx);
    if (type != 0) {
        FillCentreDatasets(type);
        CBDataSetIndx->setCurrentIndex(CBDataSetIndx->findText(indx));
    } else {
        FillCentreDatasets(1);
        CBDataSetIndx->setCurrentIndex(CBDataSetIndx->count() > 0 ? 0 : -1);
    }
}

void Tform_ts_loca_base::FillCentreDatasets(int datasetType)
{
    FillDatasetCombo(CBDataSetIndx, datasetType == 1);
    if (datasetType == 1)
        RBBuff->setChecked(true);
    else
        RBUnBuff->setChecked(true);
}

void Tform_ts_loca_base::EnableControls(bool enable)
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             EditAutomIndex, LabelAutomInd, LabelDescr,   MemoDescr,  CBCent,
             CBEvent,        CBSpont,       CBLocLog,     CBLocPrint, LabelTc1,
             ComboBoxSk,     LabelTc2,      ButtonSelPos, LabelZone,  EditGroup,
             BtnUpGroup,     BtnDwGroup,    RBBuff,       RBUnBuff,   CBDataSetIndx})
        w->setEnabled(enable);
    EnableDetailControls(enable);
    if (!enable)
        selectTabQuietly(0);
    LoadingScope loading(m_loading);
    ShowCentre(shownTab());
    ShowCentreDetail(shownTab());
}

// --- validation ---------------------------------------------------------------------------------

bool Tform_ts_loca_base::fail(int message)
{
    ShowErrorMessage(message, this);
    return false;
}

bool Tform_ts_loca_base::ValidateDetails()
{
    StoreCentre(shownTab());
    StoreCentreDetail(shownTab());
    const auto automIsZero = [this] {
        const QString t = EditAutomIndex->text().trimmed();
        return t.isEmpty() || t == QLatin1String("0");
    };
    if (m_identType == 2) {
        bool treated = false;
        for (int c = 0; c < kCentres; ++c)
            treated = treated || m_treatCodes[c] > 0;
        if (!treated && automIsZero())
            return fail(1087);
    }
    for (int c = 0; c < kCentres; ++c) {
        if (m_identType == 2 && m_treatCodes[c] <= 0)
            continue;
        const long long iec = m_iecAddr[c].isEmpty() ? -1 : number(m_iecAddr[c]);
        if (iec < 1 || iec > 16777215)
            return fail(1009);
        const long long comm = m_commAddr[c].isEmpty() ? -1 : number(m_commAddr[c]);
        if (comm < 0 || comm > 65534 || (comm == 0 && m_identType == 2) ||
            (comm == 0 && m_identType == 1 && c == 0))
            return fail(1060);
        if (m_iecAddr[c] == m_origIecAddr[c])
            continue;
        const int edition = CurrentProtocolVersion();
        if (edition == 2) {
            const Value clash = Database().scalar(
                "SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE CENTRO = ? AND IEC_ADDR = ? AND "
                "COMM_ADDR = ?",
                {c, iec, comm});
            if (clash.toInt() > 0) {
                platform::ui::messageBox(this, QStringLiteral("ERROR"), LoadMessage(1006),
                                         platform::ui::Icon::Error, platform::ui::Buttons::Ok);
                throw platform::SilentAbort();
            }
        } else if (edition == 1) {
            if (!CheckIecAddrUnique(iec, comm, c))
                return false;
        }
    }
    if (EditAutomIndex->text().trimmed().isEmpty())
        EditAutomIndex->setText(QStringLiteral("0"));
    const long long autom = number(EditAutomIndex->text());
    // "077" is the stored 77: only another number needs the uniqueness check.
    if (autom != 0 && autom != m_storedAutomIndex.trimmed().toLongLong()) {
        if (autom < 1 || autom > 16777215)
            return fail(61);
        const Value used =
            Database().scalar("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE AUTOM_INDX = ?", {autom});
        if (used.toInt() > 0) {
            EditAutomIndex->setFocus();
            return fail(60);
        }
    }
    return true;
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

} // namespace plantforge
