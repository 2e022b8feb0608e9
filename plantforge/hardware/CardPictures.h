// The pictures of the rack drawing and the painting of a card's label onto its cell.
#pragma once

#include <QPixmap>
#include <QString>

#include <vector>

class QPainter;
class QRect;

namespace plantforge {

// The card types that have a label layout.
std::vector<int> CardLabelLayoutTypes();

class CardPictures
{
public:
    CardPictures();

    // Card picture and label of `type` into the cell `cell` (PaintCardLabel); a type without a
    // layout gets neither.
    void paintCardLabel(QPainter &painter, const QString &label, const QRect &cell, int type) const;

    const QPixmap &rackSide() const { return m_side; }
    // Overview pictures: main rack, equipped subrack, empty subrack.
    const QPixmap &mainRack() const { return m_mainRack; }
    const QPixmap &equippedSubrack() const { return m_equipped; }
    const QPixmap &emptySubrack() const { return m_empty; }

private:
    QPixmap m_cpu, m_serial, m_lan, m_generic, m_power, m_gps, m_side;
    QPixmap m_mainRack, m_equipped, m_empty;
};

} // namespace plantforge
