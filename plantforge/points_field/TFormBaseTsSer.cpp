// The serial point base: shared controls and columns, line and address choice, the checks
// before a save and the per-centre rows.
#include "plantforge/points_field/TFormBaseTsSer.h"

#include "plant/PointKinds.h"
#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/SessionValues.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/FormatLineNumber.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/PointCentreRows.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace plantforge {

using platform::db::Value;

namespace {

// The line entry's prefix by TYPE.
QString linePrefix(int type)
{
    switch (type) {
    case 3:
    case 14:
        return QStringLiteral("101 SK (");
    case 4:
    case 9:
        return QStringLiteral("BRIX SK (");
    case 5:
    case 8:
        return QStringLiteral("BRAX SK (");
    case 10:
    case 11:
    case 12:
    case 19:
    case 20:
    case 21:
        return QStringLiteral("MODBUS SK (");
    case 15:
        return QStringLiteral("104 SK(");
    case 18:
        return QStringLiteral("107 SK(");
    default:
        return {};
    }
}

bool isModbusList(int type)
{
    return type == 10 || type == 11 || type == 12 || type == 19 || type == 20;
}

// The QRNS devices' points by device type and point kind (1 measures, 2 counters,
// 3 bitstring, 4 single points), as inclusive runs of point addresses.
struct QrnsRun
{
    int device, kind, from, to;
};
constexpr QrnsRun kQrnsPointMap[] = {
    {148, 1, 1, 8},     {148, 1, 10, 13},   {148, 1, 22, 24},   {148, 2, 14, 21},
    {148, 3, 9, 9},     {148, 4, 25, 48},   {147, 1, 49, 60},   {147, 2, 61, 70},
    {147, 3, 139, 139}, {147, 4, 41, 48},   {147, 4, 71, 90},   {132, 1, 50, 50},
    {132, 1, 57, 57},   {132, 1, 59, 59},   {132, 1, 91, 104},  {132, 2, 61, 64},
    {132, 2, 105, 115}, {132, 3, 139, 139}, {132, 4, 41, 48},   {132, 4, 71, 78},
    {132, 4, 116, 138},
};
constexpr int kQrnsNameBase = 10000;

const plant::PointKind &kindOf(std::uint8_t code)
{
    const plant::PointKind *k = plant::FindPointKind(code);
    if (!k)
        throw platform::Error("no point kind " + std::to_string(code));
    return *k;
}

QString text(const Value &v)
{
    return v.isNull() ? QString() : QString::fromStdString(v.toText());
}

} // namespace

TFormBaseTsSer::TFormBaseTsSer(platform::db::Connection &db, QWidget *mdiParent,
                               std::uint8_t kindCode, bool timeTagged,
                               TCentrePanel::Treatment treatment)
    : Tfrm_base_db_table(db, mdiParent), m_kind(kindOf(kindCode)), m_timeTagged(timeTagged)
{
    buildDesign(treatment);
    CentrePanel->DatasetTypeOf = [this](bool buffered) {
        return buffered ? 1 : UnbufferedDatasetType();
    };
    CentrePanel->SetEmptyDataset(TCentrePanel::EmptyDataset::FirstBuffered);
    CentrePanel->SetKindRefillsIndexList(true);
    // A monitor kind offers its events whether or not it offers a dataset; every centre's
    // dataset is written by the one rule of what its tab shows.
    CentrePanel->SetEventsWithoutDataset(true);
    CentrePanel->SetDatasetAsShown(true);
    CentrePanel->SetSpontaneousNeedsAlarm(true);
    CentrePanel->SetAlarmCaptions(QStringLiteral("Back Nrm"), QStringLiteral("Spontaneous"));
    // The alarm is the event box captioned "Alarm".
    CentrePanel->SetAlarmBoxNames(QStringLiteral("CBEvent"), QStringLiteral("CheckBoxBckNrm"));
    CentrePanel->SetCommandKeepsStoredCode(true);
    // The line's common address is EditCommAddr; the centre's is EditCommon.
    CentrePanel->CommonAddressEdit()->setObjectName(QStringLiteral("EditCommon"));
    CentrePanel->OnChanged = [this] { ChangedByUser(); };
    CentrePanel->OnCentreShown = [this](int c) { ShowCentreOwn(c); };
    CentrePanel->OnCentreStored = [this](int c) { StoreCentreOwn(c); };
    CentrePanel->OnTreatmentChanged = [this] {
        RefreshAlarmControls();
        CentreFlagsRefreshed();
    };
    const Value ident = db.scalar("SELECT Tipo_Identificazione FROM PARAMETRI_GENERALI");
    m_identificationMode = ident.isNull() ? 0 : int(ident.toInt());
    CentrePanel->SetIdentificationType(m_identificationMode);
    CentrePanel->CommAddrEdit()->SetPointKind(27);

    m_centres = std::make_unique<PointCentreRows>(db, *CentrePanel, *EditAutomIndex);
    m_centres->NextIecAddress = [this](int centre) {
        // Under version 1 only the time-tagged single points keep out of the reserved block.
        const bool skip = PointTable().compare(QLatin1String("SINGLEPOINTINFORMATION"),
                                               Qt::CaseInsensitive) == 0 &&
                          IsTimeTagged();
        return PointCentreRows::NextFreeIecAddress(Database(), centre, MaxIecAddrSql(), skip);
    };
    m_centres->UniqueUnderVersion1 = [this](long long iec, long long comm, int centre) {
        // Table and column names are the kind's own constants.
        const std::string sql = "SELECT COUNT(*) FROM " + PointTable().toStdString() +
                                " AS A, IEC_ADDR_LIST AS B WHERE A." +
                                PointIndexField().toStdString() +
                                " = B.ID_PT AND B.IEC_ADDR = ? AND B.COMM_ADDR = ? AND " +
                                (HasWttColumn() ? "A.WTT = ? " : "? IS NOT NULL ") +
                                "AND B.CENTRO = ?";
        if (Database().scalar(sql, {iec, comm, IsTimeTagged(), centre}).toInt() == 0)
            return true;
        platform::ui::messageBox(this, QStringLiteral("ERROR"), LoadMessage(1006),
                                 platform::ui::Icon::Error, platform::ui::Buttons::Ok);
        return false;
    };
    AddPointCentreRows(*m_centres, [this](CentreRows &rows) {
        m_centres->Stage(rows, IecTypeCode(), m_monitorDirection);
    });
}

