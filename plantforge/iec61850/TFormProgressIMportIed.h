// The small modal window that runs one IED import from its timer once it is on screen, showing
// the IED's name and how far the import has got.
#pragma once

#include "plantforge/iec61850/import/IedImport.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QTimer;

namespace platform::db {
class Connection;
}

namespace plantforge::iec61850 {

class TFormProgressIMportIed : public QDialog
{
    Q_OBJECT
public:
    explicit TFormProgressIMportIed(QWidget *parent = nullptr);

    QLabel *LabelDescrImpIed;
    QLabel *LabelIEDName;
    QProgressBar *ProgressBarImport;
    QTimer *TimerStart;

    // The outcome of the import the window ran last.
    const ImportOutcome &lastOutcome() const { return m_outcome; }

public slots:
    void FormShow();
    void TimerStartTimer();
    void reject() override; // no way out: the window closes when its import has run

protected:
    void showEvent(QShowEvent *event) override;

private:
    friend void RunIedImport();
    ImportOutcome m_outcome;
};

// The one window, created when first asked for and kept until the program ends.
TFormProgressIMportIed *FormProgressIMportIed();

// Stores the import as pending and shows the window modally; returns once it has closed.
// The referenced objects must live until then. With a run, the IED is imported within it (a
// save of several IEDs commits once); without, in a transaction of its own.
void StartIedImport(platform::db::Connection &db, const std::string &iedName, int iedId,
                    const TIedConfig &model, const TextMap &selection, const TextSet &reportBlocks,
                    const TextSet &gooseBlocks, const TextSet &timeTagged, IedImportRun *run = nullptr);

// Runs the pending import on copies of its selection and sets; called by the window's timer.
void RunIedImport();

} // namespace plantforge::iec61850
