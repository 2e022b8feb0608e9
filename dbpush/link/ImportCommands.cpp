// The commands that make a new plant database instead of reading one: Read binary Db file
// (the plant of an archive on disk) and Convert XML (a plant rebuilt from a converted image).
#include "dbpush/link/CDbpushView.h"

#include "dbpush/link/ArchiveReader.h"
#include "dbpush/link/CDbpushApp.h"
#include "dbpush/link/CMainFrame.h"
#include "dbpush/link/PlantCompiler.h"
#include "dbpush/link/ShellStrings.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace dbpush {

using platform::ui::Buttons;
using platform::ui::Icon;

namespace {

struct Busy
{
    CMainFrame &frame;
    explicit Busy(CMainFrame &f) : frame(f) { frame.setBusy(true); }
    ~Busy() { frame.setBusy(false); }
};

void plainBox(QWidget *parent, const QString &text)
{
    platform::ui::messageBox(parent, ShellStrings::appTitle(), text, Icon::None, Buttons::Ok);
}

void errorCaptionBox(QWidget *parent, const QString &text)
{
    platform::ui::messageBox(parent, QStringLiteral("Error"), text, Icon::None, Buttons::Ok);
}

// Copies from over to, through a temporary file beside to, so that a failure leaves no part of
// a database under the name. The copy is the owner's only: a plant holds its RTU accounts. The
// message names shownTo as the target (by default to itself).
// The shell's text for a file that could not be copied or moved.
QString copyText(int code, const QString &from, const QString &to)
{
    return QStringLiteral("Error %1  while copy %2 on %3\n").arg(code).arg(from, to);
}

QString copyText(const std::error_code &error, const QString &from, const QString &to)
{
    return copyText(error.value(), from, to);
}

void copyWhole(const QString &from, const QString &to, const QString &shownTo = {})
{
    QFile source(from);
    QSaveFile target(to);
    bool ok = source.open(QIODevice::ReadOnly) && target.open(QIODevice::WriteOnly);
    while (ok && !source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        ok = !chunk.isEmpty() && target.write(chunk) == chunk.size();
    }
    if (ok)
        ok = target.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
             target.commit();
    if (!ok) {
        target.cancelWriting();
        const int code = source.error() != QFileDevice::NoError
                             ? static_cast<int>(source.error())
                             : static_cast<int>(target.error());
        throw platform::IoError(
            copyText(code, from, shownTo.isEmpty() ? to : shownTo).toStdString());
    }
}

QString withSuffix(const QString &path, const char *suffix)
{
    const QFileInfo info(path);
    return QDir(info.path()).filePath(info.completeBaseName() + QLatin1String(suffix));
}

// A file that the converter writes over (its log takes the XML file's name, which is also the
// name of the plant made from it): moved aside into a private folder beside it until putBack
// returns it, whatever the converter did with the name meanwhile. Moved, not copied: a copy
// would not keep the file as it was, and a link would be written through.
class KeptFile
{
public:
    explicit KeptFile(const QString &path) : m_path(path)
    {
        namespace fs = std::filesystem;
        std::error_code error;
        const fs::file_status status = fs::symlink_status(path.toStdString(), error);
        if (!fs::is_regular_file(status) && !fs::is_symlink(status))
            return; // nothing there, or nothing the converter can write over
        const QFileInfo info(path);
        m_folder.emplace(
            info.absoluteDir().filePath(u'.' + info.fileName() + QStringLiteral("-XXXXXX")));
        if (!m_folder->isValid())
            throw platform::IoError(
                copyText(std::make_error_code(std::errc::io_error), path, m_folder->path())
                    .toStdString());
        const QString kept = m_folder->filePath(info.fileName());
        fs::rename(path.toStdString(), kept.toStdString(), error);
        if (error)
            throw platform::IoError(copyText(error, path, kept).toStdString());
        m_kept = kept;
    }

    KeptFile(const KeptFile &) = delete;
    KeptFile &operator=(const KeptFile &) = delete;
    ~KeptFile() { putBack(); }

