// The Download and Create binary commands: compile the plant into its image, pack the archive
// with the system archiver and hand it to the connection dialog.
#include "dbpush/link/CDbpushView.h"

#include "dbpush/link/CDbpushApp.h"
#include "dbpush/link/CDialogConn.h"
#include "dbpush/link/CDialogGetCella.h"
#include "dbpush/link/CMainFrame.h"
#include "dbpush/link/CRASRtu.h"
#include "dbpush/link/DialogPrompts.h"
#include "dbpush/link/ImageBuild.h"
#include "dbpush/link/PackageBuilder.h"
#include "dbpush/link/PlantCompiler.h"
#include "dbpush/link/ShellStrings.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/ui/MessageBox.h"

#include <QDir>
#include <QTextCursor>

namespace dbpush {

using platform::ui::Buttons;
using platform::ui::Icon;

namespace {

void plainBox(QWidget *parent, const QString &text)
{
    platform::ui::messageBox(parent, ShellStrings::appTitle(), text, Icon::None, Buttons::Ok);
}

PlantIdentity readPlantIdentity(platform::db::Connection &db)
{
    PlantIdentity id;
    try {
        platform::db::Statement st = db.prepare(
            "SELECT MatricolaApp, Impianto, Localita FROM ParametriGenerali_Identificazione");
        if (st.step()) {
            id.registrationNumber = QString::fromStdString(st.column(0).toText());
            id.plant = QString::fromStdString(st.column(1).toText());
            id.site = QString::fromStdString(st.column(2).toText());
            id.known = true;
        }
    } catch (const platform::DbError &) {
        // A plant without identification has nothing to compare.
        id.known = false;
    }
    return id;
}

} // namespace

CDbpushView::CDbpushView(CDbpushApp &app, CMainFrame &frame)
    : QPlainTextEdit(&frame), m_app(app), m_frame(frame)
{
    setObjectName(QStringLiteral("CDbpushView"));
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

void CDbpushView::appendText(const QString &text)
{
    moveCursor(QTextCursor::End);
    QString t = text;
    t.remove(u'\r');
    insertPlainText(t);
    moveCursor(QTextCursor::End);
}

void CDbpushView::OnCreateBinaryDb()
{
    m_bPackageOnly = true;
    OnDownloadDb();
    m_bPackageOnly = false;
}

void CDbpushView::closingExit()
{
    m_app.GetRtuConfDb().closeDatabase();
    m_app.SetDbState(0);
    m_frame.updateCommands();
    m_frame.clearProgress();
}

void CDbpushView::OnDownloadDb()
{
    if (m_app.GetDbState() != 1 || m_frame.isBusy())
        return;
    struct Busy
    {
        CMainFrame &frame;
        explicit Busy(CMainFrame &f) : frame(f) { frame.setBusy(true); }
        ~Busy() { frame.setBusy(false); }
    } busy(m_frame);
    PlantCompiler &db = m_app.GetRtuConfDb();
    const QString title = ShellStrings::appTitle();
    clear();
    m_app.ReadGooseSettings();

    if (platform::ui::messageBox(this, title, ShellStrings::text(m_bPackageOnly ? 175 : 134),
                                 Icon::Information, Buttons::OkCancel) != platform::ui::Answer::Ok)
        return;

    // A plant with one cell compiles cell 1, whatever an earlier plant of this run chose.
    if (db.numCelle() > 1) {
        int cell = m_app.cellIndex();
        if (cell < 1 || cell > db.numCelle())
            cell = 1;
        CDialogGetCella dlg(cell, db.numCelle(), this);
        if (dlg.exec() != QDialog::Accepted)
            return;
        m_app.setCellIndex(cell);
    } else {
        m_app.setCellIndex(1);
    }
    db.setCellIndex(m_app.cellIndex());

    m_frame.showProgress(QStringLiteral("Compiling the configuration..."), true);
    const ImageBuildResult built =
        BuildImageFile(db, this, m_bImageHeader, [this](const QString &line) { appendText(line); });
    if (!built.ok) {
        closingExit();
        return;
    }
    const QString image = built.imagePath;

    PackageBuilder package(db.packageFolder());
    package.setArchiver(m_app.archiver);
    package.setTimeoutMs(m_app.archiverTimeoutMs);
    const bool goose = m_app.IsGooseOutEnabled();
    QString archive = QStringLiteral("compressed.tgz");
    m_frame.showProgress(QStringLiteral("Building the archive..."), true);
    try {
        package.copyImage(image);
        if (goose) {
            const QString cid =
                m_app.chooseFile(this, CDbpushApp::FileDialog::OpenCid, db.plantFolder());
            if (cid.isEmpty()) {
                plainBox(this, QStringLiteral("Nessun file cid selezionato"));
                closingExit();
                return;
            }
            package.copyCid(cid);
            package.rewriteStartupCfg(m_app.GetIedName(), m_app.GetAccessPointName());
        }
        if (m_bPackageOnly) {
            archive = m_app.chooseFile(this, CDbpushApp::FileDialog::SaveTgz,
                                       QDir(package.folder()).filePath(QStringLiteral("..")));
            if (archive.isEmpty()) {
                db.writeLog(QStringLiteral("No Select file name tgz\n"));
                closingExit();
                return;
            }
        }
    } catch (const platform::IoError &e) {
        plainBox(this, QString::fromStdString(e.what()));
        closingExit();
        return;
    }
    try {
        package.copyDatabase(db.database());
        package.pack(archive, goose);
    } catch (const platform::IoError &e) {
        // The plant stays open: only the copy or the archiver failed.
        m_frame.clearProgress();
        plainBox(this, QString::fromStdString(e.what()));
        return;
    }
    package.removeMembers();
    m_frame.clearProgress();

    if (m_bPackageOnly) {
        db.closeDatabase();
        m_app.SetDbState(0);
        m_frame.updateCommands();
        plainBox(this, QStringLiteral("File tgz salvato"));
        return;
    }

    db.writeLog(QStringLiteral("Download Start\n"));
    CRASRtu dialUp(m_app.dialer());
    const PlantCompiler::Facts facts = db.facts();
    DialogPrompts dialogs({facts.cpuAddresses, facts.redundantCpu, facts.automationTables != 0},
                          m_app.profile());
    CDialogConn::Environment env;
    env.link = &m_app.link();
    env.prompts = m_app.prompts ? m_app.prompts : &dialogs;
    env.dialUp = &dialUp;
    env.packagePath = package.memberPath(archive);
    CDialogConn::logTo(env, db);
    env.plant = readPlantIdentity(db.database());
    env.port = m_app.port;
    env.watchdogMs = m_app.watchdogMs;
    CDialogConn conn(&m_frame, CDialogConn::IdentifyThenDownload, std::move(env));
    if (m_app.connectionDialogHook)
        m_app.connectionDialogHook(conn);
    conn.exec();
}

} // namespace dbpush
