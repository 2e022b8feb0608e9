// Candidate points of the automation editors.
#include "plantforge/automation/AutomationPoints.h"

#include "plantforge/core/WholeNumber.h"

#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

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
    const std::optional<long long> n = WholeNumber::parse(text);
    return n ? m_descriptions.value(QString::number(*n)) : QString();
}

void acceptDigitsOnly(QLineEdit *edit)
{
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

} // namespace plantforge
