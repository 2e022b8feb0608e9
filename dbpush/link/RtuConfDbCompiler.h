// The download shell's view of the compile object: the real image compiler behind the shell's
// interface (the build's part is RtuConfDbPlant's). The shell reads and copies the plant on the
// compile object's own connection, so an opening reads the plant's schema once.
#pragma once

#include "dbpush/driver/RtuConfDbPlant.h"
#include "dbpush/link/PlantCompiler.h"

#include <memory>
#include <string>

namespace dbpush {

class CRtuConfDb;

class RtuConfDbCompiler : public PlantCompiler
{
public:
    explicit RtuConfDbCompiler(CRtuConfDb &db);
    ~RtuConfDbCompiler() override;

    bool openDatabase(const QString &path) override;
    void setDatabasePath(const QString &path) override;
    void closeDatabase() override;
    bool isOpen() const override;
    platform::db::Connection &database() override;
    QString databasePath() const override;
    QString imagePath(bool withHeader) const override;
    QString plantFolder() const override;
    QString packageFolder() const override;
    QString templatePath() const override;
    void writeLog(const QString &text) override;
    void appendLog(const QString &text) override;
    void flushLog() override;
    void releaseTables() override;
    bool loadPlant(QStringList &messages) override;
    int numCelle() const override;
    void setCellIndex(int cell) override;
    bool compile(QStringList &messages) override;
    std::vector<std::uint8_t> imageData(bool withHeader) override;
    Facts facts() const override;
    int rebuildFromImage(const QString &imagePath, const QString &csvName,
                         QStringList &notRestored,
                         const std::function<QString(quint32)> &pointName) override;

private:
    CRtuConfDb &m_db;
    // The build driver's view of the same object.
    RtuConfDbPlant m_plant;
    // appendLog's UTF-8, kept from one line to the next.
    std::string m_logUtf8;
};

} // namespace dbpush
