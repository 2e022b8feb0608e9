// The LAN point base.
#include "plantforge/points_auto/TFormBaseTsLan.h"

#include "plant/PointKinds.h"
#include "plantforge/core/Ipv4Address.h"
#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/SessionValues.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/CentreRows.h"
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

namespace plantforge {

using platform::db::Value;

namespace {

const plant::PointKind &kindOf(std::uint8_t code)
{
    const plant::PointKind *k = plant::FindPointKind(code);
    if (!k || k->detailTablesOf(plant::Source::Lan).empty())
        throw platform::Error("no LAN point kind " + std::to_string(code));
    return *k;
}

QString letter(int centre)
{
    return QString(QChar('A' + centre));
}

// The common address of a centre: 1..65534; 0 only where it is not edited.
constexpr long long kMaxCommonAddress = 65534;
constexpr long long kMaxIecAddress = 16777215;
constexpr long long kMaxAutomationIndex = 65535;

} // namespace

TFormBaseTsLan::TFormBaseTsLan(platform::db::Connection &db, QWidget *mdiParent,
                               std::uint8_t kindCode, bool timeTagged)
    : Tfrm_base_db_table(db, mdiParent), m_kind(kindOf(kindCode)), m_timeTagged(timeTagged)
{
    buildDesign();
    const Value ident = db.scalar("SELECT Tipo_Identificazione FROM PARAMETRI_GENERALI");
    m_identificationMode = ident.isNull() ? 0 : int(ident.toInt());
    for (int c = 0; c < kCentres; ++c) {
        m_iecBinders[c] = new TStructAddrEdit(db, this, EditPointIndex[c], EditStructAddr[c]);
        m_iecBinders[c]->SetPointKind(PointKindCode());
        m_commonBinders[c] = new TStructAddrEdit(db, this, EditCommon[c], EditStructComm[c]);
        m_commonBinders[c]->SetPointKind(27);
    }
    m_centres.AddPoint();
    AddPointCentreRows(m_centres, [this](CentreRows &rows) { stageCentreRows(rows); });
    applyIdentification(false);
}

TFormBaseTsLan::~TFormBaseTsLan() = default;

void TFormBaseTsLan::buildDesign()
{
    QWidget *area = ClientArea();
    // The form's own margins frame the client area already.
    auto *outer = new QHBoxLayout(area);
    outer->setContentsMargins(0, 0, 0, 0);
    // Two columns: the point and its centres' addresses on the left, the LAN data and the
    // treatment of the same centres beside them; the datasets below both.
    auto *left = new QGridLayout;
    outer->addLayout(left, 1);

    auto *header = makeNamed<QWidget>(area, "PanelPtHeader");
    auto *grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);
    LabelDescr = makeNamed<QLabel>(header, "LabelDescr", QStringLiteral("Description"));
    MemoDescr = makeNamed<QPlainTextEdit>(header, "MemoDescr");
    MemoDescr->setMaximumHeight(40);
    LabelGroup = makeNamed<QLabel>(header, "LabelGroup", QStringLiteral("Group"));
    EditGroup = makeNamed<QLineEdit>(header, "EditGroup");
    BtnUpGroup = makeSpinButton(header, QStringLiteral("BtnUpGroup"), QStringLiteral("+"));
    BtnDwGroup = makeSpinButton(header, QStringLiteral("BtnDwGroup"), QStringLiteral("-"));
    LabelAutomInd =
        makeNamed<QLabel>(header, "LabelAutomInd", QStringLiteral("Automation Index"));
    EditAutomIndex = makeNamed<QLineEdit>(header, "EditAutomIndex");
    grid->addWidget(LabelDescr, 0, 0);
    grid->addWidget(MemoDescr, 0, 1, 1, 5);
    grid->addWidget(LabelGroup, 1, 0);
    grid->addWidget(EditGroup, 1, 1);
    grid->addWidget(BtnUpGroup, 1, 2);
    grid->addWidget(BtnDwGroup, 1, 3);
    grid->addWidget(LabelAutomInd, 1, 4);
    grid->addWidget(EditAutomIndex, 1, 5);
    // Numbers get the width of a number, not of the window.
    for (QLineEdit *e : {EditGroup, EditAutomIndex})
        e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    left->addWidget(header, 0, 0, Qt::AlignTop);

