// "Measurands II": an IEC 103 measurands II message (type 9, FUN 128, INF 148) of a protection
// device (ME_II_103) and the nine measured values it carries.
#pragma once

#include "plantforge/points_103/TFormMeasurands103.h"

namespace plantforge {

class Tfrm_me_II_103 : public TFormMeasurands103
{
    Q_OBJECT
public:
    explicit Tfrm_me_II_103(platform::db::Connection &db, QWidget *mdiParent = nullptr);

    template <int N> QString GetId() { return PointId(N); }
    template <int N> void SetId(const QString &v) { loadPoint(N, v); }
    template <int N> QString NewId() { return QString::number(NextFreeIecIndex() + N); }

protected:
    QString GetSelectSql() const override;
    QString MaxIecAddrSql() const override;
    bool IsObjectUnique(long long lineId, const QString &key) override;
    QStringList TypeIdentItems() const override;
    QStringList InfoNumberItems() const override;
    QStringList FunctionTypeItems() const override;
    QString ObjectTable() const override;
    bool AcceptsLineType(int type) const override { return type == iec103::kMasterLineType; }
    void AfterLineChange() override {}
    void EnableOwnControls(bool enable) override;
    void AsduTypeChanged(int position) override;
    int StructAddrKind() const override { return 23; }
    QString KindTable() const override { return QStringLiteral("ME_II_103"); }
    void DeleteRows() override;
    bool PointUsed(int) const override { return true; }
    void AfterCommit() override;
    void AfterLoadRecord() override;
    void AfterResetControls() override;

private:
    void loadPoint(int point, const QString &id);
    void showSharedTreatment();
};

} // namespace plantforge
