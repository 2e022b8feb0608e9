// The IEC 103 single-object base: shared controls and columns, the line and link-address choice,
// the checks before a save and the point's per-centre rows.
#include "plantforge/points_103/TFormBaseTsSer103.h"

#include "plant/PointKinds.h"
#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/core/Messages.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/PointCentreRows.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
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
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace plantforge {

using platform::db::Value;

namespace {

constexpr int kIecIndexNotUnique = 24;
constexpr int kPointAddressNotUnique = 25;

const plant::PointKind &kindOf(std::uint8_t code)
{
    const plant::PointKind *k = plant::FindPointKind(code);
    if (!k || k->tipoPuntoOf(plant::Source::Iec103) < 0)
        throw platform::Error("no IEC 103 point kind " + std::to_string(code));
    return *k;
}

// Which table of the record a column belongs to.
enum class Part { Points, Treatment, Object };

struct Row
{
    Part part;
    bool commandToo; // bound for command objects as well
    Binding binding;
};

using Form = TFormBaseTsSer103;

// In the order the columns are loaded: the line before its link address.
const Row kRows[] = {
    // The index column's name is the kind's; it is filled in when bound.
    {Part::Points, true,
     {nullptr, u"",
      withProvider(member<&Form::SaveCentres, &Form::LoadCentres>(nullptr),
                   provider<&Form::NextPointIndex>())}},
    {Part::Points, true, {nullptr, u"", member<&Form::GetTipoPunto, &Form::IgnoreText>("TipoPunto")}},
    {Part::Points, true, {"MemoDescr", u"", memo("DESCRIZIONE")}},
    {Part::Points, false, {nullptr, u"", member<&Form::GetWttText, &Form::IgnoreText>("WTT")}},
    {Part::Points, false, {"EditGroup", u"", range("GRUPPO")}},
    {Part::Object, false, {"CheckBoxGI", u"", withDefault(check("GI"), "1")}},
    {Part::Treatment, true,
     {"CBLocPrint", u"", keepingLast(withDefault(check("TrattStampaLocale"), "0"))}},
    {Part::Treatment, true, {"CBLocLog", u"", keepingLast(withDefault(check("TrattLogLocale"), "0"))}},
    {Part::Object, true,
     {nullptr, u"",
      keepingLast(withDefault(member<&Form::GetLineIdText, &Form::SetLineIdText>("ID_LINEA"), "0"))}},
    {Part::Object, true,
     {nullptr, u"", keepingLast(member<&Form::GetSlaveAddrText, &Form::SetSlaveAddrText>("SLAVE_ADDR"))}},
    {Part::Object, true,
     {nullptr, u"", keepingLast(member<&Form::GetCommAddrText, &Form::SetCommAddrText>("COMM_ADDR"))}},
    {Part::Object, true,
     {nullptr, u"", member<&Form::GetTypeIdentText, &Form::SetTypeIdentText>("TYPE_IDENT")}},
    {Part::Object, true,
     {nullptr, u"", member<&Form::GetInfoNumberText, &Form::SetInfoNumberText>("INFO_NUMBER")}},
    {Part::Object, true,
     {nullptr, u"", member<&Form::GetFunTypeText, &Form::SetFunTypeText>("FUN_TYPE")}},
};

} // namespace

TFormBaseTsSer103::TFormBaseTsSer103(platform::db::Connection &db, QWidget *mdiParent,
                                     std::uint8_t kindCode, bool commandObject)
    : Tfrm_base_db_table(db, mdiParent), m_kind(kindOf(kindCode)), m_commandObject(commandObject)
{
    buildDesign();
    CentrePanel->DatasetTypeOf = [this](bool buffered) { return buffered ? 1 : DatasetType(); };
    CentrePanel->SetEmptyDataset(TCentrePanel::EmptyDataset::FirstBuffered);
    CentrePanel->SetKindRefillsIndexList(true);
    CentrePanel->OnChanged = [this] { ChangedByUser(); };
    CentrePanel->OnCentreShown = [this](int c) { ShowCentreOwn(c); };
    CentrePanel->OnCentreStored = [this](int c) { StoreCentreOwn(c); };
    const Value ident = db.scalar("SELECT Tipo_Identificazione FROM PARAMETRI_GENERALI");
    m_identificationMode = ident.isNull() ? 0 : int(ident.toInt());
    CentrePanel->SetIdentificationType(m_identificationMode);
    CentrePanel->CommAddrEdit()->SetPointKind(27);

    m_centres = std::make_unique<PointCentreRows>(db, *CentrePanel, *EditAutomIndex);
    // The update of a row keeps the TIPO_PT it was inserted with.
    m_centres->TypeOnUpdate = false;
    m_centres->NextIecAddress = [this](int centre) {
        const bool skip = KindTable().compare(QLatin1String("SINGLEPOINTINFORMATION"),
                                              Qt::CaseInsensitive) == 0 &&
                          IsTimeTagged();
        return PointCentreRows::NextFreeIecAddress(Database(), centre, MaxIecAddrSql(), skip);
    };
    m_centres->UniqueUnderVersion1 = [this](long long iec, long long comm, int centre) {
        // Table and column names are the kind's own constants.
        const std::string sql = "SELECT COUNT(*) FROM " + PointTable().toStdString() +
                                " AS A, IEC_ADDR_LIST AS B WHERE A." +
                                PointIndexColumn().toStdString() +
                                " = B.ID_PT AND B.IEC_ADDR = ? AND B.COMM_ADDR = ? AND A.WTT = ? "
                                "AND B.CENTRO = ?";
        if (Database().scalar(sql, {iec, comm, IsTimeTagged(), centre}).toInt() == 0)
            return true;
        platform::ui::messageBox(this, QStringLiteral("ERROR"), LoadMessage(1006),
                                 platform::ui::Icon::Error, platform::ui::Buttons::Ok);
        return false;
    };
    AddCentreRowsStager([this](CentreRows &rows) {
        m_centres->Stage(rows, IecPointTypeText().toInt(), !m_commandObject);
    });
}

TFormBaseTsSer103::~TFormBaseTsSer103() = default;

void TFormBaseTsSer103::buildDesign()
{
    QWidget *area = ClientArea();
    auto *outer = new QHBoxLayout(area);
    outer->setContentsMargins(4, 4, 4, 4);
    auto *left = new QVBoxLayout;
    outer->addLayout(left, 1);

    auto *header = makeNamed<QFrame>(area, "PanelObject103");
    auto *grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);
    LabelDescr = makeNamed<QLabel>(header, "LabelDescr", QStringLiteral("Description"));
    MemoDescr = makeNamed<QPlainTextEdit>(header, "MemoDescr");
    MemoDescr->setMaximumHeight(40);
    LabelGroup = makeNamed<QLabel>(header, "LabelGroup", QStringLiteral("Group"));
    EditGroup = makeNamed<QLineEdit>(header, "EditGroup");
    BtnUpGroup = makeSpinButton(header, QStringLiteral("BtnUpGroup"), QStringLiteral("+"));
    BtnDwGroup = makeSpinButton(header, QStringLiteral("BtnDwGroup"), QStringLiteral("-"));
    LabelAutomInd = makeNamed<QLabel>(header, "LabelAutomInd", QStringLiteral("Automation Index"));
    EditAutomIndex = makeNamed<QLineEdit>(header, "EditAutomIndex");
    LabelLine = makeNamed<QLabel>(header, "LabelLine", QStringLiteral("Line"));
    CBLine = makeNamed<QComboBox>(header, "CBLine");
    LabelSlaveAddr = makeNamed<QLabel>(header, "LabelSlaveAddr", QStringLiteral("Link Address"));
    CBSlaveAddr = makeNamed<QComboBox>(header, "CBSlaveAddr");
    LabelCommAddr = makeNamed<QLabel>(header, "LabelCommAddr", QStringLiteral("Common Address"));
    EditCommAddr = makeNamed<QLineEdit>(header, "EditCommAddr");
    LabelTypeId = makeNamed<QLabel>(header, "LabelTypeId", QStringLiteral("Type Identification"));
    ComboBoxTypeIdent = makeNamed<QComboBox>(header, "ComboBoxTypeIdent");
    LabelFunType = makeNamed<QLabel>(header, "LabelFunType", QStringLiteral("Function Type"));
    ComboBoxFunType = makeNamed<QComboBox>(header, "ComboBoxFunType");
    LabelInfoNumb =
        makeNamed<QLabel>(header, "LabelInfoNumb", QStringLiteral("Information Number"));
    ComboBoxInfoNumb = makeNamed<QComboBox>(header, "ComboBoxInfoNumb");
    CBPrivate = makeNamed<QCheckBox>(header, "CBPrivate", QStringLiteral("Private"));
    CheckBoxGI = makeNamed<QCheckBox>(header, "CheckBoxGI", QStringLiteral("Included in GI"));

    grid->addWidget(LabelDescr, 0, 0);
    grid->addWidget(MemoDescr, 0, 1, 1, 5);
    grid->addWidget(LabelGroup, 1, 0);
    grid->addWidget(EditGroup, 1, 1);
    grid->addWidget(BtnUpGroup, 1, 2);
    grid->addWidget(BtnDwGroup, 1, 3);
    grid->addWidget(LabelAutomInd, 1, 4);
    grid->addWidget(EditAutomIndex, 1, 5);
    grid->addWidget(LabelLine, 2, 0);
    grid->addWidget(CBLine, 2, 1, 1, 5);
    grid->addWidget(LabelSlaveAddr, 3, 0);
    grid->addWidget(CBSlaveAddr, 3, 1, 1, 3);
    grid->addWidget(LabelCommAddr, 3, 4);
    grid->addWidget(EditCommAddr, 3, 5);
    grid->addWidget(LabelTypeId, 4, 0);
    grid->addWidget(ComboBoxTypeIdent, 4, 1, 1, 3);
    grid->addWidget(CheckBoxGI, 4, 4, 1, 2);
    grid->addWidget(LabelFunType, 5, 0);
    grid->addWidget(ComboBoxFunType, 5, 1, 1, 3);
    grid->addWidget(CBPrivate, 5, 4, 1, 2);
    grid->addWidget(LabelInfoNumb, 6, 0);
    grid->addWidget(ComboBoxInfoNumb, 6, 1, 1, 3);
    grid->setColumnStretch(5, 1);
    left->addWidget(header);

    CentrePanel = new TCentrePanel(Database(),
                                   m_commandObject ? TCentrePanel::Treatment::Command
                                                   : TCentrePanel::Treatment::Signal,
                                   area);
    left->addWidget(CentrePanel);
    left->addStretch(1);
    m_ownArea = makeNamed<QWidget>(area, "PanelOwn103");
    outer->addWidget(m_ownArea, 1);

    GroupRange =
        new TGestRange(EditGroup, BtnUpGroup, BtnDwGroup, 0, 16, 1, 1, 0, QString(), QString());
    m_typeIdent.combo = ComboBoxTypeIdent;
    m_funType.combo = ComboBoxFunType;
    m_infoNumber.combo = ComboBoxInfoNumb;

    // Digits and backspace only; a pasted text is still checked before the save.
    for (QLineEdit *e : {EditGroup, EditCommAddr, EditAutomIndex}) {
        e->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]*")), e));
    }
    // The device's addresses show once a 103 line is chosen.
    for (QWidget *w : std::initializer_list<QWidget *>{LabelSlaveAddr, CBSlaveAddr, LabelCommAddr,
                                                       EditCommAddr})
        w->hide();
    for (QWidget *w : editingControls())
        w->setEnabled(false);

    connect(CBLine, &QComboBox::currentIndexChanged, this, [this] { CBLineChange(); });
    for (QComboBox *c : {CBSlaveAddr, ComboBoxTypeIdent, ComboBoxFunType, ComboBoxInfoNumb})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { ChangedByUser(); });
    for (QComboBox *c : {ComboBoxFunType, ComboBoxInfoNumb})
        connect(c, &QComboBox::editTextChanged, this, [this] { ChangedByUser(); });
    connect(MemoDescr, &QPlainTextEdit::textChanged, this, [this] { ChangedByUser(); });
    for (QLineEdit *e : {EditGroup, EditCommAddr, EditAutomIndex})
        connect(e, &QLineEdit::textChanged, this, [this] { ChangedByUser(); });
    connect(CBPrivate, &QCheckBox::clicked, this, [this] { privateClicked(); });
    connect(CheckBoxGI, &QCheckBox::clicked, this, [this] { ChangedByUser(); });
}