    GroupBox1 = makeNamed<QGroupBox>(area, "GroupBox1");
    GroupBox1->setTitle(QStringLiteral("Lan Data"));
    auto *lan = new QGridLayout(GroupBox1);
    EditIp = makeNamed<QLineEdit>(GroupBox1, "EditIp");
    EditIp->setMaxLength(15);
    EditExtIec = makeNamed<QLineEdit>(GroupBox1, "EditExtIec");
    EditExtIec->setMaxLength(8);
    lan->addWidget(makeNamed<QLabel>(GroupBox1, "LabelIp", QStringLiteral("IP Address")), 0, 0);
    lan->addWidget(EditIp, 0, 1);
    lan->addWidget(makeNamed<QLabel>(GroupBox1, "LabelExtIec", QStringLiteral("IEC Index")), 1,
                   0);
    lan->addWidget(EditExtIec, 1, 1);
    left->addWidget(GroupBox1, 0, 1);

    auto *centres = makeNamed<QWidget>(area, "PanelCentres");
    auto *cg = new QGridLayout(centres);
    cg->setContentsMargins(0, 0, 0, 0);
    GroupBoxDataProc = makeNamed<QGroupBox>(area, "GroupBoxDataProc");
    GroupBoxDataProc->setTitle(QStringLiteral("Data Processing"));
    auto *dp = new QGridLayout(GroupBoxDataProc);
    PanelDataSet = makeNamed<QWidget>(area, "PanelDataSet");
    auto *ds = new QHBoxLayout(PanelDataSet);
    ds->setContentsMargins(0, 0, 0, 0);
    for (int c = 0; c < kCentres; ++c) {
        const QString l = letter(c);
        LabelIecIndex[c] = makeNamed<QLabel>(centres, QStringLiteral("LabelIecIndex") + l,
                                             QStringLiteral("IEC Index  ") + l);
        EditStructAddr[c] = makeNamed<QLineEdit>(centres, QStringLiteral("EditStructAddr") + l);
        EditPointIndex[c] = makeNamed<QLineEdit>(centres, QStringLiteral("EditPointIndex") + l);
        LabelCommon[c] = makeNamed<QLabel>(centres, QStringLiteral("LabelPointIndex") + l,
                                           QStringLiteral("Common Address ") + l);
        EditStructComm[c] = makeNamed<QLineEdit>(centres, QStringLiteral("EditStructComm") + l);
        EditCommon[c] = makeNamed<QLineEdit>(centres, QStringLiteral("EditCommon") + l);
        for (QLineEdit *e : {EditPointIndex[c], EditCommon[c]}) {
            e->setMaxLength(8);
            e->hide();
        }
        cg->addWidget(LabelIecIndex[c], c, 0);
        cg->addWidget(EditStructAddr[c], c, 1);
        cg->addWidget(EditPointIndex[c], c, 2);
        cg->addWidget(LabelCommon[c], c, 3);
        cg->addWidget(EditStructComm[c], c, 4);
        cg->addWidget(EditCommon[c], c, 5);

        CBCent[c] = makeNamed<QCheckBox>(GroupBoxDataProc, QStringLiteral("CBCent") + l,
                                         QStringLiteral("Cent. st. ") + l);
        CBEvent[c] = makeNamed<QCheckBox>(GroupBoxDataProc, QStringLiteral("CBEvent") + l,
                                          QStringLiteral("Event"));
        CBSpont[c] = makeNamed<QCheckBox>(GroupBoxDataProc, QStringLiteral("CBSpont") + l,
                                          QStringLiteral("Spont. ") + l);
        CBEvent[c]->hide();
        CBSpont[c]->hide();
        dp->addWidget(CBCent[c], c, 0);
        dp->addWidget(CBEvent[c], c, 1);
        dp->addWidget(CBSpont[c], c, 2);

        GBDataSet[c] = makeNamed<QGroupBox>(PanelDataSet, QStringLiteral("GBDataSet") + l);
        GBDataSet[c]->setTitle(QStringLiteral("DataSet Center ") + l);
        auto *g = new QVBoxLayout(GBDataSet[c]);
        RBBuff[c] = makeNamed<QRadioButton>(GBDataSet[c], QStringLiteral("RBBuff") + l,
                                            QStringLiteral("Buffered"));
        RBUnBuff[c] = makeNamed<QRadioButton>(GBDataSet[c], QStringLiteral("RBUnBuff") + l,
                                              QStringLiteral("UnBuffered"));
        RBBuff[c]->setChecked(true);
        CBDataSetIndx[c] =
            makeNamed<QComboBox>(GBDataSet[c], QStringLiteral("CBDataSetIndx") + l);
        g->addWidget(RBBuff[c]);
        g->addWidget(RBUnBuff[c]);
        g->addWidget(makeNamed<QLabel>(GBDataSet[c], QStringLiteral("LabelDataSetIndx") + l,
                                       QStringLiteral("DataSet Index")));
        g->addWidget(CBDataSetIndx[c]);
        ds->addWidget(GBDataSet[c]);
    }
    CBLocLog = makeNamed<QCheckBox>(GroupBoxDataProc, "CBLocLog", QStringLiteral("Local Log."));
    CBLocPrint =
        makeNamed<QCheckBox>(GroupBoxDataProc, "CBLocPrint", QStringLiteral("Local Print"));
    dp->addWidget(CBLocLog, kCentres, 0);
    dp->addWidget(CBLocPrint, kCentres, 1);
    left->addWidget(centres, 1, 0, Qt::AlignTop);
    left->addWidget(GroupBoxDataProc, 1, 1);
    left->addWidget(PanelDataSet, 2, 0, 1, 2, Qt::AlignLeft);
    left->setRowStretch(3, 1);
    PanelDataSet->hide();

