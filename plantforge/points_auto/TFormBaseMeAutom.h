// What the automation and the IEC 61850 measurement editors share over the point base: the
// measured values' record (MEASUREDNORMALIZEDVALUE and its own detail row), the IEC
// measurement type, the conversion line with its checks, and the number of cycles of a cyclic
// send, which the plant's general parameters allow or not.
#pragma once

#include "plantforge/points_auto/TFormBaseTsAutom.h"

class QGroupBox;

namespace plantforge {

class NumberEdit;
class RadioGroup;

class TFormBaseMeAutom : public TFormBaseTsAutom
{
    Q_OBJECT
public:
    QString GetNumCicliText();
    void SetNumCicliText(const QString &text);

protected:
    TFormBaseMeAutom(platform::db::Connection &db, QWidget *mdiParent, plant::Source source,
                     bool timeTagged, bool altTreatCodes);

    // --- the editor's hooks ---
    // The cyclic send's controls after a write of the number of cycles (`allowed`: the plant's
    // InvioCiclicoMisure).
    virtual void ApplyCyclicSend(bool allowed) = 0;
    // The local treatment that keeps the conversion line shown with a normalized measure.
    virtual bool LocalTreatmentShowsLine() const = 0;
    // The editor's own checks before the measure's.
    virtual bool ValidateOwn() { return true; }

    QString SourceTable() const override;
    QString LocalTreatTable() const override { return SourceTable(); }
    int PointKindCode() const override { return IsTimeTagged() ? 6 : 5; }
    void AfterTreatmentUpdate() override { RefreshConversionLine(); }
    bool ValidateExtra() override;
    void EnablePointControls(bool enable) override;

    // Lays out the measure's controls in `area` and binds their columns; the editor calls it
    // after FormCreate.
    void BuildMeasure(QWidget *area);
    void RefreshConversionLine();
    bool CyclicSendAllowed() const { return m_cyclicAllowed; }
    // The record's MEASUREDNORMALIZEDVALUE columns of the measure, in the record set's order.
    static QString MeasureColumns();

    QWidget *PanelLbCicl = nullptr;
    QLabel *LabelNumCicli = nullptr;
    QComboBox *ComboBoxNumCicli = nullptr;
    RadioGroup *RadioGroupMeasurType = nullptr, *RadioGroupUniBipolar = nullptr;
    QGroupBox *GroupBoxConv = nullptr;
    QLineEdit *EditTechUnit = nullptr;
    NumberEdit *EditSupVal = nullptr, *EditInfVal = nullptr, *EditNumDigit = nullptr,
               *EditNumDecDigit = nullptr;
    NumberEdit *EditSupRange = nullptr, *EditInfRange = nullptr;

private:
    // The conversion line's numbers, each refused at its edit when it holds none (a count of
    // printed digits also when its image byte cannot hold it).
    bool ConversionLineHoldsNumbers();

    bool m_cyclicAllowed = false;
};

} // namespace plantforge
