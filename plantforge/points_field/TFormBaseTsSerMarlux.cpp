// The Marlux point editors' form: controls, bindings, line and slave lists and the checks.
#include "plantforge/points_field/TFormBaseTsSerMarlux.h"

#include "plant/PointKinds.h"
#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/FormatLineNumber.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/PointCentreRows.h"
#include "plantforge/framework/TGestRange.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

namespace plantforge {

using platform::db::Value;

// clang-format off
const TFormBaseTsSerMarlux::Descriptor TFormBaseTsSerMarlux::kSinglePoint = {
    plant::code::SinglePoint, "FormMarluxMSp", "Single Point Information",
    "RANGE_MSP_LW", "RANGE_MSP_HI", Bit::Single, false, false};
const TFormBaseTsSerMarlux::Descriptor TFormBaseTsSerMarlux::kDoublePoint = {
    plant::code::DoublePoint, "FormMarluxMDp", "Double Point Information",
    "RANGE_MDP_LW", "RANGE_MDP_HI", Bit::Pair, false, false};
const TFormBaseTsSerMarlux::Descriptor TFormBaseTsSerMarlux::kMeasurement = {
    plant::code::MeasuredValue, "FormMarluxMMe", "Measured Normalized Value",
    "RANGE_MME_LW", "RANGE_MME_HI", Bit::None, true, true};
const TFormBaseTsSerMarlux::Descriptor TFormBaseTsSerMarlux::kSingleCommand = {
    plant::code::SingleCommand, "FormMarluxCSc", "Single Command",
    "RANGE_CSC_LW", "RANGE_CSC_HI", Bit::Single, false, false};
const TFormBaseTsSerMarlux::Descriptor TFormBaseTsSerMarlux::kDoubleCommand = {
    plant::code::DoubleCommand, "FormMarluxCDc", "Double Command",
    "RANGE_CDC_LW", "RANGE_CDC_HI", Bit::Pair, false, false};
const TFormBaseTsSerMarlux::Descriptor TFormBaseTsSerMarlux::kSetPoint = {
    plant::code::SetPointCommand, "FormMarluxCSe", "Setpoint Command",
    "RANGE_CSE_LW", "RANGE_CSE_HI", Bit::None, false, false};
// clang-format on

namespace {

constexpr int kIecIndexNotUnique = 24;
constexpr int kPointAddressNotUnique = 25;

// The bit pairs of a double point or double command: item i names bits 2(i div 2) and
// 2(i div 2) + 1, "(on)" for even i.
QStringList bitPairs()
{
    QStringList out;
    for (int i = 0; i < 16; ++i) {
        const int low = 2 * (i / 2);
        QString pair = QStringLiteral("%1-%2").arg(low).arg(low + 1);
        pair = pair.leftJustified(6, u' ');
        out << pair + (i % 2 == 0 ? QStringLiteral("(on)") : QStringLiteral("(off)"));
    }
    return out;
}

const plant::PointKind &kindOf(std::uint8_t code)
{
    const plant::PointKind *k = plant::FindPointKind(code);
    if (!k)
        throw platform::Error("no point kind " + std::to_string(code));
    return *k;
}

std::optional<long long> number(const QString &text)
{
    return WholeNumber::parse(text);
}

QString textOf(const Value &v)
{
    return v.isNull() ? QString() : QString::fromStdString(v.toText());
}

// The flags of every kind; the monitor kinds add the event flags.
const Binding kFlags[] = {
    {"CBCentA", u"", withDefault(check("CENTROA"), "0")},
    {"CBCentB", u"", withDefault(check("CENTROB"), "0")},
    {"CBCentC", u"", withDefault(check("CENTROC"), "0")},
    {"CBLocPrint", u"", withDefault(check("TrattStampaLocale"), "0")},
    {"CBLocLog", u"", withDefault(check("TrattLogLocale"), "0")},
};
const Binding kEventFlags[] = {
    {"CBEventA", u"", withDefault(check("EventoCentroA"), "0")},
    {"CBEventB", u"", withDefault(check("EventoCentroB"), "0")},
    {"CBEventC", u"", withDefault(check("EventoCentroC"), "0")},
};
const Binding kGroup[] = {{"EditGroup", u"", range("GRUPPO")}};
const Binding kZone[] = {{"EditGroup", u"", range("ZONA")}};
const Binding kDescription[] = {{"MemoDescr", u"", memo("DESCRIZIONE")}};
const Binding kPointAddress[] = {{"EditPointAddr", u"", plantforge::text("POINT_ADDR", 5)}};

} // namespace

TFormBaseTsSerMarlux::TFormBaseTsSerMarlux(platform::db::Connection &db, QWidget *mdiParent,
                                           const Descriptor &descriptor, bool withTimeTag)
    : Tfrm_base_db_table(db, mdiParent), m_descriptor(descriptor),
      m_kind(kindOf(descriptor.kind)), m_withTimeTag(withTimeTag)
{
    setObjectName(QString::fromLatin1(descriptor.objectName));
    QString caption = QString::fromLatin1(descriptor.caption);
    if (MonitorDirection() && withTimeTag)
        caption += QStringLiteral(" With Time-tag");
    setWindowTitle(caption);
    buildDesign();
    bindColumns();
}

TFormBaseTsSerMarlux::~TFormBaseTsSerMarlux() = default;

bool TFormBaseTsSerMarlux::MonitorDirection() const
{
    return m_kind.direction == plant::Direction::Monitor;
}

bool TFormBaseTsSerMarlux::IsTimeTagged() const
{
    // The commands' readers count as time-tagged; they write no WTT.
    return MonitorDirection() ? m_withTimeTag : true;
}

QString TFormBaseTsSerMarlux::PointTable() const
{
    return QString::fromLatin1(m_kind.table);
}

QString TFormBaseTsSerMarlux::MappingTable() const
{
    const auto tables = m_kind.detailTablesOf(plant::Source::Marlux);
    return tables.empty() ? QString() : QString::fromLatin1(tables.front());
}

void TFormBaseTsSerMarlux::buildDesign()
{
    QWidget *area = ClientArea();
    auto *grid = new QGridLayout(area);
    LabelPointIndex = makeNamed<QLabel>(area, "LabelPointIndex", QStringLiteral("IEC Index"));
    EditPointIndex = makeNamed<QLineEdit>(area, "EditPointIndex");
    LabelGroup = makeNamed<QLabel>(area, "LabelGroup", QStringLiteral("Group"));
    EditGroup = makeNamed<QLineEdit>(area, "EditGroup");
    BtnUpGroup = makeSpinButton(area, QStringLiteral("BtnUpGroup"), QStringLiteral("+"));
    BtnDwGroup = makeSpinButton(area, QStringLiteral("BtnDwGroup"), QStringLiteral("-"));
    LabelDescr = makeNamed<QLabel>(area, "LabelDescr", QStringLiteral("Description"));
    MemoDescr = makeNamed<QPlainTextEdit>(area, "MemoDescr");
    MemoDescr->setMaximumHeight(40);
    grid->addWidget(LabelPointIndex, 0, 0);
    grid->addWidget(EditPointIndex, 0, 1);
    grid->addWidget(LabelGroup, 0, 2);
    grid->addWidget(EditGroup, 0, 3);
    grid->addWidget(BtnUpGroup, 0, 4);
    grid->addWidget(BtnDwGroup, 0, 5);
    grid->addWidget(LabelDescr, 1, 0);
    grid->addWidget(MemoDescr, 1, 1, 1, 5);

    GroupBoxDataProc = makeNamed<QGroupBox>(area, "GroupBoxDataProc");
    GroupBoxDataProc->setTitle(QStringLiteral("Data Processing"));
    auto *proc = new QGridLayout(GroupBoxDataProc);
    CBCentA = makeNamed<QCheckBox>(GroupBoxDataProc, "CBCentA", QStringLiteral("Cent. st. A"));
    CBCentB = makeNamed<QCheckBox>(GroupBoxDataProc, "CBCentB", QStringLiteral("Cent. st. B"));
    CBCentC = makeNamed<QCheckBox>(GroupBoxDataProc, "CBCentC", QStringLiteral("Cent. st. C"));
    CBEventA = makeNamed<QCheckBox>(GroupBoxDataProc, "CBEventA", QStringLiteral("Event"));
    CBEventB = makeNamed<QCheckBox>(GroupBoxDataProc, "CBEventB", QStringLiteral("Event"));
    CBEventC = makeNamed<QCheckBox>(GroupBoxDataProc, "CBEventC", QStringLiteral("Event"));
    CBLocLog = makeNamed<QCheckBox>(GroupBoxDataProc, "CBLocLog", QStringLiteral("Local Log."));
    CBLocPrint =
        makeNamed<QCheckBox>(GroupBoxDataProc, "CBLocPrint", QStringLiteral("Local Print"));
    const QCheckBox *const centres[] = {CBCentA, CBCentB, CBCentC};
    QCheckBox *const events[] = {CBEventA, CBEventB, CBEventC};
    for (int i = 0; i < 3; ++i) {
        proc->addWidget(const_cast<QCheckBox *>(centres[i]), i, 0);
        proc->addWidget(events[i], i, 1);
        events[i]->hide();
    }
    proc->addWidget(CBLocLog, 3, 0);
    proc->addWidget(CBLocPrint, 3, 1);
    grid->addWidget(GroupBoxDataProc, 2, 0, 1, 3);

    GroupBoxSerial = makeNamed<QGroupBox>(area, "GroupBoxSerial");
    GroupBoxSerial->setTitle(QStringLiteral("Serial I/O Data"));
    auto *io = new QGridLayout(GroupBoxSerial);
    LabelLine = makeNamed<QLabel>(GroupBoxSerial, "LabelLine", QStringLiteral("Line"));
    CBLine = makeNamed<QComboBox>(GroupBoxSerial, "CBLine");
    LabelSlaveAddr =
        makeNamed<QLabel>(GroupBoxSerial, "LabelSlaveAddr", QStringLiteral("Slave Address"));
    CBSlaveAddr = makeNamed<QComboBox>(GroupBoxSerial, "CBSlaveAddr");
    LabelPointAddr =
        makeNamed<QLabel>(GroupBoxSerial, "LabelPointAddr", QStringLiteral("Point Address"));
    EditPointAddr = makeNamed<QLineEdit>(GroupBoxSerial, "EditPointAddr");
    LabelBitPos = makeNamed<QLabel>(GroupBoxSerial, "LabelBitPos", QStringLiteral("Bit"));
    CBBitPos = makeNamed<QComboBox>(GroupBoxSerial, "CBBitPos");
    for (int i = 0; i < 16; ++i)
        CBBitPos->addItem(QString::number(i));
    LabelDataRed =
        makeNamed<QLabel>(GroupBoxSerial, "LabelDataRed", QStringLiteral("Data Reduction (%)"));
    EditDataRed = makeNamed<QLineEdit>(GroupBoxSerial, "EditDataRed");
    BtnUpDataRed = makeSpinButton(GroupBoxSerial, QStringLiteral("BtnUpDataRed"), QStringLiteral("+"));
    BtnDwDataRed = makeSpinButton(GroupBoxSerial, QStringLiteral("BtnDwDataRed"), QStringLiteral("-"));
    io->addWidget(LabelLine, 0, 0);
    io->addWidget(CBLine, 0, 1, 1, 3);
    io->addWidget(LabelSlaveAddr, 1, 0);
    io->addWidget(CBSlaveAddr, 1, 1);
    io->addWidget(LabelPointAddr, 2, 0);
    io->addWidget(EditPointAddr, 2, 1);
    io->addWidget(LabelBitPos, 3, 0);
    io->addWidget(CBBitPos, 3, 1);
    io->addWidget(LabelDataRed, 4, 0);
    io->addWidget(EditDataRed, 4, 1);
    io->addWidget(BtnUpDataRed, 4, 2);
    io->addWidget(BtnDwDataRed, 4, 3);
    grid->addWidget(GroupBoxSerial, 2, 3, 1, 3);
    grid->setRowStretch(3, 1);

    for (QWidget *w : std::initializer_list<QWidget *>{LabelDataRed, EditDataRed, BtnUpDataRed,
                                                       BtnDwDataRed})
        w->setVisible(m_descriptor.dataReduction);
    if (m_descriptor.bit == Bit::None) {
        LabelBitPos->hide();
        CBBitPos->hide();
    } else if (m_descriptor.bit == Bit::Pair) {
        CBBitPos->clear();
        CBBitPos->addItems(bitPairs());
        CBBitPos->setMinimumWidth(80);
    }
    CBBitPos->setCurrentIndex(-1);

    GroupRange =
        new TGestRange(EditGroup, BtnUpGroup, BtnDwGroup, 0, 16, 1, 1, 0, QString(), QString());
    DataRedRange = new TGestRange(EditDataRed, BtnUpDataRed, BtnDwDataRed, 0, 127, 1, 10, 0,
                                  QString(), QString());
    // Digits and backspace only, up to 6 and 5 of them; a pasted text is still checked before
    // the save. The limit is for typing: a stored index or address is shown whole.
    EditPointIndex->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,6}")), EditPointIndex));
    EditPointAddr->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,5}")), EditPointAddr));
    EnableControls(false);

    for (QCheckBox *b : {CBCentA, CBCentB, CBCentC, CBEventA, CBEventB, CBEventC, CBLocLog,
                         CBLocPrint})
        connect(b, &QCheckBox::toggled, this, [this] { CBCentAClick(); });
    connect(CBLine, &QComboBox::currentIndexChanged, this, [this] { CBLineChange(); });
    for (QLineEdit *e : {EditPointIndex, EditGroup, EditPointAddr, EditDataRed})
        connect(e, &QLineEdit::textChanged, this, [this] { changedByUser(); });
    connect(MemoDescr, &QPlainTextEdit::textChanged, this, [this] { changedByUser(); });
    connect(CBBitPos, &QComboBox::currentIndexChanged, this, [this] { changedByUser(); });
    connect(CBSlaveAddr, &QComboBox::currentIndexChanged, this, [this] { changedByUser(); });
}

