// 32-bit bitstring output commands: up to 32 bits put out on contiguous outputs of a digital
// output card, with an optional data-validation output after them.
#pragma once

#include "plantforge/points_cmd/Tfrm_tcbase.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace plantforge {

class Tfrm_tc_bit_str : public Tfrm_tcbase
{
    Q_OBJECT
public:
    explicit Tfrm_tc_bit_str(platform::db::Connection &db, QWidget *mdiParent = nullptr)
        : Tfrm_tc_bit_str(db, mdiParent, false)
    {}

    QString GetDataValidation();
    void SetDataValidation(const QString &text);
    QString GetOutputState();
    void SetOutputState(const QString &text);
    QString GetValidData();
    void SetValidData(const QString &text);

protected:
    Tfrm_tc_bit_str(platform::db::Connection &db, QWidget *mdiParent, bool timeTagged);

    QString GetSelectSql() const override;
    void DeleteRecord() override;
    QString GetMaxIecAddrSql() const override;
    bool AcceptsBoardType(int boardType) const override { return boardType == 10; }
    QString GetOccupationLinkField() const override { return QStringLiteral("INDICESU"); }
    int GetPositionCount() const override;
    bool IsTimeTagged() const override { return m_timeTagged; }
    QString PointTable() const override { return QStringLiteral("BITSTRING32BIT_OUTPUT"); }
    QString PointIndexField() const override { return QStringLiteral("INDICEBITOUT"); }
    void EnableOwnControls(bool on) override;
    int IecTypeCode() const override { return 17; }

private:
    void showApplying();

    bool m_timeTagged;
    TGestRange *m_bits = nullptr, *m_pulse = nullptr;
    QWidget *m_own = nullptr;
    QCheckBox *CheckBoxDataVal = nullptr;
    QGroupBox *GroupBoxDataVal = nullptr;
    QWidget *PanelPulseDur = nullptr;
    QRadioButton *RadioButtonOpen = nullptr, *RadioButtonClose = nullptr;
    QRadioButton *RadioButtonState = nullptr, *RadioButtonPulse = nullptr;
};

} // namespace plantforge
