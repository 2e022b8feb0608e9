// The command header and the six per-centre rows of a local command, shown one centre at a
// time by the framework's centre panel.
#include "plantforge/points_cmd/Tfrm_tcbase.h"

#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/SessionValues.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "plantforge/framework/BoardPositions.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Value.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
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

#include <limits>
#include <optional>

namespace plantforge {

using platform::db::Value;

namespace {

constexpr long long kHighestIecAddress = 16777215;
constexpr long long kHighestCommonAddress = 65534;
constexpr long long kHighestAutomationIndex = 16777215;
// Points one two-by-sixteen contact card kind may carry in the whole plant.
constexpr int kContactCardPoints = 24;
constexpr int kContactCard = 26;

// A typed number: the edits take digits only, so only pasted text can fail here.
long long number(const QString &text)
{
    if (text.trimmed().isEmpty())
        return 0;
    const std::optional<long long> v = WholeNumber::parseAny(text);
    if (!v)
        throw platform::CheckFailed(WholeNumber::notANumber(text).toStdString());
    return *v;
}

QLineEdit *numberEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *e = makeNamed<QLineEdit>(parent, QLatin1String(name));
    e->setMaxLength(maxLength);
    e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 16);
    return e;
}

} // namespace

Tfrm_tcbase::Tfrm_tcbase(platform::db::Connection &db, QWidget *mdiParent)
    : TFormBaseTelesegn(db, mdiParent)
{
    buildDesign();
    IecAddrEdit = CentrePanel->IecAddrEdit();
    CommAddrEdit = CentrePanel->CommAddrEdit();
    CommAddrEdit->SetPointKind(27);
    // Zone 0 is no zone: shown empty, stored as NULL.
    ZoneRange =
        new TGestRange(EditGroup, BtnUpGroup, BtnDwGroup, 0, 32, 1, 1, 0, QString(), QString());
    const Value ident = db.scalar("SELECT Tipo_Identificazione FROM PARAMETRI_GENERALI");
    m_identificationType = ident.isNull() ? 0 : int(ident.toInt());
    CentrePanel->SetIdentificationType(m_identificationType);
    AddCentreRowsStager([this](CentreRows &rows) { stageCentreRows(rows); });
}

Tfrm_tcbase::~Tfrm_tcbase() = default;

