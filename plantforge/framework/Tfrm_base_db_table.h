// The record-editor base form: one record of a SELECT at a time, bound controls, navigation,
// and a save of the main row and its detail rows in one transaction.
//
// A descendant is its controls, its SELECT, its key column and its hooks: its constructor
// lays out controls in ClientArea(), calls SetTableName/AddDetailsTable and declares its
// bindings as a table (FormBinding.h, BindControls); it overrides GetSelectSql, GetKeyField and
// DeleteRecord, and the other hooks only where it has something to do.
//
// A plant-wide form is one row of one table: it opens the base in single-row mode, declares its
// bindings as a table (FormBinding.h), calls LoadSingleRow() at the end of its constructor and
// adds only its own rules (Validate and the other hooks).
#pragma once

#include "plantforge/framework/CentreRows.h"
#include "plantforge/framework/FormBinding.h"
#include "platform/db/Value.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace platform {
class DbError;
}
namespace platform::db {
class Connection;
class Statement;
} // namespace platform::db

namespace plantforge {

class FieldRegistry;
class RowSetBinding;
class TGestRange;

class Tfrm_base_db_table : public QWidget
{
    Q_OBJECT
public:
    // A reader gives the text to store, a writer shows a stored text, a provider computes
    // the default text of a new record.
    using Reader = std::function<QString()>;
    using Writer = std::function<void(const QString &)>;
    using DefaultProvider = std::function<QString()>;

    // `mdiParent`: the main window's MDI area (the form becomes its child window), another
    // widget, or none. The form frees itself when it closes.
    Tfrm_base_db_table(platform::db::Connection &db, QWidget *mdiParent = nullptr);
    // Single-row mode: the first row of `table`, with Ok, Apply and Cancel and no record bar.
    // The form is a child of `parent` and is freed by its owner (the main window frees the
    // editors it opens).
    struct SingleRow
    {
        QString table;
        bool withApply = true;  // false: Ok and Cancel only
        bool askOnClose = true; // false: closing drops unsaved edits without a question
    };
    Tfrm_base_db_table(platform::db::Connection &db, SingleRow mode, QWidget *parent);
    ~Tfrm_base_db_table() override;

    // The plant connection every statement of the form runs on.
    platform::db::Connection &Database() const { return m_db; }

    void SetTableName(const QString &table);
    // Whether a record being added shows, after "Record:", the number of saved records (the
    // default) or nothing.
    void SetNewRecordNumbered(bool numbered) { m_newRecordNumbered = numbered; }
    void AddDetailsTable(const QString &detailTable, const QString &masterTable,
                         const QString &linkColumn, const QString &masterKeyColumn);

    // Bindings by call, for the record-editor tests' fixtures; forms declare theirs as a table
    // (BindControls).
    void BindEditField(const QString &table, const QString &column, QLineEdit *edit,
                       const QString &defaultText = {}, bool keepLast = false);
    void BindEditField(const QString &table, const QString &column, QPlainTextEdit *memo,
                       const QString &defaultText = {}, bool keepLast = false);
    // `values` are stored, `texts` shown; a companion check box is checked while the combo
    // holds a value that is not among `values` (free text).
    void BindComboBoxField(const QString &table, const QString &column, QComboBox *combo,
                           const QStringList &values, const QStringList &texts,
                           const QString &defaultText = {}, QCheckBox *companion = nullptr,
                           bool keepLast = false, bool bracket = false);
    void BindCheckBoxField(const QString &table, const QString &column, QCheckBox *check,
                           const QString &defaultText = QStringLiteral("0"), bool keepLast = false);
    void BindGestRangeField(const QString &table, const QString &column, TGestRange *range,
                            const QString &defaultText = {}, bool keepLast = false,
                            bool bracket = false);

