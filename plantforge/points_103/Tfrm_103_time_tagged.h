// "Time-tagged message": a time-tagged message of a protection device read over an IEC 103
// master line (TI_1_103) and the time-tagged single point it carries.
#pragma once

#include "plantforge/points_103/Iec103Comtrade.h"
#include "plantforge/points_103/TFormBaseTsSer103.h"

namespace plantforge {

class Tfrm_103_time_tagged : public TFormBaseTsSer103
{
    Q_OBJECT
public:
    explicit Tfrm_103_time_tagged(platform::db::Connection &db, QWidget *mdiParent = nullptr);

    // The text after the INF of the refusal of a FUN/INF pair; empty when the pair is
    // accepted or the INF has no rule.
    static QString FunInfRefusal(long long inf, long long fun);

    QString GetRestState();
    void SetRestState(const QString &text);

protected:
    QString GetSelectSql() const override;
    QString IecPointTypeText() const override { return QString::number(IecPointKind()); }
    bool CheckFunInf() override;
    bool CheckUnique103(long long lineId, const QString &key) override;
    QStringList TypeIdentItems() const override;
    QStringList InfoNumberItems() const override;
    bool IsTimeTagged() const override { return true; }
    bool AcceptsLineType(int type) const override { return type == iec103::kMasterLineType; }
    void AfterLineChange() override {}
    void EnableOwnControls(bool enable) override;
    QString MaxIecAddrSql() const override;
    int IecPointKind() const override { return 18; }
    QString KindTable() const override { return PointTable(); }
    void DeleteRows() override;

private:
    void presetGi();

    iec103::ComtradeControls m_comtrade;
};

} // namespace plantforge