TFormBaseTsSer::~TFormBaseTsSer() = default;

void TFormBaseTsSer::buildDesign(TCentrePanel::Treatment treatment)
{
    QWidget *area = ClientArea();
    // The form's own margins frame the client area already.
    auto *outer = new QHBoxLayout(area);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *left = new QVBoxLayout;
    // The common column keeps what it asks for; the kind's own column takes the rest.
    outer->addLayout(left);

    auto *header = makeNamed<QFrame>(area, "PanelPtHeader");
    auto *grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);
    LabelDescr = makeNamed<QLabel>(header, "LabelDescr", QStringLiteral("Description"));
    MemoDescr = makeNamed<QPlainTextEdit>(header, "MemoDescr");
    MemoDescr->setMaximumHeight(40);
    grid->addWidget(LabelDescr, 0, 0);
    grid->addWidget(MemoDescr, 0, 1, 1, 7);
    LabelGroup = makeNamed<QLabel>(header, "LabelGroup", QStringLiteral("Group"));
    EditGroup = makeNamed<QLineEdit>(header, "EditGroup");
    BtnUpGroup = makeSpinButton(header, QStringLiteral("BtnUpGroup"), QStringLiteral("+"));
    BtnDwGroup = makeSpinButton(header, QStringLiteral("BtnDwGroup"), QStringLiteral("-"));
    LabelZona = makeNamed<QLabel>(header, "LabelZona", QStringLiteral("Zona"));
    EditZona = makeNamed<QLineEdit>(header, "EditZona");
    BtnUpZona = makeSpinButton(header, QStringLiteral("BtnUpZona"), QStringLiteral("+"));
    BtnDwZona = makeSpinButton(header, QStringLiteral("BtnDwZona"), QStringLiteral("-"));
    LabelAutomInd =
        makeNamed<QLabel>(header, "LabelAutomInd", QStringLiteral("Automation Index"));
    EditAutomIndex = makeNamed<QLineEdit>(header, "EditAutomIndex");
    grid->addWidget(LabelGroup, 1, 0);
    grid->addWidget(EditGroup, 1, 1);
    grid->addWidget(BtnUpGroup, 1, 2);
    grid->addWidget(BtnDwGroup, 1, 3);
    grid->addWidget(LabelZona, 2, 0);
    grid->addWidget(EditZona, 2, 1);
    grid->addWidget(BtnUpZona, 2, 2);
    grid->addWidget(BtnDwZona, 2, 3);
    grid->addWidget(LabelAutomInd, 1, 4);
    grid->addWidget(EditAutomIndex, 1, 5);
    // Numbers get the width of a number, not of the window.
    for (QLineEdit *e : {EditGroup, EditZona, EditAutomIndex})
        e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    grid->setColumnStretch(7, 1);
    left->addWidget(header);

    auto *io = makeNamed<QFrame>(area, "PanelSerialIo");
    auto *ioGrid = new QGridLayout(io);
    ioGrid->setContentsMargins(0, 0, 0, 0);
    LabelLine = makeNamed<QLabel>(io, "LabelLine", QStringLiteral("Line"));
    CBLine = makeNamed<QComboBox>(io, "CBLine");
    LabelSlaveAddr = makeNamed<QLabel>(io, "LabelSlaveAddr", QStringLiteral("Link Address"));
    CBSlaveAddr = makeNamed<QComboBox>(io, "CBSlaveAddr");
    for (int i = 1; i <= 10; ++i)
        CBSlaveAddr->addItem(QString::number(i));
    CBSlaveAddr->setCurrentIndex(-1);
    EditSlaveAddr = makeNamed<QLineEdit>(io, "EditSlaveAddr");
    EditSlaveAddr->setMaxLength(5);
    CBUnitId = makeNamed<QComboBox>(io, "CBUnitId");
    CBUnitId->hide();
    LabelCommAddr = makeNamed<QLabel>(io, "LabelCommAddr", QStringLiteral("Common Addr."));
    EditCommAddr = makeNamed<QLineEdit>(io, "EditCommAddr");
    LabelPointAddr = makeNamed<QLabel>(io, "LabelPointAddr", QStringLiteral("Point Index"));
    EditPointAddr = makeNamed<QLineEdit>(io, "EditPointAddr");
    ComboBoxPt = makeNamed<QComboBox>(io, "ComboBoxPt");
    ComboBoxPt->hide();
    ioGrid->addWidget(LabelLine, 0, 0);
    ioGrid->addWidget(CBLine, 0, 1, 1, 3);
    ioGrid->addWidget(LabelSlaveAddr, 1, 0);
    ioGrid->addWidget(CBSlaveAddr, 1, 1);
    ioGrid->addWidget(EditSlaveAddr, 1, 2);
    ioGrid->addWidget(CBUnitId, 1, 3);
    ioGrid->addWidget(LabelCommAddr, 2, 0);
    ioGrid->addWidget(EditCommAddr, 2, 1);
    ioGrid->addWidget(LabelPointAddr, 3, 0);
    ioGrid->addWidget(EditPointAddr, 3, 1);
    ioGrid->addWidget(ComboBoxPt, 3, 2, 1, 2);
    left->addWidget(io);
    CentrePanel = new TCentrePanel(Database(), treatment, area);
    left->addWidget(CentrePanel);
    left->addStretch(1);

    m_kindArea = makeNamed<QWidget>(area, "PanelPtKind");
    outer->addWidget(m_kindArea, 1);

    GroupRange = new TGestRange(EditGroup, BtnUpGroup, BtnDwGroup, 0, 16, 1, 1, 0, QString(),
                                QString());
    ZoneRange =
        new TGestRange(EditZona, BtnUpZona, BtnDwZona, 0, 32, 1, 1, 0, QString(), QString());

    // Digits and backspace only; a pasted text is still checked before the save.
    for (QLineEdit *e : {EditAutomIndex, EditZona, EditGroup}) {
        e->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]*")), e));
    }
    for (QWidget *w : editingControls())
        w->setEnabled(false);
    CBUnitId->setEnabled(false);

    connect(CBLine, &QComboBox::currentIndexChanged, this, [this] { CBLineChange(); });
    connect(CBSlaveAddr, &QComboBox::currentIndexChanged, this, [this] { CBSlaveAddrChange(); });
    connect(CBUnitId, &QComboBox::currentIndexChanged, this, [this] {
        ChangedByUser();
        EditChanged();
    });
    connect(ComboBoxPt, &QComboBox::currentIndexChanged, this, [this] { ChangedByUser(); });
    connect(MemoDescr, &QPlainTextEdit::textChanged, this, [this] { ChangedByUser(); });
    for (QLineEdit *e : {EditSlaveAddr, EditPointAddr, EditZona, EditGroup, EditCommAddr,
                         EditAutomIndex}) {
        connect(e, &QLineEdit::textChanged, this, [this] {
            ChangedByUser();
            EditChanged();
        });
    }
}