    // Resolves every binding's control by object name and binds it to its column of `table`;
    // a control that does not exist is a programming error and throws.
    void BindControls(const QString &table, std::span<const Binding> bindings);
    // The same conversions without a column of the form's own row, for a form that shows
    // several rows of one kind in the same controls (one per centre, say) and reads and
    // writes them itself. The engineer's changes mark the record modified.
    struct BoundAccess
    {
        QString column;
        Reader reader;
        Writer writer;
        QString defaultText;
        bool keepLast = false;
        DefaultProvider provider; // empty: defaultText is the default
        bool bracket = false;
        std::function<void()> bound; // runs once the row is registered
    };
    std::vector<BoundAccess> AccessorsOf(std::span<const Binding> bindings);
    // A form of several rows of one table shown in the same controls declares them as a row
    // set (RowSetBinding.h), which registers itself here: the base loads it with the form's
    // record and writes it in the save's transaction, after the main and detail rows.
    void AddRowSet(RowSetBinding &rows);
    // The detail row sets of a save, written after the main row in this order: the rows of
    // the points a record expands into, the per-centre rows, then the rows the detail tables
    // refer to by id (the card positions, a command's own state points), then the detail
    // tables and the row sets.
    // A stager fills the per-centre rows from the shown record; it runs after Validate and
    // before the transaction begins, and writes nothing itself.
    void AddCentreRowsStager(std::function<void(CentreRows &)> stage);
    // A point form's own rows of the centres (PointCentreRows, or ObjectCentreRows for a record
    // of several points): `stage` fills the per-centre row set from them; they count as stored
    // once the save commits (before AfterCommit) and are dropped after a refused write, which
    // is reported as a clash of the IEC index (the rows up to the per-centre rows) or of the
    // point's address (the rows after them).
    void AddPointCentreRows(CentreRowsKeeper &rows, std::function<void(CentreRows &)> stage);
    // The rows of the points a record expands into (their point table's rows), written right
    // after the main row so that their per-centre rows find them.
    void AddPointRowsWriter(std::function<void()> write);
    void AddLinkedRowsWriter(std::function<void()> write);
    // Column `index` of the current row as a binding's writer takes it (a Yes/No column as
    // True or False, a number in the C locale, NULL as empty).
    static QString StoredText(const platform::db::Statement &row, int index);
    // Creates the controls of `bindings` (line edit, memo or check box by kind), each with its
    // caption in a label beside it, and binds them; returns their rows.
    QFormLayout *BuildBoundRows(const QString &table, std::span<const Binding> bindings,
                                QWidget *parent);

    void SetModified();
    void ClearModified();
    // Marks the record modified when the engineer changes `control` (line edit, memo, check
    // box, combo box), not while the form fills it. Every Bind... does this for its control.
    void WatchForChanges(QWidget *control);
    bool IsFilling() const { return m_filling; }
    // Runs `show` as the form's own filling: the controls' changes are no edits.
    void FillQuietly(const std::function<void()> &show);
    bool IsModified() const { return m_modified; }
    // Runs one statement now (inside the save's transaction when called from a save hook);
    // errors propagate. Values go in as parameters.
    long long ExecSql(const QString &sql, const std::vector<platform::db::Value> &params = {});
    // Runs the INSERT, then reads the key of the row it inserted (by its rowid); returns it as
    // text.
    QString InsertAndFetchKey(const QString &insertSql,
                              const std::vector<platform::db::Value> &params, const QString &table,
                              const QString &keyColumn);
    QString CurrentKeyText() const { return m_keyText; }
    // Shows the first record whose `column` reads as `value`; false when none does.
    bool LocateRecord(const QString &column, const QString &value);
    // Forgets the rows read so far: the next move or locate reads the table again (after the
    // form changed the table behind the record set's back).
    void ReloadRecordSet();
    // Validate, then the main row, the detail row sets and AfterSave in one transaction.
    // False when Validate refused or the save failed (the form is then as before the save).
    bool Save();

    // The record operations behind the actions, for descendants and tests.
    void MoveNext();
    void MovePrevious();
    void MoveToFirst();
    void MoveToLast();
    void AddExecute();
    void ApplyExecute();
    void DeleteExecute();

