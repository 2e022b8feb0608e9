// Step positions of tap changers derived from one analog input: the input range, the
// zero-value suppression and the maximum count range (STEPPOSITIONINFORMATION with its
// TAPCHANGERANALOGICO row).
#pragma once

#include "plant/PointKinds.h"
#include "plantforge/framework/PointKindTable.h"
#include "plantforge/points_local/Tform_ts_loca_base.h"

namespace plantforge {

class RadioGroup;

class Tform_ts_step_ana : public Tform_ts_loca_base
{
    Q_OBJECT
public:
    Tform_ts_step_ana(platform::db::Connection &db, QWidget *mdiParent = nullptr);

protected:
    Tform_ts_step_ana(platform::db::Connection &db, QWidget *mdiParent, bool timeTagged);

    QString GetSelectSql() const override;
    void DeleteRows() override;
    int GetPointIecType() const override
    {
        return PointKindTable::IecTypeOfKind(plant::code::StepPosition, m_timeTagged);
    }
    QString GetMaxIecAddrSql() const override;
    bool AcceptsBoardType(int boardType) const override;
    int GetMixedSection(int boardType) const override;
    bool IsResetPeriodInvalid() const override { return false; }
    bool IsTimeTagged() const override { return m_timeTagged; }
    QString GetPointTable() const override
    {
        return PointKindTable::TableOfKind(plant::code::StepPosition);
    }
    QString GetPointIndexColumn() const override
    {
        return PointKindTable::IndexColumnOfKind(plant::code::StepPosition);
    }
    void EnableDetailControls(bool enable) override;

private:
    void RBRangeVClick();

    bool m_timeTagged;
    QLabel *LabelRange, *LabelSup, *LabelMaxCount;
    QRadioButton *RBRangeV, *RBRangeC;
    RadioGroup *RGVolt, *RGCurr;
    QLineEdit *EditSup, *EditMaxCount;
    QPushButton *BtnUpSup, *BtnDwSup, *BtnUpMaxCount, *BtnDwMaxCount;
    TGestRange *SuppressionRange, *MaxCountRange;
};

// The step positions with time tag; their addresses keep the plain step positions' format.
class Tform_ts_step_ana_wtt : public Tform_ts_step_ana
{
    Q_OBJECT
public:
    Tform_ts_step_ana_wtt(platform::db::Connection &db, QWidget *mdiParent = nullptr)
        : Tform_ts_step_ana(db, mdiParent, true)
    {}
};

} // namespace plantforge