bool TFormBaseTsSer::Showing() const
{
    return m_loading || IsFilling() || CentrePanel->Showing();
}

void TFormBaseTsSer::ChangedByUser()
{
    if (!Showing())
        SetModified();
}

QString TFormBaseTsSer::StatusReadFunction(int lineType, int shownIndex)
{
    switch (lineType) {
    case 11:
    case 21:
        return shownIndex >= 0 && shownIndex <= 3 ? QString::number(shownIndex + 1)
                                                  : QStringLiteral("4");
    case 12:
        return QStringLiteral("5");
    default:
        return QStringLiteral("0");
    }
}

int TFormBaseTsSer::StatusReadFunctionIndex(const QString &stored)
{
    const long long v = WholeNumber::parse(stored).value_or(0);
    return v >= 1 && v <= 4 ? int(v - 1) : 0;
}

// --- the kind from the catalogue ------------------------------------------------------------

QString TFormBaseTsSer::PointIndexField() const
{
    return QString::fromLatin1(m_kind.keyColumn);
}

int TFormBaseTsSer::IecTypeCode() const
{
    return m_timeTagged && m_kind.iecTypeWtt != 0 ? m_kind.iecTypeWtt : m_kind.iecType;
}

QString TFormBaseTsSer::PointTable() const
{
    return QString::fromLatin1(m_kind.table);
}

QString TFormBaseTsSer::MappingTable() const
{
    const auto tables = m_kind.detailTablesOf(plant::Source::Serial);
    return tables.empty() ? QString() : QString::fromLatin1(tables.front());
}

int TFormBaseTsSer::UnbufferedDatasetType() const
{
    const int t = IecTypeCode();
    return t >= 1 && t <= 4 ? 2 : 3;
}

bool TFormBaseTsSer::CheckPointAddress(long long)
{
    platform::ui::messageBox(this, QStringLiteral("ERROR"), LoadMessage(1092),
                             platform::ui::Icon::Error, platform::ui::Buttons::Ok);
    return false;
}

QString TFormBaseTsSer::JoinedSelect(const QStringList &pointColumns,
                                     const QStringList &mappingColumns,
                                     const QString &filter) const
{
    const QString points = PointTable();
    const QString mapping = MappingTable();
    QStringList columns;
    for (const QString &c : pointColumns)
        columns << points + u'.' + c;
    for (const QString &c : mappingColumns)
        columns << mapping + u'.' + c;
    QString sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM ") + points + QStringLiteral(", ") + mapping +
                  QStringLiteral(" WHERE ") + mapping + QStringLiteral(".ID_PT = ") + points +
                  QStringLiteral(".ID");
    if (!filter.isEmpty())
        sql += QStringLiteral(" AND ") + filter;
    return sql;
}

QString TFormBaseTsSer::WttFilter() const
{
    return PointTable() + QStringLiteral(".WTT = ") +
           (IsTimeTagged() ? QStringLiteral("True") : QStringLiteral("False"));
}

