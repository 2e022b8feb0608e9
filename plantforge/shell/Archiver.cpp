// Archives are outside input: listed first, unpacked only into a private folder, and only
// regular files inside it are taken.
#include "plantforge/shell/Archiver.h"

#include "plantforge/shell/TraceLog.h"
#include "platform/archive/TgzCheck.h"
#include "platform/core/Error.h"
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
                                  const QStringList &args, int &exitCode, const QString &outputFile,
                                  QByteArray *errors)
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
    options.errorsApart = errors != nullptr;
    const platform::process::RunResult run = m_launcher.runAndWait(program, args, options);
    if (run.status == platform::process::RunResult::Status::FailedToStart) {
        TraceMessage(TraceLog::War, "TRACE", "CreateProcess fail in ExecCmdLineAndWait. err: %d",
                     run.exitCode);
        return false;
    }
    // A child that crashed has no exit code of its own: count it as failed.
    exitCode = run.status == platform::process::RunResult::Status::Finished ? run.exitCode : -1;
    if (errors)
        *errors = run.errors;
    return true;
}

bool Archiver::refuse(const QString &why)
{
    m_lastError = why;
    TraceMessage(TraceLog::War, "TRACE", "ExtractMdbFromTgz: %s", why.toUtf8().constData());
    return false;
}

bool Archiver::listInto(const QString &archive, const QString &folder, QStringList &members)
{
    const QString listing = QDir(folder).filePath(QStringLiteral("extract.txt"));
    QFile::remove(listing);
    int exitCode = 0;
    QByteArray errors;
    // The archiver's complaints go apart, so that they never read as member names.
    if (!ExecCmdLineAndWait(folder, m_archiver, {QStringLiteral("-ztf"), archive}, exitCode,
                            listing, &errors)) {
        TraceMessage(TraceLog::War, "TRACE", "ExtractMdbFromTgz: error on ExecCmdLineAndWait");
        QFile::remove(listing);
        return refuse(QStringLiteral("the archiver could not be started"));
    }
    QFile file(listing);
    QStringList names;
    // One name a line, exactly as listed: a name may begin or end with a space.
    const bool read = file.open(QIODevice::ReadOnly);
    while (read && !file.atEnd()) {
        QByteArray line = file.readLine();
        if (line.endsWith('\n'))
            line.chop(1);
        if (!line.isEmpty())
            names.append(QString::fromUtf8(line));
    }
    file.close();
    QFile::remove(listing);
    if (exitCode != 0) {
        const QString why = QString::fromUtf8(errors).trimmed().section(QLatin1Char('\n'), 0, 0);
        return refuse(QStringLiteral("archive '%1' cannot be listed (exit code %2)%3")
                          .arg(archive)
                          .arg(exitCode)
                          .arg(why.isEmpty() ? QString() : QStringLiteral(": ") + why));
    }
    if (!read)
        return refuse(QStringLiteral("the listing of archive '%1' cannot be read").arg(archive));
    // The listing is a set: a name stored twice is one member.
    names.removeDuplicates();
    members = names;
    return true;
}

bool Archiver::ListArchiveMembers(const QString &archive, QStringList &members)
{
    m_lastError.clear();
    QTemporaryDir work(QDir(m_folders.tempFolder()).filePath(QStringLiteral("list-XXXXXX")));
    if (!work.isValid())
        return refuse(QStringLiteral("no private folder can be made in '%1'")
                          .arg(m_folders.tempFolder()));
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

namespace {

// Copies the archive into our own folder while checking it, so the archiver unpacks exactly
// the bytes that were checked. The text is empty on success, else why it was refused.
QString copyChecked(const QString &archive, const QString &copy, std::uint64_t maxMemberBytes)
{
    QFile in(archive);
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("archive '%1' cannot be read: %2").arg(archive, in.errorString());
    QFile out(copy);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner |
                                                                 QFileDevice::WriteOwner))
        return QStringLiteral("no private copy of archive '%1' can be made").arg(archive);
    try {
        platform::TgzCheck check(maxMemberBytes);
        while (!in.atEnd()) {
            const QByteArray piece = in.read(1 << 20);
            if (piece.isEmpty() && in.error() != QFileDevice::NoError)
                return QStringLiteral("archive '%1' cannot be read: %2")
                    .arg(archive, in.errorString());
            check.feed(reinterpret_cast<const std::uint8_t *>(piece.constData()),
                       std::size_t(piece.size()));
            if (out.write(piece) != piece.size())
                return QStringLiteral("no private copy of archive '%1' can be made").arg(archive);
        }
        check.finish();
    } catch (const platform::CheckFailed &e) {
        return QStringLiteral("archive '%1' refused: %2").arg(archive, QString::fromUtf8(e.what()));
    }
    if (!out.flush())
        return QStringLiteral("no private copy of archive '%1' can be made").arg(archive);
    return {};
}

} // namespace

