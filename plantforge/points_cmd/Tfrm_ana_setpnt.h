// Analog set points put out on one output of an analog output card.
#pragma once

#include "plantforge/points_cmd/Tfrm_tcbase.h"

class QButtonGroup;
class QGroupBox;
class QRadioButton;

namespace plantforge {

class SetPointCriteria;

class Tfrm_ana_setpnt : public Tfrm_tcbase
{
    Q_OBJECT
public:
    explicit Tfrm_ana_setpnt(platform::db::Connection &db, QWidget *mdiParent = nullptr);

    // The output's electrical range: 0-5 voltage, 6-14 current.
    QString GetRange();
    void SetRange(const QString &text);
    // Collecting the criterion first gives the controls it leaves unused their defaults.
    QString GetCriterion();
    void SetCriterion(const QString &text);

protected:
    QString GetSelectSql() const override;
    // The record set over the set points that `multi` (a condition on B.MULTI) selects.
    static QString SelectSqlWhere(const QString &multi);
    void DeleteRecord() override;
    QString GetMaxIecAddrSql() const override;
    bool AcceptsBoardType(int boardType) const override { return boardType == 11; }
    QString PointTable() const override { return QStringLiteral("SETPOINTCOMMAND"); }
    QString PointIndexField() const override { return QStringLiteral("INDICESPC"); }
    void EnableOwnControls(bool on) override;
    int IecTypeCode() const override { return 16; }
    bool ValidatePoint() override;

private:
    QString GetValidData();
    void SetValidData(const QString &text);
    void showRange();

    SetPointCriteria *m_criteria = nullptr;
    QGroupBox *m_rangeBox = nullptr, *RGVolt = nullptr, *RGCurr = nullptr;
    QRadioButton *RBRangeV = nullptr, *RBRangeC = nullptr;
    QButtonGroup *m_volt = nullptr, *m_curr = nullptr;
};

} // namespace plantforge
