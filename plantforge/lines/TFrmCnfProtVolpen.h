// "Protocol Volpen Parameters": a Volpen line on its field card, its port (PARMS_BIND_Elkan),
// its timings and node address (PARMS_VOLPEN) and its optional "Alarm Present" point.
#pragma once

#include "plantforge/lines/LineRowForm.h"

class QCheckBox;

namespace plantforge {

class TFrameBindElkan;
class TFrameDataProc;
class TGestRange;

class TFrmCnfProtVolpen : public LineRowForm
{
    Q_OBJECT
public:
    static constexpr int kLineType = 6;
    explicit TFrmCnfProtVolpen(platform::db::Connection &db, QWidget *parent = nullptr);

    int AlarmPoint() const { return m_alarmPoint; }

protected:
    void BeforeLoadLine(bool hasRow) override;
    void AfterLoadLine(bool hadRow) override;
    bool Validate() override;
    void AfterSave() override;
    void AfterCommit() override;

private:
    void CkbPresAlarmClick();

    int m_alarmPoint = 0;
    TFrameBindElkan *FrameBindElkan;
    TGestRange *m_pollCyc, *m_nRetry, *m_noAddr, *m_senSeqTout;
    QCheckBox *CkbPresAlarm;
    TFrameDataProc *FrameDataProc1;
};

} // namespace plantforge
