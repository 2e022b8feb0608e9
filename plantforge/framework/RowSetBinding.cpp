#include "plantforge/framework/RowSetBinding.h"

#include "plantforge/framework/FieldRegistry.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QStringList>

#include <utility>

namespace plantforge {

RowSetBinding::RowSetBinding(Tfrm_base_db_table &form, QString table, QString keyColumn,
                             std::vector<long long> keys, Write write)
    : m_form(form), m_table(std::move(table)), m_keyColumn(std::move(keyColumn)),
      m_keys(std::move(keys)), m_write(write), m_rows(m_keys.size())
{
    form.AddRowSet(*this);
}

void RowSetBinding::bind(std::span<const Binding> bindings)
{
    for (Tfrm_base_db_table::BoundAccess &a : m_form.AccessorsOf(bindings))
        bind(std::move(a));
}

void RowSetBinding::bind(Tfrm_base_db_table::BoundAccess column)
{
    m_columns.push_back({column.column, true, false, std::move(column.reader),
                         std::move(column.writer)});
}

void RowSetBinding::hold(const QString &name, Reader reader, Writer writer)
{
    m_columns.push_back({name, false, false, std::move(reader), std::move(writer)});
}

int RowSetBinding::indexOf(const QString &name) const
{
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    throw platform::Error("row set of " + m_table.toStdString() + " has no column " +
                          name.toStdString());
}

QString RowSetBinding::text(int row, const QString &name) const
{
    const std::vector<QString> &texts = m_rows[row].texts;
    const int i = indexOf(name);
    return i < int(texts.size()) ? texts[i] : QString();
}

std::vector<QString> RowSetBinding::readControls() const
{
    std::vector<QString> texts;
    for (const Column &c : m_columns)
        texts.push_back(c.reader());
    return texts;
}

void RowSetBinding::showRow(const Row &row)
{
    m_form.FillQuietly([&] {
        for (size_t i = 0; i < m_columns.size() && i < row.texts.size(); ++i)
            m_columns[i].writer(row.texts[i]);
    });
}

void RowSetBinding::take()
{
    if (!m_rows.empty())
        m_rows[m_current].texts = readControls();
}

void RowSetBinding::show(int row)
{
    take();
    m_current = row;
    showRow(m_rows[m_current]);
}

void RowSetBinding::load()
{
    QStringList names{FieldRegistry::sqlName(m_keyColumn)};
    std::vector<int> stored;
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].stored) {
            names << FieldRegistry::sqlName(m_columns[i].name);
            stored.push_back(int(i));
        }
    // A row the table does not hold shows what the controls show before any row.
    const std::vector<QString> blank = readControls();
    for (Row &r : m_rows)
        r = Row{blank, false, false};
    // The names are the form's own constants.
    platform::db::Statement st = m_form.Database().prepare(
        ("SELECT " + names.join(QStringLiteral(", ")) + " FROM " + FieldRegistry::sqlName(m_table))
            .toStdString());
    for (size_t s = 0; s < stored.size(); ++s)
        m_columns[stored[s]].text = FieldRegistry::typeOfDeclared(st.columnDeclaredType(
                                        int(s) + 1)) == FieldRegistry::FieldType::Text;
    while (st.step()) {
        const long long key = st.column(0).toInt();
        size_t row = 0;
        while (row < m_keys.size() && m_keys[row] != key)
            ++row;
        if (row == m_keys.size())
            continue;
        // Through the controls once, so the row holds what showing it and saving would write
        // and the held values are what the columns imply.
        Row shown{blank, true, true};
        for (size_t s = 0; s < stored.size(); ++s)
            shown.texts[stored[s]] = Tfrm_base_db_table::StoredText(st, int(s) + 1);
        m_form.FillQuietly([&] {
            for (int i : stored)
                m_columns[i].writer(shown.texts[i]);
        });
        shown.texts = readControls();
        m_rows[row] = std::move(shown);
    }
    m_current = 0;
    if (!m_rows.empty())
        showRow(m_rows[0]);
}

void RowSetBinding::save()
{
    take();
    platform::db::Connection &db = m_form.Database();
    QStringList names, marks, sets;
    std::vector<int> stored;
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].stored) {
            const QString name = FieldRegistry::sqlName(m_columns[i].name);
            names << name;
            marks << QStringLiteral("?");
            sets << name + QStringLiteral(" = ?");
            stored.push_back(int(i));
        }
    const QString table = FieldRegistry::sqlName(m_table);
    const QString key = FieldRegistry::sqlName(m_keyColumn);
    auto valuesOf = [&](size_t row) {
        std::vector<platform::db::Value> values;
        for (int i : stored)
            values.push_back(FieldRegistry::valueOf(
                m_rows[row].texts[i], m_columns[i].text ? FieldRegistry::FieldType::Text
                                                        : FieldRegistry::FieldType::Other));
        values.emplace_back(m_keys[row]);
        return values;
    };
    // Prepared once, re-bound per row.
    platform::db::Statement insert =
        db.prepare(("INSERT INTO " + table + " (" + (names + QStringList{key}).join(u", ") +
                    ") VALUES (" + (marks + QStringList{QStringLiteral("?")}).join(u", ") + ")")
                       .toStdString());
    auto run = [](platform::db::Statement &st, const std::vector<platform::db::Value> &values) {
        st.reset();
        st.bindAll(values);
        while (st.step()) {
        }
    };
    if (m_write == Write::PresentRows) {
        db.execute(("DELETE FROM " + table).toStdString());
        for (size_t row = 0; row < m_rows.size(); ++row)
            if (m_rows[row].present)
                run(insert, valuesOf(row));
        return;
    }
    platform::db::Statement update = db.prepare(
        ("UPDATE " + table + " SET " + sets.join(u", ") + " WHERE " + key + " = ?").toStdString());
    for (size_t row = 0; row < m_rows.size(); ++row) {
        const std::vector<platform::db::Value> values = valuesOf(row);
        const long long before = db.totalChanges();
        run(update, values);
        // A key without its row gets one, so what was edited for it is kept.
        if (db.totalChanges() == before)
            run(insert, values);
    }
}

void RowSetBinding::committed()
{
    for (Row &r : m_rows)
        r.presentAtLoad = r.present;
}

} // namespace plantforge
