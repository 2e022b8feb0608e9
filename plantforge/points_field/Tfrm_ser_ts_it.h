// The serial integrated total and its time-tagged twin: the family's row and a freeze time.
// The time-tagged editor leaves the IEC 1107 counters (a COUNTER_ID) to their own editor.
#pragma once

#include "plantforge/points_field/Tfrm_ser_ts_kind.h"

namespace plantforge {

class Tfrm_ser_ts_it : public Tfrm_ser_ts_kind
{
    Q_OBJECT
public:
    static constexpr Row kRow{6,
                              "frm_ser_ts_it",
                              "Integrated Totals - Integrated Totals",
                              "Integrated Totals - Integrated Totals with Time Tag",
                              LineTypes({3, 4, 5, 8, 9, 14, 15}),
                              "RANGE_MIT_LW",
                              "RANGE_MIT_HI",
                              false};

    explicit Tfrm_ser_ts_it(platform::db::Connection &db, QWidget *mdiParent = nullptr,
                            bool timeTagged = false);

protected:
    // The IEC 1107 counter's row: the same kind on its own line TYPE.
    Tfrm_ser_ts_it(platform::db::Connection &db, QWidget *mdiParent, const Row &row);

    QStringList OwnMappingColumns() const override { return {QStringLiteral("FREEZE_TIME")}; }
    QString OwnFilter() const override;
    void EnableKindControls(bool enable) override;

    QWidget *PanelFreeze = nullptr;
    QLabel *LabelFreeze = nullptr;
    QComboBox *ComboBoxTmoFreeze = nullptr;

private:
    void buildFreeze();
};

class Tfrm_ser_ts_it_wtt : public Tfrm_ser_ts_it
{
    Q_OBJECT
public:
    explicit Tfrm_ser_ts_it_wtt(platform::db::Connection &db, QWidget *mdiParent = nullptr)
        : Tfrm_ser_ts_it(db, mdiParent, true)
    {}
};

} // namespace plantforge
