// Raise/lower set points on two contiguous contacts of the two-by-sixteen command-contact
// cards: a set point with a maximum duration of its action and two single points it owns,
// the alarm point and the execution point, created, rewritten and deleted with it.
#pragma once

#include "plantforge/points_cmd/Tfrm_tcbase.h"

class QLabel;

namespace plantforge {

class OwnedSinglePoint;

class Tfrm_tc_up_dw : public Tfrm_tcbase
{
    Q_OBJECT
public:
    explicit Tfrm_tc_up_dw(platform::db::Connection &db, QWidget *mdiParent = nullptr);

    // DurataMaxSetPoint: the duration in units of 50 ms.
    QString GetDuration();
    void SetDuration(const QString &text);
    // The IdSpAlarm and IdSpEs columns: show the point of the stored ID (a new one for "0")
    // and write it, answering its SINGLEPOINTINFORMATION ID.
    void ShowAlarmPoint(const QString &id);
    QString WriteAlarmPoint();
    void ShowExecutionPoint(const QString &id);
    QString WriteExecutionPoint();

protected:
    QString GetSelectSql() const override;
    void DeleteRecord() override;
    QString GetMaxIecAddrSql() const override;
    int GetPositionCount() const override { return 2; }
    // The two-by-sixteen contact cards are listed under their command kind.
    bool AcceptsBoardType(int boardType) const override { return boardType == 2003; }
    QString PointTable() const override { return QStringLiteral("SETPOINTCOMMAND"); }
    QString PointIndexField() const override { return QStringLiteral("INDICESPC"); }
    void EnableOwnControls(bool on) override;
    int IecTypeCode() const override { return 16; }
    bool ValidatePoint() override;
    void CentreTreatmentChanged() override;
    void CentreShown(int centre) override;
    void CentreStored(int centre) override;
    void AfterRecordShown() override;
    void AfterCommitted() override;
    void AfterPointDeleted() override;

private:
    void buildDesign();

    OwnedSinglePoint *m_alarm = nullptr, *m_execution = nullptr;
    TGestRange *m_seconds = nullptr, *m_millis = nullptr;
    QWidget *Bevel2 = nullptr;
    QLabel *LabelDur = nullptr;
};

} // namespace plantforge
