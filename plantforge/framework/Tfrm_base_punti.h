// The modal position picker: the channels of one card drawn as a grid, taken positions red,
// the current choice lime. One class serves the six card layouts; each instance is named
// after its layout (Tform_2x32_punti, Tform_1x8_punti, ...).
#pragma once

#include "plantforge/framework/BoardPositions.h"

#include <QDialog>
#include <QStringList>

#include <set>

class QLabel;
class QPushButton;

namespace plantforge {

class Tfrm_base_punti : public QDialog
{
    Q_OBJECT
public:
    // `section` matters only to the 1x8 layout.
    Tfrm_base_punti(PickerKind kind, int boardType, int section, QWidget *owner = nullptr);

    void SetCellText(const QString &text);
    void SetSubrackText(const QString &text);
    void SetSlotText(const QString &text);
    void SetOccupied(const std::set<int> &positions);
    void SetPosition(int position, int count);
    int GetPosition() const { return m_position; }

    // The cell of `position` in the paint box (symbol rectangle's top-left corner).
    QPoint CellOrigin(int position) const;
    int DrawnPositions() const;
    const QStringList &TerminalNames() const { return m_terminals; }
    bool IsOccupied(int position) const { return m_occupied.count(position) != 0; }

    // Handlers of the paint box.
    void PaintBoxPuntiPaint(QWidget *box);
    void PaintBoxPuntiMouseDown(int x, int y);

private:
    PickerKind m_kind;
    int m_boardType;
    int m_section;
    int m_position = -1;
    int m_count = 0;
    std::set<int> m_occupied;
    QStringList m_terminals;
    QWidget *m_paintBox = nullptr;
    QLabel *m_labelCell = nullptr;
    QLabel *m_labelSub = nullptr;
    QLabel *m_labelSlot = nullptr;
};

} // namespace plantforge