void TFormBaseTsSerMarlux::bindColumns()
{
    const QString points = PointTable();
    const QString mapping = MappingTable();
    const QString flagsTable = m_descriptor.flagsInMapping ? mapping : points;
    SetTableName(points);
    AddDetailsTable(mapping, points, QStringLiteral("ID_PT"), QStringLiteral("ID"));
    const QString index = QString::fromLatin1(m_kind.keyColumn);
    using Form = TFormBaseTsSerMarlux;
    const Binding iecIndex[] = {
        {nullptr, u"",
         withProvider(member<&Form::GetIecIndexText, &Form::SetIecIndexText>(m_kind.keyColumn),
                      provider<&Form::NextIecIndexText>())},
    };
    BindControls(points, iecIndex);
    const bool monitor = MonitorDirection();
    BindControls(points, monitor ? std::span<const Binding>(kGroup) : std::span<const Binding>(kZone));
    BindControls(points, kDescription);
    BindControls(flagsTable, kFlags);
    if (monitor) {
        BindControls(flagsTable, kEventFlags);
        static constexpr Binding kWtt[] = {
            {nullptr, u"", member<&Form::GetWttText, &Form::SetWttText>("WTT")},
        };
        BindControls(points, kWtt);
    }
    static constexpr Binding kSourceCode[] = {
        {nullptr, u"", member<&Form::GetSourceCode, &Form::SetSourceCode>("TipoPunto")},
    };
    BindControls(points, kSourceCode);
    static constexpr Binding kLineAndSlave[] = {
        {nullptr, u"",
         withDefault(member<&Form::GetLineIdText, &Form::SetLineIdText>("ID_LINEA"), "0")},
        {nullptr, u"",
         withDefault(member<&Form::GetSlaveText, &Form::SetSlaveText>("SLAVE_ADDR"), "0")},
    };
    BindControls(mapping, kLineAndSlave);
    BindControls(mapping, kPointAddress);
    static constexpr Binding kBit[] = {
        {nullptr, u"", withDefault(member<&Form::GetBitText, &Form::SetBitText>("PT_BIT"), "0")},
    };
    if (m_descriptor.bit != Bit::None)
        BindControls(mapping, kBit);
    static constexpr Binding kDataReduction[] = {
        {nullptr, u"",
         withDefault(member<&Form::GetDataReductionText, &Form::SetDataReductionText>("DATARED"),
                     "0")},
    };
    if (m_descriptor.dataReduction)
        BindControls(mapping, kDataReduction);

    // The record set: every bound column, the point's from the point table, the rest from the
    // mapping row.
    const auto col = [](const QString &table, const char *c) {
        return table + u'.' + QLatin1String(c);
    };
    QStringList columns = {col(points, "ID"), points + u'.' + index, col(points, "TipoPunto"),
                           col(points, monitor ? "Gruppo" : "ZONA"), col(points, "Descrizione"),
                           col(flagsTable, "CentroA"), col(flagsTable, "CentroB"),
                           col(flagsTable, "CentroC"), col(flagsTable, "TrattStampaLocale"),
                           col(flagsTable, "TrattLogLocale"), col(mapping, "ID_LINEA"),
                           col(mapping, "SLAVE_ADDR"), col(mapping, "POINT_ADDR")};
    if (monitor)
        columns << col(points, "WTT") << col(flagsTable, "EventoCentroA")
                << col(flagsTable, "EventoCentroB") << col(flagsTable, "EventoCentroC");
    if (m_descriptor.bit != Bit::None)
        columns << col(mapping, "PT_BIT");
    if (m_descriptor.dataReduction)
        columns << col(mapping, "DATARED");
    m_selectColumns.assign(columns.begin(), columns.end());
}