std::vector<QWidget *> TFormBaseTsSer103::editingControls() const
{
    return {LabelGroup,     EditGroup,      BtnUpGroup,       BtnDwGroup,    LabelDescr,
            MemoDescr,      LabelLine,      CBLine,           LabelSlaveAddr, CBSlaveAddr,
            LabelCommAddr,  EditCommAddr,   LabelTypeId,      ComboBoxTypeIdent, LabelFunType,
            ComboBoxFunType, LabelInfoNumb, ComboBoxInfoNumb, CBPrivate,     CheckBoxGI,
            LabelAutomInd,  EditAutomIndex};
}

bool TFormBaseTsSer103::Showing() const
{
    return m_loading || IsFilling() || CentrePanel->Showing();
}

void TFormBaseTsSer103::ChangedByUser()
{
    if (!Showing())
        SetModified();
}

// --- the kind from the catalogue ------------------------------------------------------------

QString TFormBaseTsSer103::PointIndexColumn() const
{
    return QString::fromLatin1(m_kind.keyColumn);
}

int TFormBaseTsSer103::TipoPuntoValue() const
{
    return m_kind.tipoPuntoOf(plant::Source::Iec103);
}

QString TFormBaseTsSer103::PointTable() const
{
    return QString::fromLatin1(m_kind.table);
}

