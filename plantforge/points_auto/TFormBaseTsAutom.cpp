// The automation and IEC 61850 point base: header, per-centre rows, checks and delete.
#include "plantforge/points_auto/TFormBaseTsAutom.h"

#include "plant/PointKinds.h"
#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/PointCentreRows.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace plantforge {

using platform::db::Value;

namespace {

// The automation indexes and IEC addresses of the RTU's own time-tagged single points.
constexpr long long kReservedFirst = 200001, kReservedLast = 200064;

const plant::PointKind &kindOf(std::uint8_t code, plant::Source source)
{
    const plant::PointKind *k = plant::FindPointKind(code);
    if (!k || k->tipoPuntoOf(source) < 0)
        throw platform::Error("no automation or IEC 61850 point kind " + std::to_string(code));
    return *k;
}

bool sameName(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

TCentrePanel::Treatment treatmentOf(const TFormBaseTsAutom::Shape &shape)
{
    if (!shape.reportsEvents)
        return TCentrePanel::Treatment::Command;
    return shape.altTreatCodes ? TCentrePanel::Treatment::Object
                               : TCentrePanel::Treatment::Signal;
}

} // namespace

TFormBaseTsAutom::TFormBaseTsAutom(platform::db::Connection &db, QWidget *mdiParent,
                                   const Shape &shape)
    : Tfrm_base_db_table(db, mdiParent), m_kind(kindOf(shape.kindCode, shape.source)),
      m_shape(shape)
{
    buildDesign();
    CentrePanel->DatasetTypeOf = [this](bool buffered) { return buffered ? 1 : DatasetType(); };
    CentrePanel->SetEmptyDataset(TCentrePanel::EmptyDataset::FirstBuffered);
    CentrePanel->SetKindRefillsIndexList(true);
    CentrePanel->OnChanged = [this] { ChangedByUser(); };
    CentrePanel->OnTreatmentChanged = [this] { AfterTreatmentUpdate(); };
    const Value ident = db.scalar("SELECT Tipo_Identificazione FROM PARAMETRI_GENERALI");
    m_identificationMode = ident.isNull() ? 0 : int(ident.toInt());
    CentrePanel->SetIdentificationType(m_identificationMode);
    CentrePanel->CommAddrEdit()->SetPointKind(27);

    m_centres = std::make_unique<PointCentreRows>(db, *CentrePanel, *EditAutomIndex);
    // A row keeps the TIPO_PT it was inserted with; a new common address is checked too.
    m_centres->TypeOnUpdate = false;
    m_centres->UniqueOnCommonChange = true;
    m_centres->NextIecAddress = [this](int centre) {
        return PointCentreRows::NextFreeIecAddress(Database(), centre, MaxIecAddrSql(),
                                                   sameName(PointTable(), "SINGLEPOINTINFORMATION") &&
                                                       IsTimeTagged());
    };
    m_centres->UniqueUnderVersion1 = [this](long long iec, long long comm, int centre) {
        // Table and column names are the kind's own constants; the set points have no WTT.
        const bool wtt = !sameName(PointTable(), "SETPOINTCOMMAND");
        const std::string sql = "SELECT COUNT(*) FROM " + PointTable().toStdString() +
                                " AS A, IEC_ADDR_LIST AS B WHERE A." +
                                PointKeyField().toStdString() +
                                " = B.ID_PT AND B.IEC_ADDR = ? AND B.COMM_ADDR = ? AND " +
                                (wtt ? "A.WTT = ? " : "? IS NOT NULL ") + "AND B.CENTRO = ?";
        if (Database().scalar(sql, {iec, comm, IsTimeTagged(), centre}).toInt() == 0)
            return true;
        platform::ui::messageBox(this, QStringLiteral("ERROR"), LoadMessage(1006),
                                 platform::ui::Icon::Error, platform::ui::Buttons::Ok);
        return false;
    };
    AddPointCentreRows(*m_centres, [this](CentreRows &rows) {
        m_centres->Stage(rows, PointSourceCode(), ReportsEvents());
    });
}

TFormBaseTsAutom::~TFormBaseTsAutom() = default;

void TFormBaseTsAutom::buildDesign()
{
    QWidget *area = ClientArea();
    // The form's own margins frame the client area already.
    auto *outer = new QHBoxLayout(area);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *left = new QVBoxLayout;
    // The common column keeps what it asks for; the kind's own column takes the rest.
    outer->addLayout(left);

    m_header = makeNamed<QFrame>(area, "PanelPtHeader");
    auto *grid = new QGridLayout(m_header);
    grid->setContentsMargins(0, 0, 0, 0);
    LabelDescr = makeNamed<QLabel>(m_header, "LabelDescr", QStringLiteral("Description"));
    MemoDescr = makeNamed<QPlainTextEdit>(m_header, "MemoDescr");
    MemoDescr->setMaximumHeight(40);
    grid->addWidget(LabelDescr, 0, 0);
    grid->addWidget(MemoDescr, 0, 1, 1, 7);
    LabelGroup = makeNamed<QLabel>(m_header, "LabelGroup", QStringLiteral("Group"));
    EditGroup = makeNamed<QLineEdit>(m_header, "EditGroup");
    BtnUpGroup = makeSpinButton(m_header, QStringLiteral("BtnUpGroup"), QStringLiteral("+"));
    BtnDwGroup = makeSpinButton(m_header, QStringLiteral("BtnDwGroup"), QStringLiteral("-"));
    LabelZona = makeNamed<QLabel>(m_header, "LabelZona", QStringLiteral("Zona"));
    EditZona = makeNamed<QLineEdit>(m_header, "EditZona");
    BtnUpZona = makeSpinButton(m_header, QStringLiteral("BtnUpZona"), QStringLiteral("+"));
    BtnDwZona = makeSpinButton(m_header, QStringLiteral("BtnDwZona"), QStringLiteral("-"));
    LabelAutomInd =
        makeNamed<QLabel>(m_header, "LabelAutomInd", QStringLiteral("Automation Index"));
    EditAutomIndex = makeNamed<QLineEdit>(m_header, "EditAutomIndex");
    PanelModality = makeNamed<QWidget>(m_header, "PanelModality");
    auto *modality = new QHBoxLayout(PanelModality);
    modality->setContentsMargins(0, 0, 0, 0);
    LabelModality = makeNamed<QLabel>(PanelModality, "LabelModality", QStringLiteral("Modality"));
    CBModality = makeNamed<QComboBox>(PanelModality, "CBModality");
    CBModality->addItems({QStringLiteral("Select Before Operate"), QStringLiteral("Direct Operate"),
                          QStringLiteral("Both")});
    modality->addWidget(LabelModality);
    modality->addWidget(CBModality);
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
    grid->addWidget(PanelModality, 2, 4, 1, 3);
    // Numbers get the width of a number, not of the window.
    for (QLineEdit *e : {EditGroup, EditZona, EditAutomIndex})
        e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    grid->setColumnStretch(7, 1);
    left->addWidget(m_header);

    CentrePanel = new TCentrePanel(Database(), treatmentOf(m_shape), area);
    left->addWidget(CentrePanel);
    left->addStretch(1);

    m_ownArea = makeNamed<QWidget>(area, "PanelPtKind");
    outer->addWidget(m_ownArea, 1);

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

    connect(MemoDescr, &QPlainTextEdit::textChanged, this, [this] { ChangedByUser(); });
    for (QLineEdit *e : {EditZona, EditGroup, EditAutomIndex})
        connect(e, &QLineEdit::textChanged, this, [this] { ChangedByUser(); });
}

std::vector<QWidget *> TFormBaseTsAutom::editingControls() const
{
    return {LabelGroup, EditGroup, BtnUpGroup,     BtnDwGroup,    LabelZona,
            EditZona,   BtnUpZona, BtnDwZona,      LabelDescr,    MemoDescr,
            LabelAutomInd, EditAutomIndex, LabelModality, CBModality};
}

bool TFormBaseTsAutom::Showing() const
{
    return m_loading || IsFilling() || CentrePanel->Showing();
}

void TFormBaseTsAutom::ChangedByUser()
{
    if (!Showing())
        SetModified();
}

std::optional<double> TFormBaseTsAutom::DecimalOf(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    t.replace(u',', u'.');
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

void TFormBaseTsAutom::RefuseAt(QWidget *edit, int number)
{
    if (edit)
        edit->setFocus();
    platform::ui::messageBox(this, QStringLiteral("ERROR"), LoadMessage(number),
                             platform::ui::Icon::Error, platform::ui::Buttons::Ok);
}

// --- the kind from the catalogue ------------------------------------------------------------

QString TFormBaseTsAutom::PointTable() const
{
    return QString::fromLatin1(m_kind.table);
}

QString TFormBaseTsAutom::PointKeyField() const
{
    return QString::fromLatin1(m_kind.keyColumn).toUpper();
}

int TFormBaseTsAutom::PointSourceCode() const
{
    return m_kind.tipoPuntoOf(m_shape.source);
}

int TFormBaseTsAutom::DatasetType() const
{
    const int k = PointKindCode();
    return k >= 1 && k <= 4 ? 2 : 3;
}

TCentrePanel::DatasetChoice TFormBaseTsAutom::DatasetChoice() const
{
    return HasDataset() ? TCentrePanel::DatasetChoice::BufferedOrUnbuffered
                        : TCentrePanel::DatasetChoice::None;
}

QString TFormBaseTsAutom::MaxIecAddrSql() const
{
    QString sql = QStringLiteral("SELECT MAX(B.IEC_ADDR) AS MAX_IEC FROM ") + PointTable() +
                  QStringLiteral(" AS A, IEC_ADDR_LIST AS B WHERE B.ID_PT = A.") +
                  PointKeyField();
    if (!sameName(PointTable(), "SETPOINTCOMMAND"))
        sql += QStringLiteral(" AND A.WTT = ") +
               (IsTimeTagged() ? QStringLiteral("True") : QStringLiteral("False"));
    if (sameName(PointTable(), "SINGLEPOINTINFORMATION") && IsTimeTagged())
        sql += QStringLiteral(" AND (B.IEC_ADDR < %1 OR B.IEC_ADDR > %2)")
                   .arg(kReservedFirst)
                   .arg(kReservedLast);
    return sql + QStringLiteral(" AND CENTRO = ");
}

void TFormBaseTsAutom::SetAddressKind(int kind)
{
    m_addressKind = kind;
    CentrePanel->IecAddrEdit()->SetPointKind(kind);
}

void TFormBaseTsAutom::OfferNoAdd()
{
    m_offersAdd = false;
    if (QWidget *add = findChild<QWidget *>(QStringLiteral("ButtonAdd")))
        add->hide();
}

int TFormBaseTsAutom::MaxRecords()
{
    // No record count is below -1: Add makes no record.
    return m_offersAdd ? 0 : -1;
}

// --- bindings ---------------------------------------------------------------------------------

void TFormBaseTsAutom::FormCreate()
{
    using Form = TFormBaseTsAutom;
    const QString points = PointTable();
    SetTableName(points);
    if (!SourceTable().isEmpty())
        AddDetailsTable(SourceTable(), points, SourceLinkField(), QStringLiteral("ID"));
    const QByteArray key = PointKeyField().toUtf8();
    const Binding pointKey[] = {
        {nullptr, u"",
         withProvider(member<&Form::ReadPointKey, &Form::WritePointKey>(key.constData()),
                      provider<&Form::NextPointIndex>())},
    };
    BindControls(points, pointKey);
    static const Binding kGroup[] = {{"EditGroup", u"", range("GRUPPO")}};
    static const Binding kZone[] = {
        {"EditZona", u"", range("ZONA")},
        {"CBModality", u"", withDefault(code("Modalita"), "0")},
    };
    BindControls(points, ReportsEvents() ? std::span<const Binding>(kGroup)
                                         : std::span<const Binding>(kZone));
    for (QWidget *w : std::initializer_list<QWidget *>{LabelGroup, EditGroup, BtnUpGroup,
                                                       BtnDwGroup})
        w->setVisible(ReportsEvents());
    for (QWidget *w : std::initializer_list<QWidget *>{LabelZona, EditZona, BtnUpZona, BtnDwZona,
                                                       PanelModality})
        w->setVisible(!ReportsEvents());
    static constexpr Binding kWtt[] = {
        {nullptr, u"", member<&Form::GetWttText, &Form::IgnoreText>("WTT")},
    };
    if (HasWttColumn())
        BindControls(points, kWtt);
    static const Binding kDescription[] = {{"MemoDescr", u"", memo("DESCRIZIONE")}};
    BindControls(points, kDescription);
    static const Binding kLocal[] = {
        {"CBLocPrint", u"", keepingLast(withDefault(check("TrattStampaLocale"), "0"))},
        {"CBLocLog", u"", keepingLast(withDefault(check("TrattLogLocale"), "0"))},
    };
    BindControls(LocalTreatTable(), kLocal);
    static constexpr Binding kSourceCode[] = {
        {nullptr, u"", withDefault(member<&Form::GetSourceCode, &Form::IgnoreText>("TIPOPUNTO"),
                                   "0")},
    };
    BindControls(points, kSourceCode);
    CentrePanel->SetDatasetChoice(DatasetChoice());
    // A kind that reports events offers the event box with or without a dataset.
    CentrePanel->SetEventsWithoutDataset(ReportsEvents());
}

QString TFormBaseTsAutom::GetSourceCode()
{
    return QString::number(PointSourceCode());
}

QString TFormBaseTsAutom::GetWttText()
{
    return IsTimeTagged() ? QStringLiteral("1") : QStringLiteral("0");
}

QString TFormBaseTsAutom::NextPointIndex()
{
    return QString::number(PointCentreRows::NextPointIndex(Database()));
}

long long TFormBaseTsAutom::PointIndex() const
{
    return WholeNumber::parse(m_centres->PointIndex()).value_or(0);
}

void TFormBaseTsAutom::WritePointKey(const QString &pointIndex)
{
    FlagScope loading(m_loading);
    m_centres->Load(pointIndex);
    applyReservedIndexRule();
}

QString TFormBaseTsAutom::ReadPointKey()
{
    return m_centres->PointIndex();
}

bool TFormBaseTsAutom::HoldsReservedIndex() const
{
    const long long index = WholeNumber::parse(EditAutomIndex->text()).value_or(0);
    return index >= kReservedFirst && index <= kReservedLast;
}

void TFormBaseTsAutom::applyReservedIndexRule()
{
    // The RTU's own time-tagged single points stay as the RTU has them.
    m_deleteLocked = sameName(PointTable(), "SINGLEPOINTINFORMATION") && IsTimeTagged() &&
                     HoldsReservedIndex();
}

bool TFormBaseTsAutom::DeleteAllowed() const
{
    return !m_deleteLocked;
}

// --- enabling, checking, deleting -------------------------------------------------------------

void TFormBaseTsAutom::EnableControls(bool enable)
{
    for (QWidget *w : editingControls())
        w->setEnabled(enable);
    EnablePointControls(enable);
    if (HoldsReservedIndex())
        EditAutomIndex->setEnabled(false);
    FlagScope loading(m_loading);
    CentrePanel->SetEditable(enable);
    if (!enable)
        CentrePanel->ShowFirstCentreQuietly();
    else
        CentrePanel->SetCentres(CentrePanel->CentresShown());
}

bool TFormBaseTsAutom::Validate()
{
    if (!m_centres->Validate(this))
        return false;
    return ValidateExtra();
}

void TFormBaseTsAutom::DeleteRecord()
{
    if (m_deleteLocked)
        throw platform::SilentAbort();
    // The point's rows and its six centre rows go together or not at all.
    platform::db::Transaction transaction(Database());
    DeleteRows();
    CentreRows rows;
    m_centres->StageDelete(rows);
    rows.Write(Database());
    transaction.commit();
}

} // namespace plantforge