bool TFormBaseTsSer::HasWttColumn() const
{
    return MappingTable().compare(QLatin1String("BRIX_C_SE"), Qt::CaseInsensitive) != 0;
}

QString TFormBaseTsSer::KindMaxIecAddrSql(const QString &extra) const
{
    QString sql = QStringLiteral("SELECT MAX(B.IEC_ADDR) AS MAX_IEC FROM ") + PointTable() +
                  QStringLiteral(" AS A, IEC_ADDR_LIST AS B WHERE B.ID_PT = A.") +
                  PointIndexField();
    if (HasWttColumn())
        sql += QStringLiteral(" AND A.WTT = ") +
               (IsTimeTagged() ? QStringLiteral("True") : QStringLiteral("False"));
    if (!extra.isEmpty())
        sql += QStringLiteral(" AND ") + extra;
    return sql + QStringLiteral(" AND CENTRO = ");
}

// --- bindings ---------------------------------------------------------------------------------

void TFormBaseTsSer::ApplyPointDirection()
{
    // Commands have no dataset and a ZONA instead of a GRUPPO.
    m_monitorDirection = m_kind.direction == plant::Direction::Monitor;
}

void TFormBaseTsSer::FormCreate()
{
    ApplyPointDirection();
    const QString points = PointTable();
    const QString mapping = MappingTable();
    SetTableName(points);
    AddDetailsTable(mapping, points, QStringLiteral("ID_PT"), QStringLiteral("ID"));
    using Form = TFormBaseTsSer;
    const QByteArray index = PointIndexField().toUtf8();
    const Binding pointIndex[] = {
        {nullptr, u"",
         withProvider(member<&Form::StorePointIecRows, &Form::LoadPointIecRows>(index.constData()),
                      provider<&Form::NextPointIndex>())},
    };
    BindControls(points, pointIndex);
    // The group (monitor kinds) or the zone (commands); the other spin is hidden.
    static const Binding kGroup[] = {{"EditGroup", u"", range("GRUPPO")}};
    static const Binding kZone[] = {{"EditZona", u"", range("ZONA")}};
    BindControls(points, m_monitorDirection ? std::span<const Binding>(kGroup)
                                            : std::span<const Binding>(kZone));
    for (QWidget *w : std::initializer_list<QWidget *>{LabelGroup, EditGroup, BtnUpGroup,
                                                       BtnDwGroup})
        w->setVisible(m_monitorDirection);
    for (QWidget *w : std::initializer_list<QWidget *>{LabelZona, EditZona, BtnUpZona, BtnDwZona})
        w->setVisible(!m_monitorDirection);
    static constexpr Binding kWtt[] = {
        {nullptr, u"", member<&Form::GetWttText, &Form::SetWttText>("WTT")},
    };
    if (HasWttColumn())
        BindControls(points, kWtt);
    static const Binding kDescription[] = {{"MemoDescr", u"", memo("DESCRIZIONE")}};
    BindControls(points, kDescription);
    static const Binding kLocal[] = {
        {"CBLocPrint", u"", keepingLast(withDefault(check("TrattStampaLocale"), "0"))},
        {"CBLocLog", u"", keepingLast(withDefault(check("TrattLogLocale"), "0"))},
    };
    BindControls(TreatmentTable(), kLocal);
    // The serial source's code, so the compile, the search and the clean-up know the point;
    // a stored code is kept as it is.
    static constexpr Binding kSourceCode[] = {
        {nullptr, u"", member<&Form::GetSourceCode, &Form::SetSourceCode>("TipoPunto")},
    };
    BindControls(points, kSourceCode);
    const QByteArray slave = SlaveAddrField().toUtf8();
    const Binding address[] = {
        {nullptr, u"",
         keepingLast(withDefault(member<&Form::GetLineIdText, &Form::SetLineIdText>("ID_LINEA"),
                                 "0"))},
        {nullptr, u"",
         keepingLast(member<&Form::GetSlaveAddrText, &Form::SetSlaveAddrText>(slave.constData()))},
        {nullptr, u"",
         keepingLast(withDefault(
             member<&Form::GetPointAddrText, &Form::SetPointAddrText>("POINT_ADDR"), "0"))},
        {nullptr, u"",
         keepingLast(member<&Form::GetCommAddrText, &Form::SetCommAddrText>("COMM_ADDR"))},
    };
    BindControls(mapping, address);

    const int kind = IecTypeCode();
    CentrePanel->SetDatasetChoice(
        !m_monitorDirection        ? TCentrePanel::DatasetChoice::None
        : kind >= 1 && kind <= 4   ? TCentrePanel::DatasetChoice::BufferedOrPriority
        : kind >= 7 && kind <= 10  ? TCentrePanel::DatasetChoice::BufferedOnly
        : kind == 5 || kind == 6   ? TCentrePanel::DatasetChoice::BufferedOrUnbuffered
                                   : TCentrePanel::DatasetChoice::None);
}

// The serial source's code, so the compile, the search and the clean-up know the point; a
// stored code is kept as it is.
QString TFormBaseTsSer::GetSourceCode()
{
    return m_sourceCode.isEmpty() ? QString::number(m_kind.tipoPuntoOf(plant::Source::Serial))
                                  : m_sourceCode;
}

void TFormBaseTsSer::SetSourceCode(const QString &code)
{
    m_sourceCode = code;
}

QString TFormBaseTsSer::GetWttText()
{
    return IsTimeTagged() ? QStringLiteral("1") : QStringLiteral("0");
}

