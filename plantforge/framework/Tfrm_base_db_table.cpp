// The life cycle of every record editor: load, edit, validate, save in one transaction.
#include "plantforge/framework/Tfrm_base_db_table.h"

#include "plantforge/core/Messages.h"
#include "plantforge/framework/ClientScrollArea.h"
#include "plantforge/framework/FieldRegistry.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/PointCentreRows.h"
#include "plantforge/framework/RadioGroup.h"
#include "plantforge/framework/RowSetBinding.h"
#include "plantforge/framework/TGestRange.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <climits>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace plantforge {

using platform::db::Value;

namespace {

constexpr int kCloseQuestion = 500;

bool isTextType(const std::string &declared)
{
    return FieldRegistry::typeOfDeclared(declared) == FieldRegistry::FieldType::Text;
}

bool isYesNoType(const std::string &declared)
{
    const QString t = QString::fromStdString(declared).toUpper();
    return t == QLatin1String("YESNO") || t == QLatin1String("BOOLEAN") ||
           t == QLatin1String("BOOL") || t == QLatin1String("BIT") || t == QLatin1String("LOGICAL");
}

// A column value as the record set's text: empty for NULL, "True"/"False" for Yes/No.
QString textOf(const Value &value, const std::string &declared)
{
    if (value.isNull())
        return {};
    if (isYesNoType(declared))
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (value.type() == Value::Type::Real)
        return QString::number(value.toDouble(), 'g', 15);
    return QString::fromStdString(value.toText());
}

// A stored true: 1, Jet's -1 where a Yes/No column is read as a number, or True.
bool storedTrue(const QString &t)
{
    return t == QLatin1String("1") || t == QLatin1String("-1") || t == QLatin1String("True");
}

// Without leading and trailing blanks and control characters.
QString withoutBlanks(const QString &text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && text[from] <= QChar(u' '))
        ++from;
    while (to > from && text[to - 1] <= QChar(u' '))
        --to;
    return text.mid(from, to - from);
}

// What a column's modifiers add to its kind's reader and writer.
template <class Control>
void applyModifiers(const BindingColumn &c, Tfrm_base_db_table::BoundAccess &a, QObject *target,
                    Control control)
{
    if (c.trim || c.crlf)
        a.reader = [inner = std::move(a.reader), trim = c.trim, crlf = c.crlf] {
            QString t = inner();
            if (trim)
                t = withoutBlanks(t);
            if (crlf)
                t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
            return t;
        };
    if (c.emptyShows)
        a.writer = [inner = std::move(a.writer), shown = QString::fromUtf8(c.emptyShows)](
                       const QString &t) { inner(t.isEmpty() ? shown : t); };
    if (c.shownOnly) {
        auto loaded = std::make_shared<QString>();
        a.reader = [loaded] { return *loaded; };
        a.writer = [inner = std::move(a.writer), loaded](const QString &t) {
            *loaded = t;
            if (!t.isEmpty())
                inner(t);
        };
    }
    if (!c.when && !c.whenTest)
        return;
    std::function<bool()> holds;
    if (c.when) {
        auto *button = qobject_cast<QAbstractButton *>(control(c.when));
        if (!button)
            throw platform::Error(std::string(c.when) + " is no check box");
        holds = [button, off = c.whenOff] { return button->isChecked() != off; };
    } else {
        holds = [target, test = c.whenTest] { return test(*target); };
    }
    if (c.otherwise) {
        a.reader = [inner = std::move(a.reader), holds, otherwise = QString::fromUtf8(c.otherwise)] {
            return holds() ? inner() : otherwise;
        };
        return;
    }
    auto loaded = std::make_shared<QString>();
    a.reader = [inner = std::move(a.reader), holds, loaded] { return holds() ? inner() : *loaded; };
    a.writer = [inner = std::move(a.writer), holds, loaded](const QString &t) {
        *loaded = t;
        if (holds())
            inner(t);
    };
}

// Marks the form as filling its controls for the scope's life, whatever leaves it.
QWidget *panel(const char *name, QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// An edit of a bounded length is as wide as its longest text, not as the window: a short field
// then reads as short, and the form's rows stay beside their labels.
void fitEditWidths(QWidget *area)
{
    for (QLineEdit *edit : area->findChildren<QLineEdit *>()) {
        if (edit->maxLength() >= 256 || edit->maximumWidth() < QWIDGETSIZE_MAX)
            continue;
        const int chars = std::max(edit->maxLength(), 6);
        const int text = edit->fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('0')));
        edit->setMaximumWidth(text + 16);
    }
}

// The client area scrolls, so on a small screen the buttons and the record bar below it stay
// in view however tall the form's controls are.
QScrollArea *scrolledClientArea(QWidget *form, QWidget *&clientArea)
{
    auto *scroll = new ClientScrollArea(form);
    scroll->setObjectName(QStringLiteral("ScrollClientArea"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    clientArea = panel("ClientArea", scroll);
    scroll->setWidget(clientArea);
    return scroll;
}

} // namespace

// A snapshot of the SELECT taken when the set is opened; the cursor walks it. The snapshot
// holds the key of every row; the other columns are read for the row shown (or, for a
// search by another column, for every row).
struct Tfrm_base_db_table::RecordSet
{
    bool open = false;
    std::vector<std::string> names;
    std::vector<std::string> types;
    int count = 0;
    // The key column of every row as text; empty without key column.
    std::vector<QString> keys;
    int keyColumn = -1;
    // Every column of every row, only when the set was read whole.
    std::vector<std::vector<Value>> rows;
    int pos = 0;
    int readInOperation = 0; // the operation that read the rows; 0 = none

    bool eof() const { return pos >= count; }
    bool empty() const { return count == 0; }
    int last() const { return count - 1; }
    int columnIndex(const QString &name) const
    {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (QString::fromStdString(names[i]).compare(name, Qt::CaseInsensitive) == 0)
                return static_cast<int>(i);
        }
        return -1;
    }
    QString text(int row, int column) const { return textOf(rows[row][column], types[column]); }
};

Tfrm_base_db_table::Tfrm_base_db_table(platform::db::Connection &db, QWidget *mdiParent)
    : QWidget(nullptr), m_db(db), m_registry(std::make_unique<FieldRegistry>()),
      m_rs(std::make_unique<RecordSet>())
{
    buildDesign();
    if (auto *area = qobject_cast<QMdiArea *>(mdiParent)) {
        QMdiSubWindow *sub = area->addSubWindow(this);
        sub->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        if (mdiParent)
            setParent(mdiParent, Qt::Window);
        setAttribute(Qt::WA_DeleteOnClose);
    }
}

Tfrm_base_db_table::~Tfrm_base_db_table() = default;

