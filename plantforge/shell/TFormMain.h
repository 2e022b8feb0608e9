// The main window of plantforge: MDI frame, menus, tool bar, and the plant session.
#pragma once

#include "plantforge/core/EditorContext.h"
#include "plantforge/shell/ShellOptions.h"

#include <QHash>
#include <QMainWindow>

#include <memory>

class QAction;
class QMdiArea;
class QMenu;
class QTimer;

namespace platform::db {
class Connection;
}
namespace platform::process {
class Launcher;
}

namespace plantforge {

class Archiver;
class CompanionStarter;
class EditorRegistry;
class FileMenuHandler;
class PasswordStore;
class PlantSession;
class ServicesMenuHandler;
class SharedServices;
class TFormCreazione;
class TLogin;
class TraceLog;

class TFormMain : public QMainWindow, public EditorContext
{
    Q_OBJECT
public:
    explicit TFormMain(ShellOptions options = {}, QWidget *parent = nullptr);
    ~TFormMain() override;

    // Command line, then the -plant start or the login. False when the program must end
    // (the login was cancelled).
    bool FormCreate(const QStringList &arguments);

    // The plant session and its connection (the connection only while a plant is open).
    PlantSession &session();
    platform::db::Connection &database() override;
    const ProgramFolders &folders() const override { return m_options.folders; }
    QWidget *editorParent() override { return this; }
    bool PlantOpen() const;
    const QString &PlantPath() const;
    // Opens a plant and reports a refusal; true when it is open.
    bool OpenPlant(const QString &path);
    void ClosePlant();

    EditorRegistry &editors();
    const ShellOptions &options() const { return m_options; }
    SharedServices *sharedServices() const { return m_shared.get(); }
    TraceLog &traceLog() { return *m_trace; }
    TLogin *login() const { return m_login; }
    TFormCreazione *creationForm() const { return m_creazione; }
    FileMenuHandler &fileMenu() { return *m_file; }
    ServicesMenuHandler &servicesMenu() { return *m_services; }
    Archiver *archiver() override { return m_archiver.get(); }
    QMdiArea *mdiArea() const { return m_mdi; }

    // Menu items, submenus and tool buttons by their object names (nullptr if none).
    QAction *menuItem(const QString &name) const;
    QMenu *submenu(const QString &name) const;

    // Creates the editor of a menu entry; false when none is registered or it opened nothing.
    bool OpenEditorForm(const QString &itemName);
    // An editor is open inside the window.
    bool editorActive() const;

    // The 100 ms enabling pass, and the ZEKB submenu's own pass when it opens.
    void TimerCheckMenuTimer();
    void ZEKB1Click();

    // The window title without the plant.
    static QString applicationTitle();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void buildToolBar();
    void hideFileEntriesForHostedPlant();

    ShellOptions m_options;
    std::unique_ptr<TraceLog> m_trace;
    std::unique_ptr<SharedServices> m_shared;
    std::unique_ptr<platform::process::Launcher> m_systemLauncher;
    std::unique_ptr<PlantSession> m_session;
    std::unique_ptr<EditorRegistry> m_editors;
    std::unique_ptr<PasswordStore> m_passwords;
    std::unique_ptr<CompanionStarter> m_companions;
    std::unique_ptr<Archiver> m_archiver;
    std::unique_ptr<FileMenuHandler> m_file;
    std::unique_ptr<ServicesMenuHandler> m_services;
    QHash<QString, QAction *> m_items;
    QHash<QString, QMenu *> m_menus;
    QMdiArea *m_mdi = nullptr;
    QTimer *m_timerCheckMenu = nullptr;
    TLogin *m_login = nullptr;
    TFormCreazione *m_creazione = nullptr;
};

} // namespace plantforge
