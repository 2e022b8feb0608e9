// The main window: builds the menu tree, keeps its enabled state in step with the session,
// and hosts one editor at a time.
#include "plantforge/shell/TFormMain.h"

#include "plantforge/core/EditorRegistry.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/ProgramVersion.h"
#include "plantforge/core/SessionValues.h"
#include "plantforge/framework/ClientAreaFit.h"
#include "plantforge/shell/Archiver.h"
#include "plantforge/shell/CommandLine.h"
#include "plantforge/shell/CompanionStarter.h"
#include "plantforge/shell/FileMenuHandler.h"
#include "plantforge/shell/MenuRules.h"
#include "plantforge/shell/MenuTree.h"
#include "plantforge/shell/PasswordStore.h"
#include "plantforge/shell/PlantSession.h"
#include "plantforge/shell/ServicesMenuHandler.h"
#include "plantforge/shell/SharedServices.h"
#include "plantforge/shell/TFormCreazione.h"
#include "plantforge/shell/TLogin.h"
#include "plantforge/shell/TraceLog.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/process/SystemLauncher.h"
#include "platform/settings/Settings.h"
#include "platform/ui/MessageBox.h"
#include "vrno/Version.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

namespace plantforge {

namespace {

constexpr int kMsgBadProduct = 95;
constexpr int kMsgBadVersion = 49;
constexpr int kMenuTimerMs = 100;

// File and Services entries a host-opened plant (-plant) does without.
const char *const kHostedHidden[] = {"MnuOpen",         "MnuNewPlant", "MnuClose",
                                     "SaveAs1",         "DeletePlant", "N1",
                                     "ModifyPassword1", "Download1",   "Linkwatch1"};

} // namespace

TFormMain::TFormMain(ShellOptions options, QWidget *parent)
    : QMainWindow(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QStringLiteral("\\"));

    // The trace log first: everything after it may write records.
    const QString logPath = m_options.folders.traceLogPath();
    m_trace = std::make_unique<TraceLog>(logPath, 0, m_options.traceHooks);
    TraceLog::setGlobal(m_trace.get());

    m_session = std::make_unique<PlantSession>(plantVersionOf(GetVersionNumber()));
    m_editors = std::make_unique<EditorRegistry>();
    m_passwords = std::make_unique<PasswordStore>(m_options.settingsApplication,
                                                  m_options.passwordIterations);
    platform::process::Launcher *launcher = m_options.launcher;
    if (!launcher) {
        m_systemLauncher = std::make_unique<platform::process::SystemLauncher>();
        launcher = m_systemLauncher.get();
    }
    m_companions = std::make_unique<CompanionStarter>(*launcher, m_options.folders);
    m_archiver = std::make_unique<Archiver>(*launcher, m_options.folders, m_options.archiver);
    try {
        const platform::Settings settings(m_options.settingsApplication);
        bool ok = false;
        const qulonglong limit =
            settings.value(QString::fromLatin1(Archiver::kMaxMemberBytesKey)).toULongLong(&ok);
        if (ok && limit > 0)
            m_archiver->setMaxMemberBytes(limit);
    } catch (const platform::IoError &) {
        // An unreadable settings file keeps the built-in limit.
    }
    m_file = std::make_unique<FileMenuHandler>(*this);
    m_services = std::make_unique<ServicesMenuHandler>(*this, *m_companions);

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MdiArea"));
    // A form that cannot be made as small as a small main window is scrolled into view.
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ClientAreaFit::keepWindowsInside(this);
    setCentralWidget(m_mdi);
    buildMenus();
    buildToolBar();
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    m_timerCheckMenu = new QTimer(this);
    m_timerCheckMenu->setObjectName(QStringLiteral("TimerCheckMenu"));
    m_timerCheckMenu->setInterval(kMenuTimerMs);
    connect(m_timerCheckMenu, &QTimer::timeout, this, &TFormMain::TimerCheckMenuTimer);
    m_timerCheckMenu->start();

    if (logPath.size() > TraceLog::kMaxPathLength) {
        platform::ui::errorBox(nullptr, QStringLiteral("ERRORE FATALE"),
                               QStringLiteral("LOG_FILE PATH maggiore di LOGFILE_PATHLENGTH "
                                              "caratteri"));
        if (m_options.traceHooks.terminate)
            m_options.traceHooks.terminate();
        else
            std::exit(EXIT_FAILURE);
        return;
    }
    if (!m_options.sharedBlockName.isEmpty()) {
        m_shared =
            std::make_unique<SharedServices>(m_options.sharedBlockName, m_options.portDevice);
        m_shared->StartSharedServices(logPath, 0, 2);
    }
    TraceMessage(TraceLog::War, "TRACE",
                 "Executing DaskVRNO-RTU Software - Product Code %s - Version %s ",
                 vrno::kProductCode, GetVersionNumber().toUtf8().constData());

