// Step positions of tap changers read as a code (BCD, one-out-of-N or binary) on adjacent
// digital inputs plus one criterion input, moving device or error (STEPPOSITIONINFORMATION
// with its TAPCHANGERDIGITALE row).
#pragma once

#include "plant/PointKinds.h"
#include "plantforge/framework/PointKindTable.h"
#include "plantforge/points_local/Tform_ts_loca_base.h"

class QGroupBox;
class QTabWidget;

namespace plantforge {

class RadioGroup;

class Tfrm_ts_step_dig : public Tform_ts_loca_base
{
    Q_OBJECT
public:
    Tfrm_ts_step_dig(platform::db::Connection &db, QWidget *mdiParent = nullptr);

    // TCD_Tipo of the signal type items "BCD", "1/N", "BINARY".
    static constexpr int kTypeCodes[3] = {0, 3, 2};

protected:
    Tfrm_ts_step_dig(platform::db::Connection &db, QWidget *mdiParent, bool timeTagged);

    QString GetSelectSql() const override;
    void DeleteRows() override;
    int GetPointIecType() const override
    {
        return PointKindTable::IecTypeOfKind(plant::code::StepPosition, m_timeTagged);
    }
    QString GetMaxIecAddrSql() const override;
    QString GetOccupationLinkField() const override { return QStringLiteral("INDICETCD"); }
    int GetPositionCount() const override;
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
    void RadioGroupSigTypeClick();
    void RadioGroupMovDevClick();
    QString GetSignalType();
    void SetSignalType(const QString &text);
    QString GetCount();
    void SetCount(const QString &text);

    bool m_timeTagged;
    QTabWidget *PageControl1;
    RadioGroup *RadioGroupSigType, *RadioGroupMovDev, *RadioGroupMovErr;
    QGroupBox *PanelBCD, *PanelGray, *PanelBinary, *PanelDevState, *PanelDevPulse, *PanelDevTmo,
        *PanelDevStateErr, *PanelDevPulseErr;
    QRadioButton *RBMoving, *RBError;
    TGestRange *BcdDigitsRange, *OneOfNBitsRange, *BinaryBitsRange, *PulseRange,
        *ErrorPulseRange, *IdleRange, *FilterRange;
};

// The step positions with time tag.
class Tfrm_ts_step_dig_wtt : public Tfrm_ts_step_dig
{
    Q_OBJECT
public:
    Tfrm_ts_step_dig_wtt(platform::db::Connection &db, QWidget *mdiParent = nullptr)
        : Tfrm_ts_step_dig(db, mdiParent, true)
    {}
};

} // namespace plantforge
