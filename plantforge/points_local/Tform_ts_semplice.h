// Single telesignals on one digital input: rest state, bumpless filter and oscillation
// suppression (SINGLEPOINTINFORMATION with its TS_SEMPLICE row).
#pragma once

#include "plant/PointKinds.h"
#include "plantforge/framework/PointKindTable.h"
#include "plantforge/points_local/Tform_ts_loca_base.h"

class QGroupBox;

namespace plantforge {

class Tform_ts_semplice : public Tform_ts_loca_base
{
    Q_OBJECT
public:
    Tform_ts_semplice(platform::db::Connection &db, QWidget *mdiParent = nullptr);

protected:
    // The time-tagged twin.
    Tform_ts_semplice(platform::db::Connection &db, QWidget *mdiParent, bool timeTagged);

    QString GetSelectSql() const override;
    void DeleteRows() override;
    int GetPointIecType() const override
    {
        return PointKindTable::IecTypeOfKind(plant::code::SinglePoint, m_timeTagged);
    }
    QString GetMaxIecAddrSql() const override;
    bool AcceptsBoardType(int boardType) const override;
    int GetMixedSection(int boardType) const override;
    bool IsResetPeriodInvalid() const override { return false; }
    bool IsTimeTagged() const override { return m_timeTagged; }
    QString GetPointTable() const override
    {
        return PointKindTable::TableOfKind(plant::code::SinglePoint);
    }
    QString GetPointIndexColumn() const override
    {
        return PointKindTable::IndexColumnOfKind(plant::code::SinglePoint);
    }
    void EnableDetailControls(bool enable) override;

private:
    void RBOpenClick();

    bool m_timeTagged;
    QLabel *LabelState, *LabelFilter, *Label3, *Label4;
    QRadioButton *RBOpen, *RBClosed;
    QLineEdit *EditFilt, *EditStable, *EditVar;
    QPushButton *BtnUpFilt, *BtnDwFilt, *BtnUpStable, *BtnDwStable, *BtnUpVar, *BtnDwVar;
    QCheckBox *CBOscill;
    QGroupBox *GroupBoxOscill;
    TGestRange *FilterRange, *StableRange, *VariationsRange;
};

} // namespace plantforge
