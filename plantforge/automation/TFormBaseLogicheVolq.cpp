// The logic editors' output point: controls, bindings, centre rows, checks and delete.
#include "plantforge/automation/TFormBaseLogicheVolq.h"

#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/core/Messages.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/PointCentreRows.h"
#include "plantforge/framework/TCentrePanel.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MessageBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace plantforge {

using platform::db::Value;

TFormBaseLogicheVolq::TFormBaseLogicheVolq(platform::db::Connection &db, QWidget *mdiParent,
                                           const QString &name, const QString &caption)
    : Tfrm_base_db_table(db, mdiParent)
{
    setObjectName(name);
    setWindowTitle(caption);
    buildDesign();
    CentrePanel->SetDatasetChoice(TCentrePanel::DatasetChoice::BufferedOrPriority);
    // The logics name the second kind in full, and the IEC index without the panel's padding.
    CentrePanel->findChild<QRadioButton *>(QStringLiteral("RBUnBuff"))
        ->setText(QStringLiteral("Buffered With Priority"));
    CentrePanel->findChild<QLabel *>(QStringLiteral("LabelIOA_A"))
        ->setText(QStringLiteral("IEC Index"));
    CentrePanel->SetEmptyDataset(TCentrePanel::EmptyDataset::FirstBuffered);
    CentrePanel->SetKindRefillsIndexList(true);
    CentrePanel->DatasetTypeOf = [this](bool buffered) {
        if (buffered)
            return 1;
        const int kind = IecPointKind();
        return kind >= 1 && kind <= 4 ? 2 : 3;
    };
    CentrePanel->OnChanged = [this] { ChangedByUser(); };
    const Value ident = db.scalar("SELECT Tipo_Identificazione FROM PARAMETRI_GENERALI");
    CentrePanel->SetIdentificationType(ident.isNull() ? 0 : int(ident.toInt()));
    CentrePanel->CommAddrEdit()->SetPointKind(27);

    m_centres = std::make_unique<PointCentreRows>(db, *CentrePanel, *EditAutomIndex);
    m_centres->MaxAutomationIndex = 16777215;
    m_centres->AutomIndexRefusalBoxed = true;
    m_centres->NextIecAddress = [this](int centre) {
        return PointCentreRows::NextFreeIecAddress(Database(), centre, MaxIecIndexQuery());
    };
    m_centres->UniqueUnderVersion1 = [this](long long, long long, int centre) {
        // Every centre is tested with centre A's address and common address.
        const TCentrePanel::Centre &a = CentrePanel->CentresShown()[0];
        const long long iec = a.iecAddr.trimmed().toLongLong();
        const long long comm = a.commAddr.trimmed().toLongLong();
        // Table and column names are the logic's own constants.
        const std::string sql = "SELECT COUNT(*) FROM " + PointTableName().toStdString() +
                                " AS A, IEC_ADDR_LIST AS B WHERE A." +
                                PointIndexColumn().toStdString() +
                                " = B.ID_PT AND B.IEC_ADDR = ? AND B.COMM_ADDR = ? AND "
                                "A.WTT = ? AND B.CENTRO = ?";
        if (Database().scalar(sql, {iec, comm, IsTimeTagged(), centre}).toInt() == 0)
            return true;
        platform::ui::messageBox(this, QStringLiteral("ERROR"), LoadMessage(1006),
                                 platform::ui::Icon::Error, platform::ui::Buttons::Ok);
        return false;
    };
    AddPointCentreRows(*m_centres, [this](CentreRows &rows) { m_centres->Stage(rows, IecPointKind(), true); });
    m_inputs.read(db, AutomationPoints::kSinglePointsSql);
}

TFormBaseLogicheVolq::~TFormBaseLogicheVolq() = default;

