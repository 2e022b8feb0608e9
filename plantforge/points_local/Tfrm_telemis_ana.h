// Analog telemeasures on the RTU's own analog input cards: input range, conversion line,
// alarm thresholds, data reduction and IEC representation (MEASUREDNORMALIZEDVALUE with its
// TELEMISURAANALOGICA row), on the telesignal header with the measures' treatment codes.
#pragma once

#include "plant/PointKinds.h"
#include "plantforge/framework/PointKindTable.h"
#include "plantforge/points_local/Tform_ts_loca_base.h"

#include <array>
#include <initializer_list>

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
    // The digital telemeasures share the "General" page and the centres; their own page,
    // detail table and checks are theirs.
    struct DigitalKind
    {
    };
    Tfrm_telemis_ana(platform::db::Connection &db, QWidget *mdiParent, bool timeTagged,
                     DigitalKind);

    QString GetSelectSql() const override;
    void DeleteRows() override;
    int GetPointIecType() const override
    {
        return PointKindTable::IecTypeOfKind(plant::code::MeasuredValue, m_timeTagged);
    }
    QString GetMaxIecAddrSql() const override;
    bool AcceptsBoardType(int boardType) const override;
    int GetMixedSection(int boardType) const override;
    bool IsResetPeriodInvalid() const override { return false; }
    bool IsTimeTagged() const override { return m_timeTagged; }
    QString GetPointTable() const override
    {
        return PointKindTable::TableOfKind(plant::code::MeasuredValue);
    }
    QString GetPointIndexColumn() const override
    {
        return PointKindTable::IndexColumnOfKind(plant::code::MeasuredValue);
    }
    void EnableDetailControls(bool enable) override;
    void EnableControls(bool enable) override;
    bool ValidateDetails() override;

    // The second page, for the kind's own controls.
    QWidget *MeasurePage() const;
    bool refuse(int message, QLineEdit *focus = nullptr, bool generalPage = false);
    // The real-number test of the conversion line (message 600).
    bool ConversionLineIsNumeric();
    // The conversion line under "Scaled" (messages 8, 600, 64, 62, 63) and under local
    // printing (8, 9).
    bool RangesAccepted(bool equalScaledRangesPass);
    // HH >= H >= L >= LL among the set ones (message 12), and one set while an event is asked
    // for (message 14); `empty` is the spins' value of an empty threshold.
    bool ThresholdsInOrder(std::initializer_list<TGestRange *> ranges, int empty);

private:
    void build(bool timeTagged, bool digital);
    void buildGeneralPage(QWidget *page);
    void buildMeasurePage(QWidget *page);
    void bindGeneralColumns(bool plainRanges);
    void bindColumns();
    void showVisibility();
    // Value getters and setters of the computed columns: K = 0 log, 1 print; the voltage
    // (0) and current (1) range codes.
    template <int K> QString GetEvents();
    template <int K> void SetEvents(const QString &text);
    QString GetCyclic();
    void SetCyclic(const QString &text);
    QString GetCycles();
    void SetCycles(const QString &text);
    template <int K> QString GetRangeCode();
    template <int K> void SetRangeCode(const QString &text);

    bool m_timeTagged;
    bool CyclicEnabled = false;

protected:
    QTabWidget *PageControl;
    QGroupBox *GroupBoxConv, *RadioGroupMeasurType, *RadioGroupUniBipolar, *RGVolt = nullptr,
        *RGCurr = nullptr;
    QLineEdit *EditTechUnit, *EditSupRange, *EditInfRange, *EditSupVal, *EditInfVal,
        *EditNumDigit, *EditNumDecDigit;
    QCheckBox *CBLocLogAlarm, *CBLocLogNrm, *CBLocPrintAlarm, *CBLocPrintNrm;
    QRadioButton *RadioNormalized, *RadioScaled, *RadioBipolar, *RadioUnipolar;
    QRadioButton *RadioDelta, *RadioCiclic, *RBRangeV = nullptr, *RBRangeC = nullptr;
    QComboBox *ComboBoxNumCicli;
    QLabel *LabelNumCicli;
    std::vector<QWidget *> m_generalControls;

private:
    QButtonGroup *m_volt = nullptr, *m_curr = nullptr;
    QLineEdit *EditHH, *EditH, *EditL, *EditLL, *EditGroupH, *EditGroupL, *EditHist,
        *EditAlFilt, *EditDataRed, *EditGroupRed, *EditSup;
    TGestRange *HHRange, *HRange, *LRange, *LLRange, *HystRange, *AlarmFilterRange,
        *DataRedRange, *ZeroSuppRange, *GroupHRange, *GroupLRange, *GroupRedRange;
};

} // namespace plantforge
