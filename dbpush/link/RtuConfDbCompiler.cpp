// Adapting the compile object to the download shell.
#include "dbpush/link/RtuConfDbCompiler.h"

#include "dbpush/assembler/CRtuConfDb.h"
#include "dbpush/rebuild/PlantRebuild.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QHostAddress>
#include <QStringEncoder>

namespace dbpush {

RtuConfDbCompiler::RtuConfDbCompiler(CRtuConfDb &db) : m_db(db), m_plant(db) {}

RtuConfDbCompiler::~RtuConfDbCompiler() = default;

bool RtuConfDbCompiler::openDatabase(const QString &path)
{
    closeDatabase();
    return m_plant.openDatabase(path);
}

void RtuConfDbCompiler::setDatabasePath(const QString &path)
{
    m_db.SetDatabasePath(path.toStdString());
}

void RtuConfDbCompiler::closeDatabase()
{
    m_plant.closeDatabase();
}

bool RtuConfDbCompiler::isOpen() const
{
    return m_plant.isOpen();
}

platform::db::Connection &RtuConfDbCompiler::database()
{
    platform::db::Connection *c = m_db.connection();
    if (!c)
        throw platform::Error("no plant database is open");
    return *c;
}

QString RtuConfDbCompiler::databasePath() const
{
    return m_plant.databasePath();
}

QString RtuConfDbCompiler::imagePath(bool withHeader) const
{
    return m_plant.imagePath(withHeader);
}

QString RtuConfDbCompiler::plantFolder() const
{
    return QString::fromStdString(m_db.plantsFolder());
}

QString RtuConfDbCompiler::packageFolder() const
{
    return QString::fromStdString(m_db.GetPackageFileName().first);
}

QString RtuConfDbCompiler::templatePath() const
{
    return QString::fromStdString(m_db.templatePath());
}

void RtuConfDbCompiler::writeLog(const QString &text)
{
    m_plant.writeLog(text);
}

void RtuConfDbCompiler::appendLog(const QString &text)
{
    // A line per block of a download comes through here: encoded into a buffer that stays.
    QStringEncoder utf8(QStringEncoder::Utf8);
    m_logUtf8.resize(static_cast<std::size_t>(utf8.requiredSpace(text.size())));
    const char *end = utf8.appendToBuffer(m_logUtf8.data(), text);
    m_db.appendLog(
        std::string_view(m_logUtf8.data(), static_cast<std::size_t>(end - m_logUtf8.data())));
}

void RtuConfDbCompiler::flushLog()
{
    m_db.flushLog();
}

void RtuConfDbCompiler::releaseTables()
{
    m_plant.releaseTables();
}

bool RtuConfDbCompiler::loadPlant(QStringList &messages)
{
    return m_plant.loadPlant(messages);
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
    return m_plant.compile(messages);
}

std::vector<std::uint8_t> RtuConfDbCompiler::imageData(bool withHeader)
{
    return m_plant.imageData(withHeader);
}

PlantCompiler::Facts RtuConfDbCompiler::facts() const
{
    Facts f;
    if (platform::db::Connection *c = m_db.connection()) {
        platform::db::Statement st = c->prepare(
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
    // The cell record's flags byte 4 carries CPU_ridondata.
    f.redundantCpu = !cells.empty() && cells[0].size() > 4 && (cells[0][4] & 0x20) != 0;
    f.automationTables = m_db.generalBlock().fields().automationTableCount;
    return f;
}

int RtuConfDbCompiler::rebuildFromImage(const QString &imagePath, const QString &csvName,
                                        QStringList &notRestored,
                                        const std::function<QString(quint32)> &pointName)
{
    notRestored.clear();
    platform::db::Connection *c = m_db.connection();
    if (!c) {
        notRestored << QStringLiteral("The plant database is not open");
        return 169;
    }
    std::vector<std::string> lines;
    const int result = RebuildPlantFromImage(
        *c, imagePath.toStdString(), csvName.toStdString(),
        [this](const std::string &line) { m_db.writeLog(line + '\n'); }, &lines,
        pointName ? PointName([&pointName](std::uint32_t number) {
            return pointName(number).toStdString();
        })
                  : PointName());
    for (const std::string &line : lines)
        notRestored << QString::fromStdString(line);
    return result;
}

} // namespace dbpush
