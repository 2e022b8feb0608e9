// Reading, staging and committing the per-centre rows of a record's several points.
#include "plantforge/framework/ObjectCentreRows.h"

#include "plantforge/core/WholeNumber.h"
#include "platform/db/Value.h"

#include <algorithm>

namespace plantforge {

namespace {

// A typed or pasted number; 0 for an empty text or one that is no number.
long long numberOr0(const QString &text)
{
    return WholeNumber::parse(text).value_or(0);
}

QString storedNumber(int value)
{
    return value >= 0 ? QString::number(value) : QString();
}

} // namespace

void ObjectCentreRows::AddPoint()
{
    m_points.emplace_back();
    m_staged.emplace_back();
}

std::array<PointCentreRows::Stored, ObjectCentreRows::kCentres>
ObjectCentreRows::Load(platform::db::Connection &db, int point, const QString &id, bool used)
{
    const auto rows = PointCentreRows::Read(db, numberOr0(id));
    Point &p = (*this)[point];
    p.id = id;
    p.used = used;
    p.autom = p.automStored =
        rows[0].automIndex > 0 ? QString::number(rows[0].automIndex) : QStringLiteral("0");
    for (int c = 0; c < m_centres; ++c) {
        p.iec[c] = p.iecStored[c] = storedNumber(rows[c].iecAddr);
        p.comm[c] = p.commStored[c] = storedNumber(rows[c].commAddr);
    }
    m_staged[std::size_t(point)] = {};
    return rows;
}

ObjectCentreRows::Staged ObjectCentreRows::staging(const Point &p)
{
    Staged s;
    s.staged = true;
    s.id = numberOr0(p.id);
    s.previousId = p.id;
    s.automStored = p.autom;
    return s;
}

void ObjectCentreRows::Stage(CentreRows &rows, const Centres &centres, int identificationMode)
{
    for (int n = 0; n < size(); ++n) {
        Point &p = m_points[std::size_t(n)];
        Staged staged = staging(p);
        const long long autom = numberOr0(p.autom);
        for (int c = 0; c < m_centres; ++c) {
            const bool shown = p.used && !p.iec[c].isEmpty();
            const bool stored = !p.iecStored[c].isEmpty();
            long long iec = numberOr0(p.iec[c]);
            long long comm = numberOr0(p.comm[c]);
            if (identificationMode == 2 && centres[c].treat == 0)
                iec = comm = 0;
            CentreRows::Columns columns = {
                {"IEC_ADDR", iec},
                {"COMM_ADDR", comm},
                {"AUTOM_INDX", autom},
                {"TREAT", centres[c].treat},
                {"DATASET_ID", std::max(0, centres[c].datasetId)},
                {"INVERT", 0},
                {"TIPO_PT", 0},
            };
            if (shown && !stored)
                rows.Insert(staged.id, c, std::move(columns));
            else if (shown)
                rows.Update(staged.id, c, std::move(columns));
            else if (stored)
                rows.Remove(staged.id, c);
            staged.keepsRows = staged.keepsRows || shown;
            staged.iecStored[c] = shown ? p.iec[c] : QString();
            staged.commStored[c] = shown ? p.comm[c] : QString();
        }
        if (!p.used)
            p.id = QStringLiteral("0");
        m_staged[std::size_t(n)] = std::move(staged);
    }
}

void ObjectCentreRows::StageAddresses(CentreRows &rows, int point, int type,
                                      const std::array<bool, kCentres> &noAddresses)
{
    const Point &p = (*this)[point];
    Staged staged = staging(p);
    const long long autom = numberOr0(p.autom);
    for (int c = 0; c < m_centres; ++c) {
        const QString shown = p.iec[c].trimmed();
        staged.iecStored[c] = shown;
        staged.commStored[c] = shown.isEmpty() ? QString() : p.comm[c];
        if (shown.isEmpty()) {
            if (!p.iecStored[c].isEmpty())
                rows.Remove(staged.id, c);
            continue;
        }
        staged.keepsRows = true;
        const long long iec = noAddresses[c] ? 0 : numberOr0(shown);
        const long long comm = noAddresses[c] ? 0 : numberOr0(p.comm[c]);
        rows.UpdateOrInsert(staged.id, c,
                            {{"IEC_ADDR", iec}, {"COMM_ADDR", comm}, {"AUTOM_INDX", autom}},
                            {{"TIPO_PT", type}});
    }
    m_staged[std::size_t(point)] = std::move(staged);
}

void ObjectCentreRows::Commit()
{
    for (int n = 0; n < size(); ++n) {
        Staged &s = m_staged[std::size_t(n)];
        if (!s.staged)
            continue;
        Point &p = m_points[std::size_t(n)];
        p.iecStored = s.iecStored;
        p.commStored = s.commStored;
        p.automStored = s.automStored;
        s = {};
    }
}

void ObjectCentreRows::RolledBack()
{
    for (int n = 0; n < size(); ++n) {
        Staged &s = m_staged[std::size_t(n)];
        if (s.staged)
            m_points[std::size_t(n)].id = s.previousId;
        s = {};
    }
}

} // namespace plantforge
