// The external archiver: runs a child and waits, lists and unpacks .tgz archives.
#pragma once

#include "plantforge/core/ProgramFolders.h"

#include <QString>
#include <QStringList>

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

    // Runs `program` with `args` in `folder` until it ends; standard output and error go to
    // `outputFile` when one is given. True when it could be started.
    bool ExecCmdLineAndWait(const QString &folder, const QString &program, const QStringList &args,
                            int &exitCode, const QString &outputFile);
    // The member names the archive lists, one per line of the listing.
    bool ListArchiveMembers(const QString &archive, QStringList &members);
    // Unpacks every member into a fresh private folder and copies each regular file into a new
    // temporary file "SP3..." of the temporary folder: member name -> that file. An archive
    // with an absolute member name or one that climbs out with ".." is refused whole.
    bool ExtractMdbFromTgz(const QString &archive, std::map<QString, QString> &members);

    // True for a member name that stays inside the folder it is unpacked into.
    static bool isSafeMemberName(const QString &name);

private:
    bool listInto(const QString &archive, const QString &folder, QStringList &members);

    platform::process::Launcher &m_launcher;
    ProgramFolders m_folders;
    QString m_archiver;
};

} // namespace plantforge