void Tfrm_tcbase::buildDesign()
{
    auto *outer = new QVBoxLayout(ClientArea());
    auto *header = makeNamed<QFrame>(ClientArea(), "PanelPtHeader");
    outer->addWidget(header);
    auto *grid = new QGridLayout(header);
    grid->setContentsMargins(2, 2, 2, 2);
    LabelDescr = makeNamed<QLabel>(header, "LabelDescr", QStringLiteral("Description"));
    MemoDescr = makeNamed<QPlainTextEdit>(header, "MemoDescr");
    MemoDescr->setMaximumHeight(36);
    LabelZone = makeNamed<QLabel>(header, "LabelZone", QStringLiteral("Zone"));
    EditGroup = numberEdit(header, "EditGroup", 2);
    BtnUpGroup = makeSpinButton(header, QStringLiteral("BtnUpGroup"), QStringLiteral("+"));
    BtnDwGroup = makeSpinButton(header, QStringLiteral("BtnDwGroup"), QStringLiteral("-"));
    LabelAutomInd = makeNamed<QLabel>(header, "LabelAutomInd", QStringLiteral("Automation Index"));
    EditAutomIndex = numberEdit(header, "EditAutomIndex", 8);
    grid->addWidget(LabelDescr, 0, 0);
    grid->addWidget(MemoDescr, 0, 1, 1, 7);
    grid->addWidget(LabelZone, 1, 0);
    grid->addWidget(EditGroup, 1, 1);
    grid->addWidget(BtnUpGroup, 1, 2);
    grid->addWidget(BtnDwGroup, 1, 3);
    grid->addWidget(LabelAutomInd, 1, 4);
    grid->addWidget(EditAutomIndex, 1, 5);
    grid->setColumnStretch(7, 1);

    // The centres beside the kind's own controls, so 1024x600 holds both.
    auto *middle = new QHBoxLayout;
    outer->addLayout(middle, 1);
    auto *left = new QVBoxLayout;
    middle->addLayout(left);
    CentrePanel = new TCentrePanel(Database(), TCentrePanel::Treatment::Command, ClientArea());
    CentrePanel->SetDatasetChoice(TCentrePanel::DatasetChoice::None);
    CentrePanel->OnChanged = [this] { ChangedByUser(); };
    CentrePanel->OnCentreShown = [this](int c) { CentreShown(c); };
    CentrePanel->OnCentreStored = [this](int c) { CentreStored(c); };
    CentrePanel->OnTreatmentChanged = [this] { CentreTreatmentChanged(); };
    left->addWidget(CentrePanel);

    // Shown and bound by the kinds that have them.
    PanelModality = makeNamed<QWidget>(ClientArea(), "PanelModality");
    auto *modality = new QHBoxLayout(PanelModality);
    modality->setContentsMargins(0, 0, 0, 0);
    LabelModality = makeNamed<QLabel>(PanelModality, "LabelModality", QStringLiteral("Modality"));
    CBModality = makeNamed<QComboBox>(PanelModality, "CBModality");
    CBModality->addItems({QStringLiteral("Select Before Operate"), QStringLiteral("Direct Operate"),
                          QStringLiteral("Both")});
    modality->addWidget(LabelModality);
    modality->addWidget(CBModality);
    modality->addStretch(1);
    left->addWidget(PanelModality);
    PanelModality->hide();

    RadioGroupScaled = makeNamed<QGroupBox>(ClientArea(), "RadioGroupScaled");
    auto *scaled = new QHBoxLayout(RadioGroupScaled);
    RadioNormalized =
        makeNamed<QRadioButton>(RadioGroupScaled, "RadioNormalized", QStringLiteral("Normalized"));
    RadioScaled = makeNamed<QRadioButton>(RadioGroupScaled, "RadioScaled", QStringLiteral("Scaled"));
    RadioNormalized->setChecked(true);
    scaled->addWidget(RadioNormalized);
    scaled->addWidget(RadioScaled);
    left->addWidget(RadioGroupScaled);
    RadioGroupScaled->hide();
    GroupBoxConv = makeNamed<QGroupBox>(ClientArea(), "GroupBoxConv");
    GroupBoxConv->setTitle(QStringLiteral("Conversion Line"));
    auto *conv = new QGridLayout(GroupBoxConv);
    EditTechUnit = makeNamed<QLineEdit>(GroupBoxConv, "EditTechUnit");
    EditTechUnit->setMaxLength(24);
    EditSupRange = numberEdit(GroupBoxConv, "EditSupRange", 8);
    EditInfRange = numberEdit(GroupBoxConv, "EditInfRange", 8);
    conv->addWidget(new QLabel(QStringLiteral("Tecnical unit description"), GroupBoxConv), 0, 0);
    conv->addWidget(EditTechUnit, 0, 1, 1, 3);
    conv->addWidget(new QLabel(QStringLiteral("Sup. Range"), GroupBoxConv), 1, 0);
    conv->addWidget(EditSupRange, 1, 1);
    conv->addWidget(new QLabel(QStringLiteral("Inf."), GroupBoxConv), 1, 2);
    conv->addWidget(EditInfRange, 1, 3);
    left->addWidget(GroupBoxConv);
    GroupBoxConv->hide();
    left->addStretch(1);

    m_ownArea = makeNamed<QWidget>(ClientArea(), "PanelTcDetail");
    middle->addWidget(m_ownArea, 1, Qt::AlignTop);

    // The card and position under the centres: the kinds' blocks need the height.
    auto *pos = makeNamed<QFrame>(ClientArea(), "PanelPtPos");
    left->insertWidget(1, pos);
    auto *posGrid = new QGridLayout(pos);
    posGrid->setContentsMargins(0, 2, 0, 2);
    LabelTc1 = makeNamed<QLabel>(pos, "LabelTc1", QStringLiteral("Unit"));
    ComboBoxSk = makeNamed<QComboBox>(pos, "ComboBoxSk");
    LabelTc2 = makeNamed<QLabel>(pos, "LabelTc2", QStringLiteral("Position on board"));
    EditPos = makeNamed<QLineEdit>(pos, "EditPos");
    EditPos->setReadOnly(true);
    EditPos->setMaximumWidth(EditPos->fontMetrics().horizontalAdvance(QStringLiteral(" Aco - 00")) + 16);
    ButtonSelPos = makeNamed<QPushButton>(pos, "ButtonSelPos", QStringLiteral("Select Position"));
    posGrid->addWidget(LabelTc1, 0, 0);
    posGrid->addWidget(ComboBoxSk, 0, 1, 1, 2);
    posGrid->addWidget(LabelTc2, 1, 0);
    posGrid->addWidget(EditPos, 1, 1);
    posGrid->addWidget(ButtonSelPos, 1, 2);

    for (QWidget *w : std::initializer_list<QWidget *>{
             LabelDescr, MemoDescr, LabelZone, EditGroup, BtnUpGroup, BtnDwGroup, LabelAutomInd,
             EditAutomIndex, LabelTc1, ComboBoxSk, LabelTc2, ButtonSelPos, LabelModality,
             CBModality})
        w->setEnabled(false);

    const auto digits = QRegularExpression(QStringLiteral("[0-9]*"));
    for (QLineEdit *e : {EditAutomIndex, EditGroup})
        e->setValidator(new QRegularExpressionValidator(digits, e));
    const auto digitsAndMinus = QRegularExpression(QStringLiteral("[-0-9]*"));
    for (QLineEdit *e : {EditSupRange, EditInfRange})
        e->setValidator(new QRegularExpressionValidator(digitsAndMinus, e));

    connect(MemoDescr, &QPlainTextEdit::textChanged, this, &Tfrm_tcbase::ChangedByUser);
    for (QLineEdit *e : {EditGroup, EditAutomIndex, EditTechUnit, EditSupRange, EditInfRange})
        connect(e, &QLineEdit::textChanged, this, &Tfrm_tcbase::ChangedByUser);
    connect(CBModality, &QComboBox::currentIndexChanged, this, &Tfrm_tcbase::ChangedByUser);
    connect(RadioScaled, &QRadioButton::toggled, GroupBoxConv, &QWidget::setVisible);
    // Only the engineer's choice of "Normalized" empties the conversion line.
    for (QRadioButton *b : {RadioNormalized, RadioScaled})
        connect(b, &QRadioButton::clicked, this, [this] {
            if (RadioNormalized->isChecked()) {
                EditTechUnit->clear();
                EditSupRange->clear();
                EditInfRange->clear();
            }
            ChangedByUser();
        });
    connect(ButtonSelPos, &QPushButton::clicked, this, [this] { SelectPosition(); });
}