bool Archiver::ExtractMdbFromTgz(const QString &archive, std::map<QString, QString> &members)
{
    m_lastError.clear();
    members.clear();
    const QString tempFolder = m_folders.tempFolder();
    // A fresh folder of our own (owner-only): nothing another user placed there is taken.
    QTemporaryDir work(QDir(tempFolder).filePath(QStringLiteral("tgz-XXXXXX")));
    if (!work.isValid()) {
        TraceMessage(TraceLog::War, "TRACE",
                     "GetTempFileName err %d in ExtractMdbFromTgz. tempDir: '%s'", 0,
                     tempFolder.toUtf8().constData());
        return refuse(QStringLiteral("no private folder can be made in '%1'").arg(tempFolder));
    }
    const QDir workDir(work.path());
    const QString copy = workDir.filePath(QStringLiteral("archive.tgz"));
    const QString unpackFolder = workDir.filePath(QStringLiteral("members"));
    if (!workDir.mkdir(QStringLiteral("members")))
        return refuse(QStringLiteral("no private folder can be made in '%1'").arg(tempFolder));
    if (const QString why = copyChecked(archive, copy, m_maxMemberBytes); !why.isEmpty())
        return refuse(why);

    QStringList names;
    if (!listInto(copy, work.path(), names))
        return false;
    for (const QString &name : names) {
        if (!isSafeMemberName(name))
            return refuse(QStringLiteral("member '%1' leaves the folder; archive refused")
                              .arg(name));
    }
    int exitCode = 0;
    QByteArray errors;
    if (!ExecCmdLineAndWait(unpackFolder, m_archiver, {QStringLiteral("-zvxf"), copy}, exitCode,
                            QString(), &errors)) {
        TraceMessage(TraceLog::War, "TRACE", "ExtractMdbFromTgz: error on ExecCmdLineAndWait");
        return refuse(QStringLiteral("the archiver could not be started"));
    }
    if (exitCode != 0) {
        const QString why = QString::fromUtf8(errors).trimmed().section(QLatin1Char('\n'), -1);
        return refuse(QStringLiteral("archive '%1' cannot be unpacked (exit code %2)%3")
                          .arg(archive)
                          .arg(exitCode)
                          .arg(why.isEmpty() ? QString() : QStringLiteral(": ") + why));
    }

    names.sort();
    const QString root = QFileInfo(unpackFolder).canonicalFilePath();
    // On any failure below, every copy made so far goes too.
    std::map<QString, QString> made;
    const auto fail = [&](const QString &why) {
        for (const auto &entry : made)
            QFile::remove(entry.second);
        return refuse(why);
    };
    for (const QString &name : names) {
        if (isDirectoryEntry(name))
            continue;
        const QString unpacked = QDir(unpackFolder).filePath(name);
        const QFileInfo info(unpacked);
        const bool inside = info.canonicalFilePath().startsWith(root + QLatin1Char('/'));
        if (!inside || !info.isFile() || info.isSymLink())
            return fail(QStringLiteral("member '%1' of archive '%2' is not a regular file")
                            .arg(name, archive));
        if (std::uint64_t(info.size()) > m_maxMemberBytes)
            return fail(QStringLiteral("member '%1' of archive '%2' is over the size limit")
                            .arg(name, archive));
        QTemporaryFile target(QDir(tempFolder).filePath(QStringLiteral("SP3XXXXXX")));
        target.setAutoRemove(false);
        if (!target.open()) {
            TraceMessage(TraceLog::War, "TRACE",
                         "GetTempFileName err %d in ExtractMdbFromTgz. tempDir: '%s'",
                         int(target.error()), tempFolder.toUtf8().constData());
            return fail(QStringLiteral("no temporary file can be made in '%1'").arg(tempFolder));
        }
        made[name] = target.fileName();
        QFile source(unpacked);
        bool copied = source.open(QIODevice::ReadOnly);
        while (copied && !source.atEnd())
            copied = target.write(source.read(1 << 20)) >= 0;
        copied = copied && target.flush();
        if (!copied) {
            TraceMessage(TraceLog::War, "TRACE",
                         "CopyFile err %d in ExtractMdbFromTgz. tgz: '%s', mdb: '%s'",
                         int(source.error()), archive.toUtf8().constData(),
                         target.fileName().toUtf8().constData());
            target.close();
            return fail(QStringLiteral("member '%1' of archive '%2' cannot be copied")
                            .arg(name, archive));
        }
        source.close();
        QFile::remove(unpacked);
    }
    members = std::move(made);
    return true;
}

} // namespace plantforge