    m_kindArea = makeNamed<QWidget>(area, "PanelPtKind");
    // Empty unless the kind puts its own settings there: it takes no room of the columns.
    outer->addWidget(m_kindArea);

    GroupRange =
        new TGestRange(EditGroup, BtnUpGroup, BtnDwGroup, 0, 16, 1, 1, 0, QString(), QString());

    // Digits and backspace only; a pasted text is still checked before the save.
    // The edit owns its validator: setValidator takes no ownership.
    const auto digits = [](QLineEdit *e) {
        e->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    };
    for (QLineEdit *e : {EditAutomIndex, EditGroup, EditExtIec})
        digits(e);
    for (int c = 0; c < kCentres; ++c) {
        for (QLineEdit *e : {EditPointIndex[c], EditCommon[c]})
            digits(e);
    }

    for (int c = 0; c < kCentres; ++c) {
        connect(EditPointIndex[c], &QLineEdit::textChanged, this, [this, c] {
            iecAddressChanged(c);
        });
        connect(EditCommon[c], &QLineEdit::textChanged, this, [this, c] {
            commonAddressChanged(c);
        });
        for (QCheckBox *b : {CBCent[c], CBEvent[c], CBSpont[c]})
            connect(b, &QCheckBox::toggled, this, [this] { treatmentClicked(); });
        for (QRadioButton *rb : {RBBuff[c], RBUnBuff[c]}) {
            connect(rb, &QRadioButton::clicked, this, [this, c] {
                fillDatasetCombo(c, RBBuff[c]->isChecked());
                ChangedByUser();
            });
        }
        connect(CBDataSetIndx[c], &QComboBox::currentIndexChanged, this,
                [this] { ChangedByUser(); });
    }
    for (QCheckBox *b : {CBLocLog, CBLocPrint})
        connect(b, &QCheckBox::toggled, this, [this] { treatmentClicked(); });
    connect(MemoDescr, &QPlainTextEdit::textChanged, this, [this] { ChangedByUser(); });
    for (QLineEdit *e : {EditAutomIndex, EditGroup, EditIp, EditExtIec})
        connect(e, &QLineEdit::textChanged, this, [this] { ChangedByUser(); });
}

// --- the kind from the catalogue ------------------------------------------------------------

int TFormBaseTsLan::PointKindCode() const
{
    return m_timeTagged && m_kind.iecTypeWtt != 0 ? m_kind.iecTypeWtt : m_kind.iecType;
}

QString TFormBaseTsLan::PointTable() const
{
    return QString::fromLatin1(m_kind.table);
}

QString TFormBaseTsLan::PointKeyField() const
{
    return QString::fromLatin1(m_kind.keyColumn);
}

QString TFormBaseTsLan::LanTable() const
{
    return QString::fromLatin1(m_kind.detailTablesOf(plant::Source::Lan).front());
}

int TFormBaseTsLan::PointSourceCode() const
{
    return m_kind.tipoPuntoOf(plant::Source::Lan);
}

std::optional<long long> TFormBaseTsLan::Number(const QString &text, long long min, long long max)
{
    return WholeNumber::parse(text, min, max);
}

QString TFormBaseTsLan::NumberText(const QString &text)
{
    const std::optional<long long> v = Number(text);
    return v ? QString::number(*v) : QString();
}

// --- bindings ---------------------------------------------------------------------------------