QString TFormBaseTsSer103::ObjectTable() const
{
    return QString::fromLatin1(m_kind.detailTablesOf(plant::Source::Iec103).front());
}

int TFormBaseTsSer103::DatasetType() const
{
    const int k = IecPointKind();
    return (k >= 1 && k <= 4) || k == 18 ? 2 : 3;
}

// --- bindings ---------------------------------------------------------------------------------

void TFormBaseTsSer103::FormCreate()
{
    const QString points = PointTable();
    const QString object = ObjectTable();
    SetTableName(points);
    AddDetailsTable(object, points, QStringLiteral("ID_PT"), QStringLiteral("ID"));
    m_typeIdent.Offer(TypeIdentItems());
    m_infoNumber.Offer(InfoNumberItems());
    m_funType.Offer({QStringLiteral("128"), QStringLiteral("160"), QStringLiteral("176"),
                     QStringLiteral("192"), QStringLiteral("254"), QStringLiteral("255")});
    const QByteArray index = PointIndexColumn().toUtf8();
    for (const Row &row : kRows) {
        if (m_commandObject && !row.commandToo)
            continue;
        Binding b = row.binding;
        if (!b.column.column)
            b.column.column = index.constData();
        const QString table = row.part == Part::Points      ? points
                              : row.part == Part::Treatment ? TreatmentTable()
                                                            : object;
        BindControls(table, std::span<const Binding>(&b, 1));
    }
    CheckBoxGI->setVisible(!m_commandObject);
    // Only a double-command kind offers datasets; the kinds built here show none.
    CentrePanel->SetDatasetChoice(IecPointKind() == 18 && !m_commandObject
                                      ? TCentrePanel::DatasetChoice::BufferedOrPriority
                                      : TCentrePanel::DatasetChoice::None);
}

