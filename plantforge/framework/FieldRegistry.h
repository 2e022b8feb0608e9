// The control-to-column bindings of one record editor and the statements built from them.
#pragma once

#include "platform/db/Value.h"

#include <QString>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace plantforge {

// One statement with its values as parameters; empty when there is nothing to run.
struct BoundStatement
{
    std::string sql;
    std::vector<platform::db::Value> params;
    // An UPDATE that writes its own key column: the key text written; else empty.
    QString keyText;
    bool empty() const { return sql.empty(); }
};

class FieldRegistry
{
public:
    using Reader = std::function<QString()>;
    using Writer = std::function<void(const QString &)>;
    using DefaultProvider = std::function<QString()>;

    // How a column's value is written: text columns always as text; others as numbers
    // when they read as plain numbers.
    enum class FieldType { NotRecorded, Text, Other };

    struct Field
    {
        QString table;
        Reader reader;
        Writer writer;
        DefaultProvider defaultProvider; // empty: defaultText is the default
        QString defaultText;
        bool keepLast = false;
        bool bracket = false;
        FieldType type = FieldType::NotRecorded;
        QString lastRead; // the text the last statement wrote
    };

    struct DetailLink
    {
        QString masterTable;
        QString linkColumn;
        QString masterKeyColumn;
    };

    // A second binding of the same column replaces the first.
    void bind(const QString &column, Field field);
    void addDetail(const QString &detailTable, DetailLink link);

    // Ascending column name: the order of loads, resets and statements.
    const std::map<QString, Field> &fields() const { return m_fields; }
    const std::map<QString, DetailLink> &details() const { return m_details; }
    void setFieldType(const QString &column, FieldType type);

    // Shows `textOf(column)` in every bound control.
    void writeAll(const std::function<QString(const QString &column)> &textOf) const;
    // Shows every column's default (the provider's text where there is one).
    void writeDefaults() const;

    // Statements of a save. Reading a keep-last column makes its value the next default.
    BoundStatement mainInsert(const QString &table);
    BoundStatement detailInsert(const QString &detailTable, const QString &keyText);
    BoundStatement update(const QString &table, const QString &keyColumn, const QString &keyText);

    // The keep-last defaults, so a failed save can leave them as they were.
    std::map<QString, QString> defaultTexts() const;
    void restoreDefaultTexts(const std::map<QString, QString> &texts);

    // A column name as SQL: bracketed when asked or when it holds other than [A-Za-z0-9_].
    static QString sqlName(const QString &name, bool bracket = false);
    // Text for the declared types of text columns, Other for the rest.
    static FieldType typeOfDeclared(const std::string &declared);
    // A text as the parameter a column of `type` receives: NULL for empty, numbers bare.
    static platform::db::Value valueOf(const QString &text, FieldType type);

private:
    void appendColumns(const QString &table, QStringList &names,
                       std::vector<platform::db::Value> &values, bool assignments);

    std::map<QString, Field> m_fields;
    std::map<QString, DetailLink> m_details;
};

} // namespace plantforge