void Tfrm_base_db_table::buildDesign()
{
    auto *outer = new QVBoxLayout(this);

    QWidget *panel1 = panel("Panel1", this);
    auto *top = new QHBoxLayout(panel1);
    top->addStretch();
    QWidget *panel3 = panel("Panel3", panel1);
    auto *right = new QHBoxLayout(panel3);
    m_buttonDel = new QToolButton(panel3);
    m_buttonDel->setObjectName(QStringLiteral("ButtonDel"));
    m_buttonAdd = new QToolButton(panel3);
    m_buttonAdd->setObjectName(QStringLiteral("ButtonAdd"));
    right->addWidget(m_buttonDel);
    right->addWidget(m_buttonAdd);
    top->addWidget(panel3);
    outer->addWidget(panel1);

    outer->addWidget(scrolledClientArea(this, m_clientArea), 1);

    QWidget *panel2 = panel("Panel2", this);
    auto *bottom = new QVBoxLayout(panel2);
    // Ok, Apply and Cancel centred in three equal columns.
    auto *buttons = new QGridLayout;
    m_buttonOk = new QPushButton(QStringLiteral("Ok"), panel2);
    m_buttonOk->setObjectName(QStringLiteral("ButtonOk"));
    m_buttonApply = new QToolButton(panel2);
    m_buttonApply->setObjectName(QStringLiteral("ButtonApply"));
    m_buttonCancel = new QPushButton(QStringLiteral("Cancel"), panel2);
    m_buttonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    buttons->addWidget(m_buttonOk, 0, 0, Qt::AlignHCenter);
    buttons->addWidget(m_buttonApply, 0, 1, Qt::AlignHCenter);
    buttons->addWidget(m_buttonCancel, 0, 2, Qt::AlignHCenter);
    for (int c = 0; c < 3; ++c)
        buttons->setColumnStretch(c, 1);
    bottom->addLayout(buttons);

    QWidget *scroll = panel("PanelScroll", panel2);
    auto *bar = new QHBoxLayout(scroll);
    QWidget *panel5 = panel("Panel5", scroll);
    auto *left = new QHBoxLayout(panel5);
    auto *first = new QToolButton(panel5);
    first->setObjectName(QStringLiteral("Button2"));
    auto *prev = new QToolButton(panel5);
    prev->setObjectName(QStringLiteral("ButtonPrev"));
    auto *labelRec = new QLabel(QStringLiteral("Record:"), panel5);
    labelRec->setObjectName(QStringLiteral("LabelRec"));
    left->addWidget(first);
    left->addWidget(prev);
    left->addWidget(labelRec);
    m_labelRecNum = new QLabel(QStringLiteral("1"), scroll);
    m_labelRecNum->setObjectName(QStringLiteral("LabelRecNum"));
    QWidget *panel4 = panel("Panel4", scroll);
    auto *rightBar = new QHBoxLayout(panel4);
    auto *next = new QToolButton(panel4);
    next->setObjectName(QStringLiteral("ButtonNext"));
    auto *last = new QToolButton(panel4);
    last->setObjectName(QStringLiteral("Button1"));
    rightBar->addWidget(next);
    rightBar->addWidget(last);
    bar->addWidget(panel5);
    bar->addWidget(m_labelRecNum);
    bar->addStretch();
    bar->addWidget(panel4);
    bottom->addWidget(scroll);
    outer->addWidget(panel2);
    // The panels nest only to carry their design names: they add no margins of their own, so
    // the client area keeps the height a small screen has.
    for (QLayout *l : std::initializer_list<QLayout *>{top, right, bottom, bar, left, rightBar})
        l->setContentsMargins(0, 0, 0, 0);

    auto action = [this](const char *name, const QString &caption, QToolButton *button,
                         void (Tfrm_base_db_table::*run)()) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [this, run] { guarded([&] { (this->*run)(); }); });
        button->setDefaultAction(a);
        addAction(a);
        return a;
    };
    m_next = action("Next", QStringLiteral(">>"), next, &Tfrm_base_db_table::MoveNext);
    m_previus = action("Previus", QStringLiteral("<<"), prev, &Tfrm_base_db_table::MovePrevious);
    m_apply =
        action("Apply", QStringLiteral("Apply"), m_buttonApply, &Tfrm_base_db_table::ApplyExecute);
    m_delete =
        action("Delete", QStringLiteral("Delete"), m_buttonDel, &Tfrm_base_db_table::DeleteExecute);
    m_add = action("Add", QStringLiteral("Add"), m_buttonAdd, &Tfrm_base_db_table::AddExecute);
    m_moveFirst =
        action("MoveFirst", QStringLiteral("MoveFirst"), first, &Tfrm_base_db_table::MoveToFirst);
    m_moveLast =
        action("MoveLast", QStringLiteral("MoveLast"), last, &Tfrm_base_db_table::MoveToLast);
    // The record bar shows the short captions of the design. A tool button takes its text
    // from its action's icon text again whenever the action changes.
    m_moveFirst->setIconText(QStringLiteral("|<"));
    m_moveLast->setIconText(QStringLiteral(">|"));
    connect(m_buttonOk, &QPushButton::clicked, this,
            [this] { guarded([this] { ButtonOkClick(); }); });
    connect(m_buttonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
    UpdateActions();
}

template <class F> void Tfrm_base_db_table::guarded(F &&action)
{
    try {
        action();
    } catch (const platform::SilentAbort &) {
    } catch (const platform::Error &error) {
        platform::ui::Application::showError(error);
    } catch (const std::exception &error) {
        platform::ui::errorBox(this, ProgramFileName(), QString::fromStdString(error.what()));
    }
    UpdateActions();
}

// --- bindings ---------------------------------------------------------------------------

void Tfrm_base_db_table::SetTableName(const QString &table)
{
    m_tableName = table;
}

void Tfrm_base_db_table::AddDetailsTable(const QString &detailTable, const QString &masterTable,
                                         const QString &linkColumn, const QString &masterKeyColumn)
{
    m_registry->addDetail(detailTable, {masterTable, linkColumn, masterKeyColumn});
}

void Tfrm_base_db_table::registerField(const QString &table, BoundAccess a)
{
    FieldRegistry::Field field;
    field.table = table;
    field.reader = std::move(a.reader);
    field.writer = std::move(a.writer);
    field.defaultProvider = std::move(a.provider);
    field.defaultText = a.defaultText;
    field.keepLast = a.keepLast;
    field.bracket = a.bracket;
    m_registry->bind(a.column, std::move(field));
    if (a.bound)
        a.bound();
}

void Tfrm_base_db_table::BindEditField(const QString &table, const QString &column, QLineEdit *edit,
                                       const QString &defaultText, bool keepLast)
{
    registerField(table, {column, [edit] { return edit->text(); },
                          [edit](const QString &t) { edit->setText(t); }, defaultText, keepLast});
    WatchForChanges(edit);
}

void Tfrm_base_db_table::BindEditField(const QString &table, const QString &column,
                                       QPlainTextEdit *memo, const QString &defaultText,
                                       bool keepLast)
{
    registerField(table, {column, [memo] { return memo->toPlainText(); },
                          [memo](const QString &t) { memo->setPlainText(t); }, defaultText,
                          keepLast});
    WatchForChanges(memo);
}

void Tfrm_base_db_table::BindCheckBoxField(const QString &table, const QString &column,
                                           QCheckBox *check, const QString &defaultText,
                                           bool keepLast)
{
    registerField(table, {column,
                          [check] {
                              return check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
                          },
                          [check](const QString &t) { check->setChecked(storedTrue(t)); },
                          defaultText, keepLast});
    WatchForChanges(check);
}

