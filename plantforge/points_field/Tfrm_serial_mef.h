// The serial short-float measured value (two registers of a Modbus master's slave) and its
// time-tagged twin: thresholds, hysteresis, data reduction and zero value as decimal numbers.
#pragma once

#include "plantforge/points_field/TFormBaseSerMe.h"

namespace plantforge {

class Tfrm_serial_mef : public TFormBaseSerMe
{
    Q_OBJECT
public:
    explicit Tfrm_serial_mef(platform::db::Connection &db, QWidget *mdiParent = nullptr)
        : Tfrm_serial_mef(db, mdiParent, false)
    {}
    Tfrm_serial_mef(platform::db::Connection &db, QWidget *mdiParent, bool timeTagged);

    // The decimal edits: written with a "." whichever separator was typed.
    template <int I> QString GetDecimal();
    template <int I> void SetDecimal(const QString &text);

protected:
    QString GetSelectSql() const override;
    bool Validate() override;
    bool AcceptsLineType(int type) const override { return type == 11; }
    void LineTypeChanged() override;
    void EnableKindControls(bool enable) override;
    bool ValidateAlarmTreatment() override;

private:
    bool warnNegative(QLineEdit *edit);

    // HH, H, L, LL, hysteresis, data reduction, zero value.
    std::array<QLineEdit *, 7> m_decimals{};
    QLineEdit *EditGroupH = nullptr, *EditGroupL = nullptr, *EditAlFilt = nullptr;
};

class Tfrm_serial_mef_wtt : public Tfrm_serial_mef
{
    Q_OBJECT
public:
    explicit Tfrm_serial_mef_wtt(platform::db::Connection &db, QWidget *mdiParent = nullptr)
        : Tfrm_serial_mef(db, mdiParent, true)
    {}
};

} // namespace plantforge
