// Drawn pictures of the cards (41 x 400), power supply and GPS (59 x 400) and the label layout.
#include "plantforge/hardware/CardPictures.h"

#include "plant/CardKinds.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QRect>
#include <QStringList>

namespace plantforge {

namespace {

enum class Picture { None, Cpu, Serial, Lan, Generic, Power, Gps };

// The catalogue says which picture a card type has.
Picture pictureOf(int type)
{
    const plant::CardKind *k = plant::FindCardKind(type);
    switch (k ? k->picture : plant::CardPicture::None) {
    case plant::CardPicture::Cpu:
        return Picture::Cpu;
    case plant::CardPicture::Serial:
        return Picture::Serial;
    case plant::CardPicture::Lan:
        return Picture::Lan;
    case plant::CardPicture::Generic:
        return Picture::Generic;
    case plant::CardPicture::Power:
        return Picture::Power;
    case plant::CardPicture::Gps:
        return Picture::Gps;
    case plant::CardPicture::None:
        break;
    }
    return Picture::None;
}

// How a label is laid out on its picture.
struct LabelLayout
{
    int baseline;
    int pitch;
    int offset;
    int fontHeight; // 0: keep the size-10 font
    int firstKAfterBlank;
};

constexpr LabelLayout kCpuPlate{290, 8, -3, 0, 1};
constexpr LabelLayout kPlate{165, 8, -3, 0, 1};
constexpr LabelLayout kPlateVelmar{165, 8, -4, 0, 1};
constexpr LabelLayout kPlateSmall{165, 8, -7, 13, 1};
constexpr LabelLayout kFront{317, 8, -4, 0, 1};
constexpr LabelLayout kFrontSmall{317, 6, -5, 14, 1};
constexpr LabelLayout kFrontSmallRight{317, 6, 1, 14, 1};
constexpr LabelLayout kFrontModbusEth{317, 6, -4, 14, 2};

struct CardLabelLayoutRow
{
    int type; // the catalogue's card type
    const LabelLayout *layout;
};

// clang-format off
// The label layout of each drawn card, by the catalogue's type (the power supply and the GPS
// receiver carry their own text).
constexpr CardLabelLayoutRow kLayouts[] = {
    { 1, &kCpuPlate},       { 3, &kPlate},           { 5, &kFront},           { 6, &kPlate},
    { 8, &kPlateVelmar},    { 9, &kPlate},           {10, &kPlate},           {11, &kPlate},
    {15, &kPlateVelmar},    {16, &kPlateVelmar},     {17, &kPlate},           {18, &kFront},
    {19, &kFront},          {20, &kFrontSmall},      {21, &kFrontSmall},      {22, &kFrontSmall},
    {23, &kFrontSmall},     {24, &kFrontSmall},      {25, &kFrontSmall},      {26, &kPlateVelmar},
    {27, &kFront},          {28, &kPlateSmall},      {29, &kFrontSmallRight}, {30, &kFrontSmall},
    {31, &kFrontSmallRight}, {32, &kFrontSmall},     {33, &kFront},           {34, &kFront},
    {35, &kFrontSmallRight}, {36, &kFrontSmall},     {37, &kFrontSmall},      {38, &kPlate},
    {39, &kPlate},          {40, &kFrontSmall},      {41, &kPlateSmall},      {44, &kFrontModbusEth},
    {45, &kFrontModbusEth}, {46, &kFrontSmall},
};
// clang-format on

const LabelLayout *layoutOf(int type)
{
    for (const CardLabelLayoutRow &row : kLayouts) {
        if (row.type == type)
            return row.layout;
    }
    return nullptr;
}

void panel(QPainter &p, int width, const QColor &face)
{
    QLinearGradient g(0, 0, width, 0);
    g.setColorAt(0, face.lighter(130));
    g.setColorAt(0.5, face);
    g.setColorAt(1, face.darker(140));
    p.fillRect(0, 0, width, 400, g);
    p.setPen(face.darker(200));
    p.drawRect(0, 0, width - 1, 399);
    // Fixing screws at top and bottom.
    p.setBrush(QColor(200, 200, 205));
    p.setPen(QColor(90, 90, 90));
    p.drawEllipse(QPoint(width / 2, 10), 4, 4);
    p.drawEllipse(QPoint(width / 2, 389), 4, 4);
    p.drawLine(width / 2 - 3, 10, width / 2 + 3, 10);
    p.drawLine(width / 2 - 3, 389, width / 2 + 3, 389);
}

void labelPlate(QPainter &p, int width, int top, int height)
{
    p.setPen(QColor(120, 120, 120));
    p.setBrush(QColor(236, 236, 228));
    p.drawRect(2, top, width - 5, height);
}

void leds(QPainter &p, int x, int top, int count, const QColor &on)
{
    for (int i = 0; i < count; ++i) {
        p.setPen(Qt::black);
        p.setBrush(i % 3 == 0 ? on : on.darker(250));
        p.drawEllipse(x, top + i * 11, 6, 6);
    }
}

void connector(QPainter &p, int x, int y, int w, int h)
{
    p.setPen(QColor(30, 30, 30));
    p.setBrush(QColor(60, 60, 66));
    p.drawRect(x, y, w, h);
    p.setBrush(QColor(180, 170, 120));
    for (int py = y + 3; py < y + h - 2; py += 5)
        p.drawRect(x + w / 2 - 1, py, 2, 2);
}

void handle(QPainter &p, int width, int y)
{
    p.setPen(QColor(40, 40, 40));
    p.setBrush(QColor(25, 25, 25));
    p.drawRoundedRect(width / 2 - 6, y, 12, 28, 3, 3);
}

QPixmap drawPicture(Picture kind)
{
    const int width = (kind == Picture::Power || kind == Picture::Gps) ? 59 : 41;
    QPixmap pm(width, 400);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    switch (kind) {
    case Picture::Cpu:
        panel(p, width, QColor(70, 90, 120));
        handle(p, width, 24);
        leds(p, 8, 64, 8, QColor(0, 230, 0));
        connector(p, 22, 64, 12, 40);
        connector(p, 22, 120, 12, 40);
        p.setBrush(QColor(20, 20, 20));
        p.drawRect(10, 180, 21, 16); // Ethernet
        p.drawRect(10, 204, 21, 16);
        p.drawRect(10, 240, 21, 30); // service port
        labelPlate(p, width, 285, 50);
        handle(p, width, 348);
        break;
    case Picture::Serial:
        panel(p, width, QColor(110, 115, 120));
        handle(p, width, 24);
        leds(p, 6, 62, 8, QColor(255, 200, 0));
        for (int i = 0; i < 4; ++i)
            connector(p, 18, 62 + i * 58, 16, 50);
        labelPlate(p, width, 312, 50);
        break;
    case Picture::Lan:
        panel(p, width, QColor(95, 110, 95));
        handle(p, width, 24);
        leds(p, 6, 62, 6, QColor(0, 220, 255));
        p.setPen(Qt::black);
        p.setBrush(QColor(20, 20, 20));
        p.drawRect(16, 64, 20, 18);
        p.drawRect(16, 92, 20, 18);
        connector(p, 18, 140, 16, 60);
        connector(p, 18, 220, 16, 60);
        labelPlate(p, width, 312, 50);
        break;
    case Picture::Generic:
        panel(p, width, QColor(125, 125, 130));
        handle(p, width, 24);
        leds(p, 6, 62, 8, QColor(255, 40, 40));
        labelPlate(p, width, 160, 56);
        connector(p, 14, 232, 20, 120);
        break;
    case Picture::Power:
        panel(p, width, QColor(150, 80, 70));
        handle(p, width, 24);
        p.setPen(Qt::black);
        p.setBrush(QColor(0, 220, 0));
        p.drawEllipse(24, 70, 10, 10);
        p.setBrush(QColor(40, 40, 40));
        p.drawRect(14, 110, 30, 60); // switch
        p.setBrush(QColor(220, 220, 220));
        p.drawRect(22, 120, 14, 20);
        connector(p, 18, 220, 22, 90);
        labelPlate(p, width, 338, 30);
        break;
    case Picture::Gps:
        panel(p, width, QColor(90, 100, 140));
        handle(p, width, 24);
        p.setPen(QPen(QColor(230, 230, 230), 2));
        p.drawLine(29, 120, 29, 170); // antenna
        p.drawArc(14, 100, 30, 30, 30 * 16, 120 * 16);
        p.drawArc(6, 90, 46, 46, 35 * 16, 110 * 16);
        p.setPen(Qt::black);
        p.setBrush(QColor(200, 170, 60));
        p.drawEllipse(22, 200, 14, 14); // antenna socket
        p.setPen(Qt::white);
        p.drawText(QRect(0, 320, 59, 20), Qt::AlignCenter, QStringLiteral("GPS"));
        break;
    case Picture::None:
        break;
    }
    return pm;
}

QPixmap drawRackSide()
{
    QPixmap pm(14, 400);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 14, 0);
    g.setColorAt(0, QColor(150, 150, 155));
    g.setColorAt(1, QColor(90, 90, 95));
    p.fillRect(pm.rect(), g);
    p.setPen(QColor(50, 50, 50));
    for (int y = 20; y < 400; y += 60)
        p.drawEllipse(4, y, 5, 5);
    return pm;
}

// The overview's button pictures: a small rack front, with cards or without.
QPixmap drawRackIcon(int cards, const QColor &frame)
{
    QPixmap pm(64, 40);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(frame);
    p.drawRect(0, 0, 63, 39);
    p.setBrush(QColor(40, 40, 40));
    p.drawRect(4, 4, 55, 31);
    for (int i = 0; i < cards; ++i) {
        p.setBrush(i % 4 == 3 ? QColor(70, 90, 120) : QColor(150, 150, 155));
        p.drawRect(6 + i * 5, 6, 4, 27);
    }
    return pm;
}

} // namespace

