// Time-tagged single telesignals for RCE: the header's treatment plus the open transition's
// treatment per centre, priority, rest state, filters and trigger (TS_RCE row).
#pragma once

#include "plant/PointKinds.h"
#include "plantforge/framework/PointKindTable.h"
#include "plantforge/points_local/Tform_ts_loca_base.h"

#include <optional>

class QGroupBox;

namespace plantforge {

class Tfrm_sp_rce : public Tform_ts_loca_base
{
    Q_OBJECT
public:
    Tfrm_sp_rce(platform::db::Connection &db, QWidget *mdiParent = nullptr);

    int OpenCentreMask() const { return m_openCentreMask; }
    int OpenEventMask() const { return m_openEventMask; }

protected:
    QString GetSelectSql() const override;
    void DeleteRows() override;
    int GetPointIecType() const override { return 2; }
    QString GetMaxIecAddrSql() const override;
    QString GetPointIndexText() const override { return QStringLiteral("0"); }
    QString GetGroupText() const override;
    bool AcceptsBoardType(int boardType) const override;
    int GetMixedSection(int boardType) const override;
    bool IsResetPeriodInvalid() const override { return false; }
    bool IsTimeTagged() const override { return true; }
    void ShowCentreDetail(int centre) override;
    void StoreCentreDetail(int centre) override;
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
    QString GetOpenCentreMask();
    void SetOpenCentreMask(const QString &text);
    QString GetOpenEventMask();
    void SetOpenEventMask(const QString &text);
    QString GetPrio();
    void SetPrio(const QString &text);
    template <int K> QString GetTrigger();
    template <int K> void SetTrigger(const QString &text);
    void CBCenterOpenClick();
    void CheckBoxTrigClick();
    void FormClick();

    int m_openCentreMask = 0;
    int m_openEventMask = 0;
    QGroupBox *GroupBox1;
    QCheckBox *CBLocLogOpen, *CBLocPrintOpen, *CheckBoxTrig, *CBTrigOpen, *CBTrigClose,
        *CBCenterOpen, *CBEventOpen;
    QLabel *LabelPrio, *LabelSp1, *LabelSp2, *Label1, *Label2, *LabelCentOpen;
    QComboBox *ComboBoxPrio;
    QRadioButton *RBStatoRip, *RBStatoRipNC;
    QLineEdit *EditFiltAntiRim, *EditTransSupFilt;
    QPushButton *BtnUpFiltAntiRim, *BtnDwFiltAntiRim, *BtnUpSupFilt, *BtnDwSupFilt;
    QWidget *PanelTrigger;
    TGestRange *FilterRange, *TransSuppRange;
};

} // namespace plantforge