void Tfrm_base_db_table::BindComboBoxField(const QString &table, const QString &column,
                                           QComboBox *combo, const QStringList &values,
                                           const QStringList &texts, const QString &defaultText,
                                           QCheckBox *companion, bool keepLast, bool bracket)
{
    // A non-editable combo is the drop-down list; an editable one takes free text.
    const bool designedAsList = !combo->isEditable();
    if (designedAsList) {
        combo->clear();
        combo->addItems(texts);
    }
    auto reader = [combo, values] {
        if (combo->isEditable())
            return combo->currentText();
        const int i = combo->currentIndex();
        return i >= 0 && i < values.size() ? values[i] : QString();
    };
    auto writer = [this, combo, values, companion, designedAsList](const QString &t) {
        if (companion)
            m_comboToggle = (m_comboToggle + 1) % 2;
        const int shared = std::min<int>(combo->count(), values.size());
        for (int i = 0; i < shared; ++i) {
            if (values[i] != t)
                continue;
            // A list combo that showed free text goes back to its list, or its reader would
            // store the shown caption instead of the value.
            if (designedAsList && !companion)
                combo->setEditable(false);
            combo->setCurrentIndex(i);
            if (companion && companion->isChecked() && m_comboToggle == 1) {
                combo->setEditable(false);
                companion->setChecked(false);
            }
            return;
        }
        if (!t.isEmpty()) {
            if (companion)
                companion->setChecked(true);
            combo->setEditable(true);
            combo->setEditText(t);
        } else {
            combo->setEditable(false);
            if (companion)
                companion->setChecked(false);
            combo->setCurrentIndex(-1);
        }
    };
    BoundAccess a{column, reader, writer, defaultText, keepLast};
    a.bracket = bracket;
    registerField(table, std::move(a));
    WatchForChanges(combo);
    if (companion)
        WatchForChanges(companion);
}

void Tfrm_base_db_table::BindGestRangeField(const QString &table, const QString &column,
                                            TGestRange *range, const QString &defaultText,
                                            bool keepLast, bool bracket)
{
    BoundAccess a{column, [range] { return range->GetText(); },
                  [range](const QString &t) { range->SetText(t); }, defaultText, keepLast};
    a.bracket = bracket;
    registerField(table, std::move(a));
    if (auto *edit = qobject_cast<QLineEdit *>(range->parent()))
        WatchForChanges(edit);
}

// --- state --------------------------------------------------------------------------------

void Tfrm_base_db_table::SetModified()
{
    m_modified = true;
    UpdateActions();
}

void Tfrm_base_db_table::WatchForChanges(QWidget *control)
{
    auto changed = [this] {
        if (!m_filling)
            SetModified();
    };
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        connect(edit, &QLineEdit::textChanged, this, changed);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(control))
        connect(memo, &QPlainTextEdit::textChanged, this, changed);
    else if (auto *check = qobject_cast<QCheckBox *>(control))
        connect(check, &QCheckBox::toggled, this, changed);
    else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        connect(combo, &QComboBox::currentIndexChanged, this, changed);
        connect(combo, &QComboBox::editTextChanged, this, changed);
    }
}

void Tfrm_base_db_table::ClearModified()
{
    m_modified = false;
    UpdateActions();
}

void Tfrm_base_db_table::UpdateActions()
{
    if (m_singleRowApply)
        m_singleRowApply->setEnabled(m_modified);
    if (!m_add)
        return;
    for (QAction *a : {m_add, m_next, m_previus, m_moveFirst, m_moveLast})
        a->setEnabled(!m_modified);
    m_apply->setEnabled(m_modified);
    m_delete->setEnabled((m_modified || !m_keyText.isEmpty()) && DeleteAllowed());
}

void Tfrm_base_db_table::EnableControls(bool enable)
{
    m_clientArea->setEnabled(enable);
}

void Tfrm_base_db_table::ReportMainWriteError(const platform::DbError &error)
{
    // The point row and the per-centre rows are where a point form's writes clash.
    if (m_pointCentres) {
        ShowErrorMessage(PointCentreRows::kIecIndexNotUnique, this);
        return;
    }
    // A plant-wide form has no message of its own for a refused save: the database's.
    if (m_singleRow)
        platform::ui::errorBox(this, ProgramFileName(), QString::fromStdString(error.message()));
}

void Tfrm_base_db_table::ReportDetailWriteError(const platform::DbError &error)
{
    if (m_pointCentres) {
        ShowErrorMessage(PointCentreRows::kPointAddressNotUnique, this);
        return;
    }
    // A plant-wide form's own writes after its row fail as its row would: never silently.
    if (m_singleRow)
        ReportMainWriteError(error);
}

long long Tfrm_base_db_table::ExecSql(const QString &sql, const std::vector<Value> &params)
{
    return m_db.execute(sql.toStdString(), params);
}

QString Tfrm_base_db_table::InsertAndFetchKey(const QString &insertSql,
                                              const std::vector<Value> &params,
                                              const QString &table, const QString &keyColumn)
{
    m_db.execute(insertSql.toStdString(), params);
    // The key of the row just inserted: the highest key is another row's when the form wrote
    // its key itself or a row with a greater one exists.
    const QString fetch = QStringLiteral("SELECT ") + FieldRegistry::sqlName(keyColumn) +
                          QStringLiteral(" AS INDX FROM ") + FieldRegistry::sqlName(table) +
                          QStringLiteral(" WHERE rowid = ?");
    platform::db::Statement st = m_db.prepare(fetch.toStdString());
    st.bindAll({m_db.lastInsertId()});
    if (st.step())
        return textOf(st.column("INDX"), {});
    // A saved query has no rowid of its own (its trigger wrote the rows): its highest key.
    const QString highest = QStringLiteral("SELECT MAX(") + FieldRegistry::sqlName(keyColumn) +
                            QStringLiteral(") AS INDX FROM ") + FieldRegistry::sqlName(table);
    platform::db::Statement max = m_db.prepare(highest.toStdString());
    if (!max.step() || max.column("INDX").isNull())
        return {};
    return textOf(max.column("INDX"), {});
}

// --- the record set -------------------------------------------------------------------------

// Within one record operation the record set is read once: closing keeps the rows read,
// and opening again starts on their first row, as a fresh read would.
class Tfrm_base_db_table::OneReadScope
{
public:
    explicit OneReadScope(Tfrm_base_db_table &form) : m_form(form)
    {
        // Rows read before the operation began may predate a change: they are not kept.
        if (m_form.m_oneReadDepth++ == 0)
            ++m_form.m_operation;
    }
    ~OneReadScope()
    {
        if (--m_form.m_oneReadDepth == 0)
            m_form.m_kept.reset();
    }
    OneReadScope(const OneReadScope &) = delete;
    OneReadScope &operator=(const OneReadScope &) = delete;

private:
    Tfrm_base_db_table &m_form;
};

void Tfrm_base_db_table::openRecordSet(bool whole)
{
    if (m_rs->open && (!whole || !m_rs->rows.empty() || m_rs->empty()))
        return;
    // An open set of keys only is read again whole, at the row it stood on.
    const int at = m_rs->open ? m_rs->pos : 0;
    if (m_kept && (!whole || !m_kept->rows.empty() || m_kept->empty())) {
        *m_rs = std::move(*m_kept);
        m_kept.reset();
        m_rs->open = true;
        m_rs->pos = 0;
        return;
    }
    platform::db::Statement st = m_db.prepare(GetSelectSql().toStdString());
    RecordSet rs;
    for (int i = 0; i < st.columnCount(); ++i) {
        rs.names.push_back(st.columnName(i));
        rs.types.push_back(st.columnDeclaredType(i));
    }
    rs.keyColumn = rs.columnIndex(GetKeyField());
    while (st.step()) {
        ++rs.count;
        if (rs.keyColumn >= 0)
            rs.keys.push_back(textOf(st.column(rs.keyColumn), rs.types[rs.keyColumn]));
        if (whole) {
            std::vector<Value> row;
            row.reserve(rs.names.size());
            for (int i = 0; i < st.columnCount(); ++i)
                row.push_back(st.column(i));
            rs.rows.push_back(std::move(row));
        }
    }
    rs.open = true;
    rs.pos = std::min(at, rs.count);
    rs.readInOperation = m_oneReadDepth > 0 ? m_operation : 0;
    *m_rs = std::move(rs);
}