QString TFormBaseTsSerMarlux::GetSelectSql() const
{
    QString sql = QStringLiteral("SELECT ") + QStringList(m_selectColumns.begin(),
                                                          m_selectColumns.end())
                                                  .join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM ") + PointTable() + QStringLiteral(", ") +
                  MappingTable() + QStringLiteral(" WHERE ") + MappingTable() +
                  QStringLiteral(".ID_PT = ") + PointTable() + QStringLiteral(".ID");
    // A monitor editor lists only the points of its own time tagging.
    if (MonitorDirection())
        sql += QStringLiteral(" AND ") + PointTable() + QStringLiteral(".WTT = ") +
               (m_withTimeTag ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    return sql;
}

// --- accessors ---------------------------------------------------------------------------------

QString TFormBaseTsSerMarlux::GetWttText()
{
    return IsTimeTagged() ? QStringLiteral("1") : QStringLiteral("0");
}

void TFormBaseTsSerMarlux::SetWttText(const QString &) {}

// The Marlux source's code, so the compile, the search and the clean-up know the point; a
// stored code is kept as it is.
QString TFormBaseTsSerMarlux::GetSourceCode()
{
    return m_sourceCode.isEmpty() ? QString::number(m_kind.tipoPuntoOf(plant::Source::Marlux))
                                  : m_sourceCode;
}

void TFormBaseTsSerMarlux::SetSourceCode(const QString &code)
{
    m_sourceCode = code;
}

QString TFormBaseTsSerMarlux::GetIecIndexText()
{
    return EditPointIndex->text();
}

void TFormBaseTsSerMarlux::SetIecIndexText(const QString &value)
{
    EditPointIndex->setText(value);
}

QString TFormBaseTsSerMarlux::NextIecIndexText()
{
    // Under protocol version 1 a Marlux point proposes index 1; the uniqueness check after
    // the write refuses an index already taken.
    const Value version = Database().scalar("SELECT PROTVERS FROM PARAMETRI_GENERALI");
    if (version.isNull() || version.toInt() != 2)
        return QStringLiteral("1");
    return QString::number(PointCentreRows::NextPointIndex(Database()));
}

QString TFormBaseTsSerMarlux::GetLineIdText()
{
    const auto it = m_lineOfItem.find(CBLine->currentIndex());
    return it == m_lineOfItem.end() ? QString() : QString::number(it->second);
}

void TFormBaseTsSerMarlux::SetLineIdText(const QString &value)
{
    {
        const QSignalBlocker quiet(CBLine);
        const std::optional<long long> id = number(value);
        const auto it = id ? m_itemOfLine.find(int(*id)) : m_itemOfLine.end();
        CBLine->setCurrentIndex(it == m_itemOfLine.end() ? -1 : it->second);
    }
    CBLineChange();
}

QString TFormBaseTsSerMarlux::GetSlaveText()
{
    return CBSlaveAddr->currentText();
}

void TFormBaseTsSerMarlux::SetSlaveText(const QString &value)
{
    CBSlaveAddr->setCurrentIndex(CBSlaveAddr->findText(value.trimmed()));
}

QString TFormBaseTsSerMarlux::GetBitText()
{
    if (m_descriptor.bit == Bit::Pair)
        return CBBitPos->currentIndex() < 0 ? QString() : QString::number(CBBitPos->currentIndex());
    return CBBitPos->currentText();
}

void TFormBaseTsSerMarlux::SetBitText(const QString &value)
{
    // A NULL or a text that is no bit shows no selection.
    if (m_descriptor.bit == Bit::Pair) {
        const std::optional<long long> i = number(value);
        CBBitPos->setCurrentIndex(i && *i >= 0 && *i < CBBitPos->count() ? int(*i) : -1);
    } else {
        CBBitPos->setCurrentIndex(CBBitPos->findText(value.trimmed()));
    }
}

QString TFormBaseTsSerMarlux::GetDataReductionText()
{
    return QString::number(DataRedRange->GetValue(false));
}

void TFormBaseTsSerMarlux::SetDataReductionText(const QString &value)
{
    // Tenths of a percent; a NULL or a text that is no number shows nothing chosen (0).
    DataRedRange->SetValue(int(number(value).value_or(0)));
}

// --- lines and slaves -------------------------------------------------------------------------

void TFormBaseTsSerMarlux::BeforeFirstLoad()
{
    const QSignalBlocker quiet(CBLine);
    CBLine->clear();
    m_lineOfItem.clear();
    m_itemOfLine.clear();
    platform::db::Statement st = Database().prepare(
        "SELECT E.IndiceSubtelaio AS SUB, E.PostoCarta + 1 AS PC, B.LINE_Elkan AS LINEA, "
        "B.ID_PROT FROM PARMS_BIND_Elkan AS B, EQUIPAGGIAMENTO AS E, PROTOCOLS AS P "
        "WHERE B.ID_SK = E.ID_SCHEDA AND B.ID_PROT = P.ID AND P.TYPE = 13");
    while (st.step()) {
        const int item = CBLine->count();
        CBLine->addItem(QStringLiteral("MODBUS SK (") + QString::number(st.column(0).toInt()) +
                        u',' + QString::number(st.column(1).toInt()) + QStringLiteral(") Line ") +
                        FormatLineNumber(int(st.column(2).toInt())));
        const int line = int(st.column(3).toInt());
        m_lineOfItem[item] = line;
        m_itemOfLine[line] = item;
    }
    CBLine->setCurrentIndex(-1);
}

void TFormBaseTsSerMarlux::CBLineChange()
{
    {
        const QSignalBlocker quiet(CBSlaveAddr);
        CBSlaveAddr->clear();
        m_slaveRowOfItem.clear();
        platform::db::Statement st =
            Database().prepare("SELECT ID, SLV_ADDR FROM SLAVES_MODBUS WHERE ID_PROT = ?");
        st.bindAll({number(GetLineIdText()).value_or(-1)});
        while (st.step()) {
            m_slaveRowOfItem[CBSlaveAddr->count()] = int(st.column(0).toInt());
            CBSlaveAddr->addItem(textOf(st.column(1)));
        }
        CBSlaveAddr->setCurrentIndex(-1);
    }
    changedByUser();
}

std::optional<long long> TFormBaseTsSerMarlux::selectedSlaveRow() const
{
    const auto it = m_slaveRowOfItem.find(CBSlaveAddr->currentIndex());
    return it == m_slaveRowOfItem.end() ? std::nullopt : std::optional<long long>(it->second);
}

void TFormBaseTsSerMarlux::CBCentAClick()
{
    changedByUser();
    // The commands keep their event boxes out of sight.
    if (!MonitorDirection())
        return;
    CBEventA->setVisible(CBCentA->isChecked());
    CBEventB->setVisible(CBCentB->isChecked());
    CBEventC->setVisible(CBCentC->isChecked());
}

void TFormBaseTsSerMarlux::changedByUser()
{
    if (!IsFilling())
        SetModified();
}

void TFormBaseTsSerMarlux::EnableControls(bool enable)
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             LabelPointIndex, EditPointIndex, LabelGroup, EditGroup, BtnUpGroup, BtnDwGroup,
             LabelDescr, MemoDescr, GroupBoxDataProc, CBCentA, CBCentB, CBCentC, CBEventA,
             CBEventB, CBEventC, CBLocLog, CBLocPrint, GroupBoxSerial, LabelLine, CBLine,
             LabelSlaveAddr, CBSlaveAddr, LabelPointAddr, EditPointAddr, LabelBitPos, CBBitPos,
             LabelDataRed, EditDataRed, BtnUpDataRed, BtnDwDataRed})
        w->setEnabled(enable);
}

