// The download program's one window: menus, the log view and the status bar.
#pragma once

#include <QMainWindow>

class QAction;
class QLabel;
class QProgressBar;

namespace dbpush {

class CDbpushApp;
class CDbpushDoc;
class CDbpushView;

class CMainFrame : public QMainWindow
{
    Q_OBJECT
public:
    explicit CMainFrame(CDbpushApp &app, QWidget *parent = nullptr);
    ~CMainFrame() override;

    CDbpushView &view() { return *m_view; }
    CDbpushDoc &doc() { return *m_doc; }
    // Enables the commands by the database state.
    void updateCommands();
    // While a command runs (the archiver keeps the window responsive) no other may start.
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    // A step of a long command in the status bar; busy shows a running bar.
    void showProgress(const QString &text, bool busy);
    void clearProgress();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QAction *addCommand(QMenu *menu, const char *id, const QString &text, const QString &keys);

    CDbpushApp &m_app;
    CDbpushView *m_view;
    CDbpushDoc *m_doc;
    QProgressBar *m_progress;
    QAction *m_download = nullptr;
    QAction *m_createBinary = nullptr;
    bool m_busy = false;
};

} // namespace dbpush
