// Multiple telesignals: a 32-bit bitstring read from 8 to 32 adjacent digital inputs plus one,
// with its external trigger criterion (BITSTRING32BIT with its TELESEGNALEMULTIPLO row).
#pragma once

#include "plant/PointKinds.h"
#include "plantforge/framework/PointKindTable.h"
#include "plantforge/points_local/Tform_ts_loca_base.h"

class QGroupBox;
class QTabWidget;

namespace plantforge {

class RadioGroup;

class Tfrm_ts_bitstr : public Tform_ts_loca_base
{
    Q_OBJECT
public:
    Tfrm_ts_bitstr(platform::db::Connection &db, QWidget *mdiParent = nullptr);

protected:
    Tfrm_ts_bitstr(platform::db::Connection &db, QWidget *mdiParent, bool timeTagged);

    QString GetSelectSql() const override;
    void DeleteRows() override;
    int GetPointIecType() const override
    {
        return PointKindTable::IecTypeOfKind(plant::code::BitString, m_timeTagged);
    }
    QString GetMaxIecAddrSql() const override;
    QString GetOccupationLinkField() const override { return QStringLiteral("INDICETSM"); }
    int GetPositionCount() const override;
    bool AcceptsBoardType(int boardType) const override;
    int GetMixedSection(int boardType) const override;
    bool IsResetPeriodInvalid() const override { return false; }
    bool IsTimeTagged() const override { return m_timeTagged; }
    QString GetPointTable() const override
    {
        return PointKindTable::TableOfKind(plant::code::BitString);
    }
    QString GetPointIndexColumn() const override
    {
        return PointKindTable::IndexColumnOfKind(plant::code::BitString);
    }
    void EnableDetailControls(bool enable) override;

private:
    void RadioGroupMovDevClick();

    bool m_timeTagged;
    QTabWidget *PageControl1;
    QGroupBox *PanelGray, *PanelDevState, *PanelDevPulse, *PanelDevTmo, *Panelbit;
    RadioGroup *RadioGroupMovDev;
    QRadioButton *RBStateOpen, *RBStateClose, *RBPulseOpen, *RBPulseClose, *RBInpOpen,
        *RBInpClose;
    QLineEdit *EditNumCifreGray, *EditPulsDur, *EditIdle, *EditBumpless;
    TGestRange *BitCountRange, *PulseRange, *IdleRange, *FilterRange;
};

// The bitstrings with time tag.
class Tfrm_ts_bitstr_wtt : public Tfrm_ts_bitstr
{
    Q_OBJECT
public:
    Tfrm_ts_bitstr_wtt(platform::db::Connection &db, QWidget *mdiParent = nullptr)
        : Tfrm_ts_bitstr(db, mdiParent, true)
    {}
};

} // namespace plantforge
