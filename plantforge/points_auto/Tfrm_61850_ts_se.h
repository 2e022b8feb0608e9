// The set points the RTU sends to an IEC 61850 IED, with their full-scale range.
#pragma once

#include "plantforge/points_auto/Tfrm_61850_tc_kind.h"

namespace plantforge {

class NumberEdit;

class Tfrm_61850_ts_se : public Tfrm_61850_tc_kind
{
    Q_OBJECT
public:
    explicit Tfrm_61850_ts_se(platform::db::Connection &db, QWidget *mdiParent = nullptr);

protected:
    QStringList OwnColumns() const override;
    void EnablePointControls(bool enable) override;
    bool ValidateExtra() override;

    QLabel *LabelSupRange61850 = nullptr, *LabelInfRange61850 = nullptr;
    NumberEdit *EditSupVal61850 = nullptr, *EditInfVal61850 = nullptr;
};

} // namespace plantforge
