// "Time-tagged messages with relative time": a protection event with relative time of a
// protection device read over an IEC 103 master line (EPE_103) and its event point.
#pragma once

#include "plantforge/points_103/Iec103Comtrade.h"
#include "plantforge/points_103/TFormOnePoint103.h"

namespace plantforge {

class Tfrm_epe_103 : public TFormOnePoint103
{
    Q_OBJECT
public:
    explicit Tfrm_epe_103(platform::db::Connection &db, QWidget *mdiParent = nullptr);

    // The text after the INF of the refusal of a FUN/INF pair; empty when the pair is
    // accepted or the INF has no rule.
    static QString FunInfRefusal(long long inf, long long fun);

    QString GetRestState();
    void SetRestState(const QString &text);

protected:
    QString GetSelectSql() const override;
    QString MaxIecAddrSql() const override;
    bool ValidateObject() override;
    bool IsObjectUnique(long long lineId, const QString &key) override;
    QStringList TypeIdentItems() const override;
    QStringList InfoNumberItems() const override;
    QStringList FunctionTypeItems() const override;
    bool AcceptsLineType(int type) const override { return type == iec103::kMasterLineType; }
    void AfterLineChange() override {}
    void EnableOwnControls(bool enable) override;
    int StructAddrKind() const override { return 19; }
    QString KindTable() const override { return ObjectTable(); }
    bool IncludedInGi(long long fun, long long inf) override;
    bool UpdatesTipoPunto() const override { return true; }

private:
    iec103::ComtradeControls m_comtrade;
};

} // namespace plantforge
