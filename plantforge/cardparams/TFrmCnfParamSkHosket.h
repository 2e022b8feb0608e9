// Parameters of the fault-recorder cards (Hosket, 32 digital inputs; Jandor, 64): the
// recorder's general parameters, its analog and digital channels, the activation command and
// the card's diagnostic points. Channels are edited one at a time in lists held by the form and
// rewritten with the rest of the save, in its transaction.
#pragma once

#include "plantforge/cardparams/CardParamForm.h"

#include <set>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace plantforge {

class TGestRange;

// One analog channel, as its ANALOG_FR row holds it.
struct TFrMeasure
{
    QString Descr;
    int Pos = -1; // input on connector "MA", from 0; -1 = not chosen
    bool Omopolar = false;
    bool Calc = false;
    QString Ratio = QStringLiteral("1");
    int CRange = 1;
    int VRange = 0;
    int TreshLow = 0; // percent of the secondary value
    int TreshHi = 0;
    int Trigger = 0; // bit 0: low alarm, bit 1: high alarm
    bool Contrib = false;
};

// One digital channel, as its DIGITAL_FR row holds it.
struct TFrDigital
{
    QString Descr;
    int Pos = -1;
    int RestState = 0; // 1 "Open", 0 "Close"
    int BumpFilt = 10; // ms
    int TrigState = 0; // 0 off, 1 "Low2Hi", 2 "Hi2Low"
    int Contrib = 0;
};

class TFrmCnfParamSkHosket : public CardParamForm
{
    Q_OBJECT
public:
    static constexpr int kMaxMeasures = 8;

    TFrmCnfParamSkHosket(platform::db::Connection &db, long long cardId, int cardType,
                         QWidget *parent = nullptr);

    int GetInterfaceType() const;
    const std::vector<TFrMeasure> &MeasureList() const { return Measures; }
    const std::vector<TFrDigital> &DigitalList() const { return Digitals; }

    // The list commands, as their buttons run them.
    void ButtonMeasClick();
    void ButtonDelMeasClick();
    void ButtonPrevMeasClick();
    void ButtonNextMeasClick();
    void ButtonApplyClick();
    void ButtonSelMeasPosClick();
    void ButtonDigClick();
    void ButtonDelDigClick();
    void ButtonPrevDigClick();
    void ButtonNextDigClick();
    void ButtonSelDigPosClick();

protected:
    bool ValidateBeforeFrames() override;
    void AfterSave() override;

private:
    void buildGeneral(QWidget *page);
    void buildMeasures(QWidget *page);
    void buildDigitals(QWidget *page);
    void buildTrigger(QWidget *page);
    void bindParams();

    void LoadMeasures();
    void LoadDigitals();
    void ShowMeasure();
    void StoreMeasure();
    bool ValidateMeasure();
    void ShowDigital();
    void StoreDigital();
    bool ValidateDigital();
    bool ValidateFrParams();
    void SaveMeasures();
    void SaveDigitals();
    void ComboBoxIntfTypeChange();
    void OnMeasChange();
    void OnDigChange();
    void PageControlChange();
    void setMeasureEdited(bool edited);
    void channelsChanged();
    bool isCurrentInput(int pos) const;

    int CardType;
    int CurMeasure = -1;
    int CurDigital = -1;
    bool MeasureEdited = false;
    bool DigitalEdited = false;
    bool m_showing = false;
    std::vector<TFrMeasure> Measures;
    std::vector<TFrDigital> Digitals;

    QTabWidget *PageControl;
    QWidget *TabSheetGeneral, *TabSheetDiag, *TabSheetMeas, *TabSheetDig, *TabSheetTrig,
        *TabSheetRemTrig;
    QComboBox *ComboBoxIntfType, *ComboBoxAuxVolt;
    QLineEdit *EditCOMTRADE;
    Tframe_dig_diag_treat *frame_dig_diag_treat1;

    QLabel *LabelMeasNum;
    QPushButton *ButtonMeas, *ButtonDelMeas, *ButtonPrevMeas, *ButtonNextMeas, *ButtonApply,
        *ButtonSelMeasPos;
    QLineEdit *EditDescrMeas, *EditMeasPos, *EditTransfRatio, *EditTreshLow, *EditTreshHi;
    QRadioButton *CheckBoxOmo, *CheckBoxCalc;
    QGroupBox *RadioGroupSecCurr, *RadioGroupSecVoltage, *RadioGroupTrigContrib;
    std::vector<QRadioButton *> m_currentRanges, m_voltageRanges;
    QRadioButton *m_measOr, *m_measAnd;
    QCheckBox *CheckBoxTrigLow, *CheckBoxTrigHi;
    std::vector<QWidget *> m_measControls;

    QLabel *LabelDigNum;
    QPushButton *ButtonDig, *ButtonDelDig, *ButtonPrevDig, *ButtonNextDig, *ButtonSelDigPos;
    QLineEdit *EditDescrDig, *EditDigPos, *EditBumplessFilter;
    QRadioButton *RBRestOpen, *RBRestClose, *RBLow2Hi, *RBHi2Low, *m_digOr, *m_digAnd;
    QCheckBox *CBAbilTrigDig;
    QGroupBox *GroupBoxTrigDigTrans, *RadioGroupContribDig;
    std::vector<QWidget *> m_digControls;

    QLineEdit *EditTPre, *EditTPost, *EditTMax;
    QCheckBox *CheckBoxRemTrig1, *CheckBoxRemTrig2;
    TFrameServiceTc *FrameServiceTcTrig;

    TGestRange *m_treshLow, *m_treshHi, *m_bumpless, *m_tPre, *m_tPost, *m_tMax;
};

} // namespace plantforge
