// The measured values an IEC 61850 IED feeds, and their time-tagged twin: the measure, the
// IED's value range, the data reduction, the alarm thresholds (kept as stored: their page is
// never shown), the FCDA read-only and its IEC61850_M_ME row; no Add.
#pragma once

#include "plantforge/points_auto/Iec61850Fcda.h"
#include "plantforge/points_auto/TFormBaseMeAutom.h"

class QCheckBox;
class QTabWidget;

namespace plantforge {

class Tfrm_61850_ts_me : public TFormBaseMeAutom
{
    Q_OBJECT
public:
    explicit Tfrm_61850_ts_me(platform::db::Connection &db, QWidget *mdiParent = nullptr,
                              bool timeTagged = false);

    QString GetCyclicText();
    void SetCyclicText(const QString &text);
    QString GetDeltaText();
    void SetDeltaText(const QString &text);
    void CheckBoxCyclicClick();
    void CheckBoxDeltaClick();

protected:
    QString GetSelectSql() const override;
    void AfterLoadRecord() override;
    void ApplyCyclicSend(bool allowed) override;
    bool LocalTreatmentShowsLine() const override;
    void EnablePointControls(bool enable) override;
    bool ValidateOwn() override;
    void DeleteRows() override;

    QTabWidget *PageControlMeas61850 = nullptr;
    QWidget *TabGeneral = nullptr, *TabSheetTresh = nullptr;
    QWidget *GroupPosThresholds = nullptr, *GroupNegThresholds = nullptr;
    QCheckBox *CheckBoxCyclic = nullptr, *CheckBoxDelta = nullptr;
    QLabel *LabelDataRed = nullptr, *LabelSpontCallDelta = nullptr, *LabelSupRange61850 = nullptr,
           *LabelInfRange61850 = nullptr;
    QLineEdit *EditDataRed = nullptr, *EditSpontCallDelta = nullptr;
    QPushButton *BtnUpDataRed = nullptr, *BtnDwDataRed = nullptr, *BtnUpSpontCallDelta = nullptr,
                *BtnDwSpontCallDelta = nullptr;
    NumberEdit *EditSupVal61850 = nullptr, *EditInfVal61850 = nullptr;
    TGestRange *DataRedRange = nullptr;

private:
    void buildOwn();
    void showDataReduction();

    Iec61850Fcda m_fcda;
};

class Tfrm_61850_ts_me_wtt : public Tfrm_61850_ts_me
{
    Q_OBJECT
public:
    explicit Tfrm_61850_ts_me_wtt(platform::db::Connection &db, QWidget *mdiParent = nullptr)
        : Tfrm_61850_ts_me(db, mdiParent, true)
    {}
};

} // namespace plantforge