    m_creazione = new TFormCreazione(this);
    m_creazione->hide();
    TimerCheckMenuTimer();
}

TFormMain::~TFormMain()
{
    m_session->close();
    if (TraceLog::global() == m_trace.get())
        TraceLog::setGlobal(nullptr);
}

QString TFormMain::applicationTitle()
{
    return ApplicationTitle();
}

void TFormMain::buildMenus()
{
    const QHash<QString, std::function<void()>> shellActions = {
        {"MnuOpen", [this] { m_file->MnuOpenClick(); }},
        {"MnuNewPlant", [this] { m_file->MnuNewPlantClick(); }},
        {"MnuClose", [this] { m_file->MnuCloseClick(); }},
        {"SaveAs1", [this] { m_file->SaveAs1Click(); }},
        {"DeletePlant", [this] { m_file->DeletePlantClick(); }},
        {"Exit1", [this] { m_file->Exit1Click(); }},
        {"ModifyPassword1", [this] { m_services->ModifyPassword1Click(); }},
        {"Download1", [this] { m_services->Download1Click(); }},
        {"Linkwatch1", [this] { m_services->Linkwatch1Click(); }},
    };
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    for (const MenuEntry &e : mainMenuEntries()) {
        const QString name = QString::fromLatin1(e.name);
        QMenu *parentMenu = e.parent ? m_menus.value(QString::fromLatin1(e.parent)) : nullptr;
        QAction *action = nullptr;
        if (e.has(MenuEntry::Submenu)) {
            QMenu *menu = parentMenu ? parentMenu->addMenu(QString::fromLatin1(e.caption))
                                     : bar->addMenu(QString::fromLatin1(e.caption));
            menu->setObjectName(name);
            m_menus.insert(name, menu);
            action = menu->menuAction();
        } else if (e.has(MenuEntry::Separator)) {
            action = parentMenu->addSeparator();
        } else {
            action = parentMenu->addAction(QString::fromLatin1(e.caption));
            if (const auto handler = shellActions.value(name))
                connect(action, &QAction::triggered, this, handler);
            else if (e.has(MenuEntry::Editor))
                connect(action, &QAction::triggered, this, [this, name] { OpenEditorForm(name); });
        }
        action->setObjectName(name);
        if (e.has(MenuEntry::Hidden))
            action->setVisible(false);
        if (e.has(MenuEntry::Disabled))
            action->setEnabled(false);
        m_items.insert(name, action);
    }
    connect(m_menus.value(QStringLiteral("ZEKB1")), &QMenu::aboutToShow, this,
            &TFormMain::ZEKB1Click);
}

void TFormMain::buildToolBar()
{
    QToolBar *bar = addToolBar(QStringLiteral("ToolBar1"));
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    struct Button
    {
        const char *name, *hint;
        QStyle::StandardPixmap icon;
        void (FileMenuHandler::*handler)();
    };
    const Button buttons[] = {
        {"ToolButtonNew", "New plant", QStyle::SP_FileIcon, &FileMenuHandler::MnuNewPlantClick},
        {"ToolButtonOpen", "Open Plant", QStyle::SP_DialogOpenButton,
         &FileMenuHandler::MnuOpenClick},
        {"ToolButtonSave", "Save Plant", QStyle::SP_DialogSaveButton,
         &FileMenuHandler::SaveAs1Click},
    };
    for (const Button &b : buttons) {
        QAction *action =
            bar->addAction(style()->standardIcon(b.icon), QString::fromLatin1(b.hint));
        action->setObjectName(QString::fromLatin1(b.name));
        action->setToolTip(QString::fromLatin1(b.hint));
        const auto handler = b.handler;
        connect(action, &QAction::triggered, this, [this, handler] { (m_file.get()->*handler)(); });
        m_items.insert(action->objectName(), action);
    }
}

QAction *TFormMain::menuItem(const QString &name) const
{
    return m_items.value(name, nullptr);
}

QMenu *TFormMain::submenu(const QString &name) const
{
    return m_menus.value(name, nullptr);
}

PlantSession &TFormMain::session()
{
    return *m_session;
}

platform::db::Connection &TFormMain::database()
{
    return m_session->database();
}

bool TFormMain::PlantOpen() const
{
    return m_session->isOpen();
}

const QString &TFormMain::PlantPath() const
{
    return m_session->plantPath();
}

EditorRegistry &TFormMain::editors()
{
    return *m_editors;
}

bool TFormMain::editorActive() const
{
    return !m_mdi->subWindowList().isEmpty();
}

