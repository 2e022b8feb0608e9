// File menu commands; every failure is reported where the engineer acted.
#include "plantforge/shell/FileMenuHandler.h"

#include "plantforge/core/Messages.h"
#include "plantforge/core/SessionValues.h"
#include "plantforge/shell/PlantSession.h"
#include "plantforge/shell/TFormCreazione.h"
#include "plantforge/shell/TFormMain.h"
#include "platform/core/Error.h"
#include "platform/ui/MessageBox.h"

#include <QFile>
#include <QFileDialog>

namespace plantforge {

namespace {

constexpr int kMsgDeletePlant = 502;
constexpr int kMsgBadProduct = 95;
constexpr int kMsgBadVersion = 49;
const char *const kFilter = "Access files (*.mdb)";

QString chooseExisting(QWidget *parent, const QString &title, const QString &folder)
{
    QFileDialog dialog(parent, title, folder, QString::fromLatin1(kFilter));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("mdb"));
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString chooseNew(QWidget *parent, const QString &title, const QString &folder)
{
    QFileDialog dialog(parent, title, folder, QString::fromLatin1(kFilter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("mdb"));
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

} // namespace

FileMenuHandler::FileMenuHandler(TFormMain &main) : m_main(main) {}

void FileMenuHandler::MnuOpenClick()
{
    const ShellOptions &o = m_main.options();
    SessionValues::setCidTemplatePath(o.folders.cidTemplatePath());
    const QString title = QStringLiteral("Open");
    const QString path = o.dialogs.openPlant
                             ? o.dialogs.openPlant(title, o.folders.plantFolder())
                             : chooseExisting(&m_main, title, o.folders.plantFolder());
    if (!path.isEmpty())
        m_main.OpenPlant(path);
}

void FileMenuHandler::MnuNewPlantClick()
{
    const ShellOptions &o = m_main.options();
    SessionValues::setCidTemplatePath(o.folders.cidTemplatePath());
    const QString title = QStringLiteral("Save As...");
    const QString path = o.dialogs.newPlant ? o.dialogs.newPlant(title, o.folders.plantFolder())
                                            : chooseNew(&m_main, title, o.folders.plantFolder());
    if (!path.isEmpty())
        CreatePlantFromTemplate(o.folders.templatePath(), path);
}

bool FileMenuHandler::CreatePlantFromTemplate(const QString &templatePath, const QString &newPath)
{
    const ShellOptions &o = m_main.options();
    std::optional<PlantChoices> choices;
    if (o.dialogs.creationChoices) {
        choices = o.dialogs.creationChoices();
    } else if (m_main.creationForm()->exec() == QDialog::Accepted) {
        choices = m_main.creationForm()->choices();
    }
    if (!choices)
        return false;
    m_main.ClosePlant();
    PlantSession::OpenResult result;
    try {
        result = m_main.session().createFromTemplate(templatePath, newPath, *choices);
    } catch (const platform::Error &e) {
        platform::ui::errorBox(&m_main, ProgramFileName(),
                               QStringLiteral("The plant %1 was not created: %2")
                                   .arg(newPath, QString::fromStdString(e.what())));
        return false;
    }
    switch (result) {
    case PlantSession::OpenResult::Opened:
        m_main.setWindowTitle(TFormMain::applicationTitle() + QStringLiteral(" - ") + newPath);
        m_main.TimerCheckMenuTimer();
        return true;
    case PlantSession::OpenResult::BadProduct:
        ShowErrorMessage(kMsgBadProduct, &m_main);
        return false;
    case PlantSession::OpenResult::BadVersion:
        ShowErrorMessage(kMsgBadVersion, &m_main);
        return false;
    case PlantSession::OpenResult::NotADatabase:
        platform::ui::errorBox(&m_main, ProgramFileName(), m_main.session().detail());
        return false;
    }
    return false;
}

void FileMenuHandler::SaveAs1Click()
{
    const ShellOptions &o = m_main.options();
    const QString title = QStringLiteral("Save As...");
    const QString path = o.dialogs.newPlant ? o.dialogs.newPlant(title, o.folders.plantFolder())
                                            : chooseNew(&m_main, title, o.folders.plantFolder());
    if (path.isEmpty())
        return;
    try {
        m_main.session().saveAs(path);
    } catch (const platform::Error &e) {
        platform::ui::errorBox(&m_main, ProgramFileName(),
                               QStringLiteral("The plant was not saved as %1: %2")
                                   .arg(path, QString::fromStdString(e.what())));
    }
    if (m_main.PlantOpen())
        m_main.setWindowTitle(TFormMain::applicationTitle() + QStringLiteral(" - ") +
                              m_main.PlantPath());
    else
        m_main.setWindowTitle(TFormMain::applicationTitle());
    m_main.TimerCheckMenuTimer();
}

void FileMenuHandler::DeletePlantClick()
{
    const ShellOptions &o = m_main.options();
    const QString title = QStringLiteral("Delete");
    const QString path = o.dialogs.deletePlant
                             ? o.dialogs.deletePlant(title, o.folders.plantFolder())
                             : chooseExisting(&m_main, title, o.folders.plantFolder());
    if (path.isEmpty() || !AskQuestion(kMsgDeletePlant, &m_main))
        return;
    QFile file(path);
    if (!file.remove())
        platform::ui::errorBox(
            &m_main, ProgramFileName(),
            QStringLiteral("The plant %1 was not deleted: %2").arg(path, file.errorString()));
}

void FileMenuHandler::MnuCloseClick()
{
    m_main.ClosePlant();
}

void FileMenuHandler::Exit1Click()
{
    m_main.close();
}

} // namespace plantforge
