// The rows of one table that a form shows one at a time in the same bound controls (one row per
// centre, one per zone). The form declares the columns once; the record-editor base loads the
// rows with the form, keeps each row's texts while the engineer moves between them, and writes
// them back inside its save transaction.
#pragma once

#include "plantforge/framework/Tfrm_base_db_table.h"

#include <QString>

#include <span>
#include <vector>

namespace plantforge {

class RowSetBinding
{
public:
    enum class Write {
        EveryRow,    // each key's row is updated, or inserted when the table has none
        PresentRows, // the table's rows are replaced by the rows marked present, in key order
    };
    using Reader = Tfrm_base_db_table::Reader;
    using Writer = Tfrm_base_db_table::Writer;

    // `keys`: the key values the form shows, in order; a stored row of another key is left out.
    // Registers itself with `form`, whose member it is.
    RowSetBinding(Tfrm_base_db_table &form, QString table, QString keyColumn,
                  std::vector<long long> keys, Write write);

    // Columns, in the order their writers run when a row is shown.
    void bind(std::span<const Binding> bindings);
    void bind(Tfrm_base_db_table::BoundAccess column);
    // A value each row keeps in a control without a column of its own; at load it is what the
    // column writers left in the control.
    void hold(const QString &name, Reader reader, Writer writer);

    int rowCount() const { return int(m_keys.size()); }
    int current() const { return m_current; }
    // Takes the controls into the current row, then shows row `row`.
    void show(int row);
    // The controls into the current row.
    void take();
    // A column's (or held value's) text of row `row`, as the controls last gave it.
    QString text(int row, const QString &name) const;
    bool present(int row) const { return m_rows[row].present; }
    bool presentAtLoad(int row) const { return m_rows[row].presentAtLoad; }
    void setPresent(int row, bool present) { m_rows[row].present = present; }

    // Called by the base: with the form's load (its controls filling), and inside its save.
    void load();
    void save();
    // After a commit: what was written is now what was loaded.
    void committed();

private:
    struct Column
    {
        QString name;
        bool stored;
        bool text = false; // a text column: values are written as text
        Reader reader;
        Writer writer;
    };
    struct Row
    {
        std::vector<QString> texts;
        bool present = false;
        bool presentAtLoad = false;
    };

    std::vector<QString> readControls() const;
    void showRow(const Row &row);
    int indexOf(const QString &name) const;

    Tfrm_base_db_table &m_form;
    QString m_table;
    QString m_keyColumn;
    std::vector<long long> m_keys;
    Write m_write;
    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    int m_current = 0;
};

} // namespace plantforge
