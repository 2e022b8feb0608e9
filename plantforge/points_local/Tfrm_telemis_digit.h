// Digital telemeasures: a measured value read as a BCD, Gray or binary code on adjacent
// digital inputs plus one, with its moving-device criterion, thresholds in percent, alarm
// filter and data reduction (MEASUREDNORMALIZEDVALUE with its TELEMISURADIGITALE row). The
// "General" page and the centres are the analog telemeasures'.
#pragma once

#include "plantforge/points_local/Tfrm_telemis_ana.h"

namespace plantforge {

class RadioGroup;

class Tfrm_telemis_digit : public Tfrm_telemis_ana
{
    Q_OBJECT
public:
    Tfrm_telemis_digit(platform::db::Connection &db, QWidget *mdiParent = nullptr);

protected:
    Tfrm_telemis_digit(platform::db::Connection &db, QWidget *mdiParent, bool timeTagged);

    QString GetSelectSql() const override;
    void DeleteRows() override;
    QString GetOccupationLinkField() const override { return QStringLiteral("INDICETMD"); }
    int GetPositionCount() const override;
    bool AcceptsBoardType(int boardType) const override;
    int GetMixedSection(int boardType) const override;
    void EnableDetailControls(bool enable) override;
    bool ValidateDetails() override;

private:
    void buildDigitalPage(QWidget *page);
    void bindDigitalColumns();
    void RadioGroupSigTypeClick();
    void RadioGroupMovDevClick();
    QString GetCount();
    void SetCount(const QString &text);

    RadioGroup *RadioGroupSigType, *RadioGroupMovDev;
    QGroupBox *PanelBCD, *PanelGray, *PanelBinary, *PanelDevState, *PanelDevPulse, *PanelDevTmo,
        *Panelbit;
    QRadioButton *RBStateOpen, *RBStateClose, *RBPulseOpen, *RBPulseClose, *RBInpOpen,
        *RBInpClose;
    QLineEdit *EditNumCifreBCD, *EditNumCifreGray, *EditNumCifreBin, *EditPulsDur, *EditIdle,
        *EditBumpless, *EditHH, *EditH, *EditL, *EditLL, *EditHist, *EditAlFilt, *EditDataRed,
        *Edit2, *Edit3, *Edit8;
    TGestRange *BcdDigitsRange, *GrayBitsRange, *BinBitsRange, *PulseRange, *IdleRange,
        *FilterRange, *HHRange, *HRange, *LRange, *LLRange, *HystRange, *AlarmFilterRange,
        *DataRedRange;
    std::vector<QWidget *> m_pageControls;
};

// The digital telemeasures with time tag.
class Tfrm_telemis_digit_wtt : public Tfrm_telemis_digit
{
    Q_OBJECT
public:
    Tfrm_telemis_digit_wtt(platform::db::Connection &db, QWidget *mdiParent = nullptr)
        : Tfrm_telemis_digit(db, mdiParent, true)
    {}
};

} // namespace plantforge
