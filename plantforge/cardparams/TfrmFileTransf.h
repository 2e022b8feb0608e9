// File transfer parameters: the segmentation of the files the RTU offers to the control
// centres (FileTransfer_GenParms), per centre the intervals and common addresses of its files
// (FileTransfer_Parms), the CPU card's "file ready" and transfer-fault points, the index range
// of fault-recorder files and the ranges of files taken over from sub-RTUs. One save writes
// all of it in one transaction.
#pragma once

#include "plantforge/cardparams/CardFrames.h"
#include "plantforge/cardparams/CardPointFrame.h"
#include "plantforge/framework/Tfrm_base_db_table.h"

#include <array>
#include <vector>

class QCheckBox;
class QLineEdit;
class QTabWidget;

namespace plantforge {

class SubRtuFilesPage;
class TFrameFileTransfer;
class Tframe_dig_diag_treat;
class Tframe_generic_fault;

class TfrmFileTransf : public Tfrm_base_db_table
{
    Q_OBJECT
public:
    static constexpr int kCentres = 6;

    explicit TfrmFileTransf(platform::db::Connection &db, QWidget *parent = nullptr);
    ~TfrmFileTransf() override;

    // The ID_SCHEDA of the CPU card; 0 when the plant has none.
    long long GetCpuCardId() const { return m_cpuCard; }

protected:
    bool Validate() override;
    void AfterSave() override;
    void AfterCommit() override;
    void ReportMainWriteError(const platform::DbError &error) override;
    void ReportDetailWriteError(const platform::DbError &error) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *buildGeneral();
    QWidget *buildCentre(int centre);
    QWidget *buildFaultRecorder();
    void bindGeneral();
    bool CheckIntervalOverlaps();
    bool ValidateFaultRecorderRange();
    void ShowCentrePage(int centre);
    void SaveFileReadyPoints();
    void PageControl1Change();
    void restoreFrames();
    void changed();

    long long m_cpuCard = 0;
    CardFrames m_frames;
    std::vector<CardPointFrame::Held> m_kept;
    QTabWidget *PageControl1;
    QWidget *m_general;
    std::array<TFrameFileTransfer *, kCentres> CentreFrames{};
    std::array<QWidget *, kCentres> CentrePages{};
    // Per centre its "Transparent File Ready" and "Comtrade File Ready" frames.
    std::array<Tframe_generic_fault *, kCentres> m_fileReady{}, m_comtradeReady{};
    SubRtuFilesPage *m_subRtus;
    QLineEdit *EditInterFrame, *EditLenOfSection, *EditLenOfSegment;
    QLineEdit *EditStartFaultRec, *EditEndFaultRec;
    QCheckBox *CBOverWrite;
    TGestRange *m_interframe, *m_section, *m_segment;
    Tframe_dig_diag_treat *frame_dig_diag_treat1;
};

} // namespace plantforge
