// "Time-tagged measurands with relative time": a measurand with relative time of a protection
// device read over an IEC 103 master line (ME_NC_103) and the floating measured value it carries.
#pragma once

#include "plantforge/points_103/TFormOnePoint103.h"

namespace plantforge {

class Tfrm_me_nc_103 : public TFormOnePoint103
{
    Q_OBJECT
public:
    explicit Tfrm_me_nc_103(platform::db::Connection &db, QWidget *mdiParent = nullptr);

protected:
    QString GetSelectSql() const override;
    QString MaxIecAddrSql() const override;
    bool IsObjectUnique(long long lineId, const QString &key) override;
    QStringList TypeIdentItems() const override;
    QStringList InfoNumberItems() const override;
    QStringList FunctionTypeItems() const override;
    bool AcceptsLineType(int type) const override { return type == iec103::kMasterLineType; }
    void AfterLineChange() override {}
    void EnableOwnControls(bool enable) override { EnablePoint(enable); }
    int StructAddrKind() const override { return 21; }
    QString KindTable() const override { return ObjectTable(); }
    // The box follows the stored value and the engineer's clicks only.
    bool PresetsGi() const override { return false; }
    bool UpdatesTipoPunto() const override { return false; }

private:
    TGestRange *DataRedRange = nullptr;
};

} // namespace plantforge
