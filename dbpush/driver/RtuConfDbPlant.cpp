#include "dbpush/driver/RtuConfDbPlant.h"

#include "dbpush/assembler/CRtuConfDb.h"

namespace dbpush {

namespace {

// The lines of the list from the first one not taken yet.
void takeLines(const CompileMessageList &list, std::size_t &taken, QStringList &messages)
{
    for (; taken < list.lines().size(); ++taken)
        messages << QString::fromStdString(list.lines()[taken]);
}

} // namespace

bool RtuConfDbPlant::openDatabase(const QString &path)
{
    m_db.CloseDatabase();
    m_db.SetDatabasePath(path.toStdString());
    m_db.PrepareOpenA();
    m_db.PrepareOpenB();
    m_db.PrepareOpenC();
    return m_db.OpenDatabase();
}

bool RtuConfDbPlant::isOpen() const
{
    return m_db.isOpen();
}

void RtuConfDbPlant::closeDatabase()
{
    m_db.CloseDatabase();
}

QString RtuConfDbPlant::databasePath() const
{
    return QString::fromStdString(m_db.databasePath());
}

QString RtuConfDbPlant::imagePath(bool withHeader) const
{
    return QString::fromStdString(withHeader ? m_db.headerImagePath() : m_db.imagePath());
}

void RtuConfDbPlant::writeLog(const QString &text)
{
    m_db.writeLog(text.toStdString());
}

void RtuConfDbPlant::releaseTables()
{
    m_db.ReleaseTables();
}

bool RtuConfDbPlant::loadPlant(QStringList &messages)
{
    // One list from the load on: the compile reports into the same one.
    m_db.CompileMessageList().clear();
    m_taken = 0;
    const bool loaded = m_db.LoadPlant() == 1;
    takeLines(m_db.CompileMessageList(), m_taken, messages);
    return loaded;
}

bool RtuConfDbPlant::compile(QStringList &messages)
{
    bool ok = false;
    try {
        ok = m_db.Compile();
    } catch (...) {
        takeLines(m_db.CompileMessageList(), m_taken, messages);
        throw;
    }
    takeLines(m_db.CompileMessageList(), m_taken, messages);
    return ok;
}

std::vector<std::uint8_t> RtuConfDbPlant::imageData(bool withHeader)
{
    return m_db.WriteImage(withHeader);
}

} // namespace dbpush
