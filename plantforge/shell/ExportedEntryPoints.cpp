// Library form of plantforge: the same main window and handlers, driven by a host.
#include "plantforge/shell/ExportedEntryPoints.h"

#include "plantforge/core/SessionValues.h"
#include "plantforge/shell/FileMenuHandler.h"
#include "plantforge/shell/PlantSession.h"
#include "plantforge/shell/TFormMain.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QAction>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>

#include <memory>

namespace plantforge {

namespace {

std::unique_ptr<TFormMain> &hosted()
{
    static std::unique_ptr<TFormMain> window;
    return window;
}

ShellOptions &hostedOptions()
{
    static ShellOptions options;
    return options;
}

CidGenerator &cidGenerator()
{
    static CidGenerator generator;
    return generator;
}

IedParametersDialog &iedParametersDialog()
{
    static IedParametersDialog dialog;
    return dialog;
}

QString text(const char *s)
{
    return s ? QString::fromLocal8Bit(s) : QString();
}

} // namespace

void setHostedShellOptions(ShellOptions options)
{
    hostedOptions() = std::move(options);
}

void setCidGenerator(CidGenerator generator)
{
    cidGenerator() = std::move(generator);
}

void setIedParametersDialog(IedParametersDialog dialog)
{
    iedParametersDialog() = std::move(dialog);
}

TFormMain *hostedMainWindow()
{
    return hosted().get();
}

void releaseHostedMainWindow()
{
    hosted().reset();
}

} // namespace plantforge

using plantforge::hosted;

void _CfgDllInit(QWidget *hostMainForm)
{
    if (hosted())
        return;
    auto window =
        std::make_unique<plantforge::TFormMain>(plantforge::hostedOptions(), hostMainForm);
    window->setWindowFlag(Qt::Window);
    window->hide();
    hosted() = std::move(window);
}

QMenuBar *_GetMainMenuPtr()
{
    if (!hosted())
        return nullptr;
    plantforge::SessionValues::setCidTemplatePath(hosted()->options().folders.cidTemplatePath());
    return hosted()->menuBar();
}

int _EditAction(const char *plantPath, const char *scdArchivePath, const char *itemName)
{
    plantforge::TFormMain *main = hosted().get();
    if (!main)
        return 0;
    QAction *item = main->menuItem(plantforge::text(itemName));
    if (!item)
        return 0;
    plantforge::SessionValues::setScdRepositoryPath(plantforge::text(scdArchivePath));
    main->ClosePlant();
    if (main->OpenPlant(plantforge::text(plantPath))) {
        item->trigger();
        // The command's editor works on the plant: keep it open until the editor is closed.
        const QList<QMdiSubWindow *> open = main->mdiArea()->subWindowList();
        if (!open.isEmpty()) {
            QMdiSubWindow *sub = open.constLast();
            QPointer<QWidget> editor = sub->widget();
            QObject *watched = sub;
            if (editor && !main->isVisible()) {
                // Inside the hidden main window the editor could be neither seen nor closed:
                // it becomes a window of its own, which frees itself when the user closes it.
                sub->setWidget(nullptr);
                editor->setParent(nullptr, Qt::Window);
                editor->setAttribute(Qt::WA_DeleteOnClose);
                editor->show();
                sub->close();
                watched = editor;
            }
            if (editor) {
                QEventLoop loop;
                QObject::connect(watched, &QObject::destroyed, &loop, &QEventLoop::quit);
                loop.exec();
            }
        }
    }
    main->ClosePlant();
    return 0;
}

bool _CreatePlant(const char *templatePath, const char *newPlantPath, const char *cidPath)
{
    Q_UNUSED(cidPath);
    plantforge::TFormMain *main = hosted().get();
    if (!main)
        return false;
    if (!main->fileMenu().CreatePlantFromTemplate(plantforge::text(templatePath),
                                                  plantforge::text(newPlantPath)))
        return false;
    main->ClosePlant();
    return true;
}

bool _GenerateCid(const char *plantPath, const char *cidPath, bool askIedParameters)
{
    plantforge::TFormMain *main = hosted().get();
    if (!main || !main->OpenPlant(plantforge::text(plantPath)))
        return false;
    bool result = false;
    try {
        // Asked first: a plant whose names are still empty gets them here.
        const bool confirmed = !askIedParameters || (plantforge::iedParametersDialog() &&
                                                     plantforge::iedParametersDialog()(*main));
        bool named = false;
        if (confirmed) {
            platform::db::Statement st =
                main->database().prepare("SELECT * FROM Parametri_Generali");
            named = st.step() && !st.column("IED_NAME").toText().empty() &&
                    !st.column("AP_NAME").toText().empty();
        }
        // Without both names no file is written, and that is no success.
        if (named && plantforge::cidGenerator())
            result = plantforge::cidGenerator()(*main, plantforge::text(cidPath));
    } catch (const platform::DbError &) {
        result = false;
    }
    main->ClosePlant();
    return result;
}
