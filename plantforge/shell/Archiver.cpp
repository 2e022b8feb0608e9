// Archives are outside input: listed first, unpacked only into a private folder, and only
// regular files inside it are taken.
#include "plantforge/shell/Archiver.h"

#include "plantforge/shell/TraceLog.h"
#include "platform/process/Launcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace plantforge {

namespace {

QString quoted(const QString &s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

bool isDirectoryEntry(const QString &name)
{
    return name.endsWith(QLatin1Char('/'));
}

} // namespace

Archiver::Archiver(platform::process::Launcher &launcher, ProgramFolders folders, QString archiver)
    : m_launcher(launcher), m_folders(std::move(folders)), m_archiver(std::move(archiver))
{
    if (m_archiver.isEmpty()) {
        m_archiver = QStandardPaths::findExecutable(QStringLiteral("bsdtar"));
        if (m_archiver.isEmpty())
            m_archiver = QStringLiteral("bsdtar");
    }
}

bool Archiver::ExecCmdLineAndWait(const QString &folder, const QString &program,
                                  const QStringList &args, int &exitCode, const QString &outputFile)
{
    const QString commandLine = QFileInfo(program).fileName() + QLatin1Char(' ') + args.join(' ');
    TraceMessage(TraceLog::War, "TRACE", "ExecCmdLineAndWait(%s,%s,%s)",
                 quoted(folder).toUtf8().constData(), quoted(program).toUtf8().constData(),
                 quoted(commandLine).toUtf8().constData());
    if (!outputFile.isEmpty()) {
        QFile out(outputFile);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Append)) {
            TraceMessage(TraceLog::War, "TRACE",
                         "CreateFile fail in ExecCmdLineAndWait. err: %d, file: %s",
                         int(out.error()), outputFile.toUtf8().constData());
            return false;
        }
    }
    platform::process::RunOptions options;
    options.workingDir = folder;
    options.outputFile = outputFile;
    const platform::process::RunResult run = m_launcher.runAndWait(program, args, options);
    if (run.status == platform::process::RunResult::Status::FailedToStart) {
        TraceMessage(TraceLog::War, "TRACE", "CreateProcess fail in ExecCmdLineAndWait. err: %d",
                     run.exitCode);
        return false;
    }
    exitCode = run.exitCode;
    return true;
}

bool Archiver::listInto(const QString &archive, const QString &folder, QStringList &members)
{
    const QString listing = QDir(folder).filePath(QStringLiteral("extract.txt"));
    QFile::remove(listing);
    int exitCode = 0;
    if (!ExecCmdLineAndWait(folder, m_archiver, {QStringLiteral("-ztf"), archive}, exitCode,
                            listing)) {
        TraceMessage(TraceLog::War, "TRACE", "ExtractMdbFromTgz: error on ExecCmdLineAndWait");
        return false;
    }
    QFile file(listing);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (!line.isEmpty())
            members.append(line);
    }
    file.close();
    QFile::remove(listing);
    return true;
}

bool Archiver::ListArchiveMembers(const QString &archive, QStringList &members)
{
    QTemporaryDir work(QDir(m_folders.tempFolder()).filePath(QStringLiteral("list-XXXXXX")));
    if (!work.isValid())
        return false;
    return listInto(archive, work.path(), members);
}

bool Archiver::isSafeMemberName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')) ||
        (name.size() > 1 && name.at(1) == QLatin1Char(':')))
        return false;
    const QStringList parts = name.split(QRegularExpression(QStringLiteral("[/\\\\]")));
    return !parts.contains(QStringLiteral(".."));
}

bool Archiver::ExtractMdbFromTgz(const QString &archive, std::map<QString, QString> &members)
{
    const QString tempFolder = m_folders.tempFolder();
    // A fresh folder of our own (owner-only): nothing another user placed there is taken.
    QTemporaryDir work(QDir(tempFolder).filePath(QStringLiteral("tgz-XXXXXX")));
    if (!work.isValid()) {
        TraceMessage(TraceLog::War, "TRACE",
                     "GetTempFileName err %d in ExtractMdbFromTgz. tempDir: '%s'", 0,
                     tempFolder.toUtf8().constData());
        return false;
    }
    QStringList names;
    if (!listInto(archive, work.path(), names))
        return false;
    for (const QString &name : names) {
        if (!isSafeMemberName(name)) {
            TraceMessage(TraceLog::War, "TRACE",
                         "ExtractMdbFromTgz: member '%s' leaves the folder; archive refused",
                         name.toUtf8().constData());
            return false;
        }
    }
    int exitCode = 0;
    if (!ExecCmdLineAndWait(work.path(), m_archiver, {QStringLiteral("-zvxf"), archive}, exitCode,
                            QString())) {
        TraceMessage(TraceLog::War, "TRACE", "ExtractMdbFromTgz: error on ExecCmdLineAndWait");
        return false;
    }
    names.sort();
    const QString root = QFileInfo(work.path()).canonicalFilePath();
    for (const QString &name : names) {
        if (isDirectoryEntry(name))
            continue;
        QTemporaryFile target(QDir(tempFolder).filePath(QStringLiteral("SP3XXXXXX")));
        target.setAutoRemove(false);
        if (!target.open()) {
            TraceMessage(TraceLog::War, "TRACE",
                         "GetTempFileName err %d in ExtractMdbFromTgz. tempDir: '%s'",
                         int(target.error()), tempFolder.toUtf8().constData());
            return false;
        }
        members[name] = target.fileName();
        const QString unpacked = QDir(work.path()).filePath(name);
        const QFileInfo info(unpacked);
        QFile source(unpacked);
        const bool inside = info.canonicalFilePath().startsWith(root + QLatin1Char('/'));
        bool copied =
            inside && info.isFile() && !info.isSymLink() && source.open(QIODevice::ReadOnly);
        while (copied && !source.atEnd())
            copied = target.write(source.read(1 << 20)) >= 0;
        copied = copied && target.flush();
        if (!copied) {
            TraceMessage(TraceLog::War, "TRACE",
                         "CopyFile err %d in ExtractMdbFromTgz. tgz: '%s', mdb: '%s'",
                         int(source.error()), archive.toUtf8().constData(),
                         target.fileName().toUtf8().constData());
            return false;
        }
        source.close();
        QFile::remove(unpacked);
    }
    return true;
}

} // namespace plantforge
