// "General Command Message": a general command of the IEC 103 master line to a protection
// device, as a double command point (DOUBLECOMMAND) and its 103 object (GC_1_103).
#pragma once

#include "plantforge/points_103/TFormBaseTsSer103.h"

class QComboBox;
class QLabel;

namespace plantforge {

class Tfrm_103_gen_cmd : public TFormBaseTsSer103
{
    Q_OBJECT
public:
    explicit Tfrm_103_gen_cmd(platform::db::Connection &db, QWidget *mdiParent = nullptr);

    // The text after the INF of the refusal of a FUN/INF pair; empty when the pair is
    // accepted or the INF has no rule.
    static QString FunInfRefusal(long long inf, long long fun);

protected:
    QString GetSelectSql() const override;
    QString IecPointTypeText() const override { return QString::number(IecPointKind()); }
    bool CheckFunInf() override;
    bool CheckUnique103(long long lineId, const QString &key) override;
    QStringList TypeIdentItems() const override;
    QStringList InfoNumberItems() const override;
    bool IsTimeTagged() const override { return false; }
    bool AcceptsLineType(int type) const override { return type == iec103::kMasterLineType; }
    void AfterLineChange() override {}
    void EnableOwnControls(bool enable) override;
    QString MaxIecAddrSql() const override;
    int IecPointKind() const override { return 18; }
    QString KindTable() const override { return PointTable(); }
    void DeleteRows() override;

private:
    QLabel *LabelModality = nullptr;
    QComboBox *ComboBoxModality = nullptr;
};

} // namespace plantforge
