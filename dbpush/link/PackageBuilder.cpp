// The download archive.
#include "dbpush/link/PackageBuilder.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/process/Process.h"
#include "platform/text/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace dbpush {

namespace {

const QString kImage = QStringLiteral("conf_0100");
const QString kCid = QStringLiteral("ZEKBClient.cid");
const QString kCfg = QStringLiteral("startup.cfg");
const QString kDb = QStringLiteral("zekb.mdb");

[[noreturn]] void fail(const QString &text)
{
    throw platform::IoError(text.toStdString());
}

void ownerOnly(const QString &path)
{
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void copyOver(const QString &from, const QString &to)
{
    QFile::remove(to);
    QFile source(from);
    if (!source.copy(to))
        fail(QStringLiteral("Error %1  while copy %2 on %3\n")
                 .arg(static_cast<int>(source.error()))
                 .arg(from, to));
    ownerOnly(to);
}

} // namespace

PackageBuilder::PackageBuilder(QString packageFolder) : m_folder(std::move(packageFolder)) {}

QString PackageBuilder::memberPath(const QString &name) const
{
    return QDir(m_folder).filePath(name);
}

QStringList PackageBuilder::members(bool gooseOut)
{
    return gooseOut ? QStringList{kImage, kCid, kCfg, kDb} : QStringList{kImage, kDb};
}

QString PackageBuilder::commandLine(const QString &archive, bool gooseOut)
{
    QString line = QStringLiteral("bsdtar -czf \"%1\" ").arg(archive);
    for (const QString &m : members(gooseOut))
        line += QStringLiteral("\"%1\" ").arg(m);
    return line;
}

bool PackageBuilder::isIec61850Name(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

void PackageBuilder::copyImage(const QString &imagePath)
{
    copyOver(imagePath, memberPath(kImage));
}

void PackageBuilder::copyCid(const QString &cidPath)
{
    copyOver(cidPath, memberPath(kCid));
}

bool PackageBuilder::rewriteCfgText(const QByteArray &text, const QString &iedName,
                                    const QString &apName, QByteArray *out)
{
    const qsizetype at = text.indexOf("IEDName");
    if (at < 0)
        return false;
    *out = text.left(at);
    const std::string ied = platform::text::utf8ToCp1252(iedName.toStdString());
    const std::string ap = platform::text::utf8ToCp1252(apName.toStdString());
    *out += "IEDName\t";
    *out += QByteArray::fromStdString(ied);
    *out += "\nAccessPointName\t";
    *out += QByteArray::fromStdString(ap);
    *out += "\n";
    return true;
}

void PackageBuilder::rewriteStartupCfg(const QString &iedName, const QString &apName)
{
    const QString path = memberPath(kCfg);
    // The names become lines of the RTU's start-up file: a tab or line break would add lines.
    for (const auto &[what, value] : {std::pair{QStringLiteral("IED_NAME"), iedName},
                                      std::pair{QStringLiteral("AP_NAME"), apName}}) {
        if (!isIec61850Name(value))
            fail(QStringLiteral("%1 \"%2\" is not a valid IEC 61850 name (letters, digits and "
                                "_, starting with a letter): %3 was not changed.\n")
                     .arg(what, value, path));
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Error %1  while open %2\n")
                 .arg(static_cast<int>(in.error()))
                 .arg(path));
    if (in.size() < 1)
        fail(QStringLiteral("File cfg empty: %1\n").arg(path));
    const QByteArray text = in.readAll();
    if (text.isEmpty())
        fail(QStringLiteral("Error %1  while read %2\n")
                 .arg(static_cast<int>(in.error()))
                 .arg(path));
    in.close();
    QByteArray rewritten;
    if (!rewriteCfgText(text, iedName, apName, &rewritten))
        fail(QStringLiteral("No IedName to cfg file %1\n").arg(path));
    // Written whole or not at all, so a failure leaves the old file.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(rewritten) != rewritten.size() ||
        !out.commit())
        fail(QStringLiteral("Error %1  while write %2\n")
                 .arg(static_cast<int>(out.error()))
                 .arg(path));
}

void PackageBuilder::copyDatabase(platform::db::Connection &db)
{
    const QString target = memberPath(kDb);
    QFile::remove(target);
    try {
        db.backupTo(target.toStdString());
    } catch (const platform::DbError &e) {
        QFile::remove(target);
        fail(QStringLiteral("Error %1  while copy %2 on %3\n")
                 .arg(QString::fromStdString(e.message()))
                 .arg(QString::fromStdString(db.path()), target));
    }
    ownerOnly(target);
}

void PackageBuilder::pack(const QString &archive, bool gooseOut)
{
    const QString line = commandLine(archive, gooseOut);
    // Created beforehand so that the archive, which carries the plant, is the owner's only.
    const QString archivePath = QDir(m_folder).absoluteFilePath(archive);
    {
        QFile f(archivePath);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    QStringList args{QStringLiteral("-czf"), archive};
    args += members(gooseOut);
    platform::process::RunOptions options;
    options.workingDir = m_folder;
    options.timeoutMs = m_timeoutMs;
    const platform::process::RunResult r = platform::process::runAndWait(m_archiver, args, options);
    using Status = platform::process::RunResult::Status;
    QString failure;
    switch (r.status) {
    case Status::Finished:
        if (r.exitCode == 0)
            return;
        failure = QStringLiteral("Error %1  while exec %2 \n").arg(r.exitCode).arg(line);
        break;
    case Status::FailedToStart:
        failure = QStringLiteral("Error %1 on exec %2 \n").arg(r.exitCode).arg(line);
        break;
    case Status::Crashed:
        failure = QStringLiteral("Error %1  while exec %2 \n").arg(r.exitCode).arg(line);
        break;
    case Status::TimedOut:
        failure = QStringLiteral("The archiver did not end within %1 seconds and was stopped: %2\n")
                      .arg(m_timeoutMs / 1000.0)
                      .arg(line);
        break;
    }
    // No half-written archive is left to be sent later.
    QFile::remove(archivePath);
    fail(failure);
}

void PackageBuilder::removeMembers()
{
    QFile::remove(memberPath(kCid));
    QFile::remove(memberPath(kImage));
    QFile::remove(memberPath(kDb));
}

} // namespace dbpush
