// Digital set points: a BCD or binary word put out on contiguous outputs of a digital
// output card, plus one strobe output.
#pragma once

#include "plantforge/points_cmd/Tfrm_tcbase.h"

class QRadioButton;

namespace plantforge {

class SetPointCriteria;

class Tfrm_dig_setpnt : public Tfrm_tcbase
{
    Q_OBJECT
public:
    explicit Tfrm_dig_setpnt(platform::db::Connection &db, QWidget *mdiParent = nullptr);

    QString GetWordKind();
    void SetWordKind(const QString &text);
    QString GetOutputState();
    void SetOutputState(const QString &text);

protected:
    QString GetSelectSql() const override;
    void DeleteRecord() override;
    QString GetMaxIecAddrSql() const override;
    bool AcceptsBoardType(int boardType) const override { return boardType == 10; }
    QString GetOccupationLinkField() const override { return QStringLiteral("INDICESPD"); }
    int GetPositionCount() const override;
    QString PointTable() const override { return QStringLiteral("SETPOINTCOMMAND"); }
    QString PointIndexField() const override { return QStringLiteral("INDICESPC"); }
    void EnableOwnControls(bool on) override;
    int IecTypeCode() const override { return 16; }

private:
    QString GetCriterion();
    void SetCriterion(const QString &text);
    QString GetValidData();
    void SetValidData(const QString &text);
    void showWordKind();

    SetPointCriteria *m_criteria = nullptr;
    QRadioButton *RBBcd = nullptr, *RBBin = nullptr;
    QRadioButton *RadioButtonOpen = nullptr, *RadioButtonClose = nullptr;
    TGestRange *m_digits = nullptr, *m_bits = nullptr;
    QWidget *m_word = nullptr;
    QWidget *LabelNBits = nullptr, *LabelNBitsBin = nullptr;
};

} // namespace plantforge