void Tfrm_tcbase::ChangedByUser()
{
    if (!m_loading && !IsFilling() && !CentrePanel->Showing())
        SetModified();
}

int Tfrm_tcbase::CentreTreatment(int centre) const
{
    return CentrePanel->CentresShown()[centre].treat;
}

bool Tfrm_tcbase::IsSwitchingTab() const
{
    return CentrePanel->Showing();
}

// --- bindings -------------------------------------------------------------------------------

void Tfrm_tcbase::BindCommonTable()
{
    using Form = Tfrm_tcbase;
    const QString table = PointTable();
    SetTableName(table);
    const QByteArray index = PointIndexField().toUtf8();
    const Binding rows[] = {
        {nullptr, u"",
         withProvider(member<&Form::WriteCentreRows, &Form::LoadCentreRows>(index.constData()),
                      provider<&Form::NewPointIndex>())},
        {"MemoDescr", u"", memo("DESCRIZIONE")},
        {"CBLocPrint", u"", keepingLast(check("TrattStampaLocale"))},
        {"CBLocLog", u"", keepingLast(check("TrattLogLocale"))},
        {"EditGroup", u"", keepingLast(range("ZONA"))},
    };
    BindControls(table, rows);
}

std::span<const Binding> Tfrm_tcbase::ConversionRows()
{
    using Form = Tfrm_tcbase;
    static constexpr Binding kRows[] = {
        {nullptr, u"", withDefault(member<&Form::GetScaled, &Form::SetScaled>("IEC_Type"), "0")},
        {"EditTechUnit", u"", text("DescrUnitTecno")},
        {"EditSupRange", u"", text("FondoScalaSupUnitTecno")},
        {"EditInfRange", u"", text("FondoScalaInfUnitTecno")},
        {nullptr, u"",
         withDefault(member<&Form::GetModality, &Form::SetModality>("Modalita"), "0")},
    };
    return kRows;
}