std::vector<int> CardLabelLayoutTypes()
{
    std::vector<int> types;
    for (const CardLabelLayoutRow &row : kLayouts)
        types.push_back(row.type);
    return types;
}

CardPictures::CardPictures()
    : m_cpu(drawPicture(Picture::Cpu)), m_serial(drawPicture(Picture::Serial)),
      m_lan(drawPicture(Picture::Lan)), m_generic(drawPicture(Picture::Generic)),
      m_power(drawPicture(Picture::Power)), m_gps(drawPicture(Picture::Gps)),
      m_side(drawRackSide()), m_mainRack(drawRackIcon(10, QColor(70, 90, 120))),
      m_equipped(drawRackIcon(8, QColor(160, 160, 165))),
      m_empty(drawRackIcon(0, QColor(160, 160, 165)))
{
    // The power-supply picture carries its own text.
    QPainter p(&m_power);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(9, 347 - 12, 50, 20), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("PSU"));
    p.setPen(Qt::black);
    p.drawText(QRect(8, 346 - 12, 50, 20), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("PSU"));
}

void CardPictures::paintCardLabel(QPainter &painter, const QString &label, const QRect &cell,
                                  int type) const
{
    const Picture kind = pictureOf(type);
    const LabelLayout *layout = layoutOf(type);
    if (kind == Picture::Power || kind == Picture::Gps) {
        painter.drawPixmap(cell.left(), cell.top(), kind == Picture::Power ? m_power : m_gps);
        return;
    }
    if (!layout || kind == Picture::None)
        return;
    const QPixmap *picture = &m_generic;
    if (kind == Picture::Cpu)
        picture = &m_cpu;
    else if (kind == Picture::Serial)
        picture = &m_serial;
    else if (kind == Picture::Lan)
        picture = &m_lan;
    painter.drawPixmap(cell.left(), cell.top() - 1, *picture);

    // The layout table places the lines (first baseline, 15 pixels apart, from the x of the
    // first character). A line holds whole words: a label breaks only at its blanks, and a
    // font too large for the label plate is made smaller instead of cutting a word.
    QStringList lines = label.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    constexpr int kMaxLines = 3;
    while (lines.size() > kMaxLines) {
        lines[kMaxLines - 2] += QLatin1Char(' ') + lines[kMaxLines - 1];
        lines.removeAt(kMaxLines - 1);
    }
    painter.save();
    QFont font = painter.font();
    font.setPointSize(10);
    // A font height counts the whole character cell; the glyphs are about four fifths of it.
    int pixels = layout->fontHeight > 0 ? layout->fontHeight * 4 / 5 : QFontMetrics(font).ascent();
    const auto xOf = [&](int line) {
        const int k = line > 0 ? layout->firstKAfterBlank : 1;
        return cell.left() + layout->pitch * k + layout->offset;
    };
    const auto fits = [&](int size) {
        QFont f = font;
        f.setPixelSize(size);
        const QFontMetrics m(f);
        for (int i = 0; i < lines.size(); ++i) {
            if (xOf(i) + m.horizontalAdvance(lines[i]) > cell.right() - 2)
                return false;
        }
        return true;
    };
    while (pixels > 6 && !fits(pixels))
        --pixels;
    font.setPixelSize(pixels);
    painter.setFont(font);
    painter.setBrush(Qt::NoBrush);
    for (int line = 0; line < lines.size(); ++line) {
        const int x = xOf(line);
        const int y = cell.top() + layout->baseline + 15 * line;
        const QRect box(x, y, cell.right() - x, 20);
        // Shadow first, then the text, so the label reads on any picture.
        painter.setPen(Qt::white);
        painter.drawText(box.translated(1, 1), Qt::AlignLeft | Qt::AlignTop, lines[line]);
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, lines[line]);
    }
    painter.restore();
}

} // namespace plantforge
