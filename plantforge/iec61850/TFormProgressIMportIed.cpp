#include "plantforge/iec61850/TFormProgressIMportIed.h"

#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace plantforge::iec61850 {

namespace {

struct PendingImport
{
    platform::db::Connection *db = nullptr;
    std::string iedName;
    int iedId = 0;
    const TIedConfig *model = nullptr;
    const TextMap *selection = nullptr;
    const TextSet *reportBlocks = nullptr;
    const TextSet *gooseBlocks = nullptr;
    const TextSet *timeTagged = nullptr;
    IedImportRun *run = nullptr;
};

PendingImport g_pending;

// The window's side of the import: the bar follows each variable and the window repaints.
class WindowProgress : public ImportProgress
{
public:
    explicit WindowProgress(TFormProgressIMportIed &form) : m_form(form) {}
    void start(const std::string &iedName, int maximum) override
    {
        m_form.LabelIEDName->setText(QString::fromStdString(iedName));
        m_form.ProgressBarImport->setMinimum(0);
        m_form.ProgressBarImport->setMaximum(std::max(maximum, 0));
        m_form.ProgressBarImport->setValue(0);
        QCoreApplication::processEvents();
    }
    bool step(int position) override
    {
        m_form.ProgressBarImport->setValue(std::min(position, m_form.ProgressBarImport->maximum()));
        QCoreApplication::processEvents();
        return true;
    }

private:
    TFormProgressIMportIed &m_form;
};

} // namespace

TFormProgressIMportIed::TFormProgressIMportIed(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("FormProgressIMportIed");
    setWindowTitle("IED Import");
    setModal(true);
    setFixedSize(505, 59);
    LabelDescrImpIed = new QLabel("Import IED: ", this);
    LabelDescrImpIed->setObjectName("LabelDescrImpIed");
    LabelDescrImpIed->setGeometry(8, 6, 70, 16);
    LabelIEDName = new QLabel("LabelIEDName", this);
    LabelIEDName->setObjectName("LabelIEDName");
    LabelIEDName->setGeometry(80, 6, 417, 16);
    ProgressBarImport = new QProgressBar(this);
    ProgressBarImport->setObjectName("ProgressBarImport");
    ProgressBarImport->setGeometry(8, 28, 489, 22);
    ProgressBarImport->setRange(0, 100);
    ProgressBarImport->setValue(0);
    TimerStart = new QTimer(this);
    TimerStart->setObjectName("TimerStart");
    TimerStart->setInterval(100);
    TimerStart->setSingleShot(false);
    connect(TimerStart, &QTimer::timeout, this, &TFormProgressIMportIed::TimerStartTimer);
}

void TFormProgressIMportIed::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFormProgressIMportIed::FormShow()
{
    TimerStart->start();
}

void TFormProgressIMportIed::TimerStartTimer()
{
    TimerStart->stop();
    try {
        RunIedImport();
    } catch (const std::exception &e) {
        platform::ui::errorBox(this, "ERROR", QString::fromStdString(e.what()));
    }
    accept();
}

// Escape and close requests: the window ends only when its import has run, also before the
// timer has fired.
void TFormProgressIMportIed::reject() {}

TFormProgressIMportIed *FormProgressIMportIed()
{
    static TFormProgressIMportIed *form = new TFormProgressIMportIed;
    return form;
}

void StartIedImport(platform::db::Connection &db, const std::string &iedName, int iedId,
                    const TIedConfig &model, const TextMap &selection, const TextSet &reportBlocks,
                    const TextSet &gooseBlocks, const TextSet &timeTagged, IedImportRun *run)
{
    g_pending = {&db, iedName, iedId, &model, &selection, &reportBlocks, &gooseBlocks, &timeTagged, run};
    FormProgressIMportIed()->exec();
    g_pending = {};
}

void RunIedImport()
{
    if (!g_pending.db)
        return;
    TFormProgressIMportIed &form = *FormProgressIMportIed();
    WindowProgress progress(form);
    form.m_outcome =
        g_pending.run ? g_pending.run->importIed(g_pending.iedName, g_pending.iedId, *g_pending.model,
                                                 *g_pending.selection, *g_pending.reportBlocks,
                                                 *g_pending.gooseBlocks, *g_pending.timeTagged, &progress)
                      : ImportIedIntoPlant(*g_pending.db, g_pending.iedName, g_pending.iedId, *g_pending.model,
                                           *g_pending.selection, *g_pending.reportBlocks, *g_pending.gooseBlocks,
                                           *g_pending.timeTagged, &progress);
    if (form.m_outcome.status == ImportOutcome::Status::Failed)
        platform::ui::errorBox(&form, "ERROR",
                               QString("Error importing %1 ied").arg(QString::fromStdString(g_pending.iedName)));
}

} // namespace plantforge::iec61850