void TFormBaseTsLan::FormCreate()
{
    const QString table = RowTable();
    SetTableName(table);
    if (table == PointTable())
        AddDetailsTable(LanTable(), PointTable(), QStringLiteral("ID_PT"), QStringLiteral("ID"));
    using Form = TFormBaseTsLan;
    const QByteArray index = RowIndexColumn().toUtf8();
    const Binding pointIndex[] = {
        {nullptr, u"",
         withProvider(member<&Form::ReadPointKey, &Form::WritePointKey>(index.constData()),
                      provider<&Form::NextPointIndex>())},
    };
    BindControls(table, pointIndex);
    static const Binding kHeader[] = {
        {"EditGroup", u"", range("Gruppo")},
        {nullptr, u"", member<&Form::GetWttText, &Form::SetWttText>("WTT")},
        {"MemoDescr", u"", memo("Descrizione")},
        // The code of the LAN source, whatever was stored.
        {nullptr, u"",
         keepingLast(withDefault(member<&Form::GetSourceCode, &Form::SetSourceCode>("TIPOPUNTO"),
                                 "0"))},
    };
    BindControls(table, kHeader);
    // A new point starts from the peer and the treatment of the point saved last, or from
    // none at all.
    const bool keep = RemembersLastPoint();
    const auto last = [keep](BindingColumn c) { return keep ? keepingLast(c) : c; };
    const Binding lan[] = {
        {"EditIp", u"", last(text("IP_ADDR", 15))},
        // The number read, not the text: a pasted text is never stored as typed.
        {nullptr, u"", member<&Form::GetRemoteAddress, &Form::SetRemoteAddress>("POINT_ADDR")},
    };
    BindControls(table == PointTable() ? LanTable() : table, lan);
    const Binding treatment[] = {
        {"CBCentA", u"", last(withDefault(check("CentroA"), "0"))},
        {"CBCentB", u"", last(withDefault(check("CentroB"), "0"))},
        {"CBCentC", u"", last(withDefault(check("CentroC"), "0"))},
        {"CBEventA", u"", last(withDefault(check("EventoCentroA"), "0"))},
        {"CBEventB", u"", last(withDefault(check("EventoCentroB"), "0"))},
        {"CBEventC", u"", last(withDefault(check("EventoCentroC"), "0"))},
        {"CBLocPrint", u"", last(withDefault(check("TrattStampaLocale"), "0"))},
        {"CBLocLog", u"", last(withDefault(check("TrattLogLocale"), "0"))},
    };
    BindControls(TreatTable(), treatment);
    const Binding spont[] = {
        {"CBSpontA", u"", last(withDefault(check("SpontA"), "0"))},
        {"CBSpontB", u"", last(withDefault(check("SpontB"), "0"))},
        {"CBSpontC", u"", last(withDefault(check("SpontC"), "0"))},
    };
    BindControls(PointFlagsTable(), spont);
}

void TFormBaseTsLan::BindDataSetFields()
{
    const int kind = PointKindCode();
    for (int c = 0; c < kCentres; ++c) {
        if (kind >= 1 && kind <= 4)
            RBUnBuff[c]->setText(QStringLiteral("Buffered With Priority"));
        RBUnBuff[c]->setVisible(!(kind >= 7 && kind <= 10));
    }
    using Form = TFormBaseTsLan;
    static constexpr Binding kDatasets[] = {
        {nullptr, u"",
         withProvider(member<&Form::GetDataset<0>, &Form::SetDataset<0>>("DATASET_ID_A"),
                      provider<&Form::DefaultDataset<0>>())},
        {nullptr, u"",
         withProvider(member<&Form::GetDataset<1>, &Form::SetDataset<1>>("DATASET_ID_B"),
                      provider<&Form::DefaultDataset<1>>())},
        {nullptr, u"",
         withProvider(member<&Form::GetDataset<2>, &Form::SetDataset<2>>("DATASET_ID_C"),
                      provider<&Form::DefaultDataset<2>>())},
    };
    BindControls(PointFlagsTable(), kDatasets);
}

void TFormBaseTsLan::ShowDataSetPanel(bool shown)
{
    m_datasetsShown = shown;
    PanelDataSet->setVisible(shown);
}

QString TFormBaseTsLan::GetWttText()
{
    return m_timeTagged ? QStringLiteral("1") : QStringLiteral("0");
}

QString TFormBaseTsLan::GetRemoteAddress()
{
    return NumberText(EditExtIec->text());
}

void TFormBaseTsLan::SetRemoteAddress(const QString &address)
{
    EditExtIec->setText(address);
}