    // Empty when the file is back as it was (or there was none); else the message, and the
    // file stays where the message says.
    QString putBack()
    {
        if (m_kept.isEmpty())
            return {};
        std::error_code error;
        std::filesystem::rename(m_kept.toStdString(), m_path.toStdString(), error);
        const QString kept = std::exchange(m_kept, QString());
        if (!error)
            return {};
        m_folder->setAutoRemove(false);
        return copyText(error, kept, m_path);
    }

private:
    QString m_path, m_kept;
    std::optional<QTemporaryDir> m_folder;
};

} // namespace

void CDbpushView::OnReadBinaryDb()
{
    if (m_frame.isBusy())
        return;
    Busy busy(m_frame);
    PlantCompiler &db = m_app.GetRtuConfDb();
    const QString archive =
        m_app.chooseFile(this, CDbpushApp::FileDialog::OpenTgz, db.plantFolder());
    if (archive.isEmpty())
        return;
    const QString target = m_app.chooseFile(this, CDbpushApp::FileDialog::SaveMdb, db.plantFolder());
    if (target.isEmpty())
        return;

    ArchiveReader reader(db.packageFolder());
    reader.setArchiver(m_app.archiver);
    reader.setTimeoutMs(m_app.archiverTimeoutMs);
    QString extracted;
    try {
        reader.copyArchive(archive);
        m_frame.setWindowTitle(ShellStrings::format(177, target));
        m_frame.showProgress(QStringLiteral("Reading the archive..."), true);
        extracted = reader.extractDatabase();
        m_frame.clearProgress();
        if (!reader.refusal().isEmpty())
            appendText(reader.refusal() + u'\n');
        // Nothing of a file that is not a plant of this product is copied or changed.
        if (extracted.isEmpty() || !IsPlantDatabase(extracted)) {
            errorCaptionBox(this, QStringLiteral("Can't open mdb database"));
            return;
        }
        copyWhole(extracted, target);
    } catch (const platform::IoError &e) {
        m_frame.clearProgress();
        plainBox(this, QString::fromStdString(e.what()));
        return;
    }

    // The plant open until now is closed before the compile object takes the new path.
    db.closeDatabase();
    m_app.SetDbState(0);
    m_frame.updateCommands();
    if (!db.openDatabase(target)) {
        db.closeDatabase();
        platform::ui::errorBox(this, ShellStrings::appTitle(), ShellStrings::text(132));
        return;
    }
    try {
        db.database().execute("UPDATE CNFRTU_DB_VERS SET MAJ = 1");
    } catch (const platform::DbError &e) {
        db.closeDatabase();
        platform::ui::errorBox(this, ShellStrings::appTitle(),
                               ShellStrings::text(132) + u'\n' + QString::fromStdString(e.message()));
        return;
    }
    db.closeDatabase();
    m_app.SetDbState(2);
    m_frame.updateCommands();
    plainBox(this, QStringLiteral("Import from TGZ successfully done!"));
}

void CDbpushView::OnConvertXml()
{
    if (m_frame.isBusy())
        return;
    PlantCompiler &db = m_app.GetRtuConfDb();
    const QString xml = m_app.chooseFile(this, CDbpushApp::FileDialog::OpenXml, db.plantFolder());
    if (xml.isEmpty())
        return;
    const QString folder = QFileInfo(xml).absolutePath();
    const QString image = QDir(folder).filePath(QStringLiteral("provaupl.bin"));
    QString csvName;
    int converted = -1;
    {
        Busy busy(m_frame);
        // The converter's log takes the name of the log of the plant of the XML file's name: that
        // one stays as it was, whatever becomes of the import.
        std::optional<KeptFile> log;
        try {
            log.emplace(withSuffix(xml, ".log"));
        } catch (const platform::IoError &e) {
            plainBox(this, QString::fromStdString(e.what()));
            return;
        }
        // The converter writes its image and its logs into the current folder: the XML file's,
        // as the file dialog leaves it, not the one the program was started from.
        const QString previous = QDir::currentPath();
        QDir::setCurrent(folder);
        if (m_app.csvNameOf)
            csvName = m_app.csvNameOf(xml);
        m_app.documentIdOf = nullptr;
        converted = m_app.xmlToImage ? m_app.xmlToImage(xml) : -1;
        QDir::setCurrent(previous);
        const QString notBack = log->putBack();
        if (!notBack.isEmpty()) {
            QFile::remove(image);
            plainBox(this, notBack);
            return;
        }
    }
    // Only 1 and above mean an image that can be read; 0 is no success either.
    if (converted < 1) {
        QFile::remove(image);
        platform::ui::messageBox(this, QStringLiteral("Error"),
                                 QStringLiteral("Errore nell'importazione da XML"), Icon::Error,
                                 Buttons::Ok);
        return;
    }
    OnUploadDb(xml, image, csvName);
    QFile::remove(image);
}

