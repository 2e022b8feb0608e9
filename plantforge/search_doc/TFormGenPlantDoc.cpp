// Plant documentation form: Generate, Cancel and Done share one place; one run per form.
#include "plantforge/search_doc/TFormGenPlantDoc.h"

#include "plantforge/search_doc/PlantDocWorkbook.h"
#include "plantforge/search_doc/workbook/TXlsWorkbook.h"

#include "platform/core/Error.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace plantforge {

namespace {

TFormGenPlantDoc::Opener &opener()
{
    static TFormGenPlantDoc::Opener instance = [](const QString &path) {
        // Whether a program opened it is not checked: there may be none for .xls files.
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    return instance;
}

const QString kCaption = QStringLiteral("Plant Documentation");

} // namespace

void TFormGenPlantDoc::setOpener(Opener o)
{
    opener() = std::move(o);
}

TFormGenPlantDoc::TFormGenPlantDoc(platform::db::Connection &db, const QString &plantPath,
                                   QWidget *parent)
    : QWidget(parent), m_db(db),
      m_workbookPath(QString::fromStdString(PlantDocWorkbookPath(plantPath.toStdString())))
{
    setObjectName(QStringLiteral("TFormGenPlantDoc"));
    setWindowTitle(kCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar"));
    m_progress->setValue(0);
    m_buttonGen = new QPushButton(QStringLiteral("Generate"), this);
    m_buttonGen->setObjectName(QStringLiteral("ButtonGen"));
    m_buttonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_buttonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    m_buttonCancel->hide();
    m_buttonDone = new QPushButton(QStringLiteral("Done"), this);
    m_buttonDone->setObjectName(QStringLiteral("ButtonDone"));
    m_buttonDone->hide();
    connect(m_buttonGen, &QPushButton::clicked, this, &TFormGenPlantDoc::ButtonGenClick);
    connect(m_buttonCancel, &QPushButton::clicked, this, &TFormGenPlantDoc::ButtonCancelClick);
    connect(m_buttonDone, &QPushButton::clicked, this, &TFormGenPlantDoc::ButtonDoneClick);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_buttonGen);
    buttons->addWidget(m_buttonCancel);
    buttons->addWidget(m_buttonDone);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);
    resize(360, 110);
}

void TFormGenPlantDoc::ButtonGenClick()
{
    if (m_generating)
        return;
    m_cancel = false;
    m_buttonGen->hide();
    m_buttonCancel->show();
    m_generating = true;
    const bool written = generate();
    m_generating = false;
    m_buttonCancel->hide();
    m_buttonDone->show();
    // A cancelled or failed run opens nothing: the file there is an earlier run's, or none.
    if (written)
        opener()(m_workbookPath);
}

bool TFormGenPlantDoc::generate()
{
    TXlsWorkbook book;
    try {
        const bool complete = BuildPlantDocWorkbook(m_db, book, [this](int done, int total) {
            m_progress->setMaximum(total);
            m_progress->setValue(done);
            // Lets "Cancel" be clicked; the card in hand is finished first.
            QApplication::processEvents();
            return !m_cancel;
        });
        if (!complete)
            return false;
    } catch (const platform::Error &e) {
        platform::ui::errorBox(this, kCaption,
                               QStringLiteral("The plant documentation could not be generated:\n%1")
                                   .arg(QString::fromStdString(e.what())));
        return false;
    }
    if (book.SaveAs(m_workbookPath.toStdString()) != 0) {
        platform::ui::errorBox(this, kCaption,
                               QStringLiteral("The workbook %1 could not be written; an earlier "
                                              "file of that name is kept as it was.")
                                   .arg(m_workbookPath));
        return false;
    }
    return true;
}

void TFormGenPlantDoc::ButtonCancelClick()
{
    m_cancel = true;
}

void TFormGenPlantDoc::ButtonDoneClick()
{
    close();
}

void TFormGenPlantDoc::closeEvent(QCloseEvent *event)
{
    // The generation runs inside this form's handler: freeing the form under it is not safe.
    if (m_generating) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace plantforge
