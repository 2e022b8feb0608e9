// Drawing and choosing the inputs of a connector.
#include "plantforge/cardparams/ChannelPicker.h"

#include "plantforge/framework/NamedControl.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace plantforge {

namespace {

constexpr int kCell = 30;

// The picture of one input, drawn into every cell.
QPixmap inputPicture()
{
    QPixmap p(kCell, kCell);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::darkGray, 2));
    painter.setBrush(Qt::lightGray);
    painter.drawRect(1, 1, kCell - 3, kCell - 3);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRect(6, 6, kCell - 13, kCell - 13));
    return p;
}

} // namespace

class ChannelPicker::PaintBox : public QWidget
{
public:
    PaintBox(ChannelPicker &picker, int base, QWidget *parent)
        : QWidget(parent), m_picker(picker), m_base(base)
    {}
    int base() const { return m_base; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Grid &g = m_picker.m_grid;
        const QPixmap picture = m_picker.ImagePunto->pixmap();
        QPainter painter(this);
        for (int n = 0; n < g.columns * g.rows; ++n) {
            const int x = (n % g.columns) * g.cellWidth + 15;
            const int y = (n / g.columns) * g.cellHeight + 15;
            painter.drawPixmap(x, y, picture, 0, 0, kCell, kCell);
            const QRect dot(QPoint(x + 8, y + 8), QPoint(x + 21, y + 21));
            painter.setPen(Qt::NoPen);
            if (m_picker.m_occupied.count(m_base + n)) {
                painter.setBrush(Qt::red);
                painter.drawEllipse(dot);
            }
            if (m_picker.m_current == m_base + n) {
                painter.setBrush(QColor(0, 255, 0));
                painter.drawEllipse(dot);
            }
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(QRect(x - 10, y + g.labelDrop, kCell + 20, 16), Qt::AlignHCenter,
                             n < g.labels.size() ? g.labels[n] : QString());
        }
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        m_picker.PaintBoxMouseDown(*this, event->position().toPoint());
    }

private:
    ChannelPicker &m_picker;
    int m_base;
};

ChannelPicker::ChannelPicker(const char *name, const Grid &grid, QWidget *parent)
    : QDialog(parent), m_grid(grid)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(QStringLiteral("Point Position"));
    // A fixed single border with the close box only.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    ImagePunto = makeNamed<QLabel>(this, QStringLiteral("ImagePunto"));
    ImagePunto->setPixmap(inputPicture());
    ImagePunto->setVisible(false);
    ButtonOk = makeNamed<QPushButton>(this, QStringLiteral("ButtonOk"), QStringLiteral("&Ok"));
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
}

QWidget *ChannelPicker::addPaintBox(QWidget *parent, const char *name, int base, QSize size)
{
    auto *box = new PaintBox(*this, base, parent);
    box->setObjectName(QLatin1String(name));
    box->setFixedSize(size);
    m_boxes.push_back(box);
    return box;
}

void ChannelPicker::SetPositions(const std::set<int> &occupied, int current)
{
    m_occupied = occupied;
    m_current = current;
    for (PaintBox *b : m_boxes)
        b->update();
}

void ChannelPicker::PaintBoxMouseDown(const PaintBox &box, QPoint at)
{
    if (at.x() < 0 || at.y() < 0)
        return;
    const int column = at.x() / m_grid.cellWidth;
    const int row = at.y() / m_grid.cellHeight;
    // The area beside or below the grid of cells chooses nothing.
    if (column >= m_grid.columns || row >= m_grid.rows)
        return;
    const int position = row * m_grid.columns + column + box.base();
    if (!m_occupied.count(position))
        m_current = position;
    for (PaintBox *b : m_boxes)
        b->update();
}

} // namespace plantforge
