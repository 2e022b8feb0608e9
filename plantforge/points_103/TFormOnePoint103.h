// What the IEC 103 objects of one generated point share on the multi-point base: the point's
// row of controls and description, the point index held in the object's ID_PT, the point row
// with its local flags (and group, where the kind has one), and the delete of an object with
// its point.
#pragma once

#include "plantforge/points_103/TFormBaseMe_I_103.h"

#include <optional>

class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace plantforge {

class TGestRange;

class TFormOnePoint103 : public TFormBaseMe_I_103
{
    Q_OBJECT
public:
    // The ID_PT column.
    QString ReadPointIndex();
    void WritePointIndex(const QString &text);
    QString DefaultPointIndex();

protected:
    // `zeroOffset`: what a stored reference of 0 gets above the next free point index; none:
    // a stored 0 is shown and kept as the point's index.
    TFormOnePoint103(platform::db::Connection &db, QWidget *mdiParent, std::uint8_t kindCode,
                     std::optional<int> zeroOffset);

    // Lays out the point's row, its description and (with `group`) the group spin in `grid`;
    // called by the kind's constructor, once its own hooks answer.
    void BuildPoint(QGridLayout *grid, const QString &automCaption, bool group);
    // The shared part of EnableOwnControls.
    void EnablePoint(bool enable);
    // Whether the point row's TipoPunto is rewritten by an update.
    virtual bool UpdatesTipoPunto() const = 0;

    void AsduTypeChanged(int position) override;
    void AfterCommit() override;
    void AfterLoadRecord() override;
    void AfterResetControls() override;
    void InsertPointRow(int point, long long id) override;
    void UpdatePointRow(int point, long long id) override;
    void DeletePointRow(int point, long long id) override;
    void DeleteRows() override;
    bool PointUsed(int) const override { return true; }

    QLabel *LabelDescr1 = nullptr, *LabelGroup = nullptr;
    QPlainTextEdit *MemoDescr1 = nullptr;
    QLineEdit *EditGroup = nullptr;
    QPushButton *BtnUpGroup = nullptr, *BtnDwGroup = nullptr;
    TGestRange *GroupRange = nullptr;

private:
    void loadPoint(const QString &id);
    void showPointRow();

    std::optional<int> m_zeroOffset;
};

} // namespace plantforge
