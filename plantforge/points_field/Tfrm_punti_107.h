// The IEC 1107 energy counter: a time-tagged integrated total read from a meter of an IEC 1107
// line, named by its register (COUNTER_ID) and read every PERIOD minutes.
#pragma once

#include "plantforge/points_field/Tfrm_ser_ts_it.h"

namespace plantforge {

class Tfrm_punti_107 : public Tfrm_ser_ts_it
{
    Q_OBJECT
public:
    static constexpr Row kRow{6,
                              "frm_punti_107",
                              "Energy Counter IEC1107",
                              "Energy Counter IEC1107",
                              LineTypes({18}),
                              "RANGE_MIT_LW",
                              "RANGE_MIT_HI",
                              false};

    explicit Tfrm_punti_107(platform::db::Connection &db, QWidget *mdiParent = nullptr);

protected:
    QStringList OwnMappingColumns() const override;
    QString OwnFilter() const override
    {
        return QStringLiteral("BRIX_M_IT.COUNTER_ID IS NOT NULL");
    }
    void EnableKindControls(bool enable) override;
    bool Validate() override;

private:
    QLineEdit *EditCounterId = nullptr;
    QLabel *LabelPeriod = nullptr;
    QComboBox *ComboBoxPeriod = nullptr;
};

} // namespace plantforge
