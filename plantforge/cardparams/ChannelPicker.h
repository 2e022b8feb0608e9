// What the two channel pickers of the fault-recorder card share: a dialog "Point Position" of
// paint boxes, one cell per input of a connector, used inputs in red, the choice in lime.
#pragma once

#include <QDialog>
#include <QStringList>

#include <set>
#include <vector>

class QLabel;
class QPushButton;

namespace plantforge {

class ChannelPicker : public QDialog
{
    Q_OBJECT
public:
    // Copies the inputs used by other channels and the channel's own input (-1: none).
    void SetPositions(const std::set<int> &occupied, int current);
    int GetPosition() const { return m_current; }

    // The cell grid of one paint box, in pixels within the box.
    struct Grid
    {
        int columns, rows;
        int cellWidth, cellHeight; // pitch of the cells from the box's origin
        int labelDrop;             // the label sits this far below the cell's top
        QStringList labels;        // pin names of the cells, in cell order
    };

    // One paint box: cells `base` .. `base` + columns * rows - 1.
    class PaintBox;

protected:
    ChannelPicker(const char *name, const Grid &grid, QWidget *parent);
    QWidget *addPaintBox(QWidget *parent, const char *name, int base, QSize size);
    QPushButton *ButtonOk;

private:
    friend class PaintBox;
    void PaintBoxMouseDown(const PaintBox &box, QPoint at);

    Grid m_grid;
    std::set<int> m_occupied;
    int m_current = -1;
    std::vector<PaintBox *> m_boxes;
    QLabel *ImagePunto;
};

} // namespace plantforge
