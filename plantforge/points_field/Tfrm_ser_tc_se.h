// The serial set point: the command family's form with the value's representation (normalized
// or scaled with its conversion line) and the device register's full scale. It has no
// time-tagged variant. On a Pexolt line (19) the address check refuses every address: the Pexolt
// card's configuration has no set point register, so the RTU could not take the point.
#pragma once

#include "plantforge/points_field/Tfrm_ser_tc.h"

class QGroupBox;
class QRadioButton;

namespace plantforge {

class RadioGroup;

class Tfrm_ser_tc_se : public Tfrm_ser_tc
{
    Q_OBJECT
public:
    static constexpr Row kRow{16,
                              "frm_ser_tc_se",
                              "Sepoint Command",
                              nullptr,
                              LineTypes({3, 4, 5, 8, 9, 10, 11, 12, 14, 15, 16, 19, 20, 21}),
                              "RANGE_CSE_LW",
                              "RANGE_CSE_HI",
                              1,
                              false};

    explicit Tfrm_ser_tc_se(platform::db::Connection &db, QWidget *mdiParent = nullptr);

    QString GetLowFs();
    void SetLowFs(const QString &text);

protected:
    bool Validate() override;
    void EnableKindControls(bool enable) override;
    QStringList OwnPointColumns() const override;
    QStringList OwnMappingColumns() const override;

private:
    void scaledChanged();
    bool refuseAt(int message, QLineEdit *focus);

    RadioGroup *RadioGroupScaled = nullptr;
    QGroupBox *GroupBoxConv = nullptr;
    QLabel *LabelDescConv = nullptr, *LabelSupRange = nullptr, *LabelInf = nullptr;
    QLineEdit *EditTechUnit = nullptr, *EditSupRange = nullptr, *EditInfRange = nullptr;
    QRadioButton *RBScale32k = nullptr, *RBScale64k = nullptr;
};

} // namespace plantforge
