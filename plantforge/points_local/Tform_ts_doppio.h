// Double telesignals on two adjacent digital inputs: rest states, the CLOSE combination,
// bumpless and transition filters (DOUBLEPOINTINFORMATION with its TS_DOPPIO row).
#pragma once

#include "plant/PointKinds.h"
#include "plantforge/framework/PointKindTable.h"
#include "plantforge/points_local/Tform_ts_loca_base.h"

#include <optional>

class QGroupBox;

namespace plantforge {

class Tform_ts_doppio : public Tform_ts_loca_base
{
    Q_OBJECT
public:
    Tform_ts_doppio(platform::db::Connection &db, QWidget *mdiParent = nullptr);

protected:
    Tform_ts_doppio(platform::db::Connection &db, QWidget *mdiParent, bool timeTagged);

    QString GetSelectSql() const override;
    void DeleteRows() override;
    int GetPointIecType() const override
    {
        return PointKindTable::IecTypeOfKind(plant::code::DoublePoint, m_timeTagged);
    }
    QString GetMaxIecAddrSql() const override;
    int GetPositionCount() const override { return 2; }
    bool AcceptsBoardType(int boardType) const override;
    int GetMixedSection(int boardType) const override;
    bool IsResetPeriodInvalid() const override { return false; }
    bool IsTimeTagged() const override { return m_timeTagged; }
    QString GetPointTable() const override
    {
        return PointKindTable::TableOfKind(plant::code::DoublePoint);
    }
    QString GetPointIndexColumn() const override
    {
        return PointKindTable::IndexColumnOfKind(plant::code::DoublePoint);
    }
    void EnableDetailControls(bool enable) override;

private:
    void RBOpen1Click();
    QString GetTransitionFilter();
    void SetTransitionFilter(const QString &text);

    bool m_timeTagged;
    QLabel *LabelFilter, *LabelContrib1, *LabelContrib2, *LabelTrans;
    QLineEdit *EditFilt, *EditSupp1, *EditSupp2;
    QPushButton *BtnUpFilt, *BtnDwFilt, *BtnUpSupp1, *BtnDwSupp1, *BtnUpSupp2, *BtnDwSupp2;
    QRadioButton *RBOpen1, *RBClose1, *RBOpen2, *RBClose2, *RBTrans1, *RBTrans2, *RBContrib1,
        *RBContrib2;
    QGroupBox *GroupBoxOscill;
    TGestRange *FilterRange, *ShortSuppRange, *LongSuppRange;
};

} // namespace plantforge
