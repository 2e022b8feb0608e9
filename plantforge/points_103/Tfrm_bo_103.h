// "Identification Message": the identification message of a protection device read over an
// IEC 103 master line (BO_103) and its three generated bitstring points.
#pragma once

#include "plantforge/points_103/TFormBaseMe_I_103.h"

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace plantforge {

class TGestRange;

class Tfrm_bo_103 : public TFormBaseMe_I_103
{
    Q_OBJECT
public:
    explicit Tfrm_bo_103(platform::db::Connection &db, QWidget *mdiParent = nullptr);

    // The three id columns.
    QString GetId1() { return PointId(0); }
    QString GetId2() { return PointId(1); }
    QString GetId3() { return PointId(2); }
    void SetId1(const QString &v) { loadPoint(0, v); }
    void SetId2(const QString &v) { loadPoint(1, v); }
    void SetId3(const QString &v) { loadPoint(2, v); }
    QString NewId1() { return QString::number(NextFreeIecIndex()); }
    QString NewId2() { return QString::number(NextFreeIecIndex() + 1); }
    QString NewId3() { return QString::number(NextFreeIecIndex() + 2); }

protected:
    QString GetSelectSql() const override;
    QString MaxIecAddrSql() const override;
    QStringList TypeIdentItems() const override;
    QStringList InfoNumberItems() const override;
    QStringList FunctionTypeItems() const override;
    bool AcceptsLineType(int type) const override { return type == iec103::kMasterLineType; }
    void AfterLineChange() override {}
    void EnableOwnControls(bool enable) override;
    void AsduTypeChanged(int) override {}
    int StructAddrKind() const override { return 22; }
    QString KindTable() const override { return QStringLiteral("BO_103"); }
    void InsertPointRow(int point, long long id) override;
    void UpdatePointRow(int point, long long id) override;
    void DeletePointRow(int point, long long id) override;
    void DeleteRows() override;
    bool PointUsed(int) const override { return true; }

private:
    void loadPoint(int point, const QString &id);
    std::vector<platform::db::Value> pointColumns() const;

    TGestRange *GroupRange = nullptr;
    QLabel *LabelGroup = nullptr, *LabelDescr1 = nullptr;
    QLineEdit *EditGroup = nullptr;
    QPushButton *BtnUpGroup = nullptr, *BtnDwGroup = nullptr;
    QPlainTextEdit *MemoDescr1 = nullptr;
};

} // namespace plantforge