namespace {

QString moveText(const std::error_code &error, const std::filesystem::path &from,
                 const std::filesystem::path &to)
{
    return copyText(error, QString::fromStdString(from.string()),
                    QString::fromStdString(to.string()));
}

// The text for an old file that could not be put back: where it is now.
QString keptText(const std::filesystem::path &kept, const std::filesystem::path &to)
{
    return QStringLiteral("The old %1 is kept as %2\n")
        .arg(QString::fromStdString(to.string()), QString::fromStdString(kept.string()));
}

// The texts for a new file that replaced none and could not be taken away again.
QString removeText(const std::error_code &error, const std::filesystem::path &path)
{
    return QStringLiteral("Error %1  while remove %2\n")
        .arg(error.value())
        .arg(QString::fromStdString(path.string()));
}

QString leftText(const std::filesystem::path &path)
{
    return QStringLiteral("The new %1 is left under that name\n")
        .arg(QString::fromStdString(path.string()));
}

// Moves the staged plant, its image and its log over the chosen names, all three or none: each
// file a move replaces is kept under a second name in a folder of staging, made here (a link to
// it, not a move), until the last move is done, and a failed move puts back what the earlier
// ones replaced. An old file that cannot be put back has no other name left: staging is then
// kept, and the message says where the file is.
void putInPlace(const QString &staged, const QString &target, QTemporaryDir &staging)
{
    namespace fs = std::filesystem;
    const QString keptFolder = staging.filePath(QStringLiteral(".replaced"));
    {
        std::error_code error;
        if (!fs::create_directory(keptFolder.toStdString(), error))
            throw platform::IoError(
                moveText(error ? error : std::make_error_code(std::errc::file_exists),
                         staged.toStdString(), keptFolder.toStdString())
                    .toStdString());
    }
    struct Move
    {
        fs::path from, to, kept; // kept empty: nothing of that name to put back
    };
    std::vector<Move> moves;
    for (const char *suffix : {".mdb", ".bin", ".log"}) {
        const QString from = withSuffix(staged, suffix);
        if (!QFileInfo::exists(from))
            continue;
        const QString to = withSuffix(target, suffix);
        Move m{from.toStdString(), to.toStdString(), {}};
        std::error_code error;
        const fs::file_status old = fs::symlink_status(m.to, error);
        if (old.type() == fs::file_type::not_found)
            error.clear(); // nothing to replace
        const fs::path kept =
            QDir(keptFolder).filePath(QStringLiteral("old") + QLatin1String(suffix)).toStdString();
        if (fs::is_regular_file(old)) {
            fs::create_hard_link(m.to, kept, error);
            if (error) { // a file system without links
                error.clear();
                fs::copy_file(m.to, kept, error);
            }
            m.kept = kept;
        } else if (fs::is_symlink(old)) {
            fs::copy_symlink(m.to, kept, error);
            m.kept = kept;
        }
        // Anything else in the way (a folder) is no file to replace: its move fails below.
        if (error)
            throw platform::IoError(moveText(error, m.to, kept).toStdString());
        moves.push_back(std::move(m));
    }
    for (std::size_t i = 0; i < moves.size(); ++i) {
        std::error_code error;
        fs::rename(moves[i].from, moves[i].to, error);
        if (!error)
            continue;
        QString text = moveText(error, moves[i].from, moves[i].to);
        QString keptOld, leftNew;
        for (std::size_t j = i; j-- > 0;) {
            std::error_code back;
            if (moves[j].kept.empty()) {
                fs::remove(moves[j].to, back);
                if (back) {
                    text += removeText(back, moves[j].to);
                    leftNew += leftText(moves[j].to);
                }
                continue;
            }
            fs::rename(moves[j].kept, moves[j].to, back);
            if (!back)
                continue;
            text += moveText(back, moves[j].kept, moves[j].to);
            keptOld += keptText(moves[j].kept, moves[j].to);
        }
        if (!keptOld.isEmpty())
            staging.setAutoRemove(false);
        throw platform::IoError((text + keptOld + leftNew).toStdString());
    }
}

} // namespace