std::optional<std::vector<Value>> Tfrm_base_db_table::readRow(int row)
{
    if (!m_rs->rows.empty())
        return m_rs->rows[row];
    try {
        return readRowByKey(m_rs->keys[row]);
    } catch (const platform::DbError &) {
        // A SELECT that cannot be narrowed is read whole instead.
        return std::nullopt;
    }
}

std::optional<std::vector<Value>> Tfrm_base_db_table::readRowByKey(const QString &key)
{
    // The form's own SELECT narrowed to one key; the database finds the row by its index.
    QString select = GetSelectSql().trimmed();
    while (select.endsWith(';'))
        select = select.chopped(1).trimmed();
    const QString sql = QStringLiteral("SELECT * FROM (") + select + QStringLiteral(") WHERE ") +
                        FieldRegistry::sqlName(GetKeyField()) + QStringLiteral(" = ?");
    platform::db::Statement st = m_db.prepare(sql.toStdString());
    st.bindAll({FieldRegistry::valueOf(key, FieldRegistry::FieldType::Other)});
    const int keyColumn = m_rs->keyColumn;
    while (st.step()) {
        if (keyColumn >= 0 && keyColumn < st.columnCount() &&
            textOf(st.column(keyColumn), m_rs->types[keyColumn]) != key)
            continue;
        std::vector<Value> values;
        values.reserve(static_cast<std::size_t>(st.columnCount()));
        for (int i = 0; i < st.columnCount(); ++i)
            values.push_back(st.column(i));
        return values;
    }
    return std::nullopt;
}

void Tfrm_base_db_table::closeRecordSet()
{
    if (m_oneReadDepth > 0 && m_rs->open && m_rs->readInOperation == m_operation) {
        m_kept = std::make_unique<RecordSet>(std::move(*m_rs));
        m_kept->open = false;
    }
    *m_rs = RecordSet{};
}

QString Tfrm_base_db_table::keyOfRow(int row) const
{
    if (m_rs->keyColumn < 0)
        throw platform::DbError("Field '" + GetKeyField().toStdString() + "' not found",
                                GetSelectSql().toStdString());
    return m_rs->keys[row];
}

void Tfrm_base_db_table::showEmpty()
{
    closeRecordSet();
    m_keyText.clear();
    m_shownKey.clear();
    ResetControls();
    EnableControls(false);
    UpdateActions();
}

void Tfrm_base_db_table::FirstLoad()
{
    BeforeFirstLoad();
    // A first record that fails to show leaves an empty form, loaded all the same.
    std::exception_ptr failure;
    try {
        LoadRecord();
    } catch (...) {
        failure = std::current_exception();
    }
    AfterFirstLoad();
    m_modified = false;
    m_loaded = true;
    UpdateActions();
    if (failure)
        std::rethrow_exception(failure);
}

void Tfrm_base_db_table::LoadRecord()
{
    openRecordSet();
    RecordSet &rs = *m_rs;
    std::map<QString, int> columnOf;
    for (const auto &[column, field] : m_registry->fields()) {
        const int i = rs.columnIndex(column);
        if (i < 0)
            throw platform::DbError("Field '" + column.toStdString() + "' not found",
                                    GetSelectSql().toStdString());
        columnOf[column] = i;
        const std::string &declared = rs.types[i];
        m_registry->setFieldType(column, isTextType(declared) ? FieldRegistry::FieldType::Text
                                                              : FieldRegistry::FieldType::Other);
    }
    if (!m_keyText.isEmpty()) {
        while (!rs.eof() && keyOfRow(rs.pos) != m_keyText)
            ++rs.pos;
    }
    if (rs.empty()) {
        m_labelRecNum->setText(QString());
        showEmpty();
        return;
    }
    if (rs.eof())
        rs.pos = rs.last();
    m_keyText = keyOfRow(rs.pos);
    std::optional<std::vector<Value>> row = readRow(rs.pos);
    if (!row) {
        // The row went between the two reads: read the set whole.
        const int at = rs.pos;
        closeRecordSet();
        m_kept.reset();
        openRecordSet(true);
        m_rs->pos = std::min(at, m_rs->last());
        if (m_rs->empty()) {
            m_labelRecNum->setText(QString());
            showEmpty();
            return;
        }
        m_keyText = keyOfRow(m_rs->pos);
        row = m_rs->rows[m_rs->pos];
    }
    const std::vector<std::string> types = m_rs->types;
    closeRecordSet();
    const auto show = [&](const std::vector<Value> &values) {
        FlagScope filling(m_filling);
        m_registry->writeAll([&](const QString &column) {
            const int i = columnOf[column];
            return textOf(values[i], types[i]);
        });
        EnableControls(true);
        m_modified = false;
        AfterLoadRecord();
        AfterLoadRecordEnd();
    };
    try {
        show(*row);
    } catch (...) {
        // A half-shown record must not be saved over the stored one: back to the record
        // shown before, or an empty form that cannot be saved.
        bool restored = false;
        if (!m_shownKey.isEmpty() && m_shownKey != m_keyText) {
            try {
                if (const auto previous = readRowByKey(m_shownKey)) {
                    m_keyText = m_shownKey;
                    show(*previous);
                    restored = true;
                }
            } catch (...) {
            }
        }
        if (!restored) {
            m_keyText.clear();
            m_shownKey.clear();
            m_labelRecNum->setText(QString());
            try {
                ResetControls();
            } catch (...) {
            }
            EnableControls(false);
        }
        m_modified = false;
        UpdateActions();
        throw;
    }
    m_shownKey = m_keyText;
    UpdateActions();
}

void Tfrm_base_db_table::RecountRecords()
{
    if (m_keyText.isEmpty())
        m_labelRecNum->setText(QString());
    closeRecordSet();
    openRecordSet();
    m_recordOrdinal = 0;
    RecordSet &rs = *m_rs;
    for (rs.pos = 0; !rs.eof(); ++rs.pos) {
        ++m_recordOrdinal;
        if (keyOfRow(rs.pos) == m_keyText)
            break;
    }
    if (m_keyText.isEmpty() && !m_newRecordNumbered)
        return;
    m_labelRecNum->setText(QString::number(m_recordOrdinal));
}

enum MoveKind { kNext, kPrevious, kFirst, kLast };

void Tfrm_base_db_table::move(int how)
{
    OneReadScope oneRead(*this);
    openRecordSet();
    RecordSet &rs = *m_rs;
    if (rs.empty()) {
        closeRecordSet();
        ResetControls();
        EnableControls(false);
        UpdateActions();
        return;
    }
    if (how == kNext || how == kPrevious) {
        while (!rs.eof() && keyOfRow(rs.pos) != m_keyText)
            ++rs.pos;
        if (how == kNext)
            rs.pos = std::min(rs.pos + 1, rs.last());
        else
            rs.pos = std::max(rs.pos - 1, 0);
    } else {
        rs.pos = how == kFirst ? 0 : rs.last();
    }
    m_keyText = keyOfRow(rs.pos);
    closeRecordSet();
    LoadRecord();
    RecountRecords();
    m_modified = false;
    UpdateActions();
}

