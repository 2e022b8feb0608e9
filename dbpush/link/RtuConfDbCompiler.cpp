// Adapting the compile object to the download shell.
#include "dbpush/link/RtuConfDbCompiler.h"

#include "dbpush/compiler/CRtuConfDb.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QHostAddress>

namespace dbpush {

RtuConfDbCompiler::RtuConfDbCompiler(CRtuConfDb &db) : m_db(db) {}

RtuConfDbCompiler::~RtuConfDbCompiler() = default;

bool RtuConfDbCompiler::openDatabase(const QString &path)
{
    closeDatabase();
    m_db.SetDatabasePath(path.toStdString());
    m_db.PrepareOpenA();
    m_db.PrepareOpenB();
    m_db.PrepareOpenC();
    if (!m_db.OpenDatabase())
        return false;
    try {
        m_shell = std::make_unique<platform::db::Connection>(
            platform::db::Connection::open(path.toStdString()));
    } catch (const platform::DbError &) {
        m_db.CloseDatabase();
        return false;
    }
    return true;
}

void RtuConfDbCompiler::closeDatabase()
{
    m_shell.reset();
    m_db.CloseDatabase();
}

bool RtuConfDbCompiler::isOpen() const
{
    return m_shell && m_db.isOpen();
}

platform::db::Connection &RtuConfDbCompiler::database()
{
    if (!m_shell)
        throw platform::Error("no plant database is open");
    return *m_shell;
}

QString RtuConfDbCompiler::databasePath() const
{
    return QString::fromStdString(m_db.databasePath());
}

QString RtuConfDbCompiler::imagePath() const
{
    return QString::fromStdString(m_db.imagePath());
}

QString RtuConfDbCompiler::plantFolder() const
{
    return QString::fromStdString(m_db.plantsFolder());
}

QString RtuConfDbCompiler::packageFolder() const
{
    return QString::fromStdString(m_db.GetPackageFileName().first);
}

void RtuConfDbCompiler::writeLog(const QString &text)
{
    m_db.writeLog(text.toStdString());
}

void RtuConfDbCompiler::releaseTables()
{
    m_db.ReleaseTables();
}

bool RtuConfDbCompiler::loadPlant()
{
    return m_db.LoadPlant() == 1;
}

int RtuConfDbCompiler::numCelle() const
{
    return m_db.GetNumCelle();
}

void RtuConfDbCompiler::setCellIndex(int cell)
{
    m_db.setCellIndex(cell);
}

bool RtuConfDbCompiler::compile(QStringList &messages)
{
    m_db.CompileMessageList().clear();
    const bool ok = m_db.Compile();
    for (const std::string &line : m_db.CompileMessageList().lines())
        messages << QString::fromStdString(line);
    return ok;
}

std::vector<std::uint8_t> RtuConfDbCompiler::imageData()
{
    return m_db.WriteImage(false);
}

PlantCompiler::Facts RtuConfDbCompiler::facts() const
{
    Facts f;
    if (m_shell) {
        platform::db::Statement st = m_shell->prepare(
            "SELECT IP_ADDR_PORT_C1_ETH0, IP_ADDR_PORT_C1A, IP_ADDR_PORT_C1B,"
            " IP_ADDR_PORT_C2_ETH0, IP_ADDR_PORT_C2A, IP_ADDR_PORT_C2B FROM COMUNICATIONS");
        if (st.step()) {
            for (int i = 0; i < 6; ++i) {
                QHostAddress a;
                if (a.setAddress(QString::fromStdString(st.column(i).toText()).trimmed()) &&
                    a.protocol() == QAbstractSocket::IPv4Protocol)
                    f.cpuAddresses[static_cast<std::size_t>(i)] = a.toIPv4Address();
            }
        }
    }
    const auto &cells = m_db.cellRecords();
    f.redundantCpu = !cells.empty() && cells[0].size() > 8 && (cells[0][8] & 0x20) != 0;
    f.automationTables = m_db.generalBlock().be16(GeneralBlock::kAutomationTableCount);
    return f;
}

} // namespace dbpush
