// "Measurands I": an IEC 103 measurands I object (ASDU 3) of a protection device (ME_I_103) and
// the measured values its ASDU variant uses, up to six.
#pragma once

#include "plantforge/points_103/TFormMeasurands103.h"

namespace plantforge {

class Tfrm_me_I_103 : public TFormMeasurands103
{
    Q_OBJECT
public:
    explicit Tfrm_me_I_103(platform::db::Connection &db, QWidget *mdiParent = nullptr);

    // Whether ASDU variant `position` uses measurand `point` (0 based).
    static bool VariantUses(int position, int point);

    QString GetId1() { return PointId(0); }
    QString GetId2() { return PointId(1); }
    QString GetId3() { return PointId(2); }
    QString GetId4() { return PointId(3); }
    QString GetId5() { return PointId(4); }
    QString GetId6() { return PointId(5); }
    void SetId1(const QString &v) { loadPoint(0, v); }
    void SetId2(const QString &v) { loadPoint(1, v); }
    void SetId3(const QString &v) { loadPoint(2, v); }
    void SetId4(const QString &v) { loadPoint(3, v); }
    void SetId5(const QString &v) { loadPoint(4, v); }
    void SetId6(const QString &v) { loadPoint(5, v); }
    QString NewId1() { return QString::number(NextFreeIecIndex()); }
    QString NewId2() { return QString::number(NextFreeIecIndex() + 1); }
    QString NewId3() { return QString::number(NextFreeIecIndex() + 2); }
    QString NewId4() { return QString::number(NextFreeIecIndex() + 3); }
    QString NewId5() { return QString::number(NextFreeIecIndex() + 4); }
    QString NewId6() { return QString::number(NextFreeIecIndex() + 5); }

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
    void AsduTypeChanged(int position) override;
    int StructAddrKind() const override { return 20; }
    QString KindTable() const override { return QStringLiteral("ME_I_103"); }
    void DeleteRows() override;
    bool PointUsed(int point) const override;
    void AfterCommit() override;
    void AfterLoadRecord() override;

private:
    void loadPoint(int point, const QString &id);
    void showSharedTreatment();
    int variant() const;
};

} // namespace plantforge
