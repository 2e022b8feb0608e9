// The pending point records of the treatment frames: reading, allocating, validating and
// writing points. One map serves every frame of the program.
#include "plantforge/framework/TFrameDataProc.h"

#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/SessionValues.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/CentreRows.h"
#include "plantforge/framework/PointKindTable.h"
#include "plantforge/framework/StructAddr.h"
#include "plantforge/framework/TCentrePanel.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>
#include <QTabBar>

#include <algorithm>
#include <optional>

namespace plantforge {
namespace {

using platform::db::Value;

constexpr int kReservedFirst = 200001;
constexpr int kReservedLast = 200064;
constexpr long long kLargestIecAddress = 16777215;
constexpr long long kCommonAddressLimit = 65535;

constexpr int kMsgIecRange = 2;
constexpr int kMsgAutomNotUnique = 60;
constexpr int kMsgAutomRange = 61;
constexpr int kMsgPointIndexNotUnique = 1006;
constexpr int kMsgCommonRange = 1060;
constexpr int kMsgNotWellDefined = 1087;

constexpr char kSinglePoints[] = "SINGLEPOINTINFORMATION";
constexpr char kMeasures[] = "MEASUREDNORMALIZEDVALUE";

std::map<int, TDataprocRec> g_pendingPoints;
int g_liveFrameCount = 0;

// Addresses and indexes are numbers held as the texts the engineer typed; "0300" is 300.
long long numberOr0(const QString &text)
{
    return WholeNumber::parse(text).value_or(0);
}

bool sameNumber(const QString &a, const QString &b)
{
    const std::optional<long long> n = WholeNumber::parse(a);
    return n == WholeNumber::parse(b) && (n || a.trimmed() == b.trimmed());
}

int centres()
{
    return std::min(CentreSlotCount(), kMaxCentres);
}

int treatOf(const TDataprocRec &r, int c)
{
    if (!r.treated[c])
        return 0;
    const bool measure = r.table == QLatin1String(kMeasures);
    if (!r.event[c])
        return 1;
    if (!r.spontaneous[c])
        return measure ? 4 : 2;
    return measure ? 7 : 5;
}

QString textOf(const Value &v)
{
    return v.isNull() ? QString() : QString::fromStdString(v.toText());
}

long long maxOf(platform::db::Connection &db, const std::string &sql,
                const std::vector<Value> &params)
{
    return db.scalar(sql, params).toInt();
}

} // namespace

const std::map<int, TDataprocRec> &TFrameDataProc::PendingPoints()
{
    return g_pendingPoints;
}

TFrameDataProc::TFrameDataProc(platform::db::Connection &db, QWidget *parent)
    : QWidget(parent), m_db(db)
{
    buildDesign();
    platform::db::Statement st = m_db.prepare("SELECT * FROM PARAMETRI_GENERALI");
    m_identificationType =
        st.step() ? static_cast<int>(st.column("Tipo_Identificazione").toInt()) : 0;
    m_panel->SetIdentificationType(m_identificationType);
    ++g_liveFrameCount;
}

TFrameDataProc::~TFrameDataProc()
{
    if (--g_liveFrameCount == 0)
        g_pendingPoints.clear();
}

int TFrameDataProc::protocolVersionOfPlant()
{
    platform::db::Statement st = m_db.prepare("SELECT * FROM PARAMETRI_GENERALI");
    return st.step() ? static_cast<int>(st.column("PROTVERS").toInt()) : 0;
}

QString TFrameDataProc::FindPointTable(int index)
{
    for (int i = 0; i < PointKindTable::kRowCount; ++i) {
        const PointKindRow &row = PointKindTable::row(i);
        if (!m_db.hasTable(row.table))
            continue;
        const std::string sql =
            std::string("SELECT * FROM ") + row.table + " WHERE " + row.indexColumn + " = ?";
        platform::db::Statement st = m_db.prepare(sql);
        st.bind(1, index);
        if (st.step())
            return QString::fromLatin1(row.table);
    }
    return {};
}

bool TFrameDataProc::ReadPoint(int index)
{
    const QString table = FindPointTable(index);
    if (table.isEmpty())
        return false;
    const bool command = PointKindTable::UsesCommandForm(table);
    TDataprocRec r;
    r.pointIndex = index;
    r.table = table;
    bool anyRow = false;
    {
        platform::db::Statement st = m_db.prepare("SELECT * FROM IEC_ADDR_LIST WHERE ID_PT = ?");
        st.bind(1, index);
        while (st.step()) {
            anyRow = true;
            const long long c = st.column("CENTRO").toInt();
            r.automIndex = textOf(st.column("AUTOM_INDX"));
            if (c < 0 || c >= centres())
                continue;
            r.commonAddresses[c] = textOf(st.column("COMM_ADDR"));
            r.iecAddresses[c] = textOf(st.column("IEC_ADDR"));
            const long long treat = st.column("TREAT").toInt();
            r.treated[c] = treat > 0;
            if (command) {
                r.datasets[c] = 0;
            } else {
                r.event[c] = treat > 1;
                r.spontaneous[c] = treat > 4;
                r.datasets[c] = static_cast<int>(st.column("DATASET_ID").toInt());
            }
        }
    }
    if (!anyRow)
        return false;
    const std::string sql = "SELECT * FROM " + table.toStdString() + " WHERE " +
                            PointKindTable::IndexColumnOf(table).toStdString() + " = ?";
    platform::db::Statement st = m_db.prepare(sql);
    st.bind(1, index);
    if (!st.step())
        return false;
    auto column = [&st](const char *name) {
        const int i = st.columnIndex(name);
        return i < 0 ? Value() : st.column(i);
    };
    r.rowId = static_cast<int>(column("ID").toInt());
    if (table == QLatin1String(kMeasures)) {
        r.localLog = column("StatoLogLocale").toInt() != 0;
        r.localPrint = column("StatoStampaLocale").toInt() != 0;
    } else {
        r.localLog = column("TrattLogLocale").toBool();
        r.localPrint = column("TrattStampaLocale").toBool();
    }
    r.description = textOf(column("DESCRIZIONE"));
    if (command) {
        r.modality = static_cast<int>(column("MODALITA").toInt());
        r.timeTagged = false;
    } else {
        r.timeTagged = column("WTT").toBool();
        r.modality = 0;
    }
    r.iecType = PointKindTable::IecTypeOf(table, r.timeTagged);
    r.storedCommonAddresses = r.commonAddresses;
    r.storedIecAddresses = r.iecAddresses;
    r.storedAutomIndex = r.automIndex;
    g_pendingPoints[index] = r;
    return true;
}

int TFrameDataProc::NextPointIndex()
{
    long long m = m_db.scalar("SELECT MAX(INDICE_IEC) AS MAX_IEC FROM QUERY_INDICI_IEC").toInt();
    if (!g_pendingPoints.empty())
        m = std::max<long long>(m, g_pendingPoints.rbegin()->first);
    return static_cast<int>(m + 1);
}

int TFrameDataProc::NextIecAddress(int centre, const QString &table, const QString &indexColumn,
                                   bool timeTagged)
{
    long long m = 0;
    if (protocolVersionOfPlant() == 2) {
        m = maxOf(m_db,
                  "SELECT MAX(IEC_ADDR) AS MAX_IEC FROM IEC_ADDR_LIST \t\t\tWHERE (IEC_ADDR < ? OR "
                  "IEC_ADDR > ?) AND CENTRO = ?",
                  {kReservedFirst, kReservedLast, centre});
        for (const auto &[index, r] : g_pendingPoints) {
            if (!r.deleted)
                m = std::max(m, numberOr0(r.iecAddresses[centre]));
        }
        if (m == kReservedFirst - 1)
            m = kReservedLast;
        return static_cast<int>(m + 1);
    }
    const bool singleTimed = timeTagged && table == QLatin1String(kSinglePoints);
    if (singleTimed) {
        m = maxOf(m_db,
                  "SELECT MAX(B.IEC_ADDR) AS MAX_IEC FROM SINGLEPOINTINFORMATION AS A,\t\t\t\t"
                  "IEC_ADDR_LIST AS B\t\t\t\tWHERE B.ID_PT = A.INDICESPI AND WTT = True AND "
                  "(B.IEC_ADDR < ? OR B.IEC_ADDR > ?) AND CENTRO = ?",
                  {kReservedFirst, kReservedLast, centre});
    } else {
        if (PointKindTable::KindRowOf(table) < 0)
            throw platform::Error("not a point table: " + table.toStdString());
        const std::string sql = "SELECT MAX(B.IEC_ADDR) AS MAX_IEC FROM " + table.toStdString() +
                                " AS A,\t\t\t\tIEC_ADDR_LIST AS B\t\t\t\tWHERE B.ID_PT = A." +
                                indexColumn.toStdString() + " AND WTT = ? AND CENTRO = ?";
        m = maxOf(m_db, sql, {timeTagged, centre});
    }
    if (singleTimed && m == kReservedFirst - 1)
        m = kReservedLast;
    return static_cast<int>(m + 1);
}

int TFrameDataProc::DefaultCommonAddress(int centre)
{
    long long candidate = 0;
    {
        platform::db::Statement st = m_db.prepare("SELECT * FROM IEC_ADDR_LIST WHERE CENTRO = ?");
        st.bind(1, centre);
        while (st.step())
            candidate = st.column("COMM_ADDR").toInt();
    }
    if (candidate != 0)
        return static_cast<int>(candidate);
    platform::db::Statement st = m_db.prepare(
        "SELECT A.COMM_ADDR AS COMM_ADDR FROM PARMS_104 AS A, PARMS_BIND_CENT AS B WHERE "
        "A.ID_PROT = B.ID_PROT AND B.CENTR_BIND = ? "
        "UNION SELECT A.COM_ADDR_ASDU AS COMM_ADDR FROM PARMS_101 AS A, PARMS_BIND_CENT AS B "
        "WHERE A.ID_PROT = B.ID_PROT AND B.CENTR_BIND = ? "
        "UNION SELECT A.COMM_ADDR AS COMM_ADDR FROM PARMS_104_GPRS AS A, PARMS_BIND_CENT AS B "
        "WHERE A.ID_PROT = B.ID_PROT AND B.CENTR_BIND = ?");
    st.bindAll({centre, centre, centre});
    return st.step() ? static_cast<int>(st.column("COMM_ADDR").toInt()) : 0;
}

int TFrameDataProc::NewPoint(const QString &table, bool timeTagged, int pointKind,
                             const QString &description)
{
    if (PointKindTable::KindRowOf(table) < 0)
        throw platform::Error("not a point table: " + table.toStdString());
    TDataprocRec r;
    r.pointIndex = NextPointIndex();
    r.pointKind = pointKind;
    r.isNew = true;
    r.table = table;
    r.timeTagged = timeTagged;
    r.iecType = PointKindTable::IecTypeOf(table, timeTagged);
    if (!PointKindTable::UsesCommandForm(table)) {
        const long long dataset =
            m_db.scalar("SELECT ID FROM DATASET_LIST WHERE TYPE = ? AND INDX = 1",
                        {PointKindTable::DatasetTypeOf(true, table)})
                .toInt();
        r.datasets.fill(static_cast<int>(dataset));
    }
    const QString indexColumn = PointKindTable::IndexColumnOf(table);
    for (int c = 0; c < centres(); ++c) {
        r.commonAddresses[c] = QString::number(DefaultCommonAddress(c));
        r.iecAddresses[c] = QString::number(NextIecAddress(c, table, indexColumn, timeTagged));
    }
    r.storedCommonAddresses = r.commonAddresses;
    r.storedIecAddresses = r.iecAddresses;
    r.description = description;
    g_pendingPoints[r.pointIndex] = r;
    m_ownPointIds.insert(r.pointIndex);
    return r.pointIndex;
}

void TFrameDataProc::MarkPointDeleted(int index)
{
    const auto it = g_pendingPoints.find(index);
    if (it == g_pendingPoints.end())
        return;
    it->second.deleted = true;
    SetControlsEnabled(false);
}

void TFrameDataProc::MarkCurrentPointDeleted()
{
    MarkPointDeleted(m_currentPoint);
}

int TFrameDataProc::GetPointIecType(int index)
{
    if (!g_pendingPoints.count(index) && !ReadPoint(index))
        return 0;
    return g_pendingPoints.at(index).iecType;
}

bool TFrameDataProc::GetPointTreatment(int index, TDataprocRec &record)
{
    if (!g_pendingPoints.count(index) && !ReadPoint(index))
        return false;
    record = g_pendingPoints.at(index);
    return true;
}

int TFrameDataProc::GetPointRowId(int index)
{
    const auto it = g_pendingPoints.find(index);
    if (it != g_pendingPoints.end())
        return it->second.rowId;
    const QString table = FindPointTable(index);
    if (table.isEmpty())
        return 0;
    const std::string sql = "SELECT * FROM " + table.toStdString() + " WHERE " +
                            PointKindTable::IndexColumnOf(table).toStdString() + " = ?";
    platform::db::Statement st = m_db.prepare(sql);
    st.bind(1, index);
    if (!st.step() || st.columnIndex("ID") < 0)
        return 0;
    return static_cast<int>(st.column("ID").toInt());
}

bool TFrameDataProc::GetTimeTagged() const
{
    const auto it = g_pendingPoints.find(m_currentPoint);
    return m_currentPoint != 0 && it != g_pendingPoints.end() && it->second.timeTagged;
}

void TFrameDataProc::SetTimeTagged(bool timeTagged)
{
    if (TDataprocRec *r = current())
        r->timeTagged = timeTagged;
}

void TFrameDataProc::SetPointKind(int pointKind)
{
    if (TDataprocRec *r = current())
        r->pointKind = pointKind;
}

bool TFrameDataProc::fail(int message)
{
    if (message == kMsgPointIndexNotUnique)
        platform::ui::errorBox(this, QStringLiteral("ERROR"), LoadMessage(message));
    else
        ShowErrorMessage(message, this);
    return false;
}

bool TFrameDataProc::checkAddressFreeInTable(const TDataprocRec &r, long long iec, long long common)
{
    const std::string sql = "SELECT * FROM " + r.table.toStdString() +
                            " AS A, IEC_ADDR_LIST AS B WHERE A." +
                            PointKindTable::IndexColumnOf(r.table).toStdString() +
                            " = B.ID_PT AND IEC_ADDR = ? AND COMM_ADDR = ? AND WTT = ? AND "
                            "B.CENTRO = ?";
    platform::db::Statement st = m_db.prepare(sql);
    st.bindAll({iec, common, r.timeTagged, 0});
    return !st.step();
}

bool TFrameDataProc::ValidateCurrentPoint()
{
    TDataprocRec *current = this->current();
    if (!current)
        return true;
    const TDataprocRec r = *current;
    const int plantVersion = protocolVersionOfPlant();
    const int sessionVersion = CurrentProtocolVersion();
    const bool perCentre = m_identificationType == 2;
    bool anyTreated = false;
    for (int c = 0; c < centres(); ++c)
        anyTreated = anyTreated || r.treated[c];
    if (perCentre && !anyTreated &&
        (EditAutomIndex->text().isEmpty() || EditAutomIndex->text() == QLatin1String("0")))
        return fail(kMsgNotWellDefined);

    for (int j = 0; j < centres(); ++j) {
        if (perCentre && !r.treated[j])
            continue;
        const std::optional<long long> iec = WholeNumber::parse(r.iecAddresses[j]);
        if (r.treated[j] && (!iec || *iec < 1 || *iec > kLargestIecAddress))
            return fail(kMsgIecRange);
        const std::optional<long long> common = WholeNumber::parse(r.commonAddresses[j]);
        const bool zeroRefused = perCentre || (m_identificationType == 1 && j == 0);
        if (!common || *common < 0 || *common >= kCommonAddressLimit ||
            (*common == 0 && zeroRefused))
            return fail(kMsgCommonRange);
        const bool iecChanged = !sameNumber(r.iecAddresses[j], m_loadedIec[j]);
        const bool commonChanged = !sameNumber(r.commonAddresses[j], m_loadedCommon[j]);
        if ((iecChanged || commonChanged) && plantVersion == 2) {
            platform::db::Statement st = m_db.prepare(
                "SELECT * FROM IEC_ADDR_LIST WHERE CENTRO = 0 AND IEC_ADDR = ? AND COMM_ADDR = ?");
            st.bindAll({iec.value_or(0), *common});
            while (st.step()) {
                const std::optional<long long> owner =
                    WholeNumber::parse(textOf(st.column("ID_PT")));
                if (!owner || !g_pendingPoints.count(static_cast<int>(*owner)))
                    return fail(kMsgPointIndexNotUnique);
            }
        } else if (sessionVersion == 1 && iecChanged) {
            if (!checkAddressFreeInTable(r, iec.value_or(0), *common))
                return fail(kMsgPointIndexNotUnique);
        }
    }

    if (EditAutomIndex->text().isEmpty())
        EditAutomIndex->setText(QStringLiteral("0"));
    // A pasted text that only begins like a number is no index.
    const std::optional<long long> automIndex = WholeNumber::parse(EditAutomIndex->text());
    if (!automIndex)
        return fail(kMsgAutomRange);
    const long long autom = *automIndex;
    // Against the value in the plant, not the record: the record already holds the edit
    // once the shown centre was stored, and the check must still run.
    if (autom != 0 && !sameNumber(EditAutomIndex->text(), m_loadedAutomIndex)) {
        if (autom < 1 || autom > kLargestIecAddress)
            return fail(kMsgAutomRange);
        if (m_db.scalar("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE AUTOM_INDX = ?", {autom})
                .toInt() > 0)
            return fail(kMsgAutomNotUnique);
    }

    for (const auto &[index, p] : g_pendingPoints) {
        if (index == r.pointIndex || p.deleted)
            continue;
        if (sessionVersion == 1 && p.table != r.table)
            continue;
        for (int k = 0; k < centres(); ++k) {
            if (sameNumber(p.commonAddresses[k], r.commonAddresses[k]) &&
                sameNumber(p.iecAddresses[k], r.iecAddresses[k]) && (r.treated[k] || !perCentre))
                return fail(kMsgPointIndexNotUnique);
        }
    }
    return true;
}

// --- writing --------------------------------------------------------------------------------

void TFrameDataProc::insertPointRow(const TDataprocRec &r)
{
    const std::string table = r.table.toStdString();
    const std::string index = PointKindTable::IndexColumnOf(r.table).toStdString();
    const std::string descr = r.description.toStdString();
    if (PointKindTable::UsesCommandForm(r.table)) {
        m_db.execute("INSERT INTO " + table + " (" + index +
                         ", TIPOPUNTO, TRATTSTAMPALOCALE, TRATTLOGLOCALE, DESCRIZIONE, MODALITA) "
                         "VALUES (?, ?, ?, ?, ?, ?)",
                     {r.pointIndex, r.pointKind, r.localPrint, r.localLog, descr, r.modality});
    } else if (r.table == QLatin1String(kMeasures)) {
        m_db.execute("INSERT INTO " + table + " (" + index +
                         ", TIPOPUNTO, WTT, STATOSTAMPALOCALE, STATOLOGLOCALE, DESCRIZIONE) "
                         "VALUES (?, ?, ?, ?, ?, ?)",
                     {r.pointIndex, r.pointKind, r.timeTagged, r.localPrint ? 3 : 0,
                      r.localLog ? 3 : 0, descr});
    } else {
        m_db.execute("INSERT INTO " + table + " (" + index +
                         ", TIPOPUNTO, WTT, TRATTSTAMPALOCALE, TRATTLOGLOCALE, DESCRIZIONE) "
                         "VALUES (?, ?, ?, ?, ?, ?)",
                     {r.pointIndex, r.pointKind, r.timeTagged, r.localPrint, r.localLog, descr});
    }
}

void TFrameDataProc::updatePointRow(const TDataprocRec &r)
{
    const std::string table = r.table.toStdString();
    const std::string where =
        " WHERE " + PointKindTable::IndexColumnOf(r.table).toStdString() + " = ?";
    const std::string descr = r.description.toStdString();
    if (PointKindTable::UsesCommandForm(r.table)) {
        m_db.execute("UPDATE " + table +
                         " SET TRATTSTAMPALOCALE = ?, TRATTLOGLOCALE = ?, DESCRIZIONE = ?, "
                         "MODALITA = ?" +
                         where,
                     {r.localPrint, r.localLog, descr, r.modality, r.pointIndex});
    } else if (r.table == QLatin1String(kMeasures)) {
        m_db.execute("UPDATE " + table +
                         " SET WTT = ?, STATOSTAMPALOCALE = ?, STATOLOGLOCALE = ?, "
                         "DESCRIZIONE = ?" +
                         where,
                     {r.timeTagged, r.localPrint ? 3 : 0, r.localLog ? 3 : 0, descr, r.pointIndex});
    } else {
        m_db.execute("UPDATE " + table +
                         " SET WTT = ?, TRATTSTAMPALOCALE = ?, TRATTLOGLOCALE = ?, "
                         "DESCRIZIONE = ?" +
                         where,
                     {r.timeTagged, r.localPrint, r.localLog, descr, r.pointIndex});
    }
}

void TFrameDataProc::insertCentreRow(CentreRows &rows, const TDataprocRec &r, int c)
{
    const bool command = PointKindTable::UsesCommandForm(r.table);
    rows.Insert(r.pointIndex, c,
                {{"IEC_ADDR", numberOr0(r.iecAddresses[c])},
                 {"COMM_ADDR", numberOr0(r.commonAddresses[c])},
                 {"TIPO_PT", CurrentProtocolVersion() == 2 ? 0 : r.iecType},
                 {"AUTOM_INDX", numberOr0(r.automIndex)},
                 {"TREAT", treatOf(r, c)},
                 {"DATASET_ID", command ? 0 : r.datasets[c]}});
}

std::vector<int> TFrameDataProc::writeOwnPoints()
{
    std::vector<int> handled;
    for (const auto &[index, r] : g_pendingPoints) {
        if (!m_ownPointIds.count(index))
            continue;
        handled.push_back(index);
        CentreRows rows;
        if (r.deleted && !r.isNew) {
            rows.RemovePoint(index);
            rows.Write(m_db);
            m_db.execute("DELETE FROM " + r.table.toStdString() + " WHERE ID = ?", {r.rowId});
        } else if (r.isNew && !r.deleted) {
            insertPointRow(r);
            for (int c = 0; c < centres(); ++c)
                insertCentreRow(rows, r, c);
            rows.Write(m_db);
        } else if (!r.isNew && !r.deleted) {
            updatePointRow(r);
            const bool command = PointKindTable::UsesCommandForm(r.table);
            // A point read with a centre missing gets that centre's row now, so the edit of
            // that centre is kept.
            for (int c = 0; c < centres(); ++c)
                rows.UpdateOrInsert(index, c,
                                    {{"IEC_ADDR", numberOr0(r.iecAddresses[c])},
                                     {"COMM_ADDR", numberOr0(r.commonAddresses[c])},
                                     {"AUTOM_INDX", numberOr0(r.automIndex)},
                                     {"TREAT", treatOf(r, c)},
                                     {"DATASET_ID", command ? 0 : r.datasets[c]}},
                                    {{"TIPO_PT", CurrentProtocolVersion() == 2 ? 0 : r.iecType}});
            rows.Write(m_db);
        }
    }
    return handled;
}

void TFrameDataProc::WritePendingPoints(const std::function<void()> &ownRows)
{
    const bool outermost = !m_db.inTransaction();
    platform::db::Transaction transaction(m_db);
    std::vector<int> handled = writeOwnPoints();
    if (ownRows)
        ownRows();
    transaction.commit();
    m_written = std::move(handled);
    if (outermost)
        ForgetWrittenPoints();
}

void TFrameDataProc::ForgetWrittenPoints()
{
    for (int index : m_written)
        g_pendingPoints.erase(index);
    m_written.clear();
}

} // namespace plantforge
