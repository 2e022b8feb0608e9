#include "plantforge/iec61850/TFormBaseDataSet.h"

#include "plantforge/core/Messages.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TGestRange.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plantforge {

namespace {

constexpr int kIndexOutOfRange = 71;
constexpr int kIndexNotUnique = 72;
constexpr int kMaxIndex = 65535;
constexpr const char *kDataSetTable = "DATASET_LIST";

QLineEdit *digitsEdit(QWidget *parent, const char *name, int length)
{
    auto *edit = makeNamed<QLineEdit>(parent, QLatin1String(name));
    edit->setMaxLength(length);
    // Every key but the digits and backspace is discarded.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

// Every column by which a point names its dataset, as the plant at hand has them.
std::vector<std::pair<std::string, std::string>> datasetReferences(platform::db::Connection &db)
{
    std::vector<std::pair<std::string, std::string>> columns;
    auto st = db.prepare("SELECT m.name, p.name FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
                         "WHERE m.type = 'table' AND UPPER(p.name) IN "
                         "('DATASET_ID', 'DATASET_ID_A', 'DATASET_ID_B', 'DATASET_ID_C') ORDER BY 1, 2");
    while (st.step())
        columns.emplace_back(st.column(0).toText(), st.column(1).toText());
    return columns;
}

std::string quoted(const std::string &name)
{
    std::string q = "\"";
    for (char c : name)
        q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + '"';
}

} // namespace

// --- TFormBaseDataSet ---------------------------------------------------------------------------

TFormBaseDataSet::TFormBaseDataSet(platform::db::Connection &db, QWidget *mdiParent)
    : Tfrm_base_db_table(db, mdiParent)
{
    auto *outer = new QVBoxLayout(ClientArea());
    auto *row = new QGridLayout;
    row->addWidget(makeNamed<QLabel>(ClientArea(), QStringLiteral("LabelDataIndx"), QStringLiteral("DataSet Index")),
                   0, 0);
    EditDataIndx = digitsEdit(ClientArea(), "EditDataIndx", 5);
    row->addWidget(EditDataIndx, 0, 1);
    outer->addLayout(row);
    m_body = new QWidget(ClientArea());
    outer->addWidget(m_body);
    outer->addStretch(1);
    WatchForChanges(EditDataIndx);
}

void TFormBaseDataSet::BindFields()
{
    SetTableName(QLatin1String(kDataSetTable));
    using Form = TFormBaseDataSet;
    static constexpr Binding kRows[] = {
        {nullptr, u"", withDefault(member<&Form::GetIndx, &Form::SetIndx>("INDX"), "0")},
        {nullptr, u"", member<&Form::GetType, &Form::Ignore>("TYPE")},
        {nullptr, u"", member<&Form::GetId, &Form::Ignore>("ID")},
    };
    BindControls(QLatin1String(kDataSetTable), kRows);
}

QString TFormBaseDataSet::GetSelectSql() const
{
    return QStringLiteral("SELECT ID, TYPE, INDX, PRIORITY, DATASETTIME FROM DATASET_LIST WHERE TYPE = ") +
           QString::number(DataSetType());
}

QString TFormBaseDataSet::NextIndex()
{
    const platform::db::Value top =
        Database().scalar("SELECT MAX(INDX) FROM DATASET_LIST WHERE TYPE = ?", {DataSetType()});
    return QString::number(top.isNull() ? 1 : top.toInt() + 1);
}

QString TFormBaseDataSet::GetIndx()
{
    // The check has refused every text that is no index; the column holds the number.
    const std::optional<long long> index = WholeNumber::parse(EditDataIndx->text(), 1, kMaxIndex);
    return index ? QString::number(*index) : EditDataIndx->text();
}

void TFormBaseDataSet::SetIndx(const QString &text)
{
    const QString shown = text == QStringLiteral("0") ? NextIndex() : text;
    EditDataIndx->setText(shown);
    LoadedIndex = shown;
}

QString TFormBaseDataSet::GetType()
{
    return QString::number(DataSetType());
}

QString TFormBaseDataSet::GetId()
{
    return QString::number(3 * GetIndx().toLongLong() + DataSetType());
}

bool TFormBaseDataSet::Validate()
{
    // All of the text is the index: a number followed by a pasted NUL is none.
    const std::optional<long long> index = WholeNumber::parse(EditDataIndx->text(), 1, kMaxIndex);
    if (!index) {
        EditDataIndx->setFocus();
        ShowErrorMessage(kIndexOutOfRange, this);
        return false;
    }
    if (*index == WholeNumber::parse(LoadedIndex, 1, kMaxIndex))
        return true;
    if (Database()
            .scalar("SELECT COUNT(*) FROM DATASET_LIST WHERE INDX = ? AND TYPE = ?",
                    {*index, DataSetType()})
            .toInt() > 0) {
        EditDataIndx->setFocus();
        ShowErrorMessage(kIndexNotUnique, this);
        return false;
    }
    return true;
}

void TFormBaseDataSet::AfterUpdate()
{
    // Inside the save's transaction, before the form takes over the key it wrote: the points
    // of the renumbered dataset follow it.
    const long long was = CurrentKeyText().toLongLong();
    const long long now = GetId().toLongLong();
    if (was == now)
        return;
    for (const auto &[table, column] : datasetReferences(Database()))
        ExecSql(QString::fromStdString("UPDATE " + quoted(table) + " SET " + quoted(column) + " = ? WHERE " +
                                       quoted(column) + " = ?"),
                {now, was});
}

void TFormBaseDataSet::AfterCommit()
{
    // The index just saved is the row's own: saving the row again is no clash with itself.
    LoadedIndex = EditDataIndx->text();
}

void TFormBaseDataSet::DeleteRecord()
{
    if (Database().scalar("SELECT COUNT(*) FROM DATASET_LIST WHERE TYPE = ?", {DataSetType()}).toInt() == 1)
        return; // the last dataset of a kind stays
    const long long key = CurrentKeyText().toLongLong();
    long long users = 0;
    for (const auto &[table, column] : datasetReferences(Database()))
        users += Database()
                     .scalar("SELECT COUNT(*) FROM " + quoted(table) + " WHERE " + quoted(column) + " = ?", {key})
                     .toInt();
    if (users > 0) {
        platform::ui::errorBox(this, ProgramFileName(),
                               QStringLiteral("DataSet used by %1 point rows: it cannot be deleted").arg(users));
        return;
    }
    ExecSql(QStringLiteral("DELETE FROM DATASET_LIST WHERE ID = ?"), {key});
}

// --- TFormBuffBase ------------------------------------------------------------------------------

TFormBuffBase::TFormBuffBase(platform::db::Connection &db, QWidget *mdiParent) : TFormBaseDataSet(db, mdiParent)
{
    auto *grid = new QGridLayout(Body());
    grid->setContentsMargins(0, 0, 0, 0);
    CheckBoxEnable = makeNamed<QCheckBox>(Body(), QStringLiteral("CheckBoxEnable"), QStringLiteral("Enable"));
    grid->addWidget(CheckBoxEnable, 0, 0, 1, 4);
    grid->addWidget(
        makeNamed<QLabel>(Body(), QStringLiteral("LabelBckScan"), QStringLiteral("Back Scan Time (min)")), 1, 0);
    EditBckScan = digitsEdit(Body(), "EditBckScan", 4);
    BtnUpBckScan = makeSpinButton(Body(), QStringLiteral("BtnUpBckScan"), QStringLiteral("+"));
    BtnDwBckScan = makeSpinButton(Body(), QStringLiteral("BtnDwBckScan"), QStringLiteral("-"));
    grid->addWidget(EditBckScan, 1, 1);
    grid->addWidget(BtnUpBckScan, 1, 2);
    grid->addWidget(BtnDwBckScan, 1, 3);
    m_bckScan = new TGestRange(EditBckScan, BtnUpBckScan, BtnDwBckScan, 1, 2047, 1, 1);
    connect(CheckBoxEnable, &QCheckBox::clicked, this, &TFormBuffBase::CheckBoxEnableClick);
    WatchForChanges(EditBckScan);
}

void TFormBuffBase::BindFields()
{
    TFormBaseDataSet::BindFields();
    using Form = TFormBuffBase;
    static constexpr Binding kRows[] = {
        {nullptr, u"", withDefault(member<&Form::GetDataSetTime, &Form::SetDataSetTime>("DATASETTIME"), "-1")},
    };
    BindControls(QLatin1String(kDataSetTable), kRows);
}

QString TFormBuffBase::GetDataSetTime()
{
    return CheckBoxEnable->isChecked() ? m_bckScan->GetText() : QStringLiteral("-1");
}

void TFormBuffBase::SetDataSetTime(const QString &text)
{
    const bool off = text.trimmed() == QStringLiteral("-1");
    CheckBoxEnable->setChecked(!off);
    m_bckScan->SetText(off ? QStringLiteral("5") : text);
    CheckBoxEnableClick();
}

void TFormBuffBase::CheckBoxEnableClick()
{
    const bool on = CheckBoxEnable->isChecked();
    m_bckScan->SetVisible(on);
    if (!on)
        m_bckScan->SetText(QStringLiteral("5"));
    if (!IsFilling())
        SetModified();
}

// --- the three kinds ----------------------------------------------------------------------------

TFormBuffered::TFormBuffered(platform::db::Connection &db, QWidget *mdiParent) : TFormBuffBase(db, mdiParent)
{
    setObjectName(QStringLiteral("FormBuffered"));
    setWindowTitle(QStringLiteral("Buffered DataSet"));
    BindFields();
}

TFormBufferedWPrior::TFormBufferedWPrior(platform::db::Connection &db, QWidget *mdiParent)
    : TFormBuffBase(db, mdiParent)
{
    setObjectName(QStringLiteral("FormBufferedWPrior"));
    setWindowTitle(QStringLiteral("Buffered DataSet With Priority"));
    auto *grid = static_cast<QGridLayout *>(Body()->layout());
    grid->addWidget(makeNamed<QLabel>(Body(), QStringLiteral("LabelPriority"), QStringLiteral("Priority")), 2, 0);
    ComboBoxPriority = makeNamed<QComboBox>(Body(), QStringLiteral("ComboBoxPriority"));
    ComboBoxPriority->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    grid->addWidget(ComboBoxPriority, 2, 1);
    BindFields();
    static constexpr Binding kRows[] = {
        {"ComboBoxPriority", u"", withDefault(code("PRIORITY"), "2")},
    };
    BindControls(QLatin1String(kDataSetTable), kRows);
}

TFormUnbuffered::TFormUnbuffered(platform::db::Connection &db, QWidget *mdiParent)
    : TFormBaseDataSet(db, mdiParent)
{
    setObjectName(QStringLiteral("FormUnbuffered"));
    setWindowTitle(QStringLiteral("Unbuffered DataSet"));
    auto *grid = new QGridLayout(Body());
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(makeNamed<QLabel>(Body(), QStringLiteral("LabelCyclic"), QStringLiteral("Cyclic Interval (s)")),
                    0, 0);
    EditCyclic = digitsEdit(Body(), "EditCyclic", 4);
    BtnUpCyclic = makeSpinButton(Body(), QStringLiteral("BtnUpCyclic"), QStringLiteral("+"));
    BtnDwCyclic = makeSpinButton(Body(), QStringLiteral("BtnDwCyclic"), QStringLiteral("-"));
    grid->addWidget(EditCyclic, 0, 1);
    grid->addWidget(BtnUpCyclic, 0, 2);
    grid->addWidget(BtnDwCyclic, 0, 3);
    new TGestRange(EditCyclic, BtnUpCyclic, BtnDwCyclic, 1, 3600, 1, 1);
    TFormBaseDataSet::BindFields();
    static constexpr Binding kRows[] = {
        {"EditCyclic", u"", withDefault(range("DATASETTIME"), "4")},
    };
    BindControls(QLatin1String(kDataSetTable), kRows);
}

} // namespace plantforge