void Tfrm_base_db_table::MoveNext()
{
    move(kNext);
}
void Tfrm_base_db_table::MovePrevious()
{
    move(kPrevious);
}
void Tfrm_base_db_table::MoveToFirst()
{
    move(kFirst);
}
void Tfrm_base_db_table::MoveToLast()
{
    move(kLast);
}

void Tfrm_base_db_table::AddExecute()
{
    OneReadScope oneRead(*this);
    closeRecordSet();
    openRecordSet();
    const int count = m_rs->count;
    closeRecordSet();
    const int limit = MaxRecords();
    if (limit == 0 || count < limit)
        NewRecord();
}

void Tfrm_base_db_table::NewRecord()
{
    m_keyText.clear();
    m_shownKey.clear();
    ResetControls();
    EnableControls(true);
    m_modified = true;
    RecountRecords();
    UpdateActions();
}

void Tfrm_base_db_table::ResetControls()
{
    FlagScope filling(m_filling);
    m_registry->writeDefaults();
    AfterResetControls();
}

void Tfrm_base_db_table::AddRowSet(RowSetBinding &rows)
{
    m_rowSets.push_back(&rows);
}

void Tfrm_base_db_table::AddCentreRowsStager(std::function<void(CentreRows &)> stage)
{
    m_centreStagers.push_back(std::move(stage));
}

void Tfrm_base_db_table::AddPointCentreRows(CentreRowsKeeper &rows,
                                            std::function<void(CentreRows &)> stage)
{
    m_pointCentres = &rows;
    AddCentreRowsStager(std::move(stage));
}

void Tfrm_base_db_table::AddPointRowsWriter(std::function<void()> write)
{
    m_pointRowsWriters.push_back(std::move(write));
}

void Tfrm_base_db_table::AddLinkedRowsWriter(std::function<void()> write)
{
    m_linkedWriters.push_back(std::move(write));
}

bool Tfrm_base_db_table::Save()
{
    for (RowSetBinding *rows : m_rowSets)
        rows->take();
    if (!Validate())
        return false;
    m_centreRows.clear();
    for (const auto &stage : m_centreStagers)
        stage(m_centreRows);
    const QString keptKey = m_keyText;
    const std::map<QString, QString> keptDefaults = m_registry->defaultTexts();
    // Whatever ends the save early leaves the key and the keep-last defaults as they were,
    // so the next Apply inserts or updates exactly as this one would have.
    struct Restore
    {
        Tfrm_base_db_table *form;
        const QString &key;
        const std::map<QString, QString> &defaults;
        bool armed = true;
        void operator()()
        {
            if (!armed)
                return;
            armed = false;
            form->m_keyText = key;
            form->m_registry->restoreDefaultTexts(defaults);
            form->m_centreRows.clear();
        }
        ~Restore() { (*this)(); }
    } restore{this, keptKey, keptDefaults};
    m_writePhase = false;
    try {
        platform::db::Transaction transaction(m_db);
        const bool inserting = m_keyText.isEmpty();
        BoundStatement main;
        if (inserting) {
            const BoundStatement insert = m_registry->mainInsert(m_tableName);
            if (!insert.empty())
                m_keyText = InsertAndFetchKey(QString::fromStdString(insert.sql), insert.params,
                                              m_tableName, GetKeyField());
        } else {
            main = m_registry->update(m_tableName, GetKeyField(), m_keyText);
            if (!main.empty())
                m_db.execute(main.sql, main.params);
        }
        // A point's or a per-centre row that clashes is reported as the main row's error, the
        // rows after them as the detail rows' error.
        for (const auto &write : m_pointRowsWriters)
            write();
        m_centreRows.Write(m_db);
        m_writePhase = !inserting;
        for (const auto &write : m_linkedWriters) {
            m_writePhase = true;
            write();
        }
        for (const auto &[detail, link] : m_registry->details()) {
            m_writePhase = true;
            const BoundStatement row = inserting
                                           ? m_registry->detailInsert(detail, m_keyText)
                                           : m_registry->update(detail, link.linkColumn, m_keyText);
            if (!row.empty())
                m_db.execute(row.sql, row.params);
        }
        for (RowSetBinding *rows : m_rowSets)
            rows->save();
        if (inserting)
            AfterInsert();
        else
            AfterUpdate();
        AfterSave();
        // A form that writes its own key goes on showing the row under the key it wrote; the
        // hooks above still saw the key the row had.
        if (!inserting && !main.keyText.isEmpty())
            m_keyText = main.keyText;
        transaction.commit();
    } catch (const platform::DbError &error) {
        restore();
        if (m_pointCentres)
            m_pointCentres->RolledBack();
        if (m_writePhase)
            ReportDetailWriteError(error);
        else
            ReportMainWriteError(error);
        return false;
    } catch (const platform::SilentAbort &) {
        restore();
        return false;
    }
    restore.armed = false;
    for (RowSetBinding *rows : m_rowSets)
        rows->committed();
    m_shownKey = m_keyText;
    m_modified = false;
    UpdateActions();
    if (m_pointCentres)
        m_pointCentres->Commit();
    AfterCommit();
    return true;
}

void Tfrm_base_db_table::ApplyExecute()
{
    if (m_singleRow) {
        Save();
        return;
    }
    Save();
    RecountRecords();
}

void Tfrm_base_db_table::DeleteExecute()
{
    OneReadScope oneRead(*this);
    DeleteCurrentRecord();
    RecountRecords();
    m_modified = false;
    UpdateActions();
}

void Tfrm_base_db_table::DeleteCurrentRecord()
{
    if (!m_keyText.isEmpty()) {
        DeleteRecord();
        AfterDelete();
    } else {
        m_keyText = QStringLiteral("0");
    }
    openRecordSet();
    RecordSet &rs = *m_rs;
    // Ordinal text comparison, as the record set's keys are read as texts.
    while (!rs.eof() && !(QString::compare(keyOfRow(rs.pos), m_keyText) > 0))
        ++rs.pos;
    if (rs.empty()) {
        showEmpty();
        return;
    }
    if (rs.eof())
        rs.pos = rs.last();
    m_keyText = keyOfRow(rs.pos);
    closeRecordSet();
    LoadRecord();
}

void Tfrm_base_db_table::ReloadRecordSet()
{
    m_kept.reset();
    *m_rs = RecordSet{};
}

bool Tfrm_base_db_table::LocateRecord(const QString &column, const QString &value)
{
    OneReadScope oneRead(*this);
    if (!m_loaded)
        FirstLoad();
    openRecordSet(true);
    RecordSet &rs = *m_rs;
    const int c = rs.columnIndex(column);
    if (c < 0)
        throw platform::DbError("Field '" + column.toStdString() + "' not found",
                                GetSelectSql().toStdString());
    while (!rs.eof() && rs.text(rs.pos, c) != value)
        ++rs.pos;
    if (!rs.eof()) {
        m_keyText = keyOfRow(rs.pos);
        closeRecordSet();
        LoadRecord();
        RecountRecords();
        m_modified = false;
        UpdateActions();
        return true;
    }
    closeRecordSet();
    ResetControls();
    EnableControls(false);
    UpdateActions();
    return false;
}

// --- showing and closing --------------------------------------------------------------------

