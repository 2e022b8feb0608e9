// The one open plant database: open with the product and version checks, create from the
// template, save as, close.
#pragma once

#include "plantforge/shell/PlantChoices.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace platform::db {
class Connection;
}

namespace plantforge {

class PlantSession
{
public:
    enum class OpenResult {
        Opened,
        NotADatabase, // missing, unreadable or not a database: detail() says why
        BadProduct,   // version record unreadable or another product: message 95
        BadVersion,   // another schema version: message 49
    };

    // `programVersion` is the text the version record must match ("1.12").
    explicit PlantSession(QString programVersion);
    ~PlantSession();
    PlantSession(const PlantSession &) = delete;
    PlantSession &operator=(const PlantSession &) = delete;

    // Opens and checks `path`; a refused plant is closed again. Closes any open plant first.
    OpenResult open(const QString &path);
    void close();
    bool isOpen() const { return m_open; }
    // The path last given to open().
    const QString &plantPath() const { return m_plantPath; }
    // Why the last open failed with NotADatabase.
    const QString &detail() const { return m_detail; }
    // The connection of the open plant; only while isOpen().
    platform::db::Connection &database();

    // Creates `newPath` from the template with the creation rows, in one transaction, and
    // opens it. On failure nothing is left at `newPath` (an existing file there is kept) and
    // platform::Error is thrown; a template that fails the checks gives its OpenResult.
    OpenResult createFromTemplate(const QString &templatePath, const QString &newPath,
                                  const PlantChoices &choices);

    // Copies the open plant to `newPath` and continues on the copy. A failed or unequal copy
    // throws platform::IoError and the original stays open.
    void saveAs(const QString &newPath);

    // Bit n for each 101 slave line bound to centre n (n = 0..2).
    static std::uint16_t computeCentreMask(platform::db::Connection &db);

private:
    OpenResult check(platform::db::Connection &db) const;
    void readSessionValues();

    QString m_programVersion;
    QString m_plantPath;
    QString m_detail;
    std::unique_ptr<platform::db::Connection> m_db;
    bool m_open = false;
};

} // namespace plantforge
