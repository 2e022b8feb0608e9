// Loading, checking and staging a point's per-centre rows.
#include "plantforge/framework/PointCentreRows.h"

#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/SessionValues.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TCentrePanel.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/db/Value.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>

#include <optional>

namespace plantforge {

using platform::db::Value;

namespace {

// A typed or pasted number; none for an empty text or one that is no number.
std::optional<long long> number(const QString &text)
{
    return WholeNumber::parse(text);
}

bool refuse(int message, QWidget *parent)
{
    ShowErrorMessage(message, parent);
    return false;
}

} // namespace

std::array<PointCentreRows::Stored, PointCentreRows::kCentres>
PointCentreRows::Read(platform::db::Connection &db, long long point)
{
    std::array<Stored, kCentres> values{};
    std::array<bool, kCentres> seen{};
    platform::db::Statement st =
        db.prepare("SELECT CENTRO, IEC_ADDR, TREAT, DATASET_ID, AUTOM_INDX, COMM_ADDR "
                   "FROM IEC_ADDR_LIST WHERE ID_PT = ?");
    st.bindAll({point});
    const auto column = [&st](int i, int missing) {
        const Value v = st.column(i);
        return v.isNull() ? missing : int(v.toInt());
    };
    while (st.step()) {
        if (st.column(0).isNull())
            continue;
        const long long c = st.column(0).toInt();
        // The first row of a centre counts.
        if (c < 0 || c >= kCentres || seen[c])
            continue;
        seen[c] = true;
        values[c] = {column(1, -1), column(2, 0), column(3, -1), column(4, 0), column(5, -1), true};
    }
    return values;
}

int PointCentreRows::NextFreeIecAddress(platform::db::Connection &db, int centre,
                                        const QString &kindMaxSql, bool skipReserved)
{
    const Value pv = db.scalar("SELECT PROTVERS FROM PARAMETRI_GENERALI");
    const int protVers = pv.isNull() ? 0 : int(pv.toInt());
    long long highest = 0;
    if (protVers == 2) {
        // 200001..200064 are reserved: never proposed, never counted.
        const Value v = db.scalar("SELECT MAX(IEC_ADDR) FROM IEC_ADDR_LIST WHERE CENTRO = ? AND "
                                  "(IEC_ADDR < 200001 OR IEC_ADDR > 200064)",
                                  {centre});
        highest = v.isNull() ? 0 : v.toInt();
        skipReserved = true;
    } else if (!kindMaxSql.isEmpty()) {
        // The kind's text ends in "CENTRO = "; the centre goes in as a parameter.
        platform::db::Statement st = db.prepare((kindMaxSql + QStringLiteral("\n?")).toStdString());
        st.bindAll({centre});
        if (st.step() && !st.column(0).isNull())
            highest = st.column(0).toInt();
    }
    if (skipReserved && highest == 200000)
        highest = 200064;
    return int(highest + 1);
}

int PointCentreRows::ProposedCommonAddress(platform::db::Connection &db, int centre,
                                           bool pointHasRow)
{
    // A row of the point without common address stands for 0: the line's address follows.
    if (!pointHasRow) {
        platform::db::Statement rows =
            db.prepare("SELECT COMM_ADDR FROM IEC_ADDR_LIST WHERE CENTRO = ?");
        rows.bindAll({centre});
        long long candidate = 0;
        while (rows.step())
            candidate = rows.column(0).isNull() ? 0 : rows.column(0).toInt();
        if (candidate != 0)
            return int(candidate);
    }
    platform::db::Statement lines =
        db.prepare("SELECT A.COMM_ADDR AS CA FROM PARMS_104 AS A, PARMS_BIND_CENT AS B "
                   "WHERE B.ID_PROT = A.ID_PROT AND B.CENTR_BIND = ? "
                   "UNION SELECT A.COM_ADDR_ASDU FROM PARMS_101 AS A, PARMS_BIND_CENT AS B "
                   "WHERE B.ID_PROT = A.ID_PROT AND B.CENTR_BIND = ?");
    lines.bindAll({centre, centre});
    if (lines.step() && !lines.column(0).isNull())
        return int(lines.column(0).toInt());
    return 0;
}

int PointCentreRows::NextPointIndex(platform::db::Connection &db)
{
    const Value v = db.scalar("SELECT MAX(INDICE_IEC) FROM QUERY_INDICI_IEC");
    return v.isNull() ? 1 : int(v.toInt() + 1);
}

PointCentreRows::PointCentreRows(platform::db::Connection &db, TCentrePanel &panel,
                                 QLineEdit &automIndex)
    : m_db(db), m_panel(panel), m_automIndex(automIndex)
{}

void PointCentreRows::Load(const QString &pointIndex)
{
    m_pointIndex = pointIndex;
    m_hasStaged = false;
    const auto rows = Read(m_db, number(pointIndex).value_or(0));
    m_automIndex.setText(QStringLiteral("0"));
    if (rows[0].automIndex > 0)
        m_automIndex.setText(QString::number(rows[0].automIndex));
    m_stored.automIndex = m_automIndex.text();
    TCentrePanel::Centres centres;
    for (int c = 0; c < kCentres; ++c) {
        TCentrePanel::Centre &shown = centres[c];
        shown.treat = rows[c].treat;
        // A row without dataset keeps the one the centre showed last, unless the panel gives
        // back what it was given: then the row's none goes back unless the centre is shown.
        if (rows[c].datasetId > 0)
            shown.datasetId = rows[c].datasetId;
        else if (rows[c].exists && m_panel.DatasetAsShown())
            shown.datasetId = 0;
        else
            shown.datasetId = m_panel.CentresShown()[c].datasetId;
        m_stored.iecAddr[c] = rows[c].iecAddr >= 0 ? QString::number(rows[c].iecAddr) : QString();
        shown.iecAddr = m_stored.iecAddr[c];
        if (shown.iecAddr.isEmpty()) {
            // A centre without row proposes what the last save of this form wrote.
            shown.iecAddr = QString::number(NextIecAddress ? NextIecAddress(c) : 1);
            shown.treat = m_stored.treat[c];
            if (!m_stored.datasetIds[c].isEmpty()) {
                shown.datasetId = m_stored.datasetIds[c].toInt();
            } else {
                const Value first = m_db.scalar("SELECT ID FROM DATASET_LIST WHERE TYPE = 1");
                shown.datasetId = first.isNull() ? 0 : int(first.toInt());
            }
            shown.datasetId = m_panel.ProposedDataset(shown.datasetId);
        }
        m_stored.commAddr[c] =
            rows[c].commAddr >= 0 ? QString::number(rows[c].commAddr) : QString();
        shown.commAddr = m_stored.commAddr[c];
        if (shown.commAddr.isEmpty())
            shown.commAddr = QString::number(ProposedCommonAddress(m_db, c, rows[c].exists));
    }
    m_panel.SetCentres(centres);
}

bool PointCentreRows::HasTreatedCentre() const
{
    for (const TCentrePanel::Centre &c : m_panel.CentresShown())
        if (c.treat > 0)
            return true;
    return false;
}

bool PointCentreRows::Validate(QWidget *parent)
{
    const TCentrePanel::Centres &centres = m_panel.StoreShownCentre();
    const int ident = m_panel.IdentificationType();
    const QString autom = m_automIndex.text().trimmed();
    if (ident == 2 && !HasTreatedCentre() && (autom.isEmpty() || autom == QLatin1String("0")))
        return refuse(1087, parent);
    for (int c = 0; c < kCentres; ++c) {
        if (ident == 2 && centres[c].treat <= 0)
            continue;
        const std::optional<long long> iec = number(centres[c].iecAddr);
        if (!iec || *iec < 1 || *iec > 16777215)
            return refuse(1009, parent);
        const std::optional<long long> comm = number(centres[c].commAddr);
        if (!comm || *comm < 0 || *comm > 65534 || (*comm == 0 && ident == 2) ||
            (*comm == 0 && ident == 1 && c == 0))
            return refuse(1060, parent);
        if (centres[c].iecAddr == m_stored.iecAddr[c] &&
            (!UniqueOnCommonChange || centres[c].commAddr == m_stored.commAddr[c]))
            continue;
        if (CurrentProtocolVersion() == 2) {
            const Value clash = m_db.scalar("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE CENTRO = ? "
                                            "AND IEC_ADDR = ? AND COMM_ADDR = ?",
                                            {c, *iec, *comm});
            if (clash.toInt() > 0) {
                platform::ui::messageBox(parent, QStringLiteral("ERROR"), LoadMessage(1006),
                                         platform::ui::Icon::Error, platform::ui::Buttons::Ok);
                throw platform::SilentAbort();
            }
        } else if (UniqueUnderVersion1 && !UniqueUnderVersion1(*iec, *comm, c)) {
            return false;
        }
    }
    if (autom.isEmpty())
        m_automIndex.setText(QStringLiteral("0"));
    const auto refuseIndex = [this, parent](int message) {
        if (!AutomIndexRefusalBoxed)
            return refuse(message, parent);
        platform::ui::messageBox(parent, QStringLiteral("ERROR"), LoadMessage(message),
                                 platform::ui::Icon::Error, platform::ui::Buttons::Ok);
        throw platform::SilentAbort();
    };
    const std::optional<long long> index = number(m_automIndex.text());
    if (!index)
        return refuseIndex(61);
    // "077" is the stored 77: only another number needs the checks.
    if (*index != 0 && *index != number(m_stored.automIndex).value_or(0)) {
        if (*index < 1 || *index > MaxAutomationIndex)
            return refuseIndex(61);
        if (m_db.scalar("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE AUTOM_INDX = ?", {*index})
                .toInt() > 0) {
            m_automIndex.setFocus();
            return refuseIndex(60);
        }
    }
    return true;
}

void PointCentreRows::Stage(CentreRows &rows, int iecType, bool withDatasets)
{
    Kept staged = m_stored;
    const long long point = number(m_pointIndex).value_or(0);
    const long long autom = number(m_automIndex.text()).value_or(0);
    const int ident = m_panel.IdentificationType();
    const Value pv = m_db.scalar("SELECT PROTVERS FROM PARAMETRI_GENERALI");
    const int tipoPt = !pv.isNull() && pv.toInt() == 2 ? 0 : iecType;
    const TCentrePanel::Centres &centres = m_panel.CentresShown();
    for (int c = 0; c < kCentres; ++c) {
        const TCentrePanel::Centre &edited = centres[c];
        const long long dataset = withDatasets ? std::max(0, edited.datasetId) : 0;
        long long iec = number(edited.iecAddr).value_or(0);
        long long comm = number(edited.commAddr).value_or(0);
        if (ident == 2 && edited.treat <= 0)
            iec = comm = 0;
        const bool stored = !m_stored.iecAddr[c].isEmpty();
        const bool shown = !edited.iecAddr.isEmpty();
        CentreRows::Columns columns = {{"IEC_ADDR", iec},    {"COMM_ADDR", comm},
                                       {"AUTOM_INDX", autom}, {"TREAT", edited.treat},
                                       {"DATASET_ID", dataset}, {"INVERT", 0}};
        if (!stored || TypeOnUpdate)
            columns.emplace_back("TIPO_PT", tipoPt);
        if (!stored && shown)
            rows.Insert(point, c, std::move(columns));
        else if (stored && shown)
            rows.Update(point, c, std::move(columns));
        else if (stored)
            rows.Remove(point, c);
        staged.iecAddr[c] = edited.iecAddr;
        staged.commAddr[c] = edited.commAddr;
        staged.treat[c] = edited.treat;
        staged.datasetIds[c] = dataset > 0 ? QString::number(dataset) : QString();
    }
    staged.automIndex = m_automIndex.text();
    m_staged = staged;
    m_hasStaged = true;
}

void PointCentreRows::Commit()
{
    if (m_hasStaged)
        m_stored = m_staged;
    m_hasStaged = false;
}

void PointCentreRows::RolledBack()
{
    m_hasStaged = false;
    const auto rows = Read(m_db, number(m_pointIndex).value_or(0));
    for (int c = 0; c < kCentres; ++c) {
        m_stored.iecAddr[c] = rows[c].iecAddr >= 0 ? QString::number(rows[c].iecAddr) : QString();
        m_stored.commAddr[c] =
            rows[c].commAddr >= 0 ? QString::number(rows[c].commAddr) : QString();
    }
}

void PointCentreRows::StageDelete(CentreRows &rows) const
{
    if (const std::optional<long long> point = number(m_pointIndex))
        rows.RemovePoint(*point);
}

} // namespace plantforge