QString TFormBaseTsSer103::NextPointIndex()
{
    return QString::number(PointCentreRows::NextPointIndex(Database()));
}

void TFormBaseTsSer103::LoadCentres(const QString &pointIndex)
{
    FlagScope loading(m_loading);
    m_centres->Load(pointIndex);
}

QString TFormBaseTsSer103::SaveCentres()
{
    return m_centres->PointIndex();
}

QString TFormBaseTsSer103::GetTipoPunto()
{
    return QString::number(TipoPuntoValue());
}

QString TFormBaseTsSer103::GetWttText()
{
    return IsTimeTagged() ? QStringLiteral("1") : QStringLiteral("0");
}

QString TFormBaseTsSer103::GetLineIdText()
{
    return QString::number(LineId());
}

void TFormBaseTsSer103::SetLineIdText(const QString &text)
{
    long long id = 0;
    {
        const QSignalBlocker quiet(CBLine);
        CBLine->setCurrentIndex(iec103::ParseNumber(text, id) ? m_lines.EntryOf(int(id)) : -1);
    }
    CBLineChange();
}

QString TFormBaseTsSer103::GetSlaveAddrText()
{
    return LineType() == iec103::kMasterLineType ? CBSlaveAddr->currentText() : QString();
}

void TFormBaseTsSer103::SetSlaveAddrText(const QString &text)
{
    const QSignalBlocker quiet(CBSlaveAddr);
    CBSlaveAddr->setCurrentIndex(text.isEmpty() ? -1 : CBSlaveAddr->findText(text.trimmed()));
}

