// The single point read over a protocol line and, with the time tag, its twin: the device
// detail of a telesignal (Modbus read function, byte or bit of the register, negation).
#pragma once

#include "plantforge/points_field/TFormBaseTsSer.h"

class QCheckBox;
class QFrame;

namespace plantforge {

class Tfrm_ser_ts_sp : public TFormBaseTsSer
{
    Q_OBJECT
public:
    explicit Tfrm_ser_ts_sp(platform::db::Connection &db, QWidget *mdiParent = nullptr)
        : Tfrm_ser_ts_sp(db, mdiParent, false)
    {}
    Tfrm_ser_ts_sp(platform::db::Connection &db, QWidget *mdiParent, bool timeTagged);

    QString ReadReadFunc();
    void ShowReadFunc(const QString &text);
    QString ReadByte();
    void ShowByte(const QString &text);

protected:
    QString GetSelectSql() const override;
    bool Validate() override;
    QString RangeLowColumn() const override { return QStringLiteral("RANGE_MSP_LW"); }
    QString RangeHighColumn() const override { return QStringLiteral("RANGE_MSP_HI"); }
    // The time-tagged single point keeps the plain point's type in its rows.
    int IecTypeCode() const override { return 1; }
    bool AcceptsLineType(int type) const override;
    void LineTypeChanged() override;
    void EnableKindControls(bool enable) override;
    QString MaxIecAddrSql() const override;
    bool CheckPointAddress(long long address) override;
    Query PointAddressUniqueSql(long long line, long long slave, long long common,
                                long long point) override;
    bool KindMappingChanged() override;

private:
    void applyBitRule();
    // The bit written with the read function: none for the functions 1 and 2.
    int modbusBit() const;

    QString m_shownByte, m_shownReadFunc;
    QFrame *BevelSp = nullptr;
    QCheckBox *CheckBoxNegato = nullptr;
    QComboBox *ComboBoxByteDCS = nullptr, *ComboBoxBytePEXOLT = nullptr,
              *ComboBoxReadFunc = nullptr, *ComboBoxByteModbus = nullptr;
    QLabel *LabelReadFunc = nullptr;
};

class Tfrm_ser_ts_sp_wtt : public Tfrm_ser_ts_sp
{
    Q_OBJECT
public:
    explicit Tfrm_ser_ts_sp_wtt(platform::db::Connection &db, QWidget *mdiParent = nullptr)
        : Tfrm_ser_ts_sp(db, mdiParent, true)
    {}
};

} // namespace plantforge
