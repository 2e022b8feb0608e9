#include "plantforge/points_103/Iec103Block.h"

#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <string>

namespace plantforge::iec103 {

using platform::db::Value;

void LineList::Fill(platform::db::Connection &db, QComboBox &combo,
                    const std::function<bool(int type)> &accepts)
{
    const QSignalBlocker quiet(&combo);
    combo.clear();
    m_ids.clear();
    m_types.clear();
    m_entries.clear();
    platform::db::Statement st = db.prepare(
        "SELECT E.IndiceSubtelaio AS SUB, E.PostoCarta + 1 AS PC, MIN(B.LINE_Elkan) + 1 AS LINEA, "
        "B.ID_PROT, P.TYPE FROM EQUIPAGGIAMENTO AS E, PARMS_BIND_Elkan AS B, PROTOCOLS AS P "
        "WHERE B.ID_SK = E.ID_SCHEDA AND B.ID_PROT = P.ID "
        "GROUP BY B.ID_PROT, E.IndiceSubtelaio, E.PostoCarta, P.TYPE");
    while (st.step()) {
        const int type = int(st.column(4).toInt());
        if (!accepts(type))
            continue;
        const QString prefix = type == kMasterLineType ? QStringLiteral("103 SK (") : QString();
        combo.addItem(prefix + QString::number(st.column(0).toInt()) + u',' +
                      QString::number(st.column(1).toInt()) + QStringLiteral(") Line ") +
                      QString::number(st.column(2).toInt()));
        const int id = int(st.column(3).toInt());
        m_entries[id] = int(m_ids.size());
        m_ids.push_back(id);
        m_types.push_back(type);
    }
    combo.setCurrentIndex(-1);
}

int LineList::IdOf(int entry) const
{
    return entry >= 0 && entry < int(m_ids.size()) ? m_ids[entry] : 0;
}

int LineList::TypeOf(int entry) const
{
    return entry >= 0 && entry < int(m_types.size()) ? m_types[entry] : 0;
}

int LineList::EntryOf(int lineId) const
{
    const auto it = m_entries.find(lineId);
    return it == m_entries.end() ? -1 : it->second;
}

void FillLinkAddresses(platform::db::Connection &db, QComboBox &combo, int lineId)
{
    const QSignalBlocker quiet(&combo);
    combo.clear();
    platform::db::Statement st = db.prepare("SELECT LINK_ADDR FROM FRONTEND_103_MST WHERE LINE_ID = ?");
    st.bindAll({lineId});
    while (st.step())
        combo.addItem(st.column(0).isNull() ? QString()
                                            : QString::fromStdString(st.column(0).toText()));
    combo.setCurrentIndex(-1);
}

void ChoiceList::Offer(const QStringList &items)
{
    values = items;
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(-1);
}

QString ChoiceList::Text() const
{
    if (combo->isEditable())
        return combo->currentText().trimmed();
    const int i = combo->currentIndex();
    return i >= 0 && i < values.size() ? values[i] : QString();
}

bool ChoiceList::Show(const QString &text)
{
    const QSignalBlocker quiet(combo);
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        combo->setCurrentIndex(-1);
        if (combo->isEditable())
            combo->setEditText(QString());
        return true;
    }
    const int i = values.indexOf(t);
    if (i >= 0) {
        combo->setCurrentIndex(i);
        return true;
    }
    combo->setEditable(true);
    combo->setCurrentIndex(-1);
    combo->setEditText(t);
    return false;
}

void ChoiceList::SetTyped(bool typed)
{
    if (combo->isEditable() == typed)
        return;
    const QSignalBlocker quiet(combo);
    const QString kept = Text();
    combo->setEditable(typed);
    const int i = values.indexOf(kept);
    combo->setCurrentIndex(i);
    if (typed && i < 0)
        combo->setEditText(kept);
}

bool ChoiceList::Chosen() const
{
    return combo->isEditable() ? !combo->currentText().trimmed().isEmpty()
                               : combo->currentIndex() >= 0;
}

namespace {

void showClash(QWidget *parent, const Address &a)
{
    platform::ui::messageBox(
        parent, QStringLiteral("ERROR"),
        QStringLiteral("Point is not unique, the combination Line,  Link Address = %1, Common "
                       "Address = %2, Function Type = %3 and Information Number = %4 is "
                       "already used")
            .arg(a.link)
            .arg(a.common)
            .arg(a.fun)
            .arg(a.inf),
        platform::ui::Icon::Error, platform::ui::Buttons::Ok);
}

constexpr const char *kSameAddress =
    " WHERE ID_LINEA = ? AND COMM_ADDR = ? AND SLAVE_ADDR = ? AND FUN_TYPE = ? AND INFO_NUMBER = ?";

} // namespace

bool AddressIsFree(platform::db::Connection &db, QWidget *parent, const Address &a,
                   const std::vector<const char *> &others, const char *own, const char *ownKey,
                   const QString &key)
{
    const std::vector<Value> values = {a.line, a.common, a.link, a.fun, a.inf};
    bool free = true;
    // The tables are the editors' own constants; the values go in as parameters.
    std::string sql;
    std::vector<Value> params;
    for (const char *table : others) {
        if (!sql.empty())
            sql += " UNION ";
        sql += std::string("SELECT ID_LINEA, COMM_ADDR, SLAVE_ADDR, FUN_TYPE, INFO_NUMBER FROM ") +
               table + kSameAddress;
        params.insert(params.end(), values.begin(), values.end());
    }
    if (!sql.empty()) {
        platform::db::Statement st = db.prepare(sql);
        st.bindAll(params);
        if (st.step()) {
            showClash(parent, a);
            free = false;
        }
    }
    platform::db::Statement st =
        db.prepare(std::string("SELECT ") + ownKey + " FROM " + own + kSameAddress);
    st.bindAll(values);
    bool reported = false;
    while (st.step()) {
        if (key.isEmpty()) {
            // A new object clashes with any row: one box.
            if (!reported)
                showClash(parent, a);
            reported = true;
            free = false;
            continue;
        }
        const QString rowKey =
            st.column(0).isNull() ? QString() : QString::fromStdString(st.column(0).toText());
        if (rowKey == key)
            continue;
        showClash(parent, a);
        free = false;
    }
    return free;
}

QString FunInfRefusal(std::span<const FunInfRule> rules, long long inf, long long fun)
{
    for (const FunInfRule &r : rules) {
        if (inf < r.firstInf || inf > r.lastInf)
            continue;
        for (int f : r.funs)
            if (f == fun)
                return {};
        return QString::fromLatin1(r.refusal);
    }
    return {};
}

bool CheckFunInf(std::span<const FunInfRule> rules, QWidget *parent, long long inf, long long fun)
{
    const QString refusal = FunInfRefusal(rules, inf, fun);
    if (refusal.isEmpty())
        return true;
    platform::ui::messageBox(parent, QStringLiteral("ERROR"),
                             QStringLiteral("With Information Number %1").arg(inf) + refusal,
                             platform::ui::Icon::Error, platform::ui::Buttons::Ok);
    return false;
}

} // namespace plantforge::iec103