QString Tfrm_tcbase::NewPointIndex()
{
    return QString::number(NextPointIndex());
}

QString Tfrm_tcbase::GetModality()
{
    return QString::number(std::max(0, CBModality->currentIndex()));
}

void Tfrm_tcbase::SetModality(const QString &text)
{
    const int i = text.toInt();
    CBModality->setCurrentIndex(i >= 0 && i < CBModality->count() ? i : -1);
}

QString Tfrm_tcbase::GetScaled()
{
    return RadioScaled->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

void Tfrm_tcbase::SetScaled(const QString &text)
{
    (text == QLatin1String("1") ? RadioScaled : RadioNormalized)->setChecked(true);
}

// --- the six rows -----------------------------------------------------------------------------

void Tfrm_tcbase::LoadCentreRows(const QString &pointIndex)
{
    m_pointIndex = pointIndex;
    m_stagedValid = false;
    const int point = pointIndex.toInt();
    const auto rows = ReadCentreRows(point);
    FlagScope loading(m_loading);
    EditAutomIndex->setText(rows[0].automIndex > 0 ? QString::number(rows[0].automIndex)
                                                   : QStringLiteral("0"));
    m_stored.automIndex = EditAutomIndex->text();
    TCentrePanel::Centres centres;
    for (int c = 0; c < kCentres; ++c) {
        TCentrePanel::Centre &shown = centres[c];
        shown.treat = rows[c].treat;
        m_stored.iecAddr[c] = rows[c].iecAddr >= 0 ? QString::number(rows[c].iecAddr) : QString();
        shown.iecAddr = m_stored.iecAddr[c];
        if (shown.iecAddr.isEmpty()) {
            // A centre without row proposes the next address and the last save's treatment.
            shown.iecAddr = QString::number(NextFreeIecAddress(c));
            shown.treat = m_stored.lastTreat[c];
        }
        m_stored.commAddr[c] =
            rows[c].commAddr >= 0 ? QString::number(rows[c].commAddr) : QString();
        shown.commAddr = m_stored.commAddr[c];
        if (shown.commAddr.isEmpty())
            shown.commAddr = QString::number(ProposedCommonAddress(c));
    }
    CentrePanel->SetCentres(centres);
}

QString Tfrm_tcbase::WriteCentreRows()
{
    return m_pointIndex;
}

void Tfrm_tcbase::stageCentreRows(CentreRows &rows)
{
    Stored staged = m_stored;
    const int point = m_pointIndex.toInt();
    const int autom = int(number(EditAutomIndex->text()));
    const TCentrePanel::Centres &centres = CentrePanel->CentresShown();
    for (int c = 0; c < kCentres; ++c) {
        const TCentrePanel::Centre &edited = centres[c];
        const bool stored = !m_stored.iecAddr[c].isEmpty();
        const bool current = !edited.iecAddr.isEmpty();
        if (current) {
            long long iec = number(edited.iecAddr);
            long long comm = number(edited.commAddr);
            // An untreated centre of a per-line plant keeps its row without an address.
            if (m_identificationType == 2 && edited.treat == 0)
                iec = comm = 0;
            if (stored)
                UpdateIecRow(rows, c, point, int(comm), int(iec), autom, edited.treat);
            else
                InsertIecRow(rows, c, point, int(comm), int(iec), autom, edited.treat);
        } else if (stored) {
            rows.Remove(point, c);
        }
        staged.iecAddr[c] = edited.iecAddr;
        staged.commAddr[c] = edited.commAddr;
        staged.lastTreat[c] = edited.treat;
    }
    staged.automIndex = EditAutomIndex->text();
    // Taken over only once the save has committed.
    m_staged = staged;
    m_stagedValid = true;
}

void Tfrm_tcbase::AfterCommit()
{
    if (m_stagedValid)
        m_stored = m_staged;
    m_stagedValid = false;
    m_stored.automIndex = EditAutomIndex->text();
    TFormBaseTelesegn::AfterCommit();
    AfterCommitted();
}

void Tfrm_tcbase::RereadStoredState()
{
    m_stagedValid = false;
    const auto rows = ReadCentreRows(m_pointIndex.toInt());
    for (int c = 0; c < kCentres; ++c) {
        m_stored.iecAddr[c] = rows[c].iecAddr >= 0 ? QString::number(rows[c].iecAddr) : QString();
        m_stored.commAddr[c] =
            rows[c].commAddr >= 0 ? QString::number(rows[c].commAddr) : QString();
    }
}

void Tfrm_tcbase::InsertIecRow(CentreRows &rows, int centre, int point, int commAddr,
                               int iecAddr, int automIndex, int treat)
{
    rows.Insert(point, centre,
                {{"IEC_ADDR", iecAddr},
                 {"COMM_ADDR", commAddr},
                 {"TIPO_PT", CurrentProtocolVersion() == 2 ? 0 : IecTypeCode()},
                 {"AUTOM_INDX", automIndex},
                 {"TREAT", treat}});
}

void Tfrm_tcbase::InsertIecRowWithDataset(CentreRows &rows, int centre, int point, int commAddr,
                                          int iecAddr, int automIndex, int treat, int pointKind,
                                          int datasetId)
{
    rows.Insert(point, centre,
                {{"IEC_ADDR", iecAddr},
                 {"COMM_ADDR", commAddr},
                 {"TIPO_PT", pointKind},
                 {"AUTOM_INDX", automIndex},
                 {"TREAT", treat},
                 {"DATASET_ID", datasetId}});
}

void Tfrm_tcbase::UpdateIecRow(CentreRows &rows, int centre, int point, int commAddr,
                               int iecAddr, int automIndex, int treat)
{
    rows.Update(point, centre,
                {{"IEC_ADDR", iecAddr},
                 {"COMM_ADDR", commAddr},
                 {"AUTOM_INDX", automIndex},
                 {"TREAT", treat}});
}

void Tfrm_tcbase::UpdateIecRowWithDataset(CentreRows &rows, int centre, int point, int commAddr,
                                          int iecAddr, int automIndex, int treat, int pointKind,
                                          int datasetId)
{
    rows.Update(point, centre,
                {{"IEC_ADDR", iecAddr},
                 {"COMM_ADDR", commAddr},
                 {"AUTOM_INDX", automIndex},
                 {"TREAT", treat},
                 {"TIPO_PT", pointKind},
                 {"DATASET_ID", datasetId}});
}

QString Tfrm_tcbase::SetPointMaxIecAddrSql()
{
    return QStringLiteral("SELECT MAX(B.IEC_ADDR) AS MAX_IEC FROM SETPOINTCOMMAND AS A, "
                          "IEC_ADDR_LIST AS B WHERE B.ID_PT = A.INDICESPC AND CENTRO = ");
}

void Tfrm_tcbase::DeleteSetPointCommand(long long key)
{
    const platform::db::Value point =
        Database().scalar("SELECT INDICESPC FROM SETPOINTCOMMAND WHERE ID = ?", {key});
    if (!point.isNull()) {
        CentreRows rows;
        rows.RemovePoint(point.toInt());
        rows.Write(Database());
    }
    ExecSql(QStringLiteral("DELETE FROM SETPOINTCOMMAND WHERE ID = ?"), {key});
}

void Tfrm_tcbase::EnableScalingAndModality(bool on)
{
    RadioGroupScaled->show();
    RadioGroupScaled->setEnabled(on);
    GroupBoxConv->setVisible(RadioScaled->isChecked());
    PanelModality->show();
    LabelModality->setEnabled(on);
    CBModality->setEnabled(on);
}

bool Tfrm_tcbase::CheckIecAddressUnique(const QString &table, const QString &indexColumn,
                                        long long iecAddr, long long commAddr, bool timeTagged,
                                        int centre)
{
    // Table and column names are the editors' own constants; set points have no time tag.
    std::string sql = "SELECT COUNT(*) FROM " + table.toStdString() +
                      " AS A, IEC_ADDR_LIST AS B WHERE A." + indexColumn.toStdString() +
                      " = B.ID_PT AND B.IEC_ADDR = ? AND B.COMM_ADDR = ? AND B.CENTRO = ?";
    std::vector<Value> params{Value(iecAddr), Value(commAddr), Value(centre)};
    if (table.compare(QLatin1String("SETPOINTCOMMAND"), Qt::CaseInsensitive) != 0) {
        sql += " AND A.WTT = ?";
        params.emplace_back(timeTagged);
    }
    if (Database().scalar(sql, params).toInt() == 0)
        return true;
    platform::ui::messageBox(this, QStringLiteral("ERROR"), LoadMessage(1006),
                             platform::ui::Icon::Error, platform::ui::Buttons::Ok);
    return false;
}

// --- editing state --------------------------------------------------------------------------

void Tfrm_tcbase::EnableControls(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             LabelDescr, MemoDescr, CentrePanel->LocalLog(), CentrePanel->LocalPrint(), LabelTc1,
             ComboBoxSk, LabelTc2, ButtonSelPos, LabelZone, EditGroup, BtnUpGroup, BtnDwGroup,
             LabelAutomInd, EditAutomIndex})
        w->setEnabled(on);
    EnableOwnControls(on);
    FlagScope loading(m_loading);
    CentrePanel->SetEditable(on);
    if (!on)
        CentrePanel->ShowFirstCentreQuietly();
    else
        CentrePanel->SetCentres(CentrePanel->CentresShown());
}