QString TFormBaseTsSer103::GetCommAddrText()
{
    return LineType() == iec103::kMasterLineType ? EditCommAddr->text().trimmed() : QString();
}

void TFormBaseTsSer103::SetCommAddrText(const QString &text)
{
    EditCommAddr->setText(text);
}

QString TFormBaseTsSer103::GetTypeIdentText()
{
    return m_typeIdent.Text();
}

void TFormBaseTsSer103::SetTypeIdentText(const QString &text)
{
    // A stored type that the kind does not offer shows no choice.
    if (!m_typeIdent.values.contains(text.trimmed()))
        ComboBoxTypeIdent->setCurrentIndex(-1);
    else
        m_typeIdent.Show(text);
}

QString TFormBaseTsSer103::GetInfoNumberText()
{
    return m_infoNumber.Text();
}

void TFormBaseTsSer103::SetInfoNumberText(const QString &text)
{
    m_infTyped = !m_infoNumber.Show(text);
    showTyped();
}

QString TFormBaseTsSer103::GetFunTypeText()
{
    return m_funType.Text();
}

void TFormBaseTsSer103::SetFunTypeText(const QString &text)
{
    m_funTyped = !m_funType.Show(text);
    showTyped();
}

// A stored FUN or INF that the lists do not offer is shown typed, with "Private" checked.
void TFormBaseTsSer103::showTyped()
{
    const bool typed = m_funTyped || m_infTyped;
    {
        const QSignalBlocker quiet(CBPrivate);
        CBPrivate->setChecked(typed);
    }
    m_funType.SetTyped(typed);
    m_infoNumber.SetTyped(typed);
}

void TFormBaseTsSer103::privateClicked()
{
    ChangedByUser();
    m_funTyped = m_infTyped = false;
    m_funType.SetTyped(CBPrivate->isChecked());
    m_infoNumber.SetTyped(CBPrivate->isChecked());
}

void TFormBaseTsSer103::AfterCommit()
{
    m_centres->Commit();
}

void TFormBaseTsSer103::ReportMainWriteError(const platform::DbError &)
{
    m_centres->Reread();
    ShowErrorMessage(kIecIndexNotUnique, this);
}

void TFormBaseTsSer103::ReportDetailWriteError(const platform::DbError &)
{
    m_centres->Reread();
    ShowErrorMessage(kPointAddressNotUnique, this);
}

