// The main window of the download program.
#include "dbpush/link/CMainFrame.h"

#include "dbpush/link/CAboutDlg.h"
#include "dbpush/link/CDbpushApp.h"
#include "dbpush/link/CDbpushDoc.h"
#include "dbpush/link/CDbpushView.h"
#include "dbpush/link/ShellStrings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>

namespace dbpush {

CMainFrame::CMainFrame(CDbpushApp &app, QWidget *parent)
    : QMainWindow(parent), m_app(app), m_view(new CDbpushView(app, *this)),
      m_doc(new CDbpushDoc(app, *this)), m_progress(new QProgressBar(this))
{
    // The document lives and dies with its window.
    m_doc->setParent(this);
    setObjectName(QStringLiteral("CMainFrame"));
    setWindowTitle(ShellStrings::appTitle());
    setCentralWidget(m_view);
    resize(760, 520);

    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    connect(addCommand(file, "57601", QStringLiteral("&Open Db..."), QStringLiteral("Ctrl+O")),
            &QAction::triggered, m_doc, &CDbpushDoc::OnOpenDb);
    m_createBinary = addCommand(file, "32773", QStringLiteral("Create binary &Db file"),
                                QStringLiteral("Ctrl+D"));
    connect(m_createBinary, &QAction::triggered, m_view, &CDbpushView::OnCreateBinaryDb);
    m_download =
        addCommand(file, "57605", QStringLiteral("Do&wnload db"), QStringLiteral("Ctrl+W"));
    connect(m_download, &QAction::triggered, m_view, &CDbpushView::OnDownloadDb);
    // Upload from the RTU is never offered.
    addCommand(file, "32772", QStringLiteral("Up&load db"), QStringLiteral("Ctrl+L"))
        ->setEnabled(false);
    connect(addCommand(file, "32783", QStringLiteral("Read &binary Db file"),
                       QStringLiteral("Ctrl+B")),
            &QAction::triggered, m_view, &CDbpushView::OnReadBinaryDb);
    file->addSeparator();
    connect(addCommand(file, "57665", QStringLiteral("E&xit"), QStringLiteral("Ctrl+X")),
            &QAction::triggered, this, &QWidget::close);
    QMenu *services = menuBar()->addMenu(QStringLiteral("&Services"));
    connect(addCommand(services, "32779", QStringLiteral("Conver&t XML"), QStringLiteral("Ctrl+T")),
            &QAction::triggered, m_view, &CDbpushView::OnConvertXml);
    QMenu *view = menuBar()->addMenu(QStringLiteral("&View"));
    QAction *bar = addCommand(view, "59393", QStringLiteral("&Status Bar"), QString());
    bar->setCheckable(true);
    bar->setChecked(true);
    connect(bar, &QAction::toggled, statusBar(), &QWidget::setVisible);
    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    connect(addCommand(help, "57664", QStringLiteral("&About  VRNO/RTU download..."), QString()),
            &QAction::triggered, this, [this] {
                CAboutDlg about(this);
                about.exec();
            });

    // The status-bar prompts of the commands.
    const std::pair<const char *, const char *> tips[] = {
        {"32772", "Load binary configuration from VRNO/RTU and rebuild configuration database"},
        {"32773", "Creates binary DB File"},
        {"32779", "Converts a .xml file to a .mdb file"},
        {"32783", "Read binary DB File"},
        {"57601", "Open an existing confguration database"},
        {"57605", "Send binary configuration to VRNO/RTU"},
        {"57665", "Quit the application; "},
    };
    for (const auto &[id, tip] : tips) {
        if (QAction *a = findChild<QAction *>(QString::fromLatin1(id)))
            a->setStatusTip(QString::fromLatin1(tip));
    }

    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setMaximumWidth(180);
    m_progress->setVisible(false);
    statusBar()->addPermanentWidget(m_progress);
    statusBar()->showMessage(QStringLiteral("Ready"));
    updateCommands();
}

CMainFrame::~CMainFrame() = default;

QAction *CMainFrame::addCommand(QMenu *menu, const char *id, const QString &text,
                                const QString &keys)
{
    QAction *a = menu->addAction(text);
    a->setObjectName(QString::fromLatin1(id));
    if (!keys.isEmpty())
        a->setShortcut(QKeySequence(keys));
    addAction(a);
    return a;
}

void CMainFrame::updateCommands()
{
    const bool loaded = m_app.GetDbState() == 1;
    m_download->setEnabled(loaded && !m_busy);
    m_createBinary->setEnabled(loaded && !m_busy);
    for (const char *id : {"57601", "32783", "32779", "57665"}) {
        if (QAction *a = findChild<QAction *>(QString::fromLatin1(id)))
            a->setEnabled(!m_busy);
    }
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    // A running command owns the plant and the package folder until it ends.
    if (m_busy) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void CMainFrame::setBusy(bool busy)
{
    m_busy = busy;
    updateCommands();
}

void CMainFrame::showProgress(const QString &text, bool busy)
{
    statusBar()->showMessage(text);
    m_progress->setRange(0, busy ? 0 : 1);
    m_progress->setVisible(true);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CMainFrame::clearProgress()
{
    m_progress->setVisible(false);
    statusBar()->showMessage(QStringLiteral("Ready"));
}

} // namespace dbpush
