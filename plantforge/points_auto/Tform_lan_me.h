// The LAN measurement editor: a measured value taken from a peer on the local network, with
// its IEC measurement type, conversion line, range and cyclic transmission.
#pragma once

#include "plantforge/framework/CyclicSending.h"
#include "plantforge/points_auto/TFormBaseTsLan.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace plantforge {

class NumberEdit;
class RadioGroup;

class Tform_lan_me : public TFormBaseTsLan
{
    Q_OBJECT
public:
    Tform_lan_me(platform::db::Connection &db, QWidget *mdiParent = nullptr,
                 bool timeTagged = false);

    QString GetCyclic();
    void SetCyclic(const QString &text);
    QString GetCycles();
    void SetCycles(const QString &text);

protected:
    QString GetSelectSql() const override;
    void EnablePointControls(bool enable) override;
    void AfterTreatmentClick() override;
    bool ValidateExtra() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void FocusOn(QWidget *control) override;

private:
    void measureTypeClicked();
    void cyclicClicked();

    QTabWidget *PageControl1 = nullptr;
    RadioGroup *RadioGroupMeasurType = nullptr, *RadioGroupUniBipolar = nullptr;
    QGroupBox *GroupBoxConv = nullptr;
    QLineEdit *EditTechUnit = nullptr;
    NumberEdit *EditSupRange = nullptr, *EditInfRange = nullptr, *EditSupVal = nullptr,
               *EditInfVal = nullptr, *EditNumDigit = nullptr, *EditNumDecDigit = nullptr;
    QRadioButton *RadioDelta = nullptr, *RadioCiclic = nullptr;
    QLabel *LabelNumCicli = nullptr;
    QComboBox *ComboBoxNumCicli = nullptr;
    CyclicSending m_sending;
    bool m_cyclicPlant = false;
};

} // namespace plantforge
