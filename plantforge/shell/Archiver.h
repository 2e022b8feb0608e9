// The external archiver: runs a child and waits, lists and unpacks .tgz archives.
#pragma once

#include "plantforge/core/ProgramFolders.h"
#include "platform/archive/TgzCheck.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>

namespace platform::process {
class Launcher;
}

namespace plantforge {

class Archiver
{
public:
    // `archiver` is the program to run; by default the system's bsdtar.
    Archiver(platform::process::Launcher &launcher, ProgramFolders folders, QString archiver = {});

    static constexpr std::uint64_t kDefaultMaxMemberBytes = platform::TgzCheck::kDefaultMaxMemberBytes;
    // The settings key that overrides it.
    static constexpr const char *kMaxMemberBytesKey = "MaxArchiveMemberBytes";

    void setMaxMemberBytes(std::uint64_t bytes) { m_maxMemberBytes = bytes; }
    std::uint64_t maxMemberBytes() const { return m_maxMemberBytes; }

    // Runs `program` with `args` in `folder` until it ends; standard output goes to
    // `outputFile` when one is given, standard error with it, or into `errors` when given.
    // True when it could be started.
    bool ExecCmdLineAndWait(const QString &folder, const QString &program, const QStringList &args,
                            int &exitCode, const QString &outputFile,
                            QByteArray *errors = nullptr);
    // The member names the archive lists, one per line of its standard output, each once;
    // false when the archiver could not run or did not end with exit code 0.
    bool ListArchiveMembers(const QString &archive, QStringList &members);
    // Checks the whole archive (compressed data, CRC, length, every member's size against the
    // limit), unpacks a private copy of it into a fresh private folder and copies each regular
    // file into a new temporary file "SP3..." of the temporary folder: member name -> that
    // file. An archive with an absolute member name or one that climbs out with ".." is
    // refused whole. A refused archive leaves nothing behind and an empty map.
    bool ExtractMdbFromTgz(const QString &archive, std::map<QString, QString> &members);

    // Why the last listing or extraction was refused; empty after a success.
    const QString &lastError() const { return m_lastError; }

    // True for a member name that stays inside the folder it is unpacked into.
    static bool isSafeMemberName(const QString &name);

private:
    bool listInto(const QString &archive, const QString &folder, QStringList &members);
    bool refuse(const QString &why);

    platform::process::Launcher &m_launcher;
    ProgramFolders m_folders;
    QString m_archiver;
    std::uint64_t m_maxMemberBytes = kDefaultMaxMemberBytes;
    QString m_lastError;
};

} // namespace plantforge
