// The IEC 103 multi-point base: the 103 block and its bindings, the per-centre treatment, the
// table of points by centre, their rows and the checks before a save.
#include "plantforge/points_103/TFormBaseMe_I_103.h"

#include "plant/PointKinds.h"
#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/SessionValues.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/PointCentreRows.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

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

bool number(const QString &text, long long &out)
{
    const std::optional<long long> v = WholeNumber::parse(text);
    out = v.value_or(0);
    return v.has_value();
}

using Form = TFormBaseMe_I_103;

// After the object's 103 address (the panel's rows): the GI flag a new record starts with.
const Binding kRows[] = {
    {"CheckBoxGI", u"", withDefault(check("GI"), "1")},
};

} // namespace

TFormBaseMe_I_103::TFormBaseMe_I_103(platform::db::Connection &db, QWidget *mdiParent,
                                     std::uint8_t kindCode)
    : Tfrm_base_db_table(db, mdiParent), m_kind(kindOf(kindCode))
{
    buildDesign();
    CentrePanel->HideAddressRows();
    CentrePanel->DatasetTypeOf = [this](bool buffered) { return buffered ? 1 : DatasetType(); };
    CentrePanel->SetEmptyDataset(TCentrePanel::EmptyDataset::FirstBuffered);
    CentrePanel->SetKindRefillsIndexList(true);
    CentrePanel->OnChanged = [this] { ChangedByUser(); };
    CentrePanel->OnCentreShown = [this](int c) { ShowCentrePoints(c); };
    CentrePanel->OnCentreStored = [this](int c) { StoreCentrePoints(c); };
    CentrePanel->OnTreatmentChanged = [this] {
        refreshPointEditing();
        if (!Showing())
            AfterTreatmentChange();
    };
    const Value ident = db.scalar("SELECT Tipo_Identificazione FROM PARAMETRI_GENERALI");
    m_identificationMode = ident.isNull() ? 0 : int(ident.toInt());
    CentrePanel->SetIdentificationType(m_identificationMode);
    AddPointCentreRows(m_points, [this](CentreRows &rows) { stagePoints(rows); });
    AddPointRowsWriter([this] { writePointRows(); });
}

TFormBaseMe_I_103::~TFormBaseMe_I_103() = default;

void TFormBaseMe_I_103::buildDesign()
{
    QWidget *area = ClientArea();
    auto *outer = new QHBoxLayout(area);
    outer->setContentsMargins(4, 4, 4, 4);
    auto *left = new QVBoxLayout;
    outer->addLayout(left, 1);
    OwnArea = makeNamed<QWidget>(area, "PanelPoints103");
    left->addWidget(OwnArea);
    CentrePanel = new TCentrePanel(Database(), TCentrePanel::Treatment::Object, area);
    left->addWidget(CentrePanel);
    left->addStretch(1);

    AddressArea = makeNamed<QWidget>(area, "PanelObject103");
    outer->addWidget(AddressArea, 1);
    auto *grid = new QGridLayout(AddressArea);
    LabelASDUType = makeNamed<QLabel>(AddressArea, "LabelASDUType", QStringLiteral("ASDU Type"));
    ComboBoxADSUType = makeNamed<QComboBox>(AddressArea, "ComboBoxADSUType");
    ComboBoxADSUType->addItems({QStringLiteral("ASDU 3,1"), QStringLiteral("ASDU 3,2"),
                                QStringLiteral("ASDU 3,3"), QStringLiteral("ASDU 3,4")});
    m_address = new Iec103AddressPanel(Database(), AddressArea, [this] { ChangedByUser(); });
    m_address->OnLineChanged = [this] { AfterLineChange(); };
    int r = 0;
    for (auto [label, control] : std::initializer_list<std::pair<QWidget *, QWidget *>>{
             {LabelASDUType, ComboBoxADSUType},
             {m_address->LabelLine, m_address->CBLine},
             {m_address->LabelSlaveAddr, m_address->CBSlaveAddr},
             {m_address->LabelCommAddr, m_address->EditCommAddr},
             {m_address->LabelTypeId, m_address->ComboBoxTypeIdent},
             {m_address->LabelFunType, m_address->ComboBoxFunType},
             {m_address->LabelInfoNumb, m_address->ComboBoxInfoNumb}}) {
        grid->addWidget(label, r, 0);
        grid->addWidget(control, r, 1);
        ++r;
    }
    grid->addWidget(m_address->CBPrivate, r++, 1);
    grid->addWidget(m_address->CheckBoxGI, r++, 1);
    grid->setRowStretch(r, 1);

    for (QWidget *w : editingControls())
        w->setEnabled(false);

    for (QComboBox *c : {m_address->CBSlaveAddr, m_address->ComboBoxTypeIdent,
                         m_address->ComboBoxFunType, m_address->ComboBoxInfoNumb})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { addressChanged(); });
    for (QComboBox *c : {m_address->ComboBoxFunType, m_address->ComboBoxInfoNumb})
        connect(c, &QComboBox::editTextChanged, this, [this] { addressChanged(); });
    connect(m_address->EditCommAddr, &QLineEdit::textChanged, this, [this] { ChangedByUser(); });
    connect(m_address->CheckBoxGI, &QCheckBox::clicked, this, [this] { ChangedByUser(); });
    connect(ComboBoxADSUType, &QComboBox::currentIndexChanged, this, [this](int position) {
        if (Showing())
            return;
        // The shown centre's edits are kept before the points are shown again.
        CentrePanel->StoreShownCentre();
        for (int n = 0; n < m_points.size(); ++n)
            m_points[n].used = false;
        AsduTypeChanged(position);
        SetModified();
    });
}