// --- lines ------------------------------------------------------------------------------------

void TFormBaseTsSer103::BeforeFirstLoad()
{
    m_lines.Fill(Database(), *CBLine, [this](int type) { return AcceptsLineType(type); });
}

int TFormBaseTsSer103::LineType() const
{
    return m_lines.TypeOf(CBLine->currentIndex());
}

int TFormBaseTsSer103::LineId() const
{
    return m_lines.IdOf(CBLine->currentIndex());
}

void TFormBaseTsSer103::CBLineChange()
{
    iec103::FillLinkAddresses(Database(), *CBSlaveAddr, LineId());
    ChangedByUser();
    if (LineType() == iec103::kMasterLineType) {
        for (QWidget *w : std::initializer_list<QWidget *>{LabelSlaveAddr, CBSlaveAddr,
                                                           LabelCommAddr, EditCommAddr})
            w->show();
    }
    AfterLineChange();
}

// --- enabling, deleting -----------------------------------------------------------------------

void TFormBaseTsSer103::EnableControls(bool enable)
{
    for (QWidget *w : editingControls())
        w->setEnabled(enable);
    EnableOwnControls(enable);
    FlagScope loading(m_loading);
    CentrePanel->SetEditable(enable);
    if (!enable)
        CentrePanel->ShowFirstCentreQuietly();
    else
        CentrePanel->SetCentres(CentrePanel->CentresShown());
    ShowCentreOwn(CentrePanel->ShownCentre());
}

void TFormBaseTsSer103::DeleteRecord()
{
    // The object row, the point row and the point's six centre rows go together or not at all.
    platform::db::Transaction transaction(Database());
    DeleteRows();
    CentreRows rows;
    m_centres->StageDelete(rows);
    rows.Write(Database());
    transaction.commit();
}

// --- validation -------------------------------------------------------------------------------

bool TFormBaseTsSer103::refuse(int message)
{
    ShowErrorMessage(message, this);
    return false;
}

iec103::Address TFormBaseTsSer103::ShownAddress() const
{
    iec103::Address a;
    a.line = LineId();
    iec103::ParseNumber(CBSlaveAddr->currentText(), a.link);
    iec103::ParseNumber(EditCommAddr->text(), a.common);
    iec103::ParseNumber(m_funType.Text(), a.fun);
    iec103::ParseNumber(m_infoNumber.Text(), a.inf);
    return a;
}

bool TFormBaseTsSer103::Validate()
{
    if (!m_centres->Validate(this))
        return false;
    if (CBLine->currentIndex() < 0)
        return refuse(20);
    if (CBSlaveAddr->currentIndex() < 0)
        return refuse(1001);
    if (!m_typeIdent.Chosen())
        return refuse(1073);
    // A typed FUN or INF is a number from 0 to 255.
    const auto checkTyped = [this](iec103::ChoiceList &list, int empty, int invalid) {
        if (!list.Chosen())
            return refuse(empty);
        long long v = 0;
        if (list.combo->isEditable() &&
            (!iec103::ParseNumber(list.Text(), v) || v < 0 || v > 255)) {
            list.combo->setFocus();
            return refuse(invalid);
        }
        return true;
    };
    if (!checkTyped(m_funType, 1074, 1083))
        return false;
    if (!checkTyped(m_infoNumber, 1075, 1082))
        return false;
    if (!CheckFunInf())
        return false;
    if (LineType() == iec103::kMasterLineType) {
        const QString common = EditCommAddr->text().trimmed();
        if (common.isEmpty())
            return refuse(38);
        long long c = 0;
        if (!iec103::ParseNumber(common, c) || c < 1 || c > 254) {
            platform::ui::messageBox(this, QStringLiteral("ERROR"), LoadMessage(1069),
                                     platform::ui::Icon::Error, platform::ui::Buttons::Ok);
            return false;
        }
    }
    return CheckUnique103(LineId(), CurrentKeyText());
}

} // namespace plantforge