void CDbpushView::OnUploadDb(const QString &xmlPath, const QString &image, const QString &csvName)
{
    Busy busy(m_frame);
    PlantCompiler &db = m_app.GetRtuConfDb();
    const QString target =
        m_app.chooseFile(this, CDbpushApp::FileDialog::SaveMdb, withSuffix(xmlPath, ".mdb"));
    if (target.isEmpty())
        return;
    const QString templ = db.templatePath();
    {
        QFile t(templ);
        if (!t.open(QIODevice::ReadOnly)) {
            errorCaptionBox(this, QStringLiteral("Can't open template database"));
            return;
        }
    }
    // The new plant is built in a private folder beside the chosen one and put in place only
    // when rebuilt: a plant of that name stays as it was (with its image, log and archive)
    // until then, and a failure removes only what the import made (the folder stays when it
    // holds an old file that could not be put back).
    const QFileInfo chosen(target);
    QTemporaryDir staging(chosen.absoluteDir().filePath(u'.' + chosen.fileName() +
                                                        QStringLiteral("-XXXXXX")));
    const QString staged = staging.isValid() ? staging.filePath(chosen.fileName()) : QString();
    try {
        if (!staging.isValid())
            throw platform::IoError(copyText(errno, templ, target).toStdString());
        copyWhole(templ, staged, target);
    } catch (const platform::IoError &e) {
        plainBox(this, QString::fromStdString(e.what()));
        return;
    }
    // The plant open until now stays open until the template is copied.
    db.closeDatabase();
    m_app.SetDbState(0);
    m_frame.updateCommands();
    if (!db.openDatabase(staged)) {
        db.closeDatabase();
        platform::ui::errorBox(this, ShellStrings::appTitle(), ShellStrings::text(132));
        return;
    }
    m_frame.setWindowTitle(ShellStrings::format(159, target));
    const QString plantImage = db.imagePath(false);
    try {
        copyWhole(image, plantImage, withSuffix(target, ".bin"));
    } catch (const platform::IoError &e) {
        db.closeDatabase();
        plainBox(this, QString::fromStdString(e.what()));
        return;
    }
    m_frame.showProgress(ShellStrings::text(170), true);
    // The user finds a point of the XML by its ID, not by the number the image gave it.
    const auto pointName = [this](quint32 number) {
        const std::optional<int> id =
            m_app.documentIdOf ? m_app.documentIdOf(number) : std::optional<int>();
        return id ? QStringLiteral("point ID=\"%1\"").arg(*id) : QString();
    };
    QStringList notRestored;
    const int failed = db.rebuildFromImage(plantImage, csvName, notRestored, pointName);
    m_frame.clearProgress();
    db.closeDatabase();
    if (failed != 0) {
        platform::ui::listBox(this, ShellStrings::appTitle(), ShellStrings::text(failed),
                              notRestored, Icon::Error);
        return;
    }
    try {
        putInPlace(staged, target, staging);
    } catch (const platform::IoError &e) {
        plainBox(this, QString::fromStdString(e.what()));
        return;
    }
    // The old plant's archive goes with it.
    QFile::remove(withSuffix(target, ".tgz"));
    db.setDatabasePath(target);
    m_app.SetDbState(2);
    m_frame.updateCommands();
    plainBox(this, QStringLiteral("Import from XML successfully done!"));
}

} // namespace dbpush
