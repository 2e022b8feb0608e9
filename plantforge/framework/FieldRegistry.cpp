// Bindings keyed by column name; statements carry the values as parameters, never as text.
#include "plantforge/framework/FieldRegistry.h"

#include "plantforge/core/WholeNumber.h"

#include <QRegularExpression>
#include <QStringList>


namespace plantforge {

using platform::db::Value;

void FieldRegistry::bind(const QString &column, Field field)
{
    m_fields[column] = std::move(field);
}

void FieldRegistry::addDetail(const QString &detailTable, DetailLink link)
{
    m_details[detailTable] = std::move(link);
}

void FieldRegistry::setFieldType(const QString &column, FieldType type)
{
    auto it = m_fields.find(column);
    if (it != m_fields.end())
        it->second.type = type;
}

void FieldRegistry::writeAll(const std::function<QString(const QString &)> &textOf) const
{
    for (const auto &[column, field] : m_fields)
        field.writer(textOf(column));
}

void FieldRegistry::writeDefaults() const
{
    for (const auto &[column, field] : m_fields)
        field.writer(field.defaultProvider ? field.defaultProvider() : field.defaultText);
}

QString FieldRegistry::sqlName(const QString &name, bool bracket)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (bracket || !plain.match(name).hasMatch())
        return '[' + name + ']';
    return name;
}

FieldRegistry::FieldType FieldRegistry::typeOfDeclared(const std::string &declared)
{
    const QString t = QString::fromStdString(declared).toUpper();
    const bool text = t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT")) ||
                      t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("MEMO")) ||
                      t.contains(QLatin1String("STRING"));
    return text ? FieldType::Text : FieldType::Other;
}

Value FieldRegistry::valueOf(const QString &text, FieldType type)
{
    if (text.isEmpty())
        return nullptr;
    if (type == FieldType::Text)
        return text.toStdString();
    static const QRegularExpression real(
        QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    // A checked edit's " 12" or "+12" is the number 12, bound as one.
    if (const std::optional<long long> v = WholeNumber::parseAny(text))
        return *v;
    if (real.match(text).hasMatch())
        return text.toDouble();
    // Jet's Yes/No texts, as a yes/no column is read.
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return text.toStdString();
}

void FieldRegistry::appendColumns(const QString &table, QStringList &names,
                                  std::vector<Value> &values, bool assignments)
{
    for (auto &[column, field] : m_fields) {
        if (field.table != table)
            continue;
        const QString raw = field.reader();
        field.lastRead = raw;
        if (field.keepLast)
            field.defaultText = raw;
        const QString name = sqlName(column, field.bracket);
        names << (assignments ? name + QStringLiteral("=?") : name);
        values.push_back(valueOf(raw, field.type));
    }
}

BoundStatement FieldRegistry::mainInsert(const QString &table)
{
    QStringList names;
    std::vector<Value> values;
    appendColumns(table, names, values, false);
    if (names.isEmpty())
        return {};
    QStringList marks;
    for (qsizetype i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    const QString sql = QStringLiteral("INSERT INTO ") + sqlName(table) + '(' + names.join(',') +
                        QStringLiteral(") VALUES (") + marks.join(',') + ')';
    return {sql.toStdString(), std::move(values)};
}

BoundStatement FieldRegistry::detailInsert(const QString &detailTable, const QString &keyText)
{
    const auto link = m_details.find(detailTable);
    if (link == m_details.end())
        return {};
    QStringList names{sqlName(link->second.linkColumn)};
    std::vector<Value> values{valueOf(keyText, FieldType::Other)};
    appendColumns(detailTable, names, values, false);
    QStringList marks;
    for (qsizetype i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    const QString sql = QStringLiteral("INSERT INTO ") + sqlName(detailTable) +
                        QStringLiteral(" (") + names.join(',') + QStringLiteral(") VALUES (") +
                        marks.join(',') + ')';
    return {sql.toStdString(), std::move(values)};
}

BoundStatement FieldRegistry::update(const QString &table, const QString &keyColumn,
                                     const QString &keyText)
{
    QStringList assignments;
    std::vector<Value> values;
    appendColumns(table, assignments, values, true);
    if (assignments.isEmpty())
        return {};
    values.push_back(valueOf(keyText, FieldType::Other));
    const QString sql = QStringLiteral("UPDATE ") + sqlName(table) + QStringLiteral(" SET ") +
                        assignments.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") +
                        sqlName(keyColumn) + QStringLiteral("=?");
    BoundStatement statement{sql.toStdString(), std::move(values)};
    const auto written = m_fields.find(keyColumn);
    if (written != m_fields.end() && written->second.table == table)
        statement.keyText = written->second.lastRead;
    return statement;
}

std::map<QString, QString> FieldRegistry::defaultTexts() const
{
    std::map<QString, QString> texts;
    for (const auto &[column, field] : m_fields)
        texts[column] = field.defaultText;
    return texts;
}

void FieldRegistry::restoreDefaultTexts(const std::map<QString, QString> &texts)
{
    for (auto &[column, field] : m_fields) {
        const auto it = texts.find(column);
        if (it != texts.end())
            field.defaultText = it->second;
    }
}

} // namespace plantforge