QString TFormBaseTsLan::GetSourceCode()
{
    return QString::number(PointSourceCode());
}

QString TFormBaseTsLan::NextPointIndex()
{
    return QString::number(PointCentreRows::NextPointIndex(Database()));
}

// --- the centres ------------------------------------------------------------------------------

void TFormBaseTsLan::ChangedByUser()
{
    if (!Loading())
        SetModified();
}

void TFormBaseTsLan::iecAddressChanged(int centre)
{
    m_iecBinders[centre]->Refresh();
    EditStructAddr[centre]->setToolTip(m_editable ? EditPointIndex[centre]->text() : QString());
    // One IEC address for all centres under modes 0 and 1.
    if (centre == 0 && !Loading() && (m_identificationMode == 0 || m_identificationMode == 1)) {
        for (int c = 1; c < kCentres; ++c)
            EditPointIndex[c]->setText(EditPointIndex[0]->text());
    }
    ChangedByUser();
}

void TFormBaseTsLan::commonAddressChanged(int centre)
{
    m_commonBinders[centre]->Refresh();
    EditStructComm[centre]->setToolTip(m_editable ? EditCommon[centre]->text() : QString());
    if (centre == 0 && !Loading() && m_identificationMode == 1) {
        for (int c = 1; c < kCentres; ++c)
            EditCommon[c]->setText(EditCommon[0]->text());
    }
    ChangedByUser();
}

int TFormBaseTsLan::NextIecAddress(int centre) const
{
    // Version 1: after the highest address, at that centre, of the kind's newest point.
    const QString w = m_timeTagged ? QStringLiteral("True") : QStringLiteral("False");
    const QString sql = QStringLiteral("SELECT MAX(B.IEC_ADDR) AS MAX_IEC FROM ") + PointTable() +
                        QStringLiteral(" AS A, IEC_ADDR_LIST AS B WHERE B.ID_PT = (SELECT MAX(") +
                        PointKeyField() + QStringLiteral(") FROM ") + PointTable() +
                        QStringLiteral(" WHERE WTT = ") + w + QStringLiteral(") AND A.") +
                        PointKeyField() + QStringLiteral(" = B.ID_PT AND A.WTT = ") + w +
                        QStringLiteral(" AND CENTRO = ");
    const bool skip = PointTable() == QLatin1String("SINGLEPOINTINFORMATION") && m_timeTagged;
    return PointCentreRows::NextFreeIecAddress(Database(), centre, sql, skip);
}

void TFormBaseTsLan::WritePointKey(const QString &pointIndex)
{
    FlagScope loading(m_loading);
    m_centres.Load(Database(), 0, pointIndex, true);
    const ObjectCentreRows::Point &p = m_centres[0];
    EditAutomIndex->setText(p.autom);
    for (int c = 0; c < kCentres; ++c) {
        const bool hasRow = !p.iecStored[c].isEmpty();
        EditPointIndex[c]->setText(hasRow ? p.iecStored[c] : QString::number(NextIecAddress(c)));
        EditCommon[c]->setText(
            hasRow && !p.commStored[c].isEmpty()
                ? p.commStored[c]
                : QString::number(PointCentreRows::ProposedCommonAddress(Database(), c)));
    }
}

QString TFormBaseTsLan::ReadPointKey()
{
    return m_centres[0].id;
}

void TFormBaseTsLan::stageCentreRows(CentreRows &rows)
{
    ObjectCentreRows::Point &p = m_centres[0];
    // The numbers the checks read, never the texts as typed. An empty IEC address leaves the
    // centre without row; a text the checks skipped (an untreated centre's) holds no address.
    const auto numberOf = [](const QLineEdit *e) {
        if (e->text().trimmed().isEmpty())
            return QString();
        const QString n = NumberText(e->text());
        return n.isEmpty() ? QStringLiteral("0") : n;
    };
    p.autom = numberOf(EditAutomIndex);
    std::array<bool, ObjectCentreRows::kCentres> noAddresses{};
    for (int c = 0; c < kCentres; ++c) {
        p.iec[c] = numberOf(EditPointIndex[c]);
        p.comm[c] = numberOf(EditCommon[c]);
        // Mode 2: an untreated centre's row holds no addresses.
        noAddresses[c] = m_identificationMode == 2 && AddressesFollowTreatment() &&
                         !CBCent[c]->isChecked();
    }
    m_centres.StageAddresses(rows, 0, CurrentProtocolVersion() == 1 ? PointKindCode() : 0,
                             noAddresses);
}

// --- treatment and editing --------------------------------------------------------------------