void TFormBaseTsSer::SetWttText(const QString &) {}

QString TFormBaseTsSer::NextPointIndex()
{
    return QString::number(PointCentreRows::NextPointIndex(Database()));
}

long long TFormBaseTsSer::CurrentPointIndex() const
{
    return WholeNumber::parse(m_centres->PointIndex()).value_or(0);
}

void TFormBaseTsSer::LoadPointIecRows(const QString &pointIndex)
{
    FlagScope loading(m_loading);
    m_centres->Load(pointIndex);
}

QString TFormBaseTsSer::StorePointIecRows()
{
    return m_centres->PointIndex();
}

// --- enabling, deleting -----------------------------------------------------------------------

void TFormBaseTsSer::EnableControls(bool enable)
{
    for (QWidget *w : editingControls())
        w->setEnabled(enable);
    EnableKindControls(enable);
    FlagScope loading(m_loading);
    CentrePanel->SetEditable(enable);
    if (!enable)
        CentrePanel->ShowFirstCentreQuietly();
    else
        CentrePanel->SetCentres(CentrePanel->CentresShown());
    ShowCentreOwn(CentrePanel->ShownCentre());
}

std::vector<QWidget *> TFormBaseTsSer::editingControls() const
{
    return {LabelGroup, EditGroup, BtnUpGroup, BtnDwGroup, LabelZona, EditZona,
            BtnUpZona, BtnDwZona, LabelDescr, MemoDescr, LabelLine, CBLine,
            LabelSlaveAddr, CBSlaveAddr, LabelPointAddr, EditPointAddr, ComboBoxPt,
            LabelCommAddr, EditCommAddr, EditSlaveAddr, LabelAutomInd, EditAutomIndex};
}

void TFormBaseTsSer::DeleteRows()
{
    ExecSql(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(PointTable()),
            {CurrentKeyText().toLongLong()});
}

void TFormBaseTsSer::DeleteRecord()
{
    // The point row, its mapping row and its six centre rows go together or not at all.
    platform::db::Transaction transaction(Database());
    const long long key = CurrentKeyText().toLongLong();
    ExecSql(QStringLiteral("DELETE FROM %1 WHERE ID_PT = ?").arg(MappingTable()), {key});
    DeleteRows();
    CentreRows rows;
    m_centres->StageDelete(rows);
    rows.Write(Database());
    transaction.commit();
}

void TFormBaseTsSer::RememberMapping()
{
    m_mapping = shownMapping();
    RecordShown();
}

TFormBaseTsSer::Mapping TFormBaseTsSer::shownMapping()
{
    return {GetLineIdText(), GetSlaveAddrText(), GetCommAddrText(),
            ComboBoxPt->isVisible() ? GetPointAddrText() : EditPointAddr->text()};
}

void TFormBaseTsSer::RefreshAlarmControls()
{
    // The centre panel draws its own boxes; a panel that offers both box sets follows the
    // chosen line.
    CentrePanel->SetAlarmTreatment(HasAlarmTreatment());
}

// --- lines and slaves -------------------------------------------------------------------------

void TFormBaseTsSer::BeforeFirstLoad()
{
    FillLineCombo();
}

void TFormBaseTsSer::FillLineCombo()
{
    const QSignalBlocker quiet(CBLine);
    CBLine->clear();
    m_lineIds.clear();
    m_lineTypes.clear();
    m_entryOfLine.clear();
    platform::db::Statement st = Database().prepare(
        "SELECT E.IndiceSubtelaio AS SUB, E.PostoCarta + 1 AS PC, MIN(B.LINE_Elkan) AS LINEA, "
        "B.ID_PROT, P.TYPE FROM PARMS_BIND_Elkan AS B, EQUIPAGGIAMENTO AS E, PROTOCOLS AS P "
        "WHERE B.ID_SK = E.ID_SCHEDA AND B.ID_PROT = P.ID "
        "GROUP BY B.ID_PROT, E.IndiceSubtelaio, E.PostoCarta, P.TYPE "
        "UNION SELECT E.IndiceSubtelaio, E.PostoCarta + 1, MIN(B.LINE_Frenn), B.ID_PROT, P.TYPE "
        "FROM PARMS_BIND_Frenn_ETH AS B, EQUIPAGGIAMENTO AS E, PROTOCOLS AS P "
        "WHERE B.ID_SK = E.ID_SCHEDA AND B.ID_PROT = P.ID "
        "GROUP BY B.ID_PROT, E.IndiceSubtelaio, E.PostoCarta, P.TYPE");
    while (st.step()) {
        const int type = int(st.column(4).toInt());
        if (!AcceptsLineType(type))
            continue;
        const int id = int(st.column(3).toInt());
        const QString eth =
            type == 15 || type == 21 ? QStringLiteral(") Eth ") : QStringLiteral(") Line ");
        CBLine->addItem(linePrefix(type) + QString::number(st.column(0).toInt()) + u',' +
                        QString::number(st.column(1).toInt()) + eth +
                        FormatLineNumber(int(st.column(2).toInt())));
        m_entryOfLine[id] = int(m_lineIds.size());
        m_lineIds.push_back(id);
        m_lineTypes.push_back(type);
    }
    CBLine->setCurrentIndex(-1);
}

int TFormBaseTsSer::CurrentLineType() const
{
    const int i = CBLine->currentIndex();
    return i >= 0 && i < int(m_lineTypes.size()) ? m_lineTypes[i] : 0;
}