void Tfrm_tcbase::RefreshPointView()
{
    m_stored.automIndex = EditAutomIndex->text();
    AfterRecordShown();
}

// --- validation -----------------------------------------------------------------------------

bool Tfrm_tcbase::refuse(int message, QWidget *focus)
{
    if (focus)
        focus->setFocus();
    ShowErrorMessage(message, this);
    return false;
}

bool Tfrm_tcbase::ValidateIecAddresses()
{
    const TCentrePanel::Centres &centres = CentrePanel->StoreShownCentre();
    const int ident = m_identificationType;
    if (ident == 2) {
        bool treated = false;
        for (int c = 0; c < kCentres; ++c)
            treated = treated || centres[c].treat > 0;
        const QString autom = EditAutomIndex->text().trimmed();
        if (!treated && (autom.isEmpty() || autom == QLatin1String("0")))
            return refuse(1087);
    }
    for (int c = 0; c < kCentres; ++c) {
        if (ident == 2 && centres[c].treat <= 0)
            continue;
        const QString &iecText = centres[c].iecAddr;
        const QString &commText = centres[c].commAddr;
        const long long iec = iecText.isEmpty() ? -1 : number(iecText);
        if (iec < 1 || iec > kHighestIecAddress)
            return refuse(1009);
        const long long comm = commText.isEmpty() ? -1 : number(commText);
        if (comm < 0 || comm > kHighestCommonAddress ||
            (comm == 0 && (ident == 2 || (ident == 1 && c == 0))))
            return refuse(1060);
        // A centre whose pair is as stored clashes with nothing new.
        if (iecText == m_stored.iecAddr[c] && commText == m_stored.commAddr[c])
            continue;
        if (CurrentProtocolVersion() == 2) {
            const Value clash = Database().scalar(
                "SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE CENTRO = ? AND IEC_ADDR = ? AND "
                "COMM_ADDR = ?",
                {c, iec, comm});
            if (clash.toInt() > 0) {
                platform::ui::messageBox(this, QStringLiteral("ERROR"), LoadMessage(1006),
                                         platform::ui::Icon::Error, platform::ui::Buttons::Ok);
                throw platform::SilentAbort();
            }
        } else if (!CheckIecAddressUnique(PointTable(), PointIndexField(), iec, comm,
                                          IsTimeTagged(), c)) {
            return false;
        }
    }
    if (EditAutomIndex->text().trimmed().isEmpty())
        EditAutomIndex->setText(QStringLiteral("0"));
    const long long autom = number(EditAutomIndex->text());
    // "077" is the stored 77: only another number needs the test.
    if (autom != 0 && autom != m_stored.automIndex.trimmed().toLongLong()) {
        if (autom < 1 || autom > kHighestAutomationIndex)
            return refuse(61);
        const Value used =
            Database().scalar("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE AUTOM_INDX = ?", {autom});
        if (used.toInt() > 0)
            return refuse(60, EditAutomIndex);
    }
    return validateConversionLine();
}

