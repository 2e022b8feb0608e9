// Analog telemeasures on the RTU's own analog input cards: input range, conversion line,
// alarm thresholds, data reduction and IEC representation (MEASUREDNORMALIZEDVALUE with its
// TELEMISURAANALOGICA row), on the telesignal header with the measures' treatment codes.
#pragma once

#include "plantforge/points_local/Tform_ts_loca_base.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QRadioButton;
class QTabWidget;

namespace plantforge {

class Tfrm_telemis_ana : public Tform_ts_loca_base
{
    Q_OBJECT
public:
    Tfrm_telemis_ana(platform::db::Connection &db, QWidget *mdiParent = nullptr);

    // Local event code of a main box and its "Alarm" and "Back to nrm" boxes: 0..3.
    static int GetEventCode(bool on, bool alarm, bool normal);

protected:
    // The time-tagged twin.
    Tfrm_telemis_ana(platform::db::Connection &db, QWidget *mdiParent, bool timeTagged);

    QString GetSelectSql() const override;
    void DeleteRows() override;
    int GetPointIecType() const override { return m_timeTagged ? 6 : 5; }
    QString GetMaxIecAddrSql() const override;
    bool AcceptsBoardType(int boardType) const override;
    int GetMixedSection(int boardType) const override;
    bool IsResetPeriodInvalid() const override { return false; }
    bool IsTimeTagged() const override { return m_timeTagged; }
    QString GetPointTable() const override { return QStringLiteral("MEASUREDNORMALIZEDVALUE"); }
    QString GetPointIndexColumn() const override { return QStringLiteral("INDICEMNV"); }
    void EnableDetailControls(bool enable) override;
    void EnableControls(bool enable) override;
    bool ValidateDetails() override;

private:
    void buildGeneralPage(QWidget *page);
    void buildMeasurePage(QWidget *page);
    void bindColumns();
    void showVisibility();
    bool refuse(int message, QLineEdit *focus = nullptr, bool generalPage = false);

    // Thresholds and hysteresis are stored as the spin's integer (tenths of a percent).
    static QString tenths(TGestRange *range);
    static void setTenths(TGestRange *range, const QString &text);

    bool m_timeTagged;
    bool CyclicEnabled = false;

    QTabWidget *PageControl;
    QGroupBox *GroupBoxConv, *RadioGroupMeasurType, *RadioGroupUniBipolar, *RGVolt, *RGCurr;
    QLineEdit *EditTechUnit, *EditSupRange, *EditInfRange, *EditSupVal, *EditInfVal,
        *EditNumDigit, *EditNumDecDigit;
    QCheckBox *CBLocLogAlarm, *CBLocLogNrm, *CBLocPrintAlarm, *CBLocPrintNrm;
    QRadioButton *RadioNormalized, *RadioScaled, *RadioBipolar, *RadioUnipolar;
    QRadioButton *RadioDelta, *RadioCiclic, *RBRangeV, *RBRangeC;
    QComboBox *ComboBoxNumCicli;
    QLabel *LabelNumCicli;
    QButtonGroup *m_volt, *m_curr;
    QLineEdit *EditHH, *EditH, *EditL, *EditLL, *EditGroupH, *EditGroupL, *EditHist,
        *EditAlFilt, *EditDataRed, *EditGroupRed, *EditSup;
    TGestRange *HHRange, *HRange, *LRange, *LLRange, *HystRange, *AlarmFilterRange,
        *DataRedRange, *ZeroSuppRange, *GroupHRange, *GroupLRange, *GroupRedRange;
    std::vector<QWidget *> m_generalControls;
};

} // namespace plantforge