std::vector<QWidget *> TFormBaseMe_I_103::editingControls() const
{
    std::vector<QWidget *> all = m_address->Controls();
    all.push_back(LabelASDUType);
    all.push_back(ComboBoxADSUType);
    return all;
}

bool TFormBaseMe_I_103::Showing() const
{
    return m_loading || IsFilling() || CentrePanel->Showing();
}

void TFormBaseMe_I_103::ChangedByUser()
{
    if (!Showing())
        SetModified();
}

// --- the kind from the catalogue --------------------------------------------------------------

QString TFormBaseMe_I_103::PointTable() const
{
    return QString::fromLatin1(m_kind.table);
}

QString TFormBaseMe_I_103::PointIndexColumn() const
{
    return QString::fromLatin1(m_kind.keyColumn);
}

QString TFormBaseMe_I_103::ObjectTable() const
{
    return QString::fromLatin1(m_kind.detailTablesOf(plant::Source::Iec103).front());
}

int TFormBaseMe_I_103::DatasetType() const
{
    const int k = StructAddrKind();
    return (k >= 1 && k <= 4) || k == 18 ? 2 : 3;
}

bool TFormBaseMe_I_103::IncludedInGi(long long, long long)
{
    return m_address->CheckBoxGI->isChecked();
}

// --- bindings and the 103 block ---------------------------------------------------------------

void TFormBaseMe_I_103::FormCreate()
{
    SetTableName(ObjectTable());
    m_address->Offer(TypeIdentItems(), InfoNumberItems(), FunctionTypeItems());
    BindControls(ObjectTable(), Iec103AddressPanel::Bindings());
    BindControls(ObjectTable(), kRows);
    const int k = StructAddrKind();
    CentrePanel->SetDatasetChoice(
        (k >= 1 && k <= 4) || k == 18                                  ? TCentrePanel::DatasetChoice::BufferedOrPriority
        : (k >= 7 && k <= 10) || k == 19 || k == 21 || k == 22 ? TCentrePanel::DatasetChoice::BufferedOnly
                                                                       : TCentrePanel::DatasetChoice::BufferedOrUnbuffered);
}

// A new link address, type, FUN or INF proposes the GI flag of the pair.
void TFormBaseMe_I_103::addressChanged()
{
    if (Showing())
        return;
    if (!PresetsGi()) {
        SetModified();
        return;
    }
    const QString fun = m_address->GetFunTypeText(), inf = m_address->GetInfoNumberText();
    long long f = 0, i = 0;
    if (fun.isEmpty() || inf.isEmpty())
        m_address->CheckBoxGI->setChecked(false);
    else if (number(fun, f) && number(inf, i))
        m_address->CheckBoxGI->setChecked(IncludedInGi(f, i));
    SetModified();
}

void TFormBaseMe_I_103::BeforeFirstLoad()
{
    m_address->FillLines([this](int type) { return AcceptsLineType(type); });
}