int TFormBaseTsSer::currentLineId() const
{
    const int i = CBLine->currentIndex();
    return i >= 0 && i < int(m_lineIds.size()) ? m_lineIds[i] : 0;
}

void TFormBaseTsSer::CBLineChange()
{
    const int type = CurrentLineType();
    const int line = currentLineId();
    const QSignalBlocker quietSlaves(CBSlaveAddr);
    const auto fill = [this, line](const char *sql, const char *column, bool distinct) {
        CBSlaveAddr->clear();
        platform::db::Statement st = Database().prepare(sql);
        st.bindAll({line});
        QStringList added;
        while (st.step()) {
            const QString t = text(st.column(column));
            if (distinct && added.contains(t))
                continue;
            added << t;
            CBSlaveAddr->addItem(t);
        }
    };
    if (isModbusList(type)) {
        m_deviceTypeOfSlave.clear();
        CBSlaveAddr->clear();
        platform::db::Statement st = Database().prepare(
            "SELECT SLV_ADDR, QRNS_TYPE FROM SLAVES_MODBUS WHERE ID_PROT = ?");
        st.bindAll({line});
        while (st.step()) {
            m_deviceTypeOfSlave[CBSlaveAddr->count()] =
                st.column(1).isNull() ? 0 : int(st.column(1).toInt());
            CBSlaveAddr->addItem(text(st.column(0)));
        }
    } else {
        m_deviceTypeOfSlave.clear();
    }
    if (type == 21)
        fill("SELECT REM_IP_ADDR FROM SLAVES_MODBUS WHERE ID_PROT = ?", "REM_IP_ADDR", true);
    if (type == 20) {
        EditPointAddr->hide();
        ComboBoxPt->show();
    } else if (type == 18) {
        EditPointAddr->hide();
        ComboBoxPt->hide();
    } else if (type != 0) {
        EditPointAddr->show();
        ComboBoxPt->hide();
    }
    if (type == 18)
        fill("SELECT SLV_ADDR_107 FROM SLAVES_MODBUS WHERE ID_PROT = ?", "SLV_ADDR_107", false);
    if (type == 3)
        fill("SELECT LINK_ADDR FROM FRONTEND_101_MST WHERE LINE_ID = ?", "LINK_ADDR", false);
    if (type == 14)
        fill("SELECT LINK_ADDR FROM FRONTEND_101_PSTN WHERE LINE_ID = ?", "LINK_ADDR", false);
    if (type == 15)
        fill("SELECT REM_IP_ADDR FROM FRONTEND_104_MST WHERE LINE_ID = ?", "REM_IP_ADDR", false);
    ChangedByUser();

    const auto show = [this](bool label, bool edit, bool list, bool commLabel, bool comm,
                             bool unit) {
        LabelSlaveAddr->setVisible(label);
        EditSlaveAddr->setVisible(edit);
        CBSlaveAddr->setVisible(list);
        LabelCommAddr->setVisible(commLabel);
        EditCommAddr->setVisible(comm);
        CBUnitId->setVisible(unit);
    };
    switch (type) {
    case 3:
    case 14:
    case 15:
        show(true, false, true, true, true, false);
        LabelCommAddr->setText(QStringLiteral("Common Addr."));
        break;
    case 4:
        show(true, true, false, false, false, false);
        break;
    case 5:
    case 8:
    case 9:
        show(false, false, false, false, false, false);
        break;
    case 10:
    case 11:
    case 12:
    case 18:
    case 19:
    case 20:
        show(true, false, true, false, false, false);
        break;
    case 21:
        show(true, false, true, true, false, true);
        LabelCommAddr->setText(QStringLiteral("Unit Id"));
        CBUnitId->setEnabled(true);
        break;
    default:
        break;
    }
    // The slave survives a change of line when the new line has the same address.
    CBSlaveAddr->setCurrentIndex(CBSlaveAddr->findText(EditSlaveAddr->text()));
    CBSlaveAddrChange();
    LineTypeChanged();
    RefreshAlarmControls();
}

QString TFormBaseTsSer::GetLineIdText()
{
    return CBLine->currentIndex() < 0 ? QString() : QString::number(currentLineId());
}

void TFormBaseTsSer::SetLineIdText(const QString &value)
{
    m_shownLineId = QStringLiteral("0");
    {
        const QSignalBlocker quiet(CBLine);
        CBLine->setCurrentIndex(-1);
        const std::optional<long long> id = WholeNumber::parse(value);
        if (id && m_entryOfLine.count(int(*id))) {
            m_shownLineId = value.trimmed();
            CBLine->setCurrentIndex(m_entryOfLine.at(int(*id)));
        }
    }
    CBLineChange();
}

QString TFormBaseTsSer::GetSlaveAddrText()
{
    switch (CurrentLineType()) {
    case 3:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 18:
    case 19:
    case 20:
        return CBSlaveAddr->currentText();
    case 4:
        return EditSlaveAddr->text();
    case 5:
    case 8:
        return QStringLiteral("255");
    case 9:
        return QStringLiteral("1");
    case 15: {
        if (CBSlaveAddr->currentIndex() < 0)
            return QStringLiteral("0");
        const Value v = Database().scalar(
            "SELECT SLAVE_INDX FROM FRONTEND_104_MST WHERE REM_IP_ADDR = ? AND LINE_ID = ?",
            {CBSlaveAddr->currentText().toStdString(), currentLineId()});
        return v.isNull() ? QStringLiteral("0") : text(v);
    }
    case 21: {
        if (CBSlaveAddr->currentIndex() < 0 || CBUnitId->currentIndex() < 0)
            return QStringLiteral("0");
        const Value v = Database().scalar(
            "SELECT NUM_SLV FROM SLAVES_MODBUS WHERE REM_IP_ADDR = ? AND SLV_ADDR = ? AND "
            "ID_PROT = ?",
            {CBSlaveAddr->currentText().toStdString(), CBUnitId->currentText().toLongLong(),
             currentLineId()});
        return v.isNull() ? QStringLiteral("0") : text(v);
    }
    default:
        return {};
    }
}