void TFormBaseLogicheVolq::buildDesign()
{
    QWidget *area = ClientArea();
    auto *outer = new QHBoxLayout(area);
    outer->setContentsMargins(4, 4, 4, 4);
    auto *left = new QVBoxLayout;
    outer->addLayout(left);

    auto *grid = new QGridLayout;
    LabelGroup = makeNamed<QLabel>(area, "LabelGroup", QStringLiteral("Group"));
    EditGroup = makeNamed<QLineEdit>(area, "EditGroup");
    BtnUpGroup = makeSpinButton(area, QStringLiteral("BtnUpGroup"), QStringLiteral("+"));
    BtnDwGroup = makeSpinButton(area, QStringLiteral("BtnDwGroup"), QStringLiteral("-"));
    LabelDescr = makeNamed<QLabel>(area, "LabelDescr", QStringLiteral("Description"));
    MemoDescr = makeNamed<QPlainTextEdit>(area, "MemoDescr");
    MemoDescr->setMaximumHeight(40);
    LabelAutomInd = makeNamed<QLabel>(area, "LabelAutomInd", QStringLiteral("Automation Index"));
    EditAutomIndex = makeNamed<QLineEdit>(area, "EditAutomIndex");
    grid->addWidget(LabelGroup, 0, 0);
    grid->addWidget(EditGroup, 0, 1);
    grid->addWidget(BtnUpGroup, 0, 2);
    grid->addWidget(BtnDwGroup, 0, 3);
    grid->addWidget(LabelAutomInd, 0, 4);
    grid->addWidget(EditAutomIndex, 0, 5);
    grid->addWidget(LabelDescr, 1, 0);
    grid->addWidget(MemoDescr, 1, 1, 1, 5);
    // Numbers get the width of a number, not of the window.
    for (QLineEdit *e : {EditGroup, EditAutomIndex})
        e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    left->addLayout(grid);
    CentrePanel = new TCentrePanel(Database(), TCentrePanel::Treatment::Signal, area);
    left->addWidget(CentrePanel);
    left->addStretch(1);
    m_logicArea = makeNamed<QWidget>(area, "PanelLogic");
    outer->addWidget(m_logicArea, 1);

    // Group 0 is no group: an empty edit, stored as NULL.
    GroupRange = new TGestRange(EditGroup, BtnUpGroup, BtnDwGroup, 0, 16, 1, 1, 0, QString(),
                                QString());
    acceptDigitsOnly(EditGroup);
    acceptDigitsOnly(EditAutomIndex);
    connect(MemoDescr, &QPlainTextEdit::textChanged, this, [this] { ChangedByUser(); });
    for (QLineEdit *e : {EditGroup, EditAutomIndex})
        connect(e, &QLineEdit::textChanged, this, [this] { ChangedByUser(); });
    for (QWidget *w : std::initializer_list<QWidget *>{LabelGroup, EditGroup, BtnUpGroup,
                                                       BtnDwGroup, LabelDescr, MemoDescr,
                                                       LabelAutomInd, EditAutomIndex})
        w->setEnabled(false);
}

bool TFormBaseLogicheVolq::showing() const
{
    return m_loading || IsFilling() || CentrePanel->Showing();
}

void TFormBaseLogicheVolq::ChangedByUser()
{
    if (!showing())
        SetModified();
}

void TFormBaseLogicheVolq::WatchIndexEdit(QLineEdit *edit, QLineEdit *description)
{
    acceptDigitsOnly(edit);
    description->setReadOnly(true);
    description->setMaxLength(34);
    connect(edit, &QLineEdit::textChanged, this, [this, description](const QString &text) {
        ChangedByUser();
        description->setText(m_inputs.descriptionOfText(text));
    });
}

bool TFormBaseLogicheVolq::Refuse(QWidget *control, int message)
{
    control->setFocus();
    ShowErrorMessage(message, this);
    return false;
}

QString TFormBaseLogicheVolq::MaxIecIndexQuery() const
{
    return QStringLiteral("SELECT MAX(B.IEC_ADDR) AS MAX_IEC FROM ") + PointTableName() +
           QStringLiteral(" AS A, IEC_ADDR_LIST AS B WHERE B.ID_PT = A.") + PointIndexColumn() +
           QStringLiteral(" AND A.WTT = ") +
           (IsTimeTagged() ? QStringLiteral("True") : QStringLiteral("False")) +
           QStringLiteral(" AND CENTRO = ");
}

// --- bindings ---------------------------------------------------------------------------------