void TFormBaseTsLan::treatmentClicked()
{
    const std::uint16_t mask = SessionValues::centreMask();
    {
        FlagScope loading(m_loading);
        for (int c = 0; c < kCentres; ++c) {
            if (!CBCent[c]->isChecked())
                CBEvent[c]->setChecked(false);
            CBEvent[c]->setVisible(CBCent[c]->isChecked());
            if (!CBEvent[c]->isChecked())
                CBSpont[c]->setChecked(false);
            CBSpont[c]->setVisible(CBEvent[c]->isChecked() && (mask >> c & 1u) != 0);
        }
    }
    AfterTreatmentClick();
    if (m_identificationMode == 2 && m_editable)
        applyIdentification(true);
    ChangedByUser();
}

void TFormBaseTsLan::applyIdentification(bool enable)
{
    for (int c = 0; c < kCentres; ++c) {
        const bool perCentre = m_identificationMode == 2;
        const bool treated =
            !perCentre || !AddressesFollowTreatment() || CBCent[c]->isChecked();
        const bool iec = enable && (c == 0 || perCentre) && treated;
        const bool comm = enable && ((c == 0 && m_identificationMode == 1) || perCentre) && treated;
        for (QWidget *w : std::initializer_list<QWidget *>{LabelIecIndex[c], EditPointIndex[c],
                                                           EditStructAddr[c]})
            w->setEnabled(iec);
        for (QWidget *w : std::initializer_list<QWidget *>{LabelCommon[c], EditCommon[c],
                                                           EditStructComm[c]})
            w->setEnabled(comm);
        EditStructAddr[c]->setToolTip(iec ? EditPointIndex[c]->text() : QString());
        EditStructComm[c]->setToolTip(comm ? EditCommon[c]->text() : QString());
    }
}

void TFormBaseTsLan::EnableControls(bool enable)
{
    m_editable = enable;
    for (QWidget *w : std::initializer_list<QWidget *>{
             LabelGroup, EditGroup, BtnUpGroup, BtnDwGroup, LabelDescr, MemoDescr, LabelAutomInd,
             EditAutomIndex, GroupBoxDataProc, GroupBox1, PanelDataSet})
        w->setEnabled(enable);
    applyIdentification(enable);
    {
        FlagScope loading(m_loading);
        treatmentClicked();
    }
    EnablePointControls(enable);
}

// --- datasets ---------------------------------------------------------------------------------

int TFormBaseTsLan::datasetType(bool buffered) const
{
    if (buffered)
        return 1;
    const int kind = PointKindCode();
    return kind >= 1 && kind <= 4 ? 2 : 3;
}

QString TFormBaseTsLan::fillDatasetCombo(int centre, bool buffered)
{
    QComboBox *list = CBDataSetIndx[centre];
    FlagScope loading(m_loading);
    list->clear();
    platform::db::Statement st =
        Database().prepare("SELECT ID, INDX FROM DATASET_LIST WHERE TYPE = ? ORDER BY ID");
    st.bindAll({datasetType(buffered)});
    QString first;
    while (st.step()) {
        if (first.isEmpty())
            first = QString::fromStdString(st.column(0).toText());
        list->addItem(QString::fromStdString(st.column(1).toText()));
    }
    list->setCurrentIndex(list->count() > 0 ? 0 : -1);
    return first;
}

void TFormBaseTsLan::showDataset(int centre, const QString &id)
{
    QString index;
    int type = 1;
    if (const auto n = Number(id)) {
        platform::db::Statement st =
            Database().prepare("SELECT INDX, TYPE FROM DATASET_LIST WHERE ID = ?");
        st.bindAll({*n});
        if (st.step()) {
            index = QString::fromStdString(st.column(0).toText());
            type = int(st.column(1).toInt());
        }
    }
    FlagScope loading(m_loading);
    fillDatasetCombo(centre, type == 1);
    (type == 1 ? RBBuff[centre] : RBUnBuff[centre])->setChecked(true);
    // A dataset that is gone shows no selection, so the save asks for one.
    CBDataSetIndx[centre]->setCurrentIndex(index.isEmpty() ? CBDataSetIndx[centre]->currentIndex()
                                                           : CBDataSetIndx[centre]->findText(index));
}

