// The serial measured value (normalized or scaled) and its time-tagged twin: conversion line,
// register value range, data reduction, cyclic transmission and alarm thresholds.
#pragma once

#include "plantforge/framework/CyclicSending.h"
#include "plantforge/points_field/TFormBaseSerMe.h"

class QRadioButton;

namespace plantforge {

class RadioGroup;

class Tfrm_serial_me : public TFormBaseSerMe
{
    Q_OBJECT
public:
    explicit Tfrm_serial_me(platform::db::Connection &db, QWidget *mdiParent = nullptr)
        : Tfrm_serial_me(db, mdiParent, false)
    {}
    Tfrm_serial_me(platform::db::Connection &db, QWidget *mdiParent, bool timeTagged);

    QString GetLowFs();
    void SetLowFs(const QString &text);
    QString GetHiFs();
    void SetHiFs(const QString &text);
    QString GetCyclic();
    void SetCyclic(const QString &text);
    QString GetCycles();
    void SetCycles(const QString &text);

protected:
    QString GetSelectSql() const override;
    bool Validate() override;
    bool AcceptsLineType(int type) const override;
    void LineTypeChanged() override;
    void EnableKindControls(bool enable) override;
    void CentreFlagsRefreshed() override;
    bool ValidateKind() override;
    bool ValidateAlarmTreatment() override;

private:
    void rangeButtonsClicked();
    void measureTypeClicked();
    void showLowHi(bool shown);
    bool brixLine() const;

    RadioGroup *RadioGroupMeasurType = nullptr, *RadioGroupUniBipolar = nullptr;
    QGroupBox *GroupBoxConv = nullptr;
    QLineEdit *EditTechUnit = nullptr, *EditSupRange = nullptr, *EditInfRange = nullptr,
              *EditSupVal = nullptr, *EditInfVal = nullptr, *EditNumDigit = nullptr,
              *EditNumDecDigit = nullptr;
    QLabel *LabelDataRed = nullptr, *LabelLowFs = nullptr, *LabelHiFs = nullptr,
           *LabelNumCicli = nullptr;
    QLineEdit *EditDataRed = nullptr, *EditLowFs = nullptr, *EditHiFs = nullptr, *EditHH = nullptr,
              *EditH = nullptr, *EditL = nullptr, *EditLL = nullptr, *EditGroupH = nullptr,
              *EditGroupL = nullptr, *EditHist = nullptr, *EditAlFilt = nullptr;
    QPushButton *BtnUpLowFs = nullptr, *BtnDwLowFs = nullptr, *BtnUpHiFs = nullptr,
                *BtnDwHiFs = nullptr;
    TGestRange *DataRedRange = nullptr, *LowFsRange = nullptr, *HiFsRange = nullptr,
               *HHRange = nullptr, *HRange = nullptr, *LRange = nullptr, *LLRange = nullptr;
    QCheckBox *CheckBoxTrend = nullptr;
    QRadioButton *RBOther = nullptr, *RB4000 = nullptr, *RB500 = nullptr, *RB32000 = nullptr,
                 *RB64000 = nullptr, *RadioDelta = nullptr, *RadioCiclic = nullptr;
    QWidget *PanelCicl = nullptr;
    QComboBox *ComboBoxNumCicli = nullptr;
    CyclicSending m_sending;
};

class Tfrm_serial_me_wtt : public Tfrm_serial_me
{
    Q_OBJECT
public:
    explicit Tfrm_serial_me_wtt(platform::db::Connection &db, QWidget *mdiParent = nullptr)
        : Tfrm_serial_me(db, mdiParent, true)
    {}
};

} // namespace plantforge
