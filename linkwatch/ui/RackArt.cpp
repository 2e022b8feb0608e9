// Drawings of the rack fronts, cards and lamps.
#include "linkwatch/ui/RackArt.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace linkwatch {

namespace {

enum class Front { Ok, Fault, Mismatch, Absent };

QColor frontColour(Front f)
{
    switch (f) {
    case Front::Ok: return QColor(0xB8, 0xBC, 0xC2);
    case Front::Fault: return QColor(0xE0, 0x30, 0x30);
    case Front::Mismatch: return QColor(0xF2, 0xD0, 0x20);
    case Front::Absent: return QColor(0xFF, 0xFF, 0xFF);
    }
    return Qt::gray;
}

void panel(QPainter &p, const QRect &r, Front f)
{
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    p.setBrush(frontColour(f));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    // Fixing screws at the top and the bottom.
    p.setBrush(QColor(0x70, 0x70, 0x70));
    const int s = std::max(3, r.width() / 10);
    p.drawEllipse(QPoint(r.center().x(), r.top() + s + 2), s / 2 + 1, s / 2 + 1);
    p.drawEllipse(QPoint(r.center().x(), r.bottom() - s - 2), s / 2 + 1, s / 2 + 1);
}

void connector(QPainter &p, const QRect &r)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(0x30, 0x30, 0x30));
    p.drawRoundedRect(r, 2, 2);
    p.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 1));
    for (int y = r.top() + 4; y < r.bottom() - 2; y += 5) {
        p.drawPoint(r.left() + r.width() / 3, y);
        p.drawPoint(r.left() + 2 * r.width() / 3, y);
    }
}

void port(QPainter &p, const QRect &r, const QString &label)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(0x20, 0x20, 0x20));
    p.drawRect(r);
    if (!label.isEmpty()) {
        QFont font = p.font();
        font.setPixelSize(std::clamp(r.height() / 2, 7, 10));
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QRect(r.left() - 20, r.top() - 14, r.width() + 40, 13), Qt::AlignCenter, label);
    }
}

void lamp(QPainter &p, QPoint at, int radius, const QColor &colour)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(colour);
    p.drawEllipse(at, radius, radius);
}

// A rack front as the main window's buttons show it.
void rackButton(QPainter &p, const QRect &r, Front f, bool base)
{
    p.fillRect(r, QColor(0xF0, 0xF0, 0xF0));
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    p.setBrush(frontColour(f));
    p.drawRect(r.adjusted(2, 2, -3, -3));
    if (f == Front::Absent)
        return;
    const int bays = base ? 12 : 14;
    const int w = (r.width() - 12) / bays;
    for (int i = 0; i < bays; ++i) {
        QRect s(r.left() + 6 + i * w, r.top() + 8, w - 2, r.height() - 16);
        p.setBrush(frontColour(f).darker(base && i >= 7 ? 135 : 115));
        p.drawRect(s);
    }
}

void ioCard(QPainter &p, const QRect &r, Front f, int connectors)
{
    panel(p, r, f);
    const int cw = r.width() * 5 / 8;
    const int x = r.left() + (r.width() - cw) / 2;
    const int top = r.top() + r.height() / 12;
    const int h = r.height() * 4 / 10;
    connector(p, QRect(x, top + 4, cw, h - 8));
    if (connectors == 2)
        connector(p, QRect(x, top + h + 4, cw, h - 8));
    lamp(p, QPoint(r.center().x(), r.bottom() - r.height() / 12 - 6), 3, QColor(0x20, 0xC0, 0x20));
}

void serialCard(QPainter &p, const QRect &r, Front f, bool ethernet)
{
    panel(p, r, f);
    const int pw = r.width() / 2;
    const int x = r.left() + (r.width() - pw) / 2;
    const int lines = ethernet ? 2 : 4;
    const int step = r.height() / 7;
    for (int i = 0; i < lines; ++i)
        port(p, QRect(x, r.top() + step * (i + 1), pw, step / 2), QString::number(i + 1));
    if (ethernet)
        port(p, QRect(x - 2, r.top() + step * 4, pw + 4, step * 2 / 3), QStringLiteral("ETH"));
}

void cpuCard(QPainter &p, const QRect &r, Front f)
{
    panel(p, r, f);
    const int pw = r.width() / 2;
    const int x = r.left() + (r.width() - pw) / 2;
    const int step = r.height() / 9;
    const char *names[] = {"A", "B", "P", "PC"};
    for (int i = 0; i < 4; ++i)
        port(p, QRect(x, r.top() + step * (i + 1) + 6, pw, step / 2), QString::fromLatin1(names[i]));
    for (int i = 0; i < 3; ++i)
        lamp(p, QPoint(r.center().x(), r.top() + step * 6 + i * step / 2 + 6), 3,
             i == 0 ? QColor(0x20, 0xC0, 0x20) : QColor(0xE0, 0xA0, 0x20));
}

void timeModule(QPainter &p, const QRect &r, Front f)
{
    panel(p, r, f);
    const int w = r.width() * 2 / 3;
    const int x = r.left() + (r.width() - w) / 2;
    const int step = r.height() / 8;
    port(p, QRect(x, r.top() + step + 6, w, step / 2), QStringLiteral("ALARMS"));
    port(p, QRect(x, r.top() + 3 * step, w, step / 2), QStringLiteral("GPS"));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(0x10, 0x40, 0x10));
    const QRect display(x, r.top() + 5 * step, w, step / 2);
    p.drawRect(display);
    QFont font = p.font();
    font.setPixelSize(std::clamp(display.height() / 2, 7, 10));
    p.setFont(font);
    p.setPen(QColor(0x60, 0xFF, 0x60));
    p.drawText(display, Qt::AlignCenter, QStringLiteral("12:00:00"));
}

