// The compile object as the build driver sees it.
#pragma once

#include "dbpush/driver/ImagePlant.h"

#include <cstddef>

namespace dbpush {

class CRtuConfDb;

class RtuConfDbPlant : public ImagePlant
{
public:
    explicit RtuConfDbPlant(CRtuConfDb &db) : m_db(db) {}

    // Opens the plant database (an open one is closed first); false when it cannot be opened.
    bool openDatabase(const QString &path);
    bool isOpen() const;
    CRtuConfDb &compileObject() { return m_db; }
    const CRtuConfDb &compileObject() const { return m_db; }

    void closeDatabase() override;
    QString databasePath() const override;
    QString imagePath(bool withHeader) const override;
    void writeLog(const QString &text) override;
    void releaseTables() override;
    bool loadPlant(QStringList &messages) override;
    bool compile(QStringList &messages) override;
    std::vector<std::uint8_t> imageData(bool withHeader) override;

private:
    CRtuConfDb &m_db;
    // Compile messages already handed out since the load.
    std::size_t m_taken = 0;
};

} // namespace dbpush