void TFormBaseTsSer::SetSlaveAddrText(const QString &value)
{
    m_shownSlave = QStringLiteral("0");
    const int type = CurrentLineType();
    {
        const QSignalBlocker quiet(CBSlaveAddr);
        if (type == 15 || type == 21) {
            SelectRemoteByIndex(WholeNumber::parse(m_shownLineId).value_or(0), value);
        } else {
            EditSlaveAddr->setText(value);
            CBSlaveAddr->setCurrentIndex(CBSlaveAddr->findText(EditSlaveAddr->text()));
        }
    }
    CBSlaveAddrChange();
    if (type == 21)
        SelectUnitIdByIndex(WholeNumber::parse(m_shownLineId).value_or(0), value);
}

void TFormBaseTsSer::SelectRemoteByIndex(int lineId, const QString &index)
{
    const long long i = WholeNumber::parse(index).value_or(-1);
    const Value v =
        CurrentLineType() == 15
            ? Database().scalar(
                  "SELECT REM_IP_ADDR FROM FRONTEND_104_MST WHERE LINE_ID = ? AND SLAVE_INDX = ?",
                  {lineId, i})
            : Database().scalar(
                  "SELECT REM_IP_ADDR FROM SLAVES_MODBUS WHERE ID_PROT = ? AND NUM_SLV = ?",
                  {lineId, i});
    const QString ip = text(v);
    CBSlaveAddr->setCurrentIndex(ip.isEmpty() ? -1 : CBSlaveAddr->findText(ip));
}

void TFormBaseTsSer::SelectUnitIdByIndex(int lineId, const QString &index)
{
    const Value v = Database().scalar(
        "SELECT SLV_ADDR FROM SLAVES_MODBUS WHERE ID_PROT = ? AND NUM_SLV = ?",
        {lineId, WholeNumber::parse(index).value_or(-1)});
    const QString unit = text(v);
    CBUnitId->setCurrentIndex(unit.isEmpty() ? -1 : CBUnitId->findText(unit));
}

void TFormBaseTsSer::CBSlaveAddrChange()
{
    if (CurrentLineType() == 21) {
        const QSignalBlocker quiet(CBUnitId);
        CBUnitId->clear();
        platform::db::Statement st = Database().prepare(
            "SELECT SLV_ADDR FROM SLAVES_MODBUS WHERE ID_PROT = ? AND REM_IP_ADDR = ?");
        st.bindAll({currentLineId(), CBSlaveAddr->currentText().toStdString()});
        while (st.step())
            CBUnitId->addItem(text(st.column(0)));
        CBUnitId->setCurrentIndex(-1);
    }
    const auto device = m_deviceTypeOfSlave.find(CBSlaveAddr->currentIndex());
    if (device != m_deviceTypeOfSlave.end()) {
        const QString kept = ComboBoxPt->currentData().toString();
        const QSignalBlocker quiet(ComboBoxPt);
        ComboBoxPt->clear();
        // Each point is listed by its name; the entry's value is its address.
        for (int address : QrnsPointAddresses(device->second))
            ComboBoxPt->addItem(LoadMessage(kQrnsNameBase + address), QString::number(address));
        int i = ComboBoxPt->findData(kept);
        if (i < 0)
            i = ComboBoxPt->findData(m_shownPointAddr);
        ComboBoxPt->setCurrentIndex(i);
    }
    ChangedByUser();
    EditChanged();
}

std::set<int> TFormBaseTsSer::QrnsPointAddresses(int deviceType) const
{
    const QString t = PointTable().toUpper();
    const int kind = t == QLatin1String("MEASUREDNORMALIZEDVALUE") ? 1
                     : t == QLatin1String("INTEGRATEDTOTALS")      ? 2
                     : t == QLatin1String("BITSTRING32BIT")        ? 3
                     : t == QLatin1String("SINGLEPOINTINFORMATION") ? 4
                                                                    : 0;
    std::set<int> out;
    for (const QrnsRun &r : kQrnsPointMap)
        if (r.device == deviceType && r.kind == kind)
            for (int a = r.from; a <= r.to; ++a)
                out.insert(a);
    return out;
}

QString TFormBaseTsSer::GetCommAddrText()
{
    switch (CurrentLineType()) {
    case 3:
    case 14:
    case 15:
        return EditCommAddr->text();
    case 4:
    case 5:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 18:
    case 19:
    case 20:
    case 21:
        return QStringLiteral("0");
    default:
        return {};
    }
}

void TFormBaseTsSer::SetCommAddrText(const QString &value)
{
    EditCommAddr->setText(value);
}

QString TFormBaseTsSer::GetPointAddrText()
{
    if (ComboBoxPt->isVisibleTo(this))
        return ComboBoxPt->currentData().toString();
    return EditPointAddr->text();
}