// --- checks and saving ------------------------------------------------------------------------

bool TFormBaseTsSerMarlux::refuse(int message)
{
    ShowErrorMessage(message, this);
    return false;
}

bool TFormBaseTsSerMarlux::Validate()
{
    long long low = 0, high = 0;
    if (const std::optional<long long> slave = selectedSlaveRow()) {
        // The column names are the kind's own constants.
        platform::db::Statement st = Database().prepare(
            "SELECT " + RangeLowColumn().toStdString() + ", " + RangeHighColumn().toStdString() +
            " FROM SLAVES_MODBUS WHERE ID = ?");
        st.bindAll({*slave});
        if (st.step()) {
            low = number(textOf(st.column(0))).value_or(0);
            high = number(textOf(st.column(1))).value_or(0);
        }
    }
    const QString indexText = EditPointIndex->text().trimmed();
    if (indexText.isEmpty())
        return refuse(1);
    const std::optional<long long> index = number(indexText);
    if (!index || *index < 1 || *index > 16777215)
        return refuse(2);
    if (CBLine->currentIndex() < 0)
        return refuse(20);
    if (CBSlaveAddr->currentIndex() < 0)
        return refuse(21);
    const QString addressText = EditPointAddr->text().trimmed();
    if (addressText.isEmpty())
        return refuse(22);
    const std::optional<long long> address = number(addressText);
    if (!address || *address < low || *address > high) {
        platform::ui::messageBox(this, ProgramFileName(),
                                 LoadMessage(23).replace(QStringLiteral("%d..%d"),
                                                         QStringLiteral("%1..%2").arg(low).arg(high)),
                                 platform::ui::Icon::Error, platform::ui::Buttons::Ok);
        return false;
    }
    return true;
}