void powerSupply(QPainter &p, const QRect &r, Front f)
{
    panel(p, r, f);
    const int w = r.width() / 2;
    const int x = r.left() + (r.width() - w) / 2;
    const int step = r.height() / 6;
    port(p, QRect(x, r.top() + step + 6, w, step / 2), QStringLiteral("VOUT"));
    port(p, QRect(x, r.top() + 4 * step, w, step / 2), QStringLiteral("VIN"));
    lamp(p, QPoint(r.center().x(), r.top() + 3 * step), 4,
         f == Front::Ok ? QColor(0x20, 0xC0, 0x20) : QColor(0xE0, 0x20, 0x20));
}

void sidePlate(QPainter &p, const QRect &r, bool warning)
{
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    p.setBrush(QColor(0x90, 0x94, 0x9A));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    if (!warning)
        return;
    const int s = r.width() * 2 / 3;
    const QPoint c(r.center().x(), r.top() + r.height() / 6);
    QPainterPath tri;
    tri.moveTo(c.x(), c.y() - s / 2);
    tri.lineTo(c.x() + s / 2, c.y() + s / 2);
    tri.lineTo(c.x() - s / 2, c.y() + s / 2);
    tri.closeSubpath();
    p.setBrush(QColor(0xF2, 0xD0, 0x20));
    p.drawPath(tri);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(c.x(), c.y() - s / 5, c.x(), c.y() + s / 5);
    p.drawPoint(c.x(), c.y() + s / 3);
}

void contact(QPainter &p, const QRect &r, bool closed)
{
    const int radius = std::min(r.width(), r.height()) / 2 - 1;
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(closed ? QColor(0xE0, 0x20, 0x20) : QColor(0xFF, 0xFF, 0xFF));
    p.drawEllipse(r.center(), radius, radius);
}

void freezeButton(QPainter &p, const QRect &r, bool active)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(active ? QColor(0xE0, 0x20, 0x20) : QColor(0xB0, 0xB0, 0xB0));
    p.drawRoundedRect(r.adjusted(1, 1, -2, -2), 3, 3);
    QFont font = p.font();
    font.setPixelSize(std::max(8, r.height() / 2));
    font.setBold(true);
    p.setFont(font);
    p.setPen(active ? Qt::white : Qt::black);
    p.drawText(r, Qt::AlignCenter, QStringLiteral("FREEZE"));
}

} // namespace

QPixmap Picture(int id, QSize size)
{
    if (size.isEmpty())
        return {};
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect r(QPoint(0, 0), size);
    switch (id) {
    case 154: rackButton(p, r, Front::Absent, false); break;
    case 130: rackButton(p, r, Front::Ok, true); break;
    case 150: rackButton(p, r, Front::Fault, true); break;
    case 135: rackButton(p, r, Front::Mismatch, true); break;
    case 132: rackButton(p, r, Front::Ok, false); break;
    case 133: rackButton(p, r, Front::Fault, false); break;
    case 134: rackButton(p, r, Front::Mismatch, false); break;
    case 162: ioCard(p, r, Front::Ok, 2); break;
    case 169: ioCard(p, r, Front::Fault, 2); break;
    case 168: ioCard(p, r, Front::Mismatch, 2); break;
    case 184: ioCard(p, r, Front::Ok, 1); break;
    case 185: ioCard(p, r, Front::Fault, 1); break;
    case 186: ioCard(p, r, Front::Mismatch, 1); break;
    case 181: serialCard(p, r, Front::Ok, false); break;
    case 182: serialCard(p, r, Front::Fault, false); break;
    case 183: serialCard(p, r, Front::Mismatch, false); break;
    case 193: serialCard(p, r, Front::Ok, true); break;
    case 192: serialCard(p, r, Front::Fault, true); break;
    case 191: serialCard(p, r, Front::Mismatch, true); break;
    case 164: cpuCard(p, r, Front::Ok); break;
    case 171: cpuCard(p, r, Front::Fault); break;
    case 170: cpuCard(p, r, Front::Mismatch); break;
    case 163: timeModule(p, r, Front::Ok); break;
    case 173: timeModule(p, r, Front::Fault); break;
    case 172: timeModule(p, r, Front::Mismatch); break;
    case 165: powerSupply(p, r, Front::Ok); break;
    case 167: powerSupply(p, r, Front::Fault); break;
    case 152: sidePlate(p, r, false); break;
    case 153: sidePlate(p, r, true); break;
    case 158: contact(p, r, false); break;
    case 157: contact(p, r, true); break;
    case 161: lamp(p, r.center(), std::min(r.width(), r.height()) / 2 - 1, QColor(0x20, 0xC0, 0x20)); break;
    case 160: lamp(p, r.center(), std::min(r.width(), r.height()) / 2 - 1, QColor(0xE0, 0x20, 0x20)); break;
    case 174: freezeButton(p, r, true); break;
    case 175: freezeButton(p, r, false); break;
    default:
        return {};
    }
    return pixmap;
}

} // namespace linkwatch