void Tfrm_base_db_table::showEvent(QShowEvent *event)
{
    if (!m_widthsFitted) {
        m_widthsFitted = true;
        fitEditWidths(m_clientArea);
    }
    QWidget::showEvent(event);
    if (!m_loaded)
        guarded([this] { FirstLoad(); });
}

void Tfrm_base_db_table::ButtonOkClick()
{
    if (!m_modified || Save())
        closeForm();
}

void Tfrm_base_db_table::ButtonCancelClick()
{
    closeForm();
}

void Tfrm_base_db_table::closeForm()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void Tfrm_base_db_table::closeEvent(QCloseEvent *event)
{
    if (m_modified && m_askOnClose && !AskQuestion(kCloseQuestion, this)) {
        event->ignore();
        return;
    }
    event->accept();
}

// --- single-row mode ----------------------------------------------------------------------

Tfrm_base_db_table::Tfrm_base_db_table(platform::db::Connection &db, SingleRow mode,
                                       QWidget *parent)
    : QWidget(parent), m_db(db), m_registry(std::make_unique<FieldRegistry>()), m_singleRow(true),
      m_rs(std::make_unique<RecordSet>())
{
    m_tableName = mode.table;
    m_askOnClose = mode.askOnClose;
    buildSingleRowDesign();
    m_singleRowApply->setVisible(mode.withApply);
}

