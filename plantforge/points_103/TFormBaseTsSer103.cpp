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

// In the order the columns are loaded; the object's 103 address follows (the panel's rows).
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
    // The line's common address is EditCommAddr; the centre's is EditCommon.
    CentrePanel->CommonAddressEdit()->setObjectName(QStringLiteral("EditCommon"));
    // A command's hidden event boxes keep a stored code while the centre stays treated.
    CentrePanel->SetCommandKeepsStoredCode(m_commandObject);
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
    AddPointCentreRows(*m_centres, [this](CentreRows &rows) {
        m_centres->Stage(rows, IecPointTypeText().toInt(), !m_commandObject);
    });
}

TFormBaseTsSer103::~TFormBaseTsSer103() = default;

void TFormBaseTsSer103::buildDesign()
{
    QWidget *area = ClientArea();
    // The form's own margins frame the client area already.
    auto *outer = new QHBoxLayout(area);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *left = new QVBoxLayout;
    // The common column keeps what it asks for; the kind's own column takes the rest.
    outer->addLayout(left);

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
    m_address = new Iec103AddressPanel(Database(), header, [this] { ChangedByUser(); });
    m_address->OnLineChanged = [this] { AfterLineChange(); };

    grid->addWidget(LabelDescr, 0, 0);
    grid->addWidget(MemoDescr, 0, 1, 1, 5);
    grid->addWidget(LabelGroup, 1, 0);
    grid->addWidget(EditGroup, 1, 1);
    grid->addWidget(BtnUpGroup, 1, 2);
    grid->addWidget(BtnDwGroup, 1, 3);
    grid->addWidget(LabelAutomInd, 1, 4);
    grid->addWidget(EditAutomIndex, 1, 5);
    grid->addWidget(m_address->LabelLine, 2, 0);
    grid->addWidget(m_address->CBLine, 2, 1, 1, 5);
    grid->addWidget(m_address->LabelSlaveAddr, 3, 0);
    grid->addWidget(m_address->CBSlaveAddr, 3, 1, 1, 3);
    grid->addWidget(m_address->LabelCommAddr, 3, 4);
    grid->addWidget(m_address->EditCommAddr, 3, 5);
    grid->addWidget(m_address->LabelTypeId, 4, 0);
    grid->addWidget(m_address->ComboBoxTypeIdent, 4, 1, 1, 3);
    grid->addWidget(m_address->CheckBoxGI, 4, 4, 1, 2);
    grid->addWidget(m_address->LabelFunType, 5, 0);
    grid->addWidget(m_address->ComboBoxFunType, 5, 1, 1, 3);
    grid->addWidget(m_address->CBPrivate, 5, 4, 1, 2);
    grid->addWidget(m_address->LabelInfoNumb, 6, 0);
    grid->addWidget(m_address->ComboBoxInfoNumb, 6, 1, 1, 3);
    // Numbers get the width of a number, not of the window.
    for (QLineEdit *e : {EditGroup, EditAutomIndex})
        e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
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

    // Digits and backspace only; a pasted text is still checked before the save.
    for (QLineEdit *e : {EditGroup, EditAutomIndex}) {
        e->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]*")), e));
    }
    for (QWidget *w : editingControls())
        w->setEnabled(false);

    for (QComboBox *c : {m_address->CBSlaveAddr, m_address->ComboBoxTypeIdent,
                         m_address->ComboBoxFunType, m_address->ComboBoxInfoNumb})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { ChangedByUser(); });
    for (QComboBox *c : {m_address->ComboBoxFunType, m_address->ComboBoxInfoNumb})
        connect(c, &QComboBox::editTextChanged, this, [this] { ChangedByUser(); });
    connect(MemoDescr, &QPlainTextEdit::textChanged, this, [this] { ChangedByUser(); });
    for (QLineEdit *e : {EditGroup, m_address->EditCommAddr, EditAutomIndex})
        connect(e, &QLineEdit::textChanged, this, [this] { ChangedByUser(); });
    connect(m_address->CheckBoxGI, &QCheckBox::clicked, this, [this] { ChangedByUser(); });
}

std::vector<QWidget *> TFormBaseTsSer103::editingControls() const
{
    std::vector<QWidget *> all = {LabelGroup, EditGroup,     BtnUpGroup,    BtnDwGroup,
                                  LabelDescr, MemoDescr,     LabelAutomInd, EditAutomIndex};
    const std::vector<QWidget *> address = m_address->Controls();
    all.insert(all.end(), address.begin(), address.end());
    return all;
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
    m_address->Offer(TypeIdentItems(), InfoNumberItems(),
                     {QStringLiteral("128"), QStringLiteral("160"), QStringLiteral("176"),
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
    BindControls(object, Iec103AddressPanel::Bindings());
    m_address->CheckBoxGI->setVisible(!m_commandObject);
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
    if (!m_commandObject)
        return;
    // A command keeps a stored code as the event and spontaneous boxes give it back: 2 or 5.
    TCentrePanel::Centres centres = CentrePanel->CentresShown();
    for (TCentrePanel::Centre &c : centres)
        c.treat = c.treat > 4 ? 5 : c.treat > 1 ? 2 : c.treat;
    CentrePanel->SetCentres(centres);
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

// --- lines ------------------------------------------------------------------------------------

void TFormBaseTsSer103::BeforeFirstLoad()
{
    m_address->FillLines([this](int type) { return AcceptsLineType(type); });
}

int TFormBaseTsSer103::LineType() const
{
    return m_address->LineType();
}

int TFormBaseTsSer103::LineId() const
{
    return m_address->LineId();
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

iec103::Address TFormBaseTsSer103::ShownAddress() const
{
    return m_address->Shown();
}

bool TFormBaseTsSer103::Validate()
{
    if (!m_centres->Validate(this))
        return false;
    if (!m_address->CheckLine(this) || !m_address->CheckChoices(this))
        return false;
    if (!CheckFunInf())
        return false;
    if (!m_address->CheckCommonAddress(this))
        return false;
    return CheckUnique103(LineId(), CurrentKeyText());
}

} // namespace plantforge
