// Unpacking the plant database of a download archive.
#include "dbpush/link/ArchiveReader.h"

#include "dbpush/compiler/PlantReader.h"
#include "platform/archive/TgzCheck.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/process/Process.h"
#include "vrno/Version.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace dbpush {

namespace {

const QString kArchive = QStringLiteral("compressed.tgz");
const QString kDb = QStringLiteral("zekb.mdb");

[[noreturn]] void fail(const QString &text)
{
    throw platform::IoError(text.toStdString());
}

} // namespace

ArchiveReader::ArchiveReader(QString packageFolder) : m_folder(std::move(packageFolder)) {}

ArchiveReader::~ArchiveReader() = default;

QString ArchiveReader::commandLine()
{
    return QStringLiteral("bsdtar -zxf \"%1\" \"%2\" ").arg(kArchive, kDb);
}

void ArchiveReader::copyArchive(const QString &archive)
{
    m_refusal.clear();
    const QString target = QDir(m_folder).filePath(kArchive);
    QFile::remove(target);
    QFile source(archive);
    QFile copy(target);
    const auto copyFailed = [&](QFileDevice::FileError error) {
        copy.remove();
        fail(QStringLiteral("Error %1  while copy %2 on %3\n")
                 .arg(static_cast<int>(error))
                 .arg(archive, target));
    };
    if (!source.open(QIODevice::ReadOnly))
        copyFailed(source.error());
    // The archive carries the plant and its accounts.
    if (!copy.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        copyFailed(copy.error());
    // The copy is checked whole as it is written, so the archiver unpacks exactly the bytes
    // that were checked: it stops at the tar end marker and never reads the gzip trailer.
    try {
        platform::TgzCheck check(platform::TgzCheck::kDefaultMaxMemberBytes);
        while (!source.atEnd()) {
            const QByteArray piece = source.read(1 << 20);
            if (piece.isEmpty() && source.error() != QFileDevice::NoError)
                copyFailed(source.error());
            check.feed(reinterpret_cast<const std::uint8_t *>(piece.constData()),
                       static_cast<std::size_t>(piece.size()));
            if (copy.write(piece) != piece.size())
                copyFailed(copy.error());
        }
        check.finish();
    } catch (const platform::CheckFailed &e) {
        copy.remove();
        m_refusal = QStringLiteral("archive '%1' refused: %2").arg(archive, QString::fromUtf8(e.what()));
        return;
    }
    if (!copy.flush())
        copyFailed(copy.error());
}

QString ArchiveReader::extractDatabase()
{
    if (!m_refusal.isEmpty())
        return {};
    // QTemporaryDir creates the folder for the owner only, under a name nobody can foresee.
    m_unpacked = std::make_unique<QTemporaryDir>(QDir(m_folder).filePath(QStringLiteral("read-XXXXXX")));
    if (!m_unpacked->isValid())
        fail(QStringLiteral("Error %1 on exec %2 \n").arg(-1).arg(commandLine()));
    const QStringList args{QStringLiteral("-zxf"), QDir(m_folder).absoluteFilePath(kArchive),
                           kDb};
    platform::process::RunOptions options;
    options.workingDir = m_unpacked->path();
    options.timeoutMs = m_timeoutMs;
    const platform::process::RunResult r = platform::process::runAndWait(m_archiver, args, options);
    using Status = platform::process::RunResult::Status;
    switch (r.status) {
    case Status::Finished:
        if (r.exitCode == 0)
            break;
        [[fallthrough]];
    case Status::Crashed:
        fail(QStringLiteral("Error %1  while exec %2 \n").arg(r.exitCode).arg(commandLine()));
    case Status::FailedToStart:
        fail(QStringLiteral("Error %1 on exec %2 \n").arg(r.exitCode).arg(commandLine()));
    case Status::TimedOut:
        fail(QStringLiteral("The archiver did not end within %1 seconds and was stopped: %2\n")
                 .arg(m_timeoutMs / 1000.0)
                 .arg(commandLine()));
    }
    // A link or a folder under the member's name is not taken: only a file of the archive's own.
    const QFileInfo info(QDir(m_unpacked->path()).filePath(kDb));
    if (info.isSymLink() || !info.isFile())
        return {};
    return info.absoluteFilePath();
}

bool IsPlantDatabase(const QString &path)
{
    try {
        platform::db::Connection db = platform::db::Connection::open(path.toStdString());
        PlantReader reader(db);
        const auto code = reader.productCode();
        return code && *code == vrno::kProductCode;
    } catch (const platform::DbError &) {
        return false;
    }
}

} // namespace dbpush
