// Layouts, terminal names and the click rules of the six position pickers.
#include "plantforge/framework/Tfrm_base_punti.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace plantforge {
namespace {

constexpr int kRowHeight = 48;
constexpr int kSectionGap = 10;
constexpr int kSymbol = 25;

struct Layout
{
    PickerKind kind;
    const char *className;
    const char *caption;
    int drawn;
    int columns;
    int pitch;
    int height;
    int sectionSize; // positions after which the gap comes; 0 = no gap
};

constexpr Layout kLayouts[] = {
    {PickerKind::P1x10, "Tform_1x10_punti", "form_1x10_punti", 10, 8, 30, 93, 32},
    {PickerKind::P1x32, "Tform_1x32_punti", "form_1x32_punti", 32, 8, 30, 189, 32},
    {PickerKind::P1x8, "Tform_1x8_punti", "Select Position.", 8, 4, 60, 97, 0},
    {PickerKind::P2x16Dcc, "Tform_2x16_dcc", "Select Position.", 32, 4, 60, 393, 16},
    {PickerKind::P2x32, "Tform_2x32_punti", "Select Position.", 64, 8, 30, 393, 32},
    {PickerKind::P2x8, "Tform_2x8_punti", "Select Position.", 16, 8, 30, 97, 32},
};

const Layout &layoutOf(PickerKind kind)
{
    for (const Layout &l : kLayouts) {
        if (l.kind == kind)
            return l;
    }
    return kLayouts[4];
}

const QStringList &singles()
{
    static const QStringList s =
        QStringLiteral("NN LL JJ FF DD BB Z X V T R N L J F D MM KK HH EE CC AA Y W "
                       "U S P M K H E C")
            .split(' ');
    return s;
}
const QStringList &pairs()
{
    static const QStringList p =
        QStringLiteral("NN-LL JJ-FF DD-BB Z-X V-T R-N L-J F-D MM-KK HH-EE CC-AA Y-W U-S P-M "
                       "K-H E-C")
            .split(' ');
    return p;
}
const QStringList &doubles()
{
    static const QStringList d =
        QStringLiteral("NN LL DD BB V T L J MM KK CC AA U S K H").split(' ');
    return d;
}

QStringList terminalsOf(PickerKind kind, int type, int section)
{
    switch (kind) {
    case PickerKind::P1x10:
        return singles().mid(0, 10);
    case PickerKind::P1x32:
        return singles();
    case PickerKind::P2x8:
        return singles().mid(0, 16);
    case PickerKind::P2x32:
        return singles() + singles();
    case PickerKind::P2x16Dcc:
        return type == 6 ? pairs() + pairs() : doubles() + doubles();
    case PickerKind::P1x8:
        if (type == 11)
            return pairs().mid(0, 8);
        if (type == 17 && section != 0)
            return singles().mid(0, 8);
        return pairs().mid(8, 8);
    case PickerKind::None:
        break;
    }
    return {};
}

QString boardTextOf(int type)
{
    switch (type) {
    case 3:
        return QStringLiteral("Haspel");
    case 6:
        return QStringLiteral("Rostig");
    case 8:
        return QStringLiteral("Velmar 1 Contact");
    case 9:
        return QStringLiteral("Wistan");
    case 10:
        return QStringLiteral("Dunsel");
    case 11:
        return QStringLiteral("Sallem");
    case 15:
        return QStringLiteral("Velmar 1 Contact and a half");
    case 16:
        return QStringLiteral("Velmar 2 Contacts");
    case 17:
        return QStringLiteral("Tumbek");
    case 26:
    case kListedAs2003:
        return QStringLiteral("Yorvel");
    case 28:
        return QStringLiteral("Zamrel");
    case 41:
        return QStringLiteral("Brindel");
    default:
        return {};
    }
}

class PaintBox : public QWidget
{
public:
    PaintBox(Tfrm_base_punti *picker, QWidget *parent) : QWidget(parent), m_picker(picker)
    {
        setObjectName(QStringLiteral("PaintBoxPunti"));
    }

protected:
    void paintEvent(QPaintEvent *) override { m_picker->PaintBoxPuntiPaint(this); }
    void mousePressEvent(QMouseEvent *event) override
    {
        const QPoint p = event->position().toPoint();
        m_picker->PaintBoxPuntiMouseDown(p.x(), p.y());
    }

private:
    Tfrm_base_punti *m_picker;
};

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

Tfrm_base_punti::Tfrm_base_punti(PickerKind kind, int boardType, int section, QWidget *owner)
    : QDialog(owner), m_kind(kind), m_boardType(boardType), m_section(section),
      m_terminals(terminalsOf(kind, boardType, section))
{
    const Layout &l = layoutOf(kind);
    setObjectName(QLatin1String(l.className));
    setWindowTitle(QLatin1String(l.caption));
    setModal(true);
    auto *grid = new QGridLayout(this);
    grid->addWidget(label(this, "LabelUnit", QStringLiteral("Unit")), 0, 0);
    grid->addWidget(label(this, "LabelTipoSK", boardTextOf(boardType)), 0, 1);
    grid->addWidget(label(this, "LabelCellCaption", QStringLiteral("Cell")), 1, 0);
    m_labelCell = label(this, "LabelCell", {});
    grid->addWidget(m_labelCell, 1, 1);
    grid->addWidget(label(this, "LabelSubCaption", QStringLiteral("Subrack")), 2, 0);
    m_labelSub = label(this, "LabelSub", {});
    grid->addWidget(m_labelSub, 2, 1);
    grid->addWidget(label(this, "LabelSlotCaption", QStringLiteral("Slot")), 3, 0);
    m_labelSlot = label(this, "LabelSlot", {});
    grid->addWidget(m_labelSlot, 3, 1);
    m_paintBox = new PaintBox(this, this);
    m_paintBox->setFixedSize(241, l.height);
    grid->addWidget(m_paintBox, 4, 0, 1, 2);
    auto *ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("ButtonOk"));
    grid->addWidget(ok, 5, 0, 1, 2, Qt::AlignHCenter);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void Tfrm_base_punti::SetCellText(const QString &text)
{
    m_labelCell->setText(text);
}
void Tfrm_base_punti::SetSubrackText(const QString &text)
{
    m_labelSub->setText(text);
}
void Tfrm_base_punti::SetSlotText(const QString &text)
{
    m_labelSlot->setText(text);
}

void Tfrm_base_punti::SetOccupied(const std::set<int> &positions)
{
    if (m_kind != PickerKind::P1x8) {
        m_occupied = positions;
        return;
    }
    // A value with bit 15 set stands for a group: bit k marks position k.
    m_occupied.clear();
    for (int v : positions) {
        if (v & 0x8000) {
            for (int k = 0; k < 8; ++k) {
                if (v & (1 << k))
                    m_occupied.insert(k);
            }
        } else {
            m_occupied.insert(v);
        }
    }
}

void Tfrm_base_punti::SetPosition(int position, int count)
{
    m_position = position;
    m_count = count;
}

int Tfrm_base_punti::DrawnPositions() const
{
    return layoutOf(m_kind).drawn;
}

QPoint Tfrm_base_punti::CellOrigin(int i) const
{
    const Layout &l = layoutOf(m_kind);
    const int gap =
        l.sectionSize > 0 && m_kind != PickerKind::P1x8 ? (i / l.sectionSize) * kSectionGap : 0;
    return {(i % l.columns) * l.pitch, (i / l.columns) * kRowHeight + gap};
}

void Tfrm_base_punti::PaintBoxPuntiPaint(QWidget *box)
{
    QPainter painter(box);
    const auto disc = [&](const QPoint &o, const QColor &colour) {
        painter.setBrush(colour);
        painter.setPen(Qt::black);
        painter.drawEllipse(QRect(QPoint(o.x() + 5, o.y() + 6), QPoint(o.x() + 16, o.y() + 17)));
    };
    for (int i = 0; i < DrawnPositions(); ++i) {
        const QPoint o = CellOrigin(i);
        painter.setPen(Qt::black);
        painter.drawText(o.x() + 5, o.y() + 24 + painter.fontMetrics().ascent(),
                         m_terminals.value(i));
        painter.setBrush(box->palette().button());
        painter.drawRect(QRect(o, QSize(kSymbol, kSymbol)));
        if (m_kind == PickerKind::P1x8 && m_boardType == 28 && i > 3)
            disc(o, Qt::black);
        const bool red = IsOccupied(i);
        if (red)
            disc(o, Qt::red);
        const bool chosen = m_position >= 0 && i >= m_position && i < m_position + m_count;
        if (chosen && !(red && m_kind == PickerKind::P2x16Dcc))
            disc(o, QColor(0, 255, 0));
    }
}

void Tfrm_base_punti::PaintBoxPuntiMouseDown(int x, int y)
{
    const Layout &l = layoutOf(m_kind);
    const int yy = y / kRowHeight <= 3 ? y : y - kSectionGap;
    int index = x / l.pitch + (yy / kRowHeight) * l.columns;
    if (m_count == 2 && index % 2 != 0) {
        if (m_kind == PickerKind::P2x16Dcc)
            return;
        --index;
    }
    if (m_count == 4 && m_kind == PickerKind::P2x32)
        index -= index % 4;
    if (m_kind == PickerKind::P1x8 && m_boardType == 28 && index >= 4)
        return;
    for (int k = index; k < index + std::max(m_count, 1); ++k) {
        if (IsOccupied(k)) {
            m_paintBox->update();
            return;
        }
    }
    m_position = index;
    m_paintBox->update();
}

} // namespace plantforge