int TFormBaseMe_I_103::LineType() const
{
    return m_address->LineType();
}

int TFormBaseMe_I_103::LineId() const
{
    return m_address->LineId();
}

iec103::Address TFormBaseMe_I_103::ShownAddress() const
{
    return m_address->Shown();
}

// --- the points -------------------------------------------------------------------------------

int TFormBaseMe_I_103::NextFreeIecIndex()
{
    return PointCentreRows::NextPointIndex(Database());
}

int TFormBaseMe_I_103::nextIecAddress(int centre, long long floor)
{
    const bool skip =
        KindTable().compare(QLatin1String("SINGLEPOINTINFORMATION"), Qt::CaseInsensitive) == 0 &&
        IsTimeTagged();
    const int next = PointCentreRows::NextFreeIecAddress(Database(), centre, MaxIecAddrSql(), skip);
    return int(std::max<long long>(next, floor + 1));
}

void TFormBaseMe_I_103::LoadPoint(int point, const QString &idText, bool used)
{
    if (point < 0 || point >= m_points.size())
        return;
    FlagScope loading(m_loading);
    const auto rows = m_points.Load(Database(), point, idText, used);
    ObjectCentreRows::Point &p = m_points[point];
    m_rows[std::size_t(point)].autom->setText(p.autom);
    TCentrePanel::Centres centres = CentrePanel->CentresShown();
    for (int c = 0; c < kCentres; ++c) {
        // Only a used point tells the object's treatment of a centre.
        if (used) {
            centres[c].treat = rows[c].treat;
            if (rows[c].datasetId > 0)
                centres[c].datasetId = rows[c].datasetId;
        }
        if (p.iec[c].isEmpty() && used) {
            // Each point proposes an address above those of the used points before it.
            long long floor = 0;
            for (int q = 0; q < point; ++q) {
                long long v = 0;
                if (m_points[q].used && number(m_points[q].iec[c], v))
                    floor = std::max(floor, v);
            }
            p.iec[c] = QString::number(nextIecAddress(c, floor));
            centres[c].treat = m_treatSaved[c];
            if (m_datasetSaved[c] > 0) {
                centres[c].datasetId = m_datasetSaved[c];
            } else {
                const Value first = Database().scalar("SELECT ID FROM DATASET_LIST WHERE TYPE = 1");
                centres[c].datasetId = first.isNull() ? 0 : int(first.toInt());
            }
        }
        if (p.comm[c].isEmpty())
            p.comm[c] = QString::number(
                PointCentreRows::ProposedCommonAddress(Database(), c, rows[c].exists));
    }
    CentrePanel->SetCentres(centres);
}

QString TFormBaseMe_I_103::PointId(int point) const
{
    return m_points[point].id;
}

bool TFormBaseMe_I_103::PointRowExists(long long id)
{
    // Table and column names are the kind's own constants.
    return Database()
               .scalar("SELECT COUNT(*) FROM " + PointTable().toStdString() + " WHERE " +
                           PointIndexColumn().toStdString() + " = ?",
                       {id})
               .toInt() > 0;
}

void TFormBaseMe_I_103::stagePoints(CentreRows &rows)
{
    ObjectCentreRows::Centres centres;
    const TCentrePanel::Centres &shown = CentrePanel->CentresShown();
    for (int c = 0; c < kCentres; ++c)
        centres[c] = {shown[c].treat, shown[c].datasetId};
    for (int n = 0; n < m_points.size(); ++n)
        m_points[n].used = PointUsed(n);
    m_points.Stage(rows, centres, m_identificationMode);
}

void TFormBaseMe_I_103::writePointRows()
{
    for (int n = 0; n < m_points.size(); ++n) {
        const long long id = m_points.StagedId(n);
        // The point row stays while one of its centre rows does.
        const bool exists = PointRowExists(id);
        if (m_points.KeepsRows(n))
            exists ? UpdatePointRow(n, id) : InsertPointRow(n, id);
        else if (exists)
            DeletePointRow(n, id);
    }
}

QString TFormBaseMe_I_103::IecIndexText(int point, int centre) const
{
    return point >= 0 && point < m_points.size() ? m_points[point].iec[centre] : QString();
}

QString TFormBaseMe_I_103::CommAddrText(int point, int centre) const
{
    return point >= 0 && point < m_points.size() ? m_points[point].comm[centre] : QString();
}