void TFormBaseTsSerMarlux::AfterSave()
{
    // Inside the save: an index another point (of any kind) holds rolls the save back.
    const Value n = Database().scalar(
        "SELECT COUNT(INDICE_IEC) AS CNT FROM QUERY_INDICI_IEC WHERE INDICE_IEC = ?",
        {number(EditPointIndex->text()).value_or(0)});
    if (n.toInt() > 1) {
        ShowErrorMessage(kIecIndexNotUnique, this);
        throw platform::SilentAbort();
    }
}

void TFormBaseTsSerMarlux::ReportMainWriteError(const platform::DbError &)
{
    ShowErrorMessage(kIecIndexNotUnique, this);
}

void TFormBaseTsSerMarlux::ReportDetailWriteError(const platform::DbError &)
{
    ShowErrorMessage(kPointAddressNotUnique, this);
}

void TFormBaseTsSerMarlux::DeleteRecord()
{
    // The point and its mapping row go together or not at all.
    platform::db::Transaction transaction(Database());
    const long long key = CurrentKeyText().toLongLong();
    ExecSql(QStringLiteral("DELETE FROM %1 WHERE ID_PT = ?").arg(MappingTable()), {key});
    ExecSql(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(PointTable()), {key});
    transaction.commit();
}

} // namespace plantforge
