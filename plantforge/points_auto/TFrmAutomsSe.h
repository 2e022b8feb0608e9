// The automation set points: normalized or scaled, a scaled one with its technical unit and
// full-scale range.
#pragma once

#include "plantforge/points_auto/TFormBaseTsAutom.h"

class QGroupBox;

namespace plantforge {

class NumberEdit;
class RadioGroup;

class TFrmAutomsSe : public TFormBaseTsAutom
{
    Q_OBJECT
public:
    explicit TFrmAutomsSe(platform::db::Connection &db, QWidget *mdiParent = nullptr);

    void RadioGroupScaledClick();

protected:
    QString GetSelectSql() const override;
    bool HasWttColumn() const override { return false; }
    void EnablePointControls(bool enable) override;
    bool ValidateExtra() override;
    void DeleteRows() override;

    RadioGroup *RadioGroupScaled = nullptr;
    QGroupBox *GroupBoxConv = nullptr;
    QLabel *LabelDescConv = nullptr, *LabelSupRange = nullptr, *LabelInf = nullptr;
    QLineEdit *EditTechUnit = nullptr;
    NumberEdit *EditSupRange = nullptr, *EditInfRange = nullptr;

private:
    void buildOwn();
    void scaledChosen();
};

} // namespace plantforge
