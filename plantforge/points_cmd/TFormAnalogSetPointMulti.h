// Multiple analog set points: one set point driving any subset of the eight outputs of one
// analog output card, picked on a drawing of the card and booked as one mask row.
#pragma once

#include "plantforge/points_cmd/Tfrm_ana_setpnt.h"

#include <set>

class QComboBox;
class QFrame;

namespace plantforge {

class TFormAnalogSetPointMulti : public Tfrm_ana_setpnt
{
    Q_OBJECT
public:
    static constexpr int kOutputs = 8;
    static constexpr int kMaskFlag = 0x8000; // a POSIZIONE holding an output mask

    explicit TFormAnalogSetPointMulti(platform::db::Connection &db, QWidget *mdiParent = nullptr);
    ~TFormAnalogSetPointMulti() override;

    // The Id_Occupazione column: the booking row of the mask, as the running save booked it.
    QString StoreMaskBooking();
    void LoadMaskBooking(const QString &value);

    // A click on the card drawing: a free output is selected or deselected.
    void PaintBoxPuntiMouseDown(int x, int y);
    unsigned OutputMask() const { return m_mask; }
    const std::set<int> &OccupiedOutputs() const { return m_occupied; }

protected:
    QString GetSelectSql() const override;
    int GetPositionCount() const override { return 0; }
    QComboBox *GetBoardCombo() const override { return ComboBoxSchedeSallem; }
    bool ValidatePoint() override;
    void EnableOwnControls(bool on) override;
    void AfterCommitted() override;
    // One booking row holding the output mask, in place of a run of positions.
    void WriteCardPositions() override;

private:
    class CardDrawing;

    void buildDesign();
    void readOccupiedOutputs();
    void cardChanged();

    unsigned m_mask = kMaskFlag;
    std::set<int> m_occupied;
    QString m_booking;        // the own booking row, as last read or committed
    QString m_pendingBooking; // as the running save wrote it
    QFrame *PanelPosCon = nullptr;
    QComboBox *ComboBoxSchedeSallem = nullptr;
    CardDrawing *PaintBoxPunti = nullptr;
};

} // namespace plantforge
