// What the download shell needs of the compile object: besides what the build of the image
// needs (ImagePlant), open the plant and give the facts the connection dialogs pre-fill from.
#pragma once

#include "dbpush/driver/ImagePlant.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform::db {
class Connection;
}

namespace dbpush {

class PlantCompiler : public ImagePlant
{
public:
    // Facts of the compiled plant that the connection dialogs read.
    struct Facts
    {
        // CPU A (ETH0, port A, port B), then CPU B: host-order IPv4 numbers, 0 when not set.
        std::array<std::uint32_t, 6> cpuAddresses{};
        bool redundantCpu = false;
        int automationTables = 0;
    };

    // Opens the plant database (an open one is closed first); false when it cannot be opened.
    virtual bool openDatabase(const QString &path) = 0;
    // Names the plant database (and the names derived from it) without opening it; for a
    // closed plant that was built under another name and moved there.
    virtual void setDatabasePath(const QString &path) = 0;
    // Names derived from the plant path (beside databasePath and imagePath): the folder of plant
    // databases and the package folder where the archive is assembled.
    virtual QString plantFolder() const = 0;
    virtual QString packageFolder() const = 0;
    // The template database new plants are copied from.
    virtual QString templatePath() const = 0;
    // Appends text to the compile log like writeLog, where the text may wait in a buffer until
    // the next writeLog or flushLog: for lines that come many a second.
    virtual void appendLog(const QString &text) { writeLog(text); }
    virtual void flushLog() {}
    virtual bool isOpen() const = 0;
    // The open plant database; only while isOpen().
    virtual platform::db::Connection &database() = 0;

    // NumCelle of the plant loaded last.
    virtual int numCelle() const = 0;
    virtual void setCellIndex(int cell) = 0;
    virtual Facts facts() const = 0;

    // Rebuilds the open plant database, a fresh copy of the template, from the image file at
    // imagePath, all in one transaction: 0 when done, else the number of the message that says
    // what failed (129 the image cannot be opened, 153 it cannot be read, 169 the rebuild
    // failed), with nothing written. After a 169 notRestored says why, one line each and at
    // least one: what of the image the plant could not take, or why the rebuild stopped.
    // pointName, when given, names a point of the image by its number there (empty: by the
    // number).
    virtual int rebuildFromImage(const QString &imagePath, const QString &csvName,
                                 QStringList &notRestored,
                                 const std::function<QString(quint32)> &pointName) = 0;
};

} // namespace dbpush