bool TFormMain::OpenPlant(const QString &path)
{
    const PlantSession::OpenResult result = m_session->open(path);
    switch (result) {
    case PlantSession::OpenResult::Opened:
        setWindowTitle(applicationTitle() + QStringLiteral(" - ") + path);
        TimerCheckMenuTimer();
        return true;
    case PlantSession::OpenResult::NotADatabase:
        platform::ui::errorBox(this, ProgramFileName(), m_session->detail());
        break;
    case PlantSession::OpenResult::BadProduct:
        ShowErrorMessage(kMsgBadProduct, this);
        break;
    case PlantSession::OpenResult::BadVersion:
        ShowErrorMessage(kMsgBadVersion, this);
        break;
    }
    setWindowTitle(applicationTitle());
    TimerCheckMenuTimer();
    return false;
}

void TFormMain::ClosePlant()
{
    m_session->close();
    setWindowTitle(applicationTitle());
    TimerCheckMenuTimer();
}

bool TFormMain::FormCreate(const QStringList &arguments)
{
    const CommandLine line = CommandLine::parse(arguments);
    if (!line.scdRepositoryPath.isEmpty())
        SessionValues::setScdRepositoryPath(line.scdRepositoryPath);
    if (!line.plantPath.isEmpty()) {
        // A host program has authenticated the engineer already.
        hideFileEntriesForHostedPlant();
        SessionValues::setCurrentUserName(QStringLiteral("superuser"));
        OpenPlant(line.plantPath);
        TimerCheckMenuTimer();
        return true;
    }
    m_login = new TLogin(*m_passwords, this);
    if (m_login->exec() != QDialog::Accepted)
        return false;
    TimerCheckMenuTimer();
    return true;
}

void TFormMain::hideFileEntriesForHostedPlant()
{
    for (const char *name : kHostedHidden)
        if (QAction *a = menuItem(QString::fromLatin1(name)))
            a->setVisible(false);
}

bool TFormMain::OpenEditorForm(const QString &itemName)
{
    const EditorFactory *factory = m_editors->find(itemName);
    const MenuEntry *entry = findMenuEntry(itemName);
    if (!factory)
        return false;
    QWidget *editor = (*factory)(*this, entry ? entry->argument : QVariant());
    if (!editor)
        return false;
    // A size the editor gave itself is kept where its layout asks for less.
    const QSize own = editor->testAttribute(Qt::WA_Resized) ? editor->size() : QSize();
    if (auto *dialog = qobject_cast<QDialog *>(editor)) {
        ClientAreaFit::fitWindow(dialog, own);
        dialog->exec();
        delete dialog;
        return true;
    }
    editor->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = m_mdi->addSubWindow(editor);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // An editor that frees itself takes its frame with it.
    connect(editor, &QObject::destroyed, sub, [sub] { sub->close(); });
    editor->show();
    sub->show();
    // Sized once shown: the first load decides which of its controls the editor shows.
    ClientAreaFit::fitSubWindow(sub, own);
    TimerCheckMenuTimer();
    return true;
}

void TFormMain::TimerCheckMenuTimer()
{
    const MenuState state{PlantOpen(), editorActive(), SessionValues::isSuperuser()};
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        const MenuEntry *entry = findMenuEntry(it.key());
        const std::optional<bool> rule = timerRule(it.key(), state);
        if (entry && entry->has(MenuEntry::Disabled)) {
            it.value()->setEnabled(false);
            continue;
        }
        if (entry && entry->has(MenuEntry::Editor)) {
            // ZEKB entries of registered editors keep what opening their submenu decided.
            if (!m_editors->has(it.key()))
                it.value()->setEnabled(false);
            else if (rule)
                it.value()->setEnabled(*rule);
            else if (!zekbRule(it.key(), 0, false))
                it.value()->setEnabled(true);
            continue;
        }
        if (rule)
            it.value()->setEnabled(*rule);
    }
}

void TFormMain::ZEKB1Click()
{
    int zekaType = 0;
    bool gooseOut = false;
    if (PlantOpen()) {
        try {
            platform::db::Statement st = database().prepare("SELECT * FROM PARAMETRI_GENERALI");
            if (st.step()) {
                zekaType = int(st.column("ZEKA_TYPE").toInt() & 0xFF);
                gooseOut = st.column("ENAB_GOOSE_OUT").toBool();
            }
        } catch (const platform::DbError &e) {
            platform::ui::errorBox(this, ProgramFileName(), QString::fromStdString(e.message()));
        }
    }
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        if (const std::optional<bool> rule = zekbRule(it.key(), zekaType, gooseOut))
            it.value()->setEnabled(*rule && m_editors->has(it.key()));
    }
}

void TFormMain::closeEvent(QCloseEvent *event)
{
    if (!editorActive()) {
        m_session->close();
        event->accept();
        return;
    }
    QMdiSubWindow *sub = m_mdi->activeSubWindow();
    if (!sub)
        sub = m_mdi->subWindowList().constLast();
    sub->close();
    QCoreApplication::processEvents();
    if (editorActive()) {
        event->ignore();
        return;
    }
    m_session->close();
    event->accept();
}

} // namespace plantforge