void TFormBaseMe_I_103::SetPointData(int point, int centre, const QString &iec,
                                     const QString &comm, const QString &autom, bool used)
{
    if (point < 0 || point >= m_points.size())
        return;
    ObjectCentreRows::Point &p = m_points[point];
    p.iec[centre] = iec;
    p.comm[centre] = comm;
    p.autom = autom;
    p.used = used;
    // Centre A's addresses are every centre's where the identification type says so.
    if (centre == 0) {
        for (int c = 1; c < kCentres; ++c) {
            if (m_identificationMode == 0 || m_identificationMode == 1)
                p.iec[c] = iec;
            if (m_identificationMode == 1)
                p.comm[c] = comm;
        }
    }
}

bool TFormBaseMe_I_103::CommAddrEditable() const
{
    const bool on = CentrePanel->Editable() && CentrePanel->CentreTreatment()->isChecked();
    const bool a = CentrePanel->ShownCentre() == 0;
    switch (m_identificationMode) {
    case 1:
        return on && a;
    case 2:
        return on;
    default:
        return false;
    }
}

bool TFormBaseMe_I_103::IecIndexEditable() const
{
    const bool on = CentrePanel->Editable() && CentrePanel->CentreTreatment()->isChecked();
    const bool a = CentrePanel->ShownCentre() == 0;
    switch (m_identificationMode) {
    case 0:
    case 1:
        return on && a;
    case 2:
        return on;
    default:
        return false;
    }
}

QChar TFormBaseMe_I_103::CentreLetter() const
{
    return QChar(u'A' + CentrePanel->ShownCentre());
}

TFormBaseMe_I_103::PointRow &TFormBaseMe_I_103::AddPointRow(QGridLayout *grid, int row, int point,
                                                          int iecKind, const QString &commCaptionA)
{
    const QString n = QString::number(point + 1);
    RowNames names;
    names.title = QStringLiteral("LabelPointIndex") + n;
    names.titleCaption = QStringLiteral("Point Index ") + n;
    names.commLabel = QStringLiteral("Label%1_A").arg(n);
    names.commCaption = commCaptionA;
    names.commMask = QStringLiteral("EditStructComm") + n;
    names.comm = QStringLiteral("EditCommon") + n;
    names.iecLabel = QStringLiteral("LabelIOA_") + n;
    names.iecMask = QStringLiteral("EditStructAddr") + n;
    names.iec = QStringLiteral("EditPointIndex") + n;
    names.automLabel = QStringLiteral("LabelAutomInd") + n;
    names.automCaption = QStringLiteral("Autom Index ") + n;
    names.autom = QStringLiteral("EditAutomIndex") + n;
    return addPointRow(grid, row, iecKind, names);
}

TFormBaseMe_I_103::PointRow &TFormBaseMe_I_103::AddSinglePointRow(QGridLayout *grid, int row,
                                                                int iecKind,
                                                                const QString &automCaption)
{
    RowNames names;
    names.commLabel = QStringLiteral("LabelPointIndex");
    names.commCaption = QStringLiteral("Common Address A");
    names.commMask = QStringLiteral("EditStructComm");
    names.comm = QStringLiteral("EditCommon");
    names.iecLabel = QStringLiteral("LabelIOA");
    names.iecMask = QStringLiteral("EditStructAddr");
    names.iec = QStringLiteral("EditPointIndex");
    names.automLabel = QStringLiteral("LabelAutomInd");
    names.automCaption = automCaption;
    names.autom = QStringLiteral("EditAutomIndex");
    return addPointRow(grid, row, iecKind, names);
}