bool Tfrm_tcbase::validateConversionLine()
{
    if (GroupBoxConv->isHidden())
        return true;
    const QString sup = EditSupRange->text().trimmed();
    const QString inf = EditInfRange->text().trimmed();
    if (sup.isEmpty() || inf.isEmpty())
        return refuse(8, EditSupRange);
    // All of each text is the number: one followed by a pasted NUL would be stored raw.
    constexpr long long kAny = std::numeric_limits<long long>::max();
    const std::optional<long long> upperRead = WholeNumber::parse(sup, -kAny - 1, kAny);
    const std::optional<long long> lowerRead = WholeNumber::parse(inf, -kAny - 1, kAny);
    if (!upperRead)
        return refuse(600, EditSupRange);
    if (!lowerRead)
        return refuse(600, EditInfRange);
    const long long upper = *upperRead, lower = *lowerRead;
    if (lower >= upper)
        return refuse(64, EditSupRange);
    if (upper > 32767)
        return refuse(62, EditSupRange);
    if (lower < -32768)
        return refuse(63, EditInfRange);
    return true;
}

// Checked before the save, so a point over the limit is refused rather than kept with a
// warning after it was committed.
bool Tfrm_tcbase::contactCardLimitKept()
{
    const int type = GetSelectedBoardType();
    if (type != kContactCard && type != kListedAs2003)
        return true;
    // Every booked position counts; the shown point's own are replaced by this save.
    const Value others = Database().scalar(
        "SELECT COUNT(*) FROM RIC_TEL_LOC WHERE IDTIPOSCHEDA = ? AND ID_PT <> ?",
        {kContactCard, m_pointIndex.toLongLong()});
    if (others.toInt() + GetPositionCount() <= kContactCardPoints)
        return true;
    return refuse(50);
}

bool Tfrm_tcbase::ValidateDetails()
{
    if (!contactCardLimitKept())
        return false;
    return ValidatePoint();
}

} // namespace plantforge
