// Candidate points of the automation editors.
#include "plantforge/automation/AutomationPoints.h"

#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <limits>

namespace plantforge {

void AutomationPoints::read(platform::db::Connection &db, const char *sql)
{
    platform::db::Statement st = db.prepare(sql);
    while (st.step()) {
        if (st.column(0).isNull())
            continue;
        add(st.column(0).toInt(),
            st.column(1).isNull() ? QString() : QString::fromStdString(st.column(1).toText()));
    }
}

void AutomationPoints::add(long long index, const QString &description)
{
    m_indexes.insert(index);
    describe(index, description);
}

void AutomationPoints::describe(long long index, const QString &description)
{
    m_descriptions.insert(QString::number(index), description);
}

QString AutomationPoints::descriptionOfNumber(const QString &text) const
{
    const std::optional<long long> n = numberOf(text);
    return n ? m_descriptions.value(QString::number(*n)) : QString();
}

std::optional<long long> AutomationPoints::numberOf(const QString &text)
{
    // Digits only, with a sign: the conversion below would stop at a NUL and read "1\0" as 1.
    const QString trimmed = text.trimmed();
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed[i];
        if ((c < u'0' || c > u'9') && !(i == 0 && (c == u'-' || c == u'+')))
            return std::nullopt;
    }
    bool ok = false;
    const long long v = trimmed.toLongLong(&ok);
    // The stored columns are 32-bit: a longer number is no index.
    if (!ok || v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return v;
}

void acceptDigitsOnly(QLineEdit *edit)
{
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

} // namespace plantforge
