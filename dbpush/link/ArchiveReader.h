// Takes the plant database out of a download archive from disk. The archive is outside input:
// its copy "compressed.tgz" in the package folder is unpacked by the system archiver into a
// fresh folder readable by the owner only, and only a regular file "zekb.mdb" is taken from it.
#pragma once

#include <QString>

#include <memory>

class QTemporaryDir;

namespace dbpush {

class ArchiveReader
{
public:
    // Every step throws platform::IoError whose text is the message the user is shown.
    explicit ArchiveReader(QString packageFolder);
    ~ArchiveReader();

    void setArchiver(const QString &program) { m_archiver = program; }
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }

    // Copies the chosen archive over the package folder's "compressed.tgz".
    void copyArchive(const QString &archive);
    // Unpacks "zekb.mdb" from the copy into a new private folder; the path of the file, or empty
    // when the archive left no regular file of that name. The folder goes with this object.
    QString extractDatabase();

    // The archiver's command line as the messages show it.
    static QString commandLine();

private:
    QString m_folder;
    QString m_archiver = QStringLiteral("bsdtar");
    int m_timeoutMs = 120000;
    std::unique_ptr<QTemporaryDir> m_unpacked;
};

// True when path is a database whose CNFRTU_DB_VERS names this product (COD_PROD): the check
// before a database from an archive is copied or changed.
bool IsPlantDatabase(const QString &path);

} // namespace dbpush