void TFormBaseTsSer::SetPointAddrText(const QString &value)
{
    if (!value.isEmpty()) {
        const QSignalBlocker quiet(ComboBoxPt);
        ComboBoxPt->setCurrentIndex(ComboBoxPt->findData(value.trimmed()));
    }
    EditPointAddr->setText(value);
    m_shownPointAddr = value;
}

// --- validation -------------------------------------------------------------------------------

bool TFormBaseTsSer::refuse(int message)
{
    ShowErrorMessage(message, this);
    return false;
}

bool TFormBaseTsSer::refuseAt(QLineEdit *edit, int message)
{
    // The edit whose text is refused is where the engineer corrects it.
    if (edit->isVisibleTo(this))
        edit->setFocus();
    return refuse(message);
}

void TFormBaseTsSer::ShowRangeMessage(int message, long long low, long long high)
{
    platform::ui::messageBox(
        this, ProgramFileName(),
        LoadMessage(message).replace(QStringLiteral("%d..%d"),
                                     QStringLiteral("%1..%2").arg(low).arg(high)),
        platform::ui::Icon::Error, platform::ui::Buttons::Ok);
}

TFormBaseTsSer::Query TFormBaseTsSer::PointAddressUniqueSql(long long line, long long slave,
                                                            long long common, long long point)
{
    // Table and column names are the kind's own constants; the values go in as parameters.
    return {"SELECT A.ID_PT FROM " + MappingTable().toStdString() + " AS A, " +
                PointTable().toStdString() +
                " AS B WHERE A.ID_PT = B.ID AND A.POINT_ADDR = ? AND A.ID_LINEA = ? AND A." +
                SlaveAddrField().toStdString() + " = ? AND A.COMM_ADDR = ?",
            {point, line, slave, common}};
}

bool TFormBaseTsSer::Validate()
{
    if (!m_centres->Validate(this))
        return false;
    if (CBLine->currentIndex() < 0)
        return refuse(20);
    if (CancelSave())
        throw platform::SilentAbort();
    const int type = CurrentLineType();
    switch (type) {
    case 3:
    case 10:
    case 11:
    case 12:
    case 14:
    case 15:
    case 18:
    case 19:
    case 20:
        if (CBSlaveAddr->currentIndex() < 0)
            return refuse(21);
        break;
    case 21:
        // A Modbus TCP slave is its address and its unit id: without the unit the row would
        // name slot 0, another slave's or none.
        if (CBSlaveAddr->currentIndex() < 0 || CBUnitId->currentIndex() < 0)
            return refuse(21);
        break;
    case 4:
        if (!WholeNumber::parse(EditSlaveAddr->text(), 1, 255))
            return refuseAt(EditSlaveAddr, 39);
        break;
    default:
        break;
    }
    const Mapping now = shownMapping();
    // An unchanged mapping's address is checked against its range only; the common address
    // comes last.
    const bool pointEmpty = type != 18 && now.point.trimmed().isEmpty();
    const bool commonEmpty =
        (type == 3 || type == 14 || type == 15) && EditCommAddr->text().trimmed().isEmpty();
    // Every number is parsed here, before any statement is built.
    const std::optional<long long> point = WholeNumber::parse(now.point);
    const std::optional<long long> common =
        now.common.isEmpty() ? std::optional<long long>(0) : WholeNumber::parse(now.common);
    const std::optional<long long> slave =
        now.slave.isEmpty() ? std::optional<long long>(0) : WholeNumber::parse(now.slave);
    const long long line = WholeNumber::parse(now.line).value_or(0);
    if (type != 18 && !slave)
        return type == 4 ? refuseAt(EditSlaveAddr, 39) : refuse(21);
    long long low = 1, high = 16777215;
    if (type == 11 || type == 12 || type == 21) {
        low = 0;
        high = 65535;
    } else if (type == 10) {
        platform::db::Statement st = Database().prepare(
            "SELECT " + RangeLowColumn().toStdString() + ", " + RangeHighColumn().toStdString() +
            " FROM SLAVES_MODBUS WHERE ID_PROT = ? AND SLV_ADDR = ?");
        st.bindAll({line, slave.value_or(0)});
        low = high = 0;
        if (st.step()) {
            low = WholeNumber::parse(text(st.column(0))).value_or(0);
            high = WholeNumber::parse(text(st.column(1))).value_or(0);
        }
    }
    if (type != 18 && (now != m_mapping || KindMappingChanged())) {
        if (pointEmpty)
            return refuseAt(EditPointAddr, 22);
        // A text that is no number matches no row; the range check refuses it.
        if (point && common) {
            const Query q = PointAddressUniqueSql(line, *slave, *common, *point);
            platform::db::Statement st = Database().prepare(q.sql);
            st.bindAll(q.params);
            if (st.step())
                return refuse(1006);
        }
    }
    if (type == 19) {
        if (!CheckPointAddress(point.value_or(-1)))
            return false;
    } else if (type != 18 && (!point || *point < low || *point > high)) {
        if (EditPointAddr->isVisibleTo(this))
            EditPointAddr->setFocus();
        ShowRangeMessage(23, low, high);
        return false;
    }
    if (commonEmpty)
        return refuseAt(EditCommAddr, 38);
    // 65535 is the broadcast address: no point lives there.
    if (type != 18 && (!common || *common < 0 || *common > 65534))
        return refuseAt(EditCommAddr, 1060);
    if (!ValidateKind())
        return false;
    m_mapping = now;
    return HasAlarmTreatment() ? ValidateAlarmTreatment() : true;
}

} // namespace plantforge