QString TFormBaseTsLan::lookupDatasetId(int centre) const
{
    const QComboBox *list = CBDataSetIndx[centre];
    if (list->currentIndex() < 0)
        return {};
    const auto index = Number(list->currentText());
    if (!index)
        return {};
    const Value v = Database().scalar("SELECT ID FROM DATASET_LIST WHERE TYPE = ? AND INDX = ?",
                                      {datasetType(RBBuff[centre]->isChecked()), *index});
    return v.isNull() ? QString() : QString::fromStdString(v.toText());
}

template <int C> QString TFormBaseTsLan::GetDataset()
{
    return lookupDatasetId(C);
}

template <int C> void TFormBaseTsLan::SetDataset(const QString &id)
{
    showDataset(C, id);
}

template <int C> QString TFormBaseTsLan::DefaultDataset()
{
    // The dataset of the last LAN point of the kind and variant, else the first buffered one.
    static constexpr const char *kColumns[] = {"DATASET_ID_A", "DATASET_ID_B", "DATASET_ID_C"};
    const std::string sql = std::string("SELECT A.") + kColumns[C] + " FROM " +
                            PointTable().toStdString() + " AS A, " + LanTable().toStdString() +
                            " AS B WHERE A.ID = B.ID_PT AND A.WTT = ? ORDER BY A.ID DESC";
    const Value last = Database().scalar(sql, {m_timeTagged});
    if (!last.isNull())
        return QString::fromStdString(last.toText());
    RBBuff[C]->setChecked(true);
    return fillDatasetCombo(C, true);
}

template QString TFormBaseTsLan::GetDataset<0>();
template QString TFormBaseTsLan::GetDataset<1>();
template QString TFormBaseTsLan::GetDataset<2>();
template void TFormBaseTsLan::SetDataset<0>(const QString &);
template void TFormBaseTsLan::SetDataset<1>(const QString &);
template void TFormBaseTsLan::SetDataset<2>(const QString &);
template QString TFormBaseTsLan::DefaultDataset<0>();
template QString TFormBaseTsLan::DefaultDataset<1>();
template QString TFormBaseTsLan::DefaultDataset<2>();

// --- validation -------------------------------------------------------------------------------

bool TFormBaseTsLan::refuse(int message)
{
    ShowErrorMessage(message, this);
    return false;
}

void TFormBaseTsLan::FocusOn(QWidget *control)
{
    control->setFocus();
}

void TFormBaseTsLan::ErrorBox(int message)
{
    platform::ui::messageBox(this, QStringLiteral("ERROR"), LoadMessage(message),
                             platform::ui::Icon::Error, platform::ui::Buttons::Ok);
}

bool TFormBaseTsLan::iecAddressTaken(int centre, long long iec, long long comm)
{
    const long long own = Number(m_centres[0].id).value_or(0);
    if (CurrentProtocolVersion() == 2) {
        return Database()
                   .scalar("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE CENTRO = ? AND IEC_ADDR = ? "
                           "AND COMM_ADDR = ? AND ID_PT <> ?",
                           {centre, iec, comm, own})
                   .toInt() > 0;
    }
    if (CurrentProtocolVersion() != 1)
        return false;
    // Table and column names are the kind's own constants; the values go in as parameters.
    const std::string sql = "SELECT COUNT(*) FROM " + PointTable().toStdString() +
                            " AS A, IEC_ADDR_LIST AS B WHERE A." + PointKeyField().toStdString() +
                            " = B.ID_PT AND B.IEC_ADDR = ? AND B.COMM_ADDR = ? AND A.WTT = ? AND "
                            "B.CENTRO = ? AND B.ID_PT <> ?";
    return Database().scalar(sql, {iec, comm, m_timeTagged, centre, own}).toInt() > 0;
}