    // Where a descendant lays out its controls.
    QWidget *ClientArea() const { return m_clientArea; }

protected:
    // Hooks, in the order in which the design lists them. In single-row mode the base
    // provides the select, the key (the row id) and the delete (none).
    virtual QString GetSelectSql() const;
    virtual QString GetKeyField() const;
    virtual void ReportMainWriteError(const platform::DbError &error);
    virtual void ReportDetailWriteError(const platform::DbError &error);
    virtual void DeleteRecord();
    virtual void AfterDelete() {}
    // The base enables or disables the client area as a whole.
    virtual void EnableControls(bool enable);
    virtual void BeforeFirstLoad() {}
    virtual void AfterSave() {}
    virtual bool Validate() { return true; }
    virtual void AfterFirstLoad() {}
    virtual void AfterCommit() {}
    virtual void AfterLoadRecord() {}
    virtual void AfterInsert() {}
    virtual void AfterResetControls() {}
    virtual void AfterLoadRecordEnd() {}
    virtual void AfterUpdate() {}
    // Most records the set may hold; 0 = no limit.
    virtual int MaxRecords() { return 0; }
    // Whether the shown record may be deleted from this form (the Delete command's state).
    virtual bool DeleteAllowed() const { return true; }

    void FirstLoad();
    // Single-row mode: shows the row (or the defaults when the table has none, so that the
    // first save inserts it) and leaves the form unmodified.
    void LoadSingleRow();
    void LoadRecord();
    void RecountRecords();
    void NewRecord();
    void ResetControls();
    void DeleteCurrentRecord();

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct RecordSet;
    class OneReadScope;

    void registerField(const QString &table, BoundAccess access);
    void buildDesign();
    void UpdateActions();
    // `whole`: every column of every row, not only the keys.
    void openRecordSet(bool whole = false);
    // Every column of row `row` of the open set, or of the row with key `key`; none when the
    // row is gone.
    std::optional<std::vector<platform::db::Value>> readRow(int row);
    std::optional<std::vector<platform::db::Value>> readRowByKey(const QString &key);
    void closeRecordSet();
    QString keyOfRow(int row) const;
    void showEmpty();
    void move(int how);
    void ButtonOkClick();
    void ButtonCancelClick();
    void closeForm();
    // The UI edge of every action: errors end the action with a message, never the program.
    template <class F> void guarded(F &&action);

    void buildSingleRowDesign();

    platform::db::Connection &m_db;
    std::unique_ptr<FieldRegistry> m_registry;
    std::vector<RowSetBinding *> m_rowSets;
    std::vector<std::function<void(CentreRows &)>> m_centreStagers;
    std::vector<std::function<void()>> m_pointRowsWriters;
    std::vector<std::function<void()>> m_linkedWriters;
    CentreRows m_centreRows;
    CentreRowsKeeper *m_pointCentres = nullptr;
    bool m_singleRow = false;
    bool m_askOnClose = true;
    bool m_widthsFitted = false;
    QPushButton *m_singleRowApply = nullptr;
    QString m_tableName;
    QString m_keyText;
    bool m_loaded = false;
    bool m_modified = false;
    bool m_writePhase = false;
    bool m_filling = false;
    int m_recordOrdinal = 0;
    bool m_newRecordNumbered = true;
    int m_comboToggle = 0; // shared by the combo writers of the form
    std::unique_ptr<RecordSet> m_rs;
    std::unique_ptr<RecordSet> m_kept; // the rows read once by the running operation
    int m_oneReadDepth = 0;
    int m_operation = 0; // counts the record operations begun
    QString m_shownKey;  // key of the record the controls show; empty when none

    QWidget *m_clientArea = nullptr;
    QToolButton *m_buttonDel = nullptr;
    QToolButton *m_buttonAdd = nullptr;
    QPushButton *m_buttonOk = nullptr;
    QToolButton *m_buttonApply = nullptr;
    QPushButton *m_buttonCancel = nullptr;
    QLabel *m_labelRecNum = nullptr;
    QAction *m_next = nullptr;
    QAction *m_previus = nullptr;
    QAction *m_apply = nullptr;
    QAction *m_delete = nullptr;
    QAction *m_add = nullptr;
    QAction *m_moveFirst = nullptr;
    QAction *m_moveLast = nullptr;
};

} // namespace plantforge