void Tfrm_base_db_table::buildSingleRowDesign()
{
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(scrolledClientArea(this, m_clientArea), 1);
    auto *buttons = new QHBoxLayout;
    auto button = [this, buttons](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
        return b;
    };
    m_buttonOk = button("ButtonOk", QStringLiteral("&Ok"));
    m_singleRowApply = button("ButtonApply", QStringLiteral("&Apply"));
    m_buttonCancel = button("ButtonCancel", QStringLiteral("&Cancel"));
    outer->addLayout(buttons);
    // Ok saves even an unchanged record, so its checks always run before the form closes.
    connect(m_buttonOk, &QPushButton::clicked, this, [this] {
        guarded([this] {
            if (Save())
                closeForm();
        });
    });
    connect(m_singleRowApply, &QPushButton::clicked, this,
            [this] { guarded([this] { ApplyExecute(); }); });
    connect(m_buttonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
    UpdateActions();
}

QString Tfrm_base_db_table::GetSelectSql() const
{
    if (!m_singleRow)
        throw platform::Error("record editor without a select");
    QStringList columns{QStringLiteral("rowid AS rowid")};
    for (const auto &[column, field] : m_registry->fields())
        columns << FieldRegistry::sqlName(column, field.bracket);
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM ") + FieldRegistry::sqlName(m_tableName) +
           QStringLiteral(" ORDER BY rowid LIMIT 1");
}

QString Tfrm_base_db_table::GetKeyField() const
{
    if (!m_singleRow)
        throw platform::Error("record editor without a key field");
    return QStringLiteral("rowid");
}

void Tfrm_base_db_table::DeleteRecord()
{
    if (!m_singleRow)
        throw platform::Error("record editor without a delete");
}

void Tfrm_base_db_table::LoadSingleRow()
{
    Q_ASSERT(m_singleRow);
    if (m_registry->fields().empty()) {
        // A form of several rows has them in its row sets.
        {
            FlagScope filling(m_filling);
            for (RowSetBinding *rows : m_rowSets)
                rows->load();
            AfterLoadRecord();
            AfterLoadRecordEnd();
        }
        m_modified = false;
        m_loaded = true;
        UpdateActions();
        return;
    }
    platform::db::Statement st = m_db.prepare(GetSelectSql().toStdString());
    std::map<QString, int> columnOf;
    std::vector<std::string> declared;
    for (int i = 0; i < st.columnCount(); ++i) {
        declared.push_back(st.columnDeclaredType(i));
        columnOf[QString::fromStdString(st.columnName(i)).toLower()] = i;
    }
    for (const auto &[column, field] : m_registry->fields()) {
        const std::string &type = declared[columnOf.at(column.toLower())];
        m_registry->setFieldType(column, isTextType(type) ? FieldRegistry::FieldType::Text
                                                          : FieldRegistry::FieldType::Other);
    }
    {
        FlagScope filling(m_filling);
        if (st.step()) {
            m_keyText = textOf(st.column(0), {});
            m_registry->writeAll([&](const QString &column) {
                const int i = columnOf.at(column.toLower());
                return textOf(st.column(i), declared[i]);
            });
        } else {
            m_keyText.clear();
            m_registry->writeDefaults();
        }
        for (RowSetBinding *rows : m_rowSets)
            rows->load();
        AfterLoadRecord();
        AfterLoadRecordEnd();
    }
    m_modified = false;
    m_loaded = true;
    UpdateActions();
}

QString Tfrm_base_db_table::StoredText(const platform::db::Statement &row, int index)
{
    return textOf(row.column(index), row.columnDeclaredType(index));
}

void Tfrm_base_db_table::FillQuietly(const std::function<void()> &show)
{
    FlagScope filling(m_filling);
    show();
}

void Tfrm_base_db_table::BindControls(const QString &table, std::span<const Binding> bindings)
{
    for (BoundAccess &a : AccessorsOf(bindings))
        registerField(table, std::move(a));
}

std::vector<Tfrm_base_db_table::BoundAccess>
Tfrm_base_db_table::AccessorsOf(std::span<const Binding> bindings)
{
    auto control = [this](const char *name) {
        QWidget *w = findChild<QWidget *>(QLatin1String(name));
        if (!w)
            throw platform::Error(std::string("form ") + objectName().toStdString() +
                                  " has no control " + name);
        return w;
    };
    auto markOnChange = [this](auto *sender, auto signal) {
        connect(sender, signal, this, [this] {
            if (!m_filling)
                SetModified();
        });
    };
    // A stored text as a number; anything else is a code no control offers.
    auto codeOf = [](const QString &t, int &code) {
        bool ok = false;
        const long long v = t.trimmed().toLongLong(&ok);
        if (!ok && (t == QLatin1String("True") || t == QLatin1String("False"))) {
            code = t == QLatin1String("True") ? -1 : 0;
            return true;
        }
        code = static_cast<int>(v);
        return ok && v >= INT_MIN && v <= INT_MAX;
    };
    std::vector<BoundAccess> out;
    for (const Binding &b : bindings) {
        BoundAccess a;
        a.column = QString::fromUtf8(b.column.column); // some columns carry accented letters
        const bool computed =
            b.column.kind == BindingKind::Member || b.column.kind == BindingKind::Fixed;
        QWidget *w = computed ? this : control(b.control);
        QObject *target = this;
        if (computed && b.control) {
            target = findChild<QObject *>(QLatin1String(b.control));
            if (!target)
                throw platform::Error(std::string("form ") + objectName().toStdString() +
                                      " has no part " + b.control);
        }
        switch (b.column.kind) {
        case BindingKind::Member:
            a.reader = [target, get = b.column.get] { return get(*target); };
            a.writer = [target, set = b.column.set](const QString &t) { set(*target, t); };
            break;
        case BindingKind::Fixed:
            a.reader = [text = QString::fromUtf8(b.column.other)] { return text; };
            a.writer = [](const QString &) {};
            break;
        case BindingKind::ItemText: {
            auto *combo = qobject_cast<QComboBox *>(w);
            if (!combo)
                throw platform::Error(std::string(b.control) + " is no drop-down list");
            a.reader = [combo] {
                return combo->currentIndex() < 0 ? QString() : combo->currentText();
            };
            a.writer = [combo](const QString &t) { combo->setCurrentIndex(combo->findText(t)); };
            if (b.column.tracked) {
                markOnChange(combo, &QComboBox::currentIndexChanged);
                markOnChange(combo, &QComboBox::editTextChanged);
            }
            break;
        }
        case BindingKind::Number: {
            auto *edit = qobject_cast<QLineEdit *>(w);
            if (!edit)
                throw platform::Error(std::string(b.control) + " is no line edit");
            a.reader = [edit] {
                const QString t = edit->text().trimmed();
                return t.isEmpty() ? QStringLiteral("0") : t;
            };
            a.writer = [edit](const QString &t) { edit->setText(t); };
            if (b.column.tracked)
                markOnChange(edit, &QLineEdit::textChanged);
            break;
        }
        case BindingKind::Text: {
            auto *edit = qobject_cast<QLineEdit *>(w);
            if (!edit)
                throw platform::Error(std::string(b.control) + " is no line edit");
            if (b.column.width > 0)
                edit->setMaxLength(b.column.width);
            a.reader = [edit] { return edit->text(); };
            a.writer = [edit](const QString &t) { edit->setText(t); };
            if (b.column.tracked)
                markOnChange(edit, &QLineEdit::textChanged);
            break;
        }
        case BindingKind::Memo:
            if (auto *plain = qobject_cast<QPlainTextEdit *>(w)) {
                a.reader = [plain] { return plain->toPlainText(); };
                a.writer = [plain](const QString &t) { plain->setPlainText(t); };
                if (b.column.tracked)
                    markOnChange(plain, &QPlainTextEdit::textChanged);
            } else if (auto *rich = qobject_cast<QTextEdit *>(w)) {
                a.reader = [rich] { return rich->toPlainText(); };
                a.writer = [rich](const QString &t) { rich->setPlainText(t); };
                if (b.column.tracked)
                    markOnChange(rich, &QTextEdit::textChanged);
            } else {
                throw platform::Error(std::string(b.control) + " is no memo");
            }
            break;
        case BindingKind::YesNo: {
            a.defaultText = QStringLiteral("0");
            if (auto *list = qobject_cast<QComboBox *>(w)) {
                a.reader = [list] {
                    return list->currentIndex() == 1 ? QStringLiteral("-1") : QStringLiteral("0");
                };
                a.writer = [list](const QString &t) { list->setCurrentIndex(storedTrue(t) ? 1 : 0); };
                if (b.column.tracked)
                    markOnChange(list, &QComboBox::currentIndexChanged);
                break;
            }
            auto *check = qobject_cast<QCheckBox *>(w);
            if (!check)
                throw platform::Error(std::string(b.control) + " is no check box");
            a.reader = [check] {
                return check->isChecked() ? QStringLiteral("-1") : QStringLiteral("0");
            };
            a.writer = [check](const QString &t) { check->setChecked(storedTrue(t)); };
            if (b.column.tracked)
                markOnChange(check, &QCheckBox::toggled);
            break;
        }
        case BindingKind::RadioPair: {
            auto *on = qobject_cast<QRadioButton *>(w);
            auto *off = qobject_cast<QRadioButton *>(control(b.column.other));
            if (!on || !off)
                throw platform::Error(std::string(b.control) + " is no radio pair");
            a.reader = [on] { return on->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); };
            a.writer = [on, off](const QString &t) {
                const bool set = t == QLatin1String("1") || t == QLatin1String("-1") ||
                                 t == QLatin1String("True");
                (set ? on : off)->setChecked(true);
            };
            a.defaultText = QStringLiteral("0");
            for (QRadioButton *r : {on, off})
                markOnChange(r, &QRadioButton::toggled);
            break;
        }
        case BindingKind::Code: {
            auto *combo = qobject_cast<QComboBox *>(w);
            if (!combo)
                throw platform::Error(std::string(b.control) + " is no drop-down list");
            const std::vector<int> codes(b.column.codes.begin(), b.column.codes.end());
            // What was loaded, for a code the list does not offer.
            auto loaded = std::make_shared<QString>();
            a.reader = [combo, codes, loaded] {
                const int i = combo->currentIndex();
                if (i < 0)
                    return *loaded;
                if (codes.empty())
                    return QString::number(i);
                return i < int(codes.size()) ? QString::number(codes[i]) : *loaded;
            };
            a.writer = [combo, codes, loaded, codeOf](const QString &t) {
                *loaded = t;
                int code = 0;
                int index = -1;
                if (codeOf(t, code)) {
                    if (codes.empty())
                        index = code >= 0 && code < combo->count() ? code : -1;
                    else
                        for (int i = 0; i < int(codes.size()) && i < combo->count(); ++i)
                            if (codes[i] == code)
                                index = i;
                }
                combo->setCurrentIndex(index);
            };
            if (b.column.tracked)
                markOnChange(combo, &QComboBox::currentIndexChanged);
            break;
        }
        case BindingKind::Range: {
            auto *range = w->findChild<TGestRange *>(QString(), Qt::FindDirectChildrenOnly);
            if (!range)
                throw platform::Error(std::string(b.control) + " is no range editor's edit");
            const bool warn = b.column.warn;
            a.reader = [range, warn] { return range->GetText(warn); };
            a.writer = [range](const QString &t) { range->SetText(t); };
            if (b.column.tracked)
                if (auto *edit = qobject_cast<QLineEdit *>(w))
                    markOnChange(edit, &QLineEdit::textChanged);
            break;
        }
        case BindingKind::RadioCodes: {
            std::vector<std::pair<QRadioButton *, int>> buttons;
            for (const RadioCode &r : b.column.radios) {
                auto *button = qobject_cast<QRadioButton *>(control(r.control));
                if (!button)
                    throw platform::Error(std::string(r.control) + " is no radio button");
                buttons.emplace_back(button, r.code);
                if (b.column.tracked)
                    markOnChange(button, &QRadioButton::toggled);
            }
            auto loaded = std::make_shared<QString>();
            const std::optional<QString> none =
                b.column.other ? std::optional(QString::fromUtf8(b.column.other)) : std::nullopt;
            a.reader = [buttons, loaded, none] {
                for (const auto &[button, code] : buttons)
                    if (button->isChecked())
                        return QString::number(code);
                return none ? *none : *loaded;
            };
            a.writer = [buttons, loaded, codeOf](const QString &t) {
                *loaded = t;
                int code = 0;
                if (!codeOf(t, code))
                    return;
                for (const auto &[button, value] : buttons)
                    if (value == code)
                        button->setChecked(true);
            };
            break;
        }
        case BindingKind::Check: {
            auto *box = qobject_cast<QCheckBox *>(w);
            if (!box)
                throw platform::Error(std::string(b.control) + " is no check box");
            a.reader = [box] { return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); };
            if (b.column.strict)
                a.writer = [box](const QString &t) { box->setChecked(t == QLatin1String("1")); };
            else if (b.column.nonZero)
                a.writer = [box](const QString &t) {
                    box->setChecked(!t.isEmpty() && t != QLatin1String("0"));
                };
            else
                a.writer = [box](const QString &t) { box->setChecked(storedTrue(t)); };
            a.defaultText = QStringLiteral("0");
            if (b.column.tracked)
                markOnChange(box, &QCheckBox::toggled);
            break;
        }
        case BindingKind::StatePair:
        case BindingKind::CodePair: {
            auto *first = qobject_cast<QRadioButton *>(w);
            auto *second = qobject_cast<QRadioButton *>(control(b.column.other));
            if (!first || !second)
                throw platform::Error(std::string(b.control) + " is no radio pair");
            const bool own = b.column.codes.size() == 2;
            const QString on = QString::number(own ? b.column.codes[0] : 0);
            const QString off = QString::number(own ? b.column.codes[1] : 1);
            if (b.column.kind == BindingKind::StatePair) {
                a.reader = [first, on, off] { return first->isChecked() ? on : off; };
                a.writer = [first, second, on, off, strict = b.column.strict](const QString &t) {
                    if (t == on)
                        first->setChecked(true);
                    else if (!strict || t == off)
                        second->setChecked(true);
                };
            } else {
                a.reader = [second, on, off] { return second->isChecked() ? off : on; };
                a.writer = [first, second, on, off](const QString &t) {
                    // Auto-exclusive buttons cannot both be cleared while exclusion is on.
                    for (QRadioButton *r : {first, second})
                        r->setAutoExclusive(false);
                    first->setChecked(t == on);
                    second->setChecked(t == off);
                    for (QRadioButton *r : {first, second})
                        r->setAutoExclusive(true);
                };
            }
            if (b.column.tracked)
                for (QRadioButton *r : {first, second})
                    markOnChange(r, &QRadioButton::toggled);
            break;
        }
        case BindingKind::ItemIndex: {
            auto *group = qobject_cast<RadioGroup *>(w);
            if (!group)
                throw platform::Error(std::string(b.control) + " is no radio group");
            a.reader = [group] { return QString::number(group->ItemIndex()); };
            a.writer = [group](const QString &t) {
                bool ok = false;
                const int i = t.toInt(&ok);
                if (ok && group->Item(i))
                    group->SetItemIndex(i);
            };
            break;
        }
        case BindingKind::RangeValue: {
            auto *range = w->findChild<TGestRange *>(QString(), Qt::FindDirectChildrenOnly);
            if (!range)
                throw platform::Error(std::string(b.control) + " is no range editor's edit");
            a.reader = [range] { return QString::number(range->GetValue(true)); };
            a.writer = [range](const QString &t) {
                bool ok = false;
                const double v = QLocale::c().toDouble(t.trimmed(), &ok);
                range->SetValue(!t.isEmpty() && ok ? int(std::lround(v)) : range->minimum());
            };
            if (b.column.tracked)
                if (auto *edit = qobject_cast<QLineEdit *>(w))
                    markOnChange(edit, &QLineEdit::textChanged);
            break;
        }
        case BindingKind::CheckBits: {
            std::vector<std::pair<QCheckBox *, long long>> boxes;
            long long mask = 0;
            for (const RadioCode &r : b.column.radios) {
                auto *box = qobject_cast<QCheckBox *>(control(r.control));
                if (!box)
                    throw platform::Error(std::string(r.control) + " is no check box");
                boxes.emplace_back(box, r.code);
                mask |= r.code;
                if (b.column.tracked)
                    markOnChange(box, &QCheckBox::toggled);
            }
            auto loaded = std::make_shared<long long>(0);
            const long long kept = b.column.strict ? 0 : ~mask;
            a.reader = [boxes, loaded, kept] {
                long long v = *loaded & kept;
                for (const auto &[box, bit] : boxes)
                    if (box->isChecked())
                        v |= bit;
                return QString::number(v);
            };
            a.writer = [boxes, loaded](const QString &t) {
                *loaded = t.toLongLong();
                for (const auto &[box, bit] : boxes)
                    box->setChecked((*loaded & bit) != 0);
            };
            break;
        }
        case BindingKind::ListIndex: {
            auto *list = qobject_cast<QComboBox *>(w);
            if (!list)
                throw platform::Error(std::string(b.control) + " is no drop-down list");
            a.reader = [list] { return QString::number(std::max(0, list->currentIndex())); };
            a.writer = [list](const QString &t) {
                bool ok = false;
                const int i = t.toInt(&ok);
                list->setCurrentIndex(ok && i >= 0 && i < list->count() ? i : 0);
            };
            if (b.column.tracked)
                markOnChange(list, &QComboBox::currentIndexChanged);
            break;
        }
        case BindingKind::BlankZero: {
            auto *edit = qobject_cast<QLineEdit *>(w);
            if (!edit)
                throw platform::Error(std::string(b.control) + " is no line edit");
            a.reader = [edit] { return edit->text().isEmpty() ? QStringLiteral("0") : edit->text(); };
            a.writer = [edit](const QString &t) {
                edit->setText(t.isEmpty() || t.toLongLong() == 0 ? QString() : t);
            };
            a.defaultText = QStringLiteral("0");
            if (b.column.tracked)
                markOnChange(edit, &QLineEdit::textChanged);
            break;
        }
        case BindingKind::SteppedRange: {
            auto *range = w->findChild<TGestRange *>(QString(), Qt::FindDirectChildrenOnly);
            if (!range)
                throw platform::Error(std::string(b.control) + " is no range editor's edit");
            a.reader = [range] {
                range->SetValue(range->GetValue(true));
                return range->GetText(false);
            };
            a.writer = [range](const QString &t) { range->SetText(t); };
            if (b.column.tracked)
                if (auto *edit = qobject_cast<QLineEdit *>(w))
                    markOnChange(edit, &QLineEdit::textChanged);
            break;
        }
        }
        applyModifiers(b.column, a, target, control);
        if (b.column.defaultText)
            a.defaultText = QString::fromUtf8(b.column.defaultText);
        if (b.column.provide)
            a.provider = [target, provide = b.column.provide] { return provide(*target); };
        a.keepLast = b.column.keepLast;
        a.bracket = b.column.bracket;
        if (b.column.bound)
            a.bound = [target, bound = b.column.bound] { bound(*target); };
        out.push_back(std::move(a));
    }
    return out;
}

