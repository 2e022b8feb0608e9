// Integrated totals (counters) on two adjacent digital inputs: bumpless filter, integration
// or automatic freeze period, the external freeze command and the multiplication constant
// (INTEGRATEDTOTALS with its TELELETTURA row).
#pragma once

#include "plant/PointKinds.h"
#include "plantforge/framework/PointKindTable.h"
#include "plantforge/points_local/Tform_ts_loca_base.h"

class QCheckBox;
class QGroupBox;
class QTabWidget;

namespace plantforge {

class Tform_ts_integr_totals : public Tform_ts_loca_base
{
    Q_OBJECT
public:
    Tform_ts_integr_totals(platform::db::Connection &db, QWidget *mdiParent = nullptr);

    // The counter period rule: with an automatic freeze period of `freeze` minutes the reset
    // period `reset` must be a whole multiple of it.
    static bool ResetPeriodFits(int freeze, int reset) { return freeze > 0 && reset % freeze == 0; }

protected:
    Tform_ts_integr_totals(platform::db::Connection &db, QWidget *mdiParent, bool timeTagged);

    QString GetSelectSql() const override;
    void DeleteRows() override;
    int GetPointIecType() const override
    {
        return PointKindTable::IecTypeOfKind(plant::code::IntegratedTotal, m_timeTagged);
    }
    QString GetMaxIecAddrSql() const override;
    int GetPositionCount() const override { return 2; }
    bool AcceptsBoardType(int boardType) const override;
    int GetMixedSection(int boardType) const override;
    bool IsResetPeriodInvalid() const override;
    bool IsTimeTagged() const override { return m_timeTagged; }
    QString GetPointTable() const override
    {
        return PointKindTable::TableOfKind(plant::code::IntegratedTotal);
    }
    QString GetPointIndexColumn() const override
    {
        return PointKindTable::IndexColumnOfKind(plant::code::IntegratedTotal);
    }
    void EnableDetailControls(bool enable) override;

private:
    void RBIntPerClick();

    bool m_timeTagged;
    QTabWidget *PageControl;
    QLabel *LabelResetPer, *LabelPulseDur;
    QComboBox *CBFreezePer;
    QCheckBox *CBFreezeReset;
    QGroupBox *GroupBox1, *GroupBox2, *GroupBox3;
    QRadioButton *RBIntPer, *RBAutomFreeze, *RBRestOpened, *RBRestClosed, *RBRestNone;
    QLineEdit *EditFilt, *EditIntPer, *EditResetPer, *EditPulseDur, *EditNumerator, *EditDenom;
    QPushButton *BtnUpIntPer, *BtnDwIntPer, *BtnUpResetPer, *BtnDwResetPer, *BtnUpPulseDur,
        *BtnDwPulseDur;
    TGestRange *FilterRange, *IntegrationRange, *ResetRange, *PulseRange, *NumeratorRange,
        *DenominatorRange;
};

// The counters with time tag.
class Tform_ts_integr_totals_wtt : public Tform_ts_integr_totals
{
    Q_OBJECT
public:
    Tform_ts_integr_totals_wtt(platform::db::Connection &db, QWidget *mdiParent = nullptr)
        : Tform_ts_integr_totals(db, mdiParent, true)
    {}
};

} // namespace plantforge