TFormBaseMe_I_103::PointRow &TFormBaseMe_I_103::addPointRow(QGridLayout *grid, int row,
                                                          int iecKind, const RowNames &names)
{
    QWidget *parent = grid->parentWidget();
    PointRow r;
    if (!names.title.isEmpty())
        r.title = makeNamed<QLabel>(parent, names.title, names.titleCaption);
    r.commLabel = makeNamed<QLabel>(parent, names.commLabel, names.commCaption);
    r.commMask = makeNamed<QLineEdit>(parent, names.commMask);
    r.comm = makeNamed<QLineEdit>(parent, names.comm);
    r.iecLabel = makeNamed<QLabel>(parent, names.iecLabel, QStringLiteral("IEC Index  A"));
    r.iecMask = makeNamed<QLineEdit>(parent, names.iecMask);
    r.iec = makeNamed<QLineEdit>(parent, names.iec);
    r.automLabel = makeNamed<QLabel>(parent, names.automLabel, names.automCaption);
    r.autom = makeNamed<QLineEdit>(parent, names.autom);
    for (QLineEdit *e : {r.comm, r.iec}) {
        e->setMaxLength(8);
        e->hide();
    }
    for (QLineEdit *e : {r.comm, r.iec, r.autom})
        e->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]*")), e));
    r.iecBinder = new TStructAddrEdit(Database(), this, r.iec, r.iecMask);
    r.iecBinder->SetPointKind(iecKind);
    r.commBinder = new TStructAddrEdit(Database(), this, r.comm, r.commMask);
    r.commBinder->SetPointKind(27);
    if (r.title)
        grid->addWidget(r.title, row, 0);
    grid->addWidget(r.iecLabel, row, 1);
    grid->addWidget(r.iecMask, row, 2);
    grid->addWidget(r.commLabel, row, 3);
    grid->addWidget(r.commMask, row, 4);
    grid->addWidget(r.automLabel, row, 5);
    grid->addWidget(r.autom, row, 6);
    const PointRow kept = r;
    connect(r.iec, &QLineEdit::textChanged, this, [this, kept] {
        kept.iecBinder->Refresh();
        kept.iecMask->setToolTip(kept.iecMask->isEnabled() ? kept.iec->text() : QString());
        ChangedByUser();
    });
    for (QLineEdit *e : {r.comm, r.autom})
        connect(e, &QLineEdit::textChanged, this, [this, kept] {
            kept.commBinder->Refresh();
            kept.commMask->setToolTip(kept.commMask->isEnabled() ? kept.comm->text() : QString());
            ChangedByUser();
        });
    m_rows.push_back(r);
    m_points.AddPoint();
    return m_rows.back();
}

void TFormBaseMe_I_103::ShowCentrePoints(int centre)
{
    FlagScope loading(m_loading);
    for (int n = 0; n < int(m_rows.size()); ++n) {
        PointRow &r = m_rows[n];
        r.comm->setText(CommAddrText(n, centre));
        r.iec->setText(IecIndexText(n, centre));
        r.commLabel->setText(QStringLiteral("Com Add %1").arg(CentreLetter()));
        r.iecLabel->setText(QStringLiteral("IEC Index %1").arg(CentreLetter()));
    }
    refreshPointEditing();
}

void TFormBaseMe_I_103::StoreCentrePoints(int centre)
{
    for (int n = 0; n < int(m_rows.size()); ++n) {
        const PointRow &r = m_rows[n];
        SetPointData(n, centre, r.iec->text(), r.comm->text(), r.autom->text(), PointUsed(n));
    }
}

void TFormBaseMe_I_103::refreshPointEditing()
{
    const bool iec = IecIndexEditable(), comm = CommAddrEditable();
    for (PointRow &r : m_rows) {
        for (QWidget *w : std::initializer_list<QWidget *>{r.iecMask, r.iec})
            w->setEnabled(iec);
        for (QWidget *w : std::initializer_list<QWidget *>{r.commMask, r.comm})
            w->setEnabled(comm);
        r.iecMask->setToolTip(iec ? r.iec->text() : QString());
        r.commMask->setToolTip(comm ? r.comm->text() : QString());
    }
}

// --- saving -----------------------------------------------------------------------------------

void TFormBaseMe_I_103::AfterCommit()
{
    const TCentrePanel::Centres &centres = CentrePanel->CentresShown();
    for (int c = 0; c < kCentres; ++c) {
        m_treatSaved[c] = centres[c].treat;
        m_datasetSaved[c] = centres[c].datasetId;
    }
}

void TFormBaseMe_I_103::DeleteRecord()
{
    // The points, their centre rows and the object row go together or not at all.
    platform::db::Transaction transaction(Database());
    DeleteRows();
    transaction.commit();
}

void TFormBaseMe_I_103::EnableControls(bool enable)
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
    ShowCentrePoints(CentrePanel->ShownCentre());
}

