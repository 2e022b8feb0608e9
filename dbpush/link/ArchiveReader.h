// Takes the plant database out of a download archive from disk. The archive is outside input:
// it is checked whole while it is copied, its copy "compressed.tgz" in the package folder is
// unpacked by the system archiver into a fresh folder readable by the owner only, and only a
// regular file "zekb.mdb" is taken from it.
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

    // Copies the chosen archive over the package folder's "compressed.tgz", checking the whole
    // archive as plantforge's archiver does (compressed data, CRC and length of every gzip
    // member, nothing after them, every member's size within the limit). A refused archive
    // leaves no copy and its reason in refusal().
    void copyArchive(const QString &archive);
    // Unpacks "zekb.mdb" from the copy into a new private folder; the path of the file, or empty
    // when the archive was refused or left no regular file of that name. The folder goes with
    // this object.
    QString extractDatabase();
    // Why copyArchive refused the archive; empty when it did not.
    const QString &refusal() const { return m_refusal; }

    // The archiver's command line as the messages show it.
    static QString commandLine();

private:
    QString m_folder;
    QString m_archiver = QStringLiteral("bsdtar");
    int m_timeoutMs = 120000;
    std::unique_ptr<QTemporaryDir> m_unpacked;
    QString m_refusal;
};

// True when path is a database whose CNFRTU_DB_VERS names this product (COD_PROD): the check
// before a database from an archive is copied or changed.
bool IsPlantDatabase(const QString &path);

} // namespace dbpush