void TFormBaseLogicheVolq::FormCreate()
{
    const QString points = PointTableName();
    SetTableName(points);
    AddDetailsTable(LogicTableName(), points, QStringLiteral("ID_PT"), QStringLiteral("ID"));
    using Form = TFormBaseLogicheVolq;
    const QByteArray index = PointIndexColumn().toUtf8();
    const Binding pointRows[] = {
        {nullptr, u"",
         withProvider(member<&Form::SavePointIndex, &Form::ShowPointIndex>(index.constData()),
                      provider<&Form::NewPointIndexText>())},
        {"EditGroup", u"", range("GRUPPO")},
        {nullptr, u"", member<&Form::WttText, &Form::IgnoreText>("WTT")},
        {"MemoDescr", u"", memo("DESCRIZIONE")},
    };
    BindControls(points, pointRows);
    static constexpr Binding kTreatment[] = {
        {nullptr, u"", withDefault(member<&Form::PointTypeText, &Form::IgnoreText>("TipoPunto"),
                                   "10")},
        {"CBLocPrint", u"", keepingLast(withDefault(check("TrattStampaLocale"), "0"))},
        {"CBLocLog", u"", keepingLast(withDefault(check("TrattLogLocale"), "0"))},
    };
    BindControls(TreatmentTableName(), kTreatment);
}

QString TFormBaseLogicheVolq::SavePointIndex()
{
    return m_centres->PointIndex();
}

void TFormBaseLogicheVolq::ShowPointIndex(const QString &value)
{
    FlagScope loading(m_loading);
    m_centres->Load(value);
}

QString TFormBaseLogicheVolq::NewPointIndexText()
{
    return QString::number(PointCentreRows::NextPointIndex(Database()));
}

QString TFormBaseLogicheVolq::WttText()
{
    return IsTimeTagged() ? QStringLiteral("1") : QStringLiteral("0");
}

QString TFormBaseLogicheVolq::PointTypeText()
{
    return QString::number(PointTypeCode());
}

QString TFormBaseLogicheVolq::GetSelectSql() const
{
    const QString points = PointTableName();
    const QString logic = LogicTableName();
    return QStringLiteral("SELECT * FROM ") + points + QStringLiteral(", ") + logic +
           QStringLiteral(" WHERE ") + points + QStringLiteral(".ID = ") + logic +
           QStringLiteral(".ID_PT");
}

// --- checks, saves, deletes -------------------------------------------------------------------

void TFormBaseLogicheVolq::ReportMainWriteError(const platform::DbError &)
{
    reportWriteError();
}

void TFormBaseLogicheVolq::ReportDetailWriteError(const platform::DbError &)
{
    reportWriteError();
}

void TFormBaseLogicheVolq::reportWriteError()
{
    // Whichever row was refused: an insert is told as such, an update as such.
    ShowErrorMessage(CurrentKeyText().isEmpty() ? PointCentreRows::kIecIndexNotUnique
                                                : PointCentreRows::kPointAddressNotUnique,
                     this);
}

bool TFormBaseLogicheVolq::Validate()
{
    return m_centres->Validate(this);
}

void TFormBaseLogicheVolq::DeleteRecord()
{
    // The centre rows hold the point index, the logic row the point row's key.
    platform::db::Transaction transaction(Database());
    const long long key = CurrentKeyText().toLongLong();
    const std::string points = PointTableName().toStdString();
    const Value index = Database().scalar(
        "SELECT " + PointIndexColumn().toStdString() + " FROM " + points + " WHERE ID = ?", {key});
    if (!index.isNull())
        CentreRows::DeletePoint(Database(), index.toInt());
    Database().execute("DELETE FROM " + points + " WHERE ID = ?", {key});
    Database().execute("DELETE FROM " + LogicTableName().toStdString() + " WHERE ID_PT = ?",
                       {key});
    transaction.commit();
}

void TFormBaseLogicheVolq::EnableControls(bool enable)
{
    for (QWidget *w : std::initializer_list<QWidget *>{LabelGroup, EditGroup, BtnUpGroup,
                                                       BtnDwGroup, LabelDescr, MemoDescr})
        w->setEnabled(enable);
    EnableLogicControls(enable);
    LabelAutomInd->setEnabled(enable);
    EditAutomIndex->setEnabled(enable);
    FlagScope loading(m_loading);
    CentrePanel->SetEditable(enable);
    if (!enable)
        CentrePanel->ShowFirstCentreQuietly();
    else
        CentrePanel->SetCentres(CentrePanel->CentresShown());
}

} // namespace plantforge