QFormLayout *Tfrm_base_db_table::BuildBoundRows(const QString &table,
                                                std::span<const Binding> bindings, QWidget *parent)
{
    auto *rows = new QFormLayout;
    for (const Binding &b : bindings) {
        const QString name = QLatin1String(b.control);
        const QString caption = QString::fromUtf16(b.caption);
        QWidget *w = nullptr;
        switch (b.column.kind) {
        case BindingKind::Text: {
            auto *edit = new QLineEdit(parent);
            // Wide enough for the longest value, never the whole window.
            if (b.column.width > 0)
                edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('W')) *
                                          std::max(b.column.width, 4) +
                                      16);
            w = edit;
            break;
        }
        case BindingKind::Memo: {
            auto *memo = new QTextEdit(parent);
            memo->setAcceptRichText(false);
            w = memo;
            break;
        }
        case BindingKind::YesNo:
            w = new QCheckBox(caption, parent);
            break;
        default:
            throw platform::Error(std::string(b.control) +
                                  ": only edits, memos and check boxes are laid out by the base");
        }
        w->setObjectName(name);
        if (b.column.kind == BindingKind::YesNo || caption.isEmpty()) {
            rows->addRow(w);
        } else {
            auto *label = new QLabel(caption, parent);
            label->setObjectName(QStringLiteral("Label") + name);
            label->setBuddy(w);
            rows->addRow(label, w);
        }
    }
    BindControls(table, bindings);
    return rows;
}

} // namespace plantforge