bool TFormBaseTsLan::Validate()
{
    const bool perCentre = m_identificationMode == 2;
    if (perCentre && NeedsTreatedCentre()) {
        const bool treated = CBCent[0]->isChecked() || CBCent[1]->isChecked() ||
                             CBCent[2]->isChecked();
        // Only an empty or zero index leaves the point undefined; any other text is the
        // index's own check's.
        const QString autom = EditAutomIndex->text().trimmed();
        if (!treated && (autom.isEmpty() || Number(autom) == 0))
            return refuse(1087);
    }
    const auto skipped = [this, perCentre](int c) {
        return perCentre && AddressesFollowTreatment() && !CBCent[c]->isChecked();
    };
    // A proposed address is checked as a typed one: whatever the centre's row does not hold.
    const auto unique = [this](int c, long long iec, long long comm) {
        if (QString::number(iec) == m_centres[0].iecStored[c] || !iecAddressTaken(c, iec, comm))
            return true;
        ErrorBox(1006);
        return false;
    };
    std::array<long long, kCentres> iec{}, comm{};
    const auto iecInRange = [&](int c) {
        // An untreated centre's address may lie outside the range where only treated ones
        // are checked; its uniqueness is still tested.
        iec[c] = Number(EditPointIndex[c]->text()).value_or(0);
        if (Number(EditPointIndex[c]->text(), 1, kMaxIecAddress) ||
            (IecRangeWhenTreatedOnly() && !CBCent[c]->isChecked()))
            return true;
        if (IecRangeMessage() == 2)
            return refuse(2);
        ErrorBox(IecRangeMessage());
        return false;
    };
    const auto commonInRange = [&](int c) {
        const std::optional<long long> common = Number(EditCommon[c]->text(), 0, kMaxCommonAddress);
        if (!common || (*common == 0 && EditCommon[c]->isEnabled())) {
            FocusOn(EditStructComm[c]);
            return refuse(1060);
        }
        comm[c] = *common;
        return true;
    };
    if (IecAddressesFirst()) {
        for (int c = 0; c < kCentres; ++c) {
            if (!skipped(c) && !iecInRange(c))
                return false;
        }
        for (int c = 0; c < kCentres; ++c) {
            if (!skipped(c) && !commonInRange(c))
                return false;
        }
        if (UniqueWithCentreChecks()) {
            for (int c = 0; c < kCentres; ++c) {
                if (!skipped(c) && !unique(c, iec[c], comm[c]))
                    return false;
            }
        }
    } else {
        for (int c = 0; c < kCentres; ++c) {
            if (skipped(c))
                continue;
            if (!iecInRange(c) || !commonInRange(c))
                return false;
            if (UniqueWithCentreChecks() && !unique(c, iec[c], comm[c]))
                return false;
        }
    }
    if (!Number(EditExtIec->text(), 1, kMaxIecAddress)) {
        ErrorBox(1019);
        return false;
    }
    const QString ip = EditIp->text().trimmed();
    if (ip.isEmpty()) {
        ErrorBox(1005);
        return false;
    }
    // Four decimal octets, as the download compiles it; anything else, or 0.0.0.0, is refused.
    const std::optional<std::uint32_t> parsed = Ipv4Address::parseStored(ip);
    if (!parsed || *parsed == 0) {
        ErrorBox(1020);
        return false;
    }
    if (!ValidateHeader())
        return false;
    if (!UniqueWithCentreChecks()) {
        for (int c = 0; c < kCentres; ++c) {
            if (!skipped(c) && !unique(c, iec[c], comm[c]))
                return false;
        }
    }
    if (EditAutomIndex->text().trimmed().isEmpty())
        EditAutomIndex->setText(QStringLiteral("0"));
    const auto refuseIndex = [this](int message) {
        if (!AutomIndexInErrorBox())
            return refuse(message);
        ErrorBox(message);
        return false;
    };
    const std::optional<long long> autom = Number(EditAutomIndex->text());
    if (!autom)
        return refuseIndex(61);
    if (*autom != 0 && autom != Number(m_centres[0].automStored)) {
        if (*autom < 1 || *autom > kMaxAutomationIndex)
            return refuseIndex(61);
        if (Database().scalar("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE AUTOM_INDX = ?", {*autom})
                .toInt() > 0)
            return refuseIndex(60);
    }
    if (m_datasetsShown) {
        for (int c = 0; c < kCentres; ++c) {
            if (CBDataSetIndx[c]->currentIndex() < 0) {
                FocusOn(CBDataSetIndx[c]);
                return refuse(73);
            }
        }
    }
    return ValidateExtra();
}

// --- delete -----------------------------------------------------------------------------------

void TFormBaseTsLan::DeleteRecord()
{
    // The LAN row, the point row and the centre rows go together or not at all.
    platform::db::Transaction transaction(Database());
    const long long key = CurrentKeyText().toLongLong();
    const Value index = Database().scalar(
        "SELECT " + PointKeyField().toStdString() + " FROM " + PointTable().toStdString() +
            " WHERE ID = ?",
        {key});
    ExecSql(QStringLiteral("DELETE FROM %1 WHERE ID_PT = ?").arg(LanTable()), {key});
    ExecSql(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(PointTable()), {key});
    if (!index.isNull())
        DeleteCentreRows(index.toInt());
    transaction.commit();
}

void TFormBaseTsLan::DeleteCentreRows(long long pointIndex)
{
    CentreRows::DeletePoint(Database(), pointIndex);
}

} // namespace plantforge
