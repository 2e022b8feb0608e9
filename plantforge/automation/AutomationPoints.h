// The points an automation editor may name by their automation index: the index set and the
// descriptions, read once when the editor opens (points made elsewhere meanwhile are not seen).
#pragma once

#include <QMap>
#include <QSet>
#include <QString>

#include <optional>

class QLineEdit;

namespace platform::db {
class Connection;
}

namespace plantforge {

class AutomationPoints
{
public:
    // `sql` yields the automation index first and the description second; a later row with
    // the same index overwrites the description of an earlier one.
    void read(platform::db::Connection &db, const char *sql);
    void add(long long index, const QString &description);
    void describe(long long index, const QString &description);

    bool contains(long long index) const { return m_indexes.contains(index); }
    // The description of an index text exactly as typed ("07" is not 7's).
    QString descriptionOfText(const QString &text) const { return m_descriptions.value(text); }
    // The description of the number a text holds, whatever its leading zeros.
    QString descriptionOfNumber(const QString &text) const;

    // Every single point with an automation index on centre A, whatever its source.
    static constexpr char kSinglePointsSql[] =
        "SELECT A.AUTOM_INDX, S.DESCRIZIONE FROM SINGLEPOINTINFORMATION AS S, IEC_ADDR_LIST AS A "
        "WHERE S.INDICESPI = A.ID_PT AND A.CENTRO = 0 AND A.AUTOM_INDX > 0";

private:
    QSet<long long> m_indexes;
    QMap<QString, QString> m_descriptions;
};

// Digits and backspace only, as every automation index edit takes them.
void acceptDigitsOnly(QLineEdit *edit);

} // namespace plantforge