void TFormBaseMe_I_103::AfterFirstLoad()
{
    for (int n = 0; n < m_points.size(); ++n)
        m_points[n].used = false;
    AsduTypeChanged(ComboBoxADSUType->currentIndex());
}

// --- validation -------------------------------------------------------------------------------

bool TFormBaseMe_I_103::refuse(int message)
{
    ShowErrorMessage(message, this);
    return false;
}

bool TFormBaseMe_I_103::ValidatePoints()
{
    const TCentrePanel::Centres &centres = CentrePanel->CentresShown();
    const int mode = m_identificationMode;
    if (mode == 2 &&
        std::none_of(centres.begin(), centres.begin() + kCentres,
                     [](const TCentrePanel::Centre &c) { return c.treat > 0; }))
        return refuse(1087);
    for (int n = 0; n < m_points.size(); ++n) {
        const ObjectCentreRows::Point &p = m_points[n];
        if (!p.used)
            continue;
        for (int c = 0; c < kCentres; ++c) {
            if (mode == 2 && centres[c].treat <= 0)
                continue;
            long long iec = 0, comm = 0;
            if (!number(p.iec[c], iec) || iec < 1 || iec > 16777215)
                return refuse(1009);
            const bool nonZero = mode == 2 || (mode == 1 && n == 0 && c == 0);
            if (!number(p.comm[c], comm) || comm < 0 || comm > 65534 || (comm == 0 && nonZero))
                return refuse(1060);
            if (p.iec[c] == p.iecStored[c])
                continue;
            if (CurrentProtocolVersion() == 2) {
                if (Database()
                        .scalar("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE CENTRO = ? AND "
                                "IEC_ADDR = ? AND COMM_ADDR = ?",
                                {c, iec, comm})
                        .toInt() > 0) {
                    platform::ui::messageBox(this, QStringLiteral("ERROR"), LoadMessage(1006),
                                             platform::ui::Icon::Error, platform::ui::Buttons::Ok);
                    throw platform::SilentAbort();
                }
            } else if (CurrentProtocolVersion() == 1) {
                // Table and column names are the kind's own constants.
                // A point table without time tag has no WTT to compare.
                const bool wtt = Database().hasColumn(PointTable().toStdString(), "WTT");
                const std::string sql = "SELECT COUNT(*) FROM " + PointTable().toStdString() +
                                        " AS A, IEC_ADDR_LIST AS B WHERE A." +
                                        PointIndexColumn().toStdString() +
                                        " = B.ID_PT AND B.IEC_ADDR = ? AND B.COMM_ADDR = ? AND " +
                                        (wtt ? "A.WTT = ? AND " : "") + "B.CENTRO = ?";
                std::vector<Value> params = {iec, comm};
                if (wtt)
                    params.emplace_back(IsTimeTagged());
                params.emplace_back(c);
                if (Database().scalar(sql, params).toInt() > 0) {
                    platform::ui::messageBox(this, QStringLiteral("ERROR"), LoadMessage(1006),
                                             platform::ui::Icon::Error, platform::ui::Buttons::Ok);
                    return false;
                }
            }
        }
        const QString autom = p.autom.trimmed().isEmpty() ? QStringLiteral("0") : p.autom.trimmed();
        const QString loaded =
            p.automStored.trimmed().isEmpty() ? QStringLiteral("0") : p.automStored.trimmed();
        long long a = 0, was = 0;
        if (!number(autom, a))
            return refuse(61);
        number(loaded, was);
        if (a == 0 || a == was)
            continue;
        if (a < 1 || a > 65535)
            return refuse(61);
        if (Database().scalar("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE AUTOM_INDX = ?", {a}).toInt() >
            0)
            return refuse(60);
    }
    return true;
}

bool TFormBaseMe_I_103::Validate()
{
    for (int n = 0; n < m_points.size(); ++n)
        m_points[n].used = false;
    // Storing the shown centre reads its points back and marks the used ones again.
    CentrePanel->StoreShownCentre();
    if (!m_address->CheckLine(this))
        return false;
    if (!ValidatePoints())
        return false;
    if (!m_address->CheckChoices(this) || !m_address->CheckCommonAddress(this))
        return false;
    if (!ValidateObject())
        return false;
    return IsObjectUnique(LineId(), CurrentKeyText());
}

} // namespace plantforge
