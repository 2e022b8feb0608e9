// The main dialog of dbupgrade.
#include "dbupgrade/dialog/CDbupgradeDlg.h"

#include "dbupgrade/dialog/CAboutDlg.h"
#include "dbupgrade/dialog/DialogTexts.h"
#include "dbupgrade/upgrade/UpgradeDriver.h"

#include "platform/core/Error.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dbupgrade {

namespace {

QString systemChooser(QWidget *parent, const QString &plantFolder)
{
    return QFileDialog::getOpenFileName(parent, QString(), plantFolder, DialogTexts::fileFilter());
}

} // namespace

CDbupgradeDlg::CDbupgradeDlg(const QString &programFolder, QWidget *parent)
    : QDialog(parent), chooseFile(systemChooser),
      m_root(QDir::cleanPath(programFolder + QStringLiteral("/..")))
{
    setObjectName(QStringLiteral("CDbupgradeDlg"));
    setWindowTitle(DialogTexts::caption());

    auto *group = new QGroupBox(DialogTexts::groupBox(), this);
    group->setObjectName(QStringLiteral("GroupDbupgrade"));
    auto *title = new QLabel(DialogTexts::title(), group);
    title->setObjectName(QStringLiteral("StaticTitle"));
    title->setWordWrap(true);
    auto *author = new QLabel(DialogTexts::authorLine(), group);
    author->setObjectName(QStringLiteral("StaticAuthor"));
    auto *line = new QFrame(group);
    line->setObjectName(QStringLiteral("LineSeparator"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto *version = new QLabel(DialogTexts::version(), group);
    version->setObjectName(QStringLiteral("StaticVersion"));
    auto *owner = new QLabel(DialogTexts::ownerNotice(), group);
    owner->setObjectName(QStringLiteral("StaticOwner"));
    auto *upgrade = new QPushButton(DialogTexts::upgradeButton(), group);
    upgrade->setObjectName(QStringLiteral("IDOK"));
    upgrade->setDefault(true);
    connect(upgrade, &QPushButton::clicked, this, &CDbupgradeDlg::OnOK);

    auto *grid = new QGridLayout(group);
    grid->addWidget(title, 0, 1);
    grid->addWidget(author, 1, 1);
    grid->addWidget(line, 2, 0, 1, 2);
    grid->addWidget(version, 3, 0);
    grid->addWidget(owner, 4, 0);
    grid->addWidget(upgrade, 4, 1, Qt::AlignRight);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);

    // The window's menu of the original lives in the dialog's context menu here.
    auto *about = new QAction(DialogTexts::aboutMenu(), this);
    about->setObjectName(QStringLiteral("IDM_ABOUTBOX"));
    connect(about, &QAction::triggered, this, &CDbupgradeDlg::showAbout);
    addAction(about);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

QString CDbupgradeDlg::plantFolder() const
{
    return m_root + QStringLiteral("/ImpiantiRTU");
}

QString CDbupgradeDlg::templatePath() const
{
    return m_root + QStringLiteral("/Template/rtu.mdb");
}

void CDbupgradeDlg::accept()
{
    // Enter presses "Upgrade !"; the dialog closes only through Escape or the close box.
    OnOK();
}

void CDbupgradeDlg::showAbout()
{
    CAboutDlg about(this);
    about.exec();
}

void CDbupgradeDlg::OnOK()
{
    const QString plant = chooseFile(this, plantFolder());
    if (plant.isEmpty())
        return;
    UpgradeResult result;
    try {
        result = UpgradePlant(templatePath().toStdString(), plant.toStdString());
    } catch (const platform::DbError &e) {
        platform::ui::errorBox(this, DialogTexts::caption(), QString::fromStdString(e.message()));
        return;
    } catch (const platform::Error &e) {
        platform::ui::errorBox(this, DialogTexts::caption(), QString::fromStdString(e.what()));
        return;
    }
    const QString name = QFileInfo(plant).fileName();
    QString text;
    switch (result) {
    case UpgradeResult::Updated:
        text = DialogTexts::updated();
        break;
    case UpgradeResult::Differences:
        text = DialogTexts::differences().arg(name);
        break;
    case UpgradeResult::NotUpdated:
        text = DialogTexts::notUpdated().arg(name);
        break;
    }
    platform::ui::messageBox(this, DialogTexts::resultCaption(), text, platform::ui::Icon::None,
                             platform::ui::Buttons::Ok);
}

} // namespace dbupgrade
