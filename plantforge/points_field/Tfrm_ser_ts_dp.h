// The double point read over a protocol line and its time-tagged twin: the single point's
// device detail (read function, byte or bit, negation) for two addresses, and a filter time.
#pragma once

#include "plantforge/points_field/TFormBaseTsSer.h"

class QCheckBox;
class QFrame;

namespace plantforge {

class Tfrm_ser_ts_dp : public TFormBaseTsSer
{
    Q_OBJECT
public:
    explicit Tfrm_ser_ts_dp(platform::db::Connection &db, QWidget *mdiParent = nullptr)
        : Tfrm_ser_ts_dp(db, mdiParent, false)
    {}
    Tfrm_ser_ts_dp(platform::db::Connection &db, QWidget *mdiParent, bool timeTagged);

    QString ReadReadFunc();
    void ShowReadFunc(const QString &text);
    QString ReadByte();
    void ShowByte(const QString &text);
    QString ReadByte2();
    void ShowByte2(const QString &text);
    QString ReadPointAddr2();
    void ShowPointAddr2(const QString &text);

protected:
    QString GetSelectSql() const override;
    bool Validate() override;
    QString RangeLowColumn() const override { return QStringLiteral("RANGE_MDP_LW"); }
    QString RangeHighColumn() const override { return QStringLiteral("RANGE_MDP_HI"); }
    bool AcceptsLineType(int type) const override;
    void LineTypeChanged() override;
    void EnableKindControls(bool enable) override;
    QString MaxIecAddrSql() const override { return KindMaxIecAddrSql(); }
    Query PointAddressUniqueSql(long long line, long long slave, long long common,
                                long long point) override;
    bool KindMappingChanged() override;

private:
    void applyBitRule();
    // The bits written with the read function: none for the functions 1 and 2.
    int firstBit() const;
    int secondBit() const;
    QString readFunctionShown() const;

    QString m_shownByte, m_shownByte2, m_shownReadFunc, m_shownPointAddr2;
    TGestRange *FiltRange = nullptr;
    QFrame *BevelSp = nullptr;
    QCheckBox *CheckBoxNegato = nullptr;
    QComboBox *ComboBoxByteDCS = nullptr, *ComboBoxReadFunc = nullptr,
              *ComboBoxByteModbus = nullptr, *ComboBoxByte2Modbus = nullptr;
    QLabel *LabelReadFunc = nullptr, *LabelFilt = nullptr, *LabelBit = nullptr;
    QLineEdit *EditPointAddr2 = nullptr, *EditFilt = nullptr;
    QPushButton *BtnUpFilt = nullptr, *BtnDwFilt = nullptr;
};

class Tfrm_ser_ts_dp_wtt : public Tfrm_ser_ts_dp
{
    Q_OBJECT
public:
    explicit Tfrm_ser_ts_dp_wtt(platform::db::Connection &db, QWidget *mdiParent = nullptr)
        : Tfrm_ser_ts_dp(db, mdiParent, true)
    {}
};

} // namespace plantforge
