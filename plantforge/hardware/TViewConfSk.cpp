// Card configuration view: brackets over the positions each point of the card takes, and a hint
// with the point's addresses and main parameters.
#include "plantforge/hardware/TViewConfSk.h"

#include "plant/PointKinds.h"
#include "plantforge/framework/PointKindTable.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/text/NumberText.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <charconv>
#include <cstdio>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>

namespace plantforge {

namespace {

using platform::db::Statement;

constexpr int kHintImageWidth = 459;
constexpr int kHintImageHeight = 336;

class PaintBox : public QWidget
{
public:
    PaintBox(TViewConfSk *view, int section, const char *name, QWidget *parent)
        : QWidget(parent), m_view(view), m_section(section)
    {
        setObjectName(QString::fromLatin1(name));
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Button));
        m_view->paintSection(p, m_section);
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        const QPoint pos = event->position().toPoint();
        m_view->PaintBoxMouseMove(m_section, pos.x(), pos.y());
    }

private:
    TViewConfSk *m_view;
    int m_section;
};

bool isCommand(const QString &code)
{
    return code.startsWith(QLatin1String("TC_"));
}

bool oneOf(const QString &name, std::initializer_list<const char *> names)
{
    for (const char *n : names) {
        if (name == QLatin1String(n))
            return true;
    }
    return false;
}

std::string format(const char *fmt, int a)
{
    char buf[128];
    std::snprintf(buf, sizeof buf, fmt, a);
    return buf;
}

// The value of a column when the row has it; 0 otherwise.
long long intColumn(const Statement &st, const char *name)
{
    const int i = st.columnIndex(name);
    return i < 0 ? 0 : st.column(i).toInt();
}

void checkBox(QPainter &p, int x, int y, bool checked)
{
    p.save();
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(x, y + 2, 12, 12);
    if (checked) {
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(x + 2, y + 8, x + 5, y + 11);
        p.drawLine(x + 5, y + 11, x + 10, y + 4);
    }
    p.restore();
}

const char *rangeText(bool current, long long value)
{
    static const char *voltage[] = {"\u00b11 V", "\u00b12.5 V", "\u00b13.75 V",
                                    "\u00b15 V", "\u00b17.5 V", "\u00b110 V"};
    static const char *amps[] = {"\u00b11 mA",  "\u00b12.5 mA", "\u00b13.75 mA",
                                 "\u00b15 mA",  "\u00b17.5 mA", "\u00b110 mA",
                                 "\u00b120 mA", "4..20 mA",     "\u00b16 mA"};
    if (current)
        return value >= 0 && value < 9 ? amps[value] : "";
    return value >= 0 && value < 6 ? voltage[value] : "";
}

// The hint of each point kind a card shows, by the catalogue's kind code: the prefix of its
// type codes and which of the kind's local detail tables holds the card's point.
struct HintRow
{
    const char *prefix;
    std::uint8_t kind;
    bool fallback; // the second detail table is tried when the first gives no row
    // Cards whose points are in another detail table: the card's name, the table's place.
    std::initializer_list<std::pair<const char *, int>> byCard;
};

namespace pk = plant::code;
// clang-format off
const HintRow kHints[] = {
    {"TS_SP", pk::SinglePoint,      false, {}},
    {"TS_DP", pk::DoublePoint,      false, {}},
    {"TS_MA", pk::MeasuredValue,    true,  {}},
    {"TS_TC", pk::StepPosition,     true,  {}},
    {"TS_BS", pk::BitString,        false, {}},
    {"TS_IT", pk::IntegratedTotal,  false, {}},
    {"TC_SC", pk::SingleCommand,    false, {{"Yorvel", 2}, {"Calvet", 2}, {"Velmar 2 POLI", 1}}},
    {"TC_DC", pk::DoubleCommand,    false, {{"Velmar 2 POLI", 1}}},
    {"TC_RC", pk::StepCommand,      false, {}},
    {"TC_SE", pk::SetPointCommand,  false, {{"Yorvel", 2}, {"Calvet", 2}, {"Dunsel", 1}}},
    {"TC_BO", pk::BitStringCommand, false, {}},
};
// clang-format on

std::string pointSql(const PointHintTables &t, const std::string &second)
{
    // Names come from the catalogue, the index is bound.
    return "SELECT * FROM " + t.table + " P JOIN " + second + " D ON D." + t.indexColumn +
           " = P.ID WHERE P." + t.indexColumn + " = ?";
}

} // namespace

std::optional<PointHintTables> PointHintTablesOf(const QString &code, const QString &card)
{
    const QString prefix = code.left(5);
    for (const HintRow &row : kHints) {
        if (prefix != QLatin1String(row.prefix))
            continue;
        const std::span<const char *const> details =
            plant::FindPointKind(row.kind)->detailTablesOf(plant::Source::Local);
        std::size_t place = 0;
        for (const auto &[name, at] : row.byCard)
            if (card == QLatin1String(name)) {
                place = std::size_t(at);
                break;
            }
        PointHintTables t{PointKindTable::TableOfKind(row.kind).toStdString(),
                          PointKindTable::IndexColumnOfKind(row.kind).toStdString(),
                          details[place],
                          {}};
        if (row.fallback)
            t.fallback = details[1];
        return t;
    }
    return std::nullopt;
}

std::vector<int> PointHintKinds()
{
    std::vector<int> kinds;
    for (const HintRow &row : kHints)
        kinds.push_back(row.kind);
    return kinds;
}

TViewConfSk::TViewConfSk(platform::db::Connection &db, QWidget *parent) : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("TViewConfSk"));
    setWindowTitle(QStringLiteral("View Configuration"));

    m_panel1 = new QWidget(this);
    m_panel1->setObjectName(QStringLiteral("PanelSez1"));
    m_paintBox = new PaintBox(this, 0, "PaintBox", m_panel1);
    auto *panel1Layout = new QVBoxLayout(m_panel1);
    panel1Layout->setContentsMargins(0, 0, 0, 0);
    panel1Layout->addWidget(m_paintBox);

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("PanelSez2"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_paintBox2 = new PaintBox(this, 1, "PaintBoxSez2", scroll);
    m_paintBox2->setFixedSize(621, 261);
    scroll->setWidget(m_paintBox2);
    m_panel2 = scroll;

    auto *ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("ButtonOk"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("TimerShow"));
    m_timer->setInterval(200);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &TViewConfSk::TimerShowTimer);

    m_hintWindow = new QLabel(this, Qt::ToolTip | Qt::FramelessWindowHint);
    m_hintWindow->setObjectName(QStringLiteral("HintWindow"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 1, 8, 8);
    layout->addWidget(m_panel1, 1);
    layout->addWidget(m_panel2);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 0, 0);
    buttons->addWidget(ok);
    buttons->addStretch();
    layout->addLayout(buttons);
    setFixedSize(633, 610);
    m_panel2->hide();
}

bool TViewConfSk::showsTwoSections() const
{
    return oneOf(m_cardTypeName, {"Tumbek", "Gosper", "Dorvik", "Calvet"});
}

void TViewConfSk::SetCard(long long cardId)
{
    m_cardId = cardId;
    LoadPoints(cardId);
}

void TViewConfSk::LoadPoints(long long cardId)
{
    m_signals.clear();
    m_cardTypeName.clear();
    {
        auto st = m_db.prepare("SELECT T.TIPOSCHEDA FROM EQUIPAGGIAMENTO E JOIN TIPOSCHEDE T ON "
                               "T.IdTipoScheda = E.idTipoScheda WHERE E.Id_scheda = ?");
        st.bind(1, cardId);
        if (st.step())
            m_cardTypeName = QString::fromStdString(st.column(0).toText());
    }
    m_panel2->setVisible(showsTwoSections());
    m_paintBox->setMinimumHeight(showsTwoSections() ? 281 : 558);

    const bool tumbek = m_cardTypeName == QLatin1String("Tumbek");
    const bool mixed = oneOf(m_cardTypeName, {"Gosper", "Dorvik", "Calvet"});
    const bool yorvel = m_cardTypeName == QLatin1String("Yorvel");
    bool lowerUsed = false;

    // Positions are stored from 0; the view numbers them from 1. Rows without a position (the
    // card's diagnostic points) are not drawn.
    auto st = m_db.prepare("SELECT ID_PT, IndiceMNV, TIPO_TEL, _POS, SezioneMista, BIT, TIPO_BIT, "
                           "BIT_BCD, CRIT FROM RIC_TEL_LOC WHERE ID_SCH = ? "
                           "ORDER BY CAST(_POS AS INTEGER)");
    st.bind(1, cardId);
    while (st.step()) {
        const std::string posText = st.column(3).toText();
        // A position that is not a number, or too large for any card, is not drawn.
        int stored = 0;
        const auto [end, ec] =
            std::from_chars(posText.data(), posText.data() + posText.size(), stored);
        if (posText.empty() || ec != std::errc() || end != posText.data() + posText.size() ||
            stored < 0)
            continue;
        const int idPt = static_cast<int>(st.column(0).toInt());
        bool merged = false;
        for (TSignalRec &s : m_signals) {
            if (s.IdPt == idPt) {
                ++s.Count;
                merged = true;
                break;
            }
        }
        if (merged)
            continue;

        TSignalRec rec;
        rec.IdPt = idPt;
        rec.Index = static_cast<int>(st.column(1).toInt());
        rec.TypeCode = QString::fromStdString(st.column(2).toText());
        rec.Position = stored + 1;
        rec.IndexText = QString::number(rec.Index);
        if (tumbek && oneOf(rec.TypeCode, {"TC_SC_NA", "TC_DC_NA", "TC_SC_TA", "TC_DC_TA"}))
            rec.Section = 1;
        if (mixed) {
            const long long part = st.column(4).toInt();
            if (part == 1) {
                rec.Section = 1;
            } else if (part != 2) {
                rec.Position += 32;
                lowerUsed = true;
            }
        }
        if (rec.Section == 1)
            lowerUsed = true;

        const long long bit = st.column(5).toInt();
        const long long tipoBit = st.column(6).toInt();
        const long long bitBcd = st.column(7).toInt();
        const long long crit = st.column(8).toInt();
        long long count = tipoBit == 0 ? 4 * (bit - 1) + 1 : bit;
        if (tipoBit != 0 && yorvel)
            count = std::max<long long>(bit / 2, 1);
        if (rec.TypeCode == QLatin1String("TC_SE_NA") && bitBcd != 0)
            count = 4 * (bitBcd - 1) + 1;
        if (rec.TypeCode == QLatin1String("TC_BO_NA") && crit != 0)
            count = bit + 1;
        rec.Count = static_cast<int16_t>(count);

        // A stored position with bit 15 set is a set of positions in its low byte.
        const uint16_t raw = static_cast<uint16_t>(stored);
        if (raw & 0x8000) {
            for (int b = 0; b < 8; ++b) {
                if (raw & (1u << b)) {
                    TSignalRec one = rec;
                    one.Position = b + 1;
                    m_signals.push_back(one);
                }
            }
        } else {
            m_signals.push_back(rec);
        }
    }
    if (lowerUsed)
        m_paintBox2->setFixedHeight(2 * 261);
    update();
}

std::vector<TViewConfSk::DrawnPart> TViewConfSk::partsOf(int section) const
{
    std::vector<DrawnPart> parts;
    for (size_t i = 0; i < m_signals.size(); ++i) {
        const TSignalRec &s = m_signals[i];
        if (s.Section != section)
            continue;
        const int p = s.Position;
        const int last = p + s.Count - 1;
        const int entry = static_cast<int>(i);
        if (p >= 33) {
            parts.push_back({350, 15 * (p - 32) + 20, p, s.Count, entry});
        } else if (last <= 32) {
            parts.push_back({50, 15 * p + 20, p, s.Count, entry});
        } else {
            parts.push_back({50, 15 * p + 20, p, 32 - p + 1, entry});
            parts.push_back({350, 35, 33, last - 32, entry});
        }
    }
    return parts;
}

void TViewConfSk::paintSection(QPainter &painter, int section) const
{
    QFont font = painter.font();
    painter.setFont(font);
    for (const DrawnPart &part : partsOf(section))
        DrawEntry(painter, part.x, part.y, part.firstPosition, part.rows, m_signals[part.entry]);
}

void TViewConfSk::DrawEntry(QPainter &p, int x, int y, int first, int rows,
                            const TSignalRec &entry) const
{
    p.setPen(Qt::black);
    p.drawLine(x, y - 10, x + 190, y - 10);
    p.drawLine(x, y - 10, x, y - 10 + 15 * (rows - 1));
    p.drawText(QRect(x + 10, y - 22, 180, 14), Qt::AlignLeft | Qt::AlignTop, entry.TypeCode);
    for (int i = 0; i < rows; ++i) {
        const int ry = y + 15 * i;
        p.drawText(QRect(x - 40, ry - 2, 24, 14), Qt::AlignLeft | Qt::AlignTop,
                   QString::number(first + i));
        p.setBrush(Qt::red);
        p.drawEllipse(QRect(x - 20, ry, 10, 10));
        p.setBrush(palette().color(QPalette::Button));
        p.drawLine(x - 12, ry + 2, x + 1, ry - 11);
    }
}

void TViewConfSk::PaintBoxMouseMove(int section, int x, int y)
{
    if (x == m_mouseX && y == m_mouseY && section == m_mouseSection)
        return;
    m_timer->start();
    m_mouseX = x;
    m_mouseY = y;
    m_mouseSection = static_cast<int16_t>(section);
    m_hintWindow->hide();
}

void TViewConfSk::TimerShowTimer()
{
    m_timer->stop();
    for (const TSignalRec &s : m_signals) {
        if (s.Section != m_mouseSection)
            continue;
        const int p = s.Position;
        // The label of an entry is drawn where its first position is.
        const int x = p <= 32 ? 50 : 350;
        const int y = p <= 32 ? 15 * p : 15 * (p - 32);
        if (ShowPointHint(x, y, s))
            return;
    }
}

bool TViewConfSk::ShowPointHint(int x, int y, const TSignalRec &entry)
{
    if (!(y - 3 < m_mouseY && m_mouseY < y + 8 && x < m_mouseX && m_mouseX < x + 200))
        return false;
    const QImage image = DrawPointHint(entry.Index, entry.TypeCode);
    m_hintWindow->setPixmap(QPixmap::fromImage(image.copy(0, 0, m_hintWidth, m_hintHeight)));
    m_hintWindow->setToolTip(entry.IndexText);
    QWidget *box = m_mouseSection == 1 ? m_paintBox2 : m_paintBox;
    m_hintWindow->move(box->mapToGlobal(QPoint(m_mouseX + 12, m_mouseY + 12)));
    m_hintWindow->resize(m_hintWidth - 2, m_hintHeight - 2);
    m_hintWindow->show();
    return true;
}

bool TViewConfSk::hintShown() const
{
    return m_hintWindow->isVisible();
}

QImage TViewConfSk::DrawPointHint(int index, const QString &code)
{
    QImage image(kHintImageWidth, kHintImageHeight, QImage::Format_RGB32);
    image.fill(QColor(255, 255, 224));
    QPainter p(&image);
    p.setFont(QFont(QStringLiteral("Courier New"), 9));
    p.setPen(Qt::black);
    m_hintY = 10;
    m_hintLines.clear();
    auto line = [&](const std::string &text, int x = 10) {
        const QString shown = QString::fromStdString(text);
        p.drawText(QRect(x, m_hintY, kHintImageWidth - x, 18), Qt::AlignLeft | Qt::AlignTop, shown);
        m_hintLines << shown;
        m_hintY += 20;
    };
    // Tenths with one decimal and a point, as the editors show them and as the durations are
    // written, whatever decimal separator the process's locale would give printf.
    auto threshold = [&](const char *label, long long tenths) {
        line(label + platform::text::fixedText(double(tenths) / 10, 1));
    };

    const auto tables = PointHintTablesOf(code, m_cardTypeName);
    if (!tables) {
        m_hintWidth = 450;
        m_hintHeight = m_hintY;
        return image;
    }
    std::string second = tables->detail;
    if (!tables->fallback.empty()) {
        const std::string sql = "SELECT COUNT(*) FROM (" + pointSql(*tables, second) + ")";
        if (m_db.scalar(sql, {index}).toInt() == 0)
            second = tables->fallback;
    }
    const std::string sql = pointSql(*tables, second);
    DrawCommonHint(p, index, QString::fromStdString(sql), code);

    auto st = m_db.prepare(sql);
    st.bind(1, index);
    if (st.step()) {
        const QString kind = code.left(5);
        const bool analog = second == tables->detail;
        if (kind == QLatin1String("TS_SP")) {
            line(format("Bumpless Filter (ms): %d", int(intColumn(st, "TSS_FiltroAntiR"))));
        } else if (kind == QLatin1String("TS_DP")) {
            line(format("Bumpless Filter (ms): %d", int(intColumn(st, "TSD_FiltroAntiR"))));
        } else if (kind == QLatin1String("TS_MA") || kind == QLatin1String("TS_TC")) {
            const bool step = kind == QLatin1String("TS_TC");
            if (analog) {
                const char *typeCol = step ? "TipoFondoscala" : "TMA_TipoFondoscala";
                const bool current = intColumn(st, typeCol) != 0;
                const char *valueCol = step ? (current ? "Fds_Corrente" : "Fds_Tensione")
                                            : (current ? "TMAFds_Corrente" : "TMAFds_Tensione");
                line(std::string("Range: ") + rangeText(current, intColumn(st, valueCol)));
            } else {
                static const char *criteria[] = {"Criterion: State", "Criterion: Pulse",
                                                 "Criterion: TimeOut"};
                const long long c = intColumn(st, step ? "CriterioOrgMoto" : "TMD_CriterioOrgMoto");
                line(c >= 0 && c < 3 ? criteria[c] : "");
            }
            if (!step) {
                const char *prefix = analog ? "TMA_" : "TMD_";
                auto col = [&](const char *name) {
                    return intColumn(st, (std::string(prefix) + name).c_str());
                };
                const long long hh = col("AllarmeAltoValore");
                if (hh == -1)
                    line("Tresholds:");
                else
                    threshold("Tresholds:   HH ", hh);
                if (const long long h = col("PreAllarmeAltoValore"); h != -1)
                    threshold("             H ", h);
                if (const long long l = col("PreAllarmeBassoValore"); l != -1)
                    threshold("             L ", l);
                if (const long long ll = col("AllarmeBassoValore"); ll != -1)
                    threshold("             LL ", ll);
            } else if (!analog) {
                static const char *types[] = {"Type: BCD", "Type: 1 out of N", "Type: Binary"};
                const long long t = intColumn(st, "TCD_Tipo");
                line(t >= 0 && t < 3 ? types[t] : "");
                line(format("Bumpless Filter (ms): %d", int(intColumn(st, "FiltroAntiR"))));
            }
        } else if (kind == QLatin1String("TS_BS")) {
            line(format("Bumpless Filter (ms): %d", int(intColumn(st, "TSM_FiltroAntiR"))));
            static const char *criteria[] = {"Criterion: Front", "Criterion: Pulse",
                                             "Criterion: Timeout"};
            const long long c = intColumn(st, "TSM_CriterioExtTrigger");
            line(c >= 0 && c < 3 ? criteria[c] : "");
        } else if (kind == QLatin1String("TS_IT")) {
            line(format("Bumpless Filter (ms): %d", int(intColumn(st, "FiltroAntiR"))));
            static const char *types[] = {"Type: Integration Period", "Type: Automatic Freeze"};
            const long long t = intColumn(st, "TipoPeriodo");
            line(t >= 0 && t < 2 ? types[t] : "");
        } else if (kind == QLatin1String("TC_SE")) {
            if (oneOf(m_cardTypeName, {"Yorvel", "Calvet"})) {
                // Steps of 50 ms: the seconds and the milliseconds the editor shows, the
                // latter as three decimals (two would write 2.05 s as "2.50").
                const long long d = intColumn(st, "DurataMaxSetPoint");
                char buf[64];
                std::snprintf(buf, sizeof buf, "Sepoint Duration: %d.%03d (s)", int(d / 20),
                              int((d % 20) * 50));
                line(buf);
            } else if (m_cardTypeName == QLatin1String("Dunsel")) {
                static const char *types[] = {"Type: BCD", "Type: 1 out of N", "Type: Binary"};
                const long long t = intColumn(st, "SPD_Tipo");
                line(t >= 0 && t < 3 ? types[t] : "");
            } else {
                line("Use data validation:");
                checkBox(p, 160, m_hintY - 20, intColumn(st, "SPA_CriterioConvalida") > 0);
            }
        } else if (kind == QLatin1String("TC_SC") || kind == QLatin1String("TC_DC") ||
                   kind == QLatin1String("TC_RC")) {
            const bool noPulses =
                kind == QLatin1String("TC_SC") && oneOf(m_cardTypeName, {"Yorvel", "Calvet"});
            if (!noPulses) {
                const long long s = intColumn(st, "ShortPulse");
                const long long l = intColumn(st, "LongPulse");
                char buf[64];
                std::snprintf(buf, sizeof buf, "Short Pulse: %d.%d (s)", int(s / 10), int(s % 10));
                line(buf);
                std::snprintf(buf, sizeof buf, "Long Pulse: %d.%d (s)", int(l / 10), int(l % 10));
                line(buf);
            }
        }
    }
    m_hintWidth = 450;
    m_hintHeight = m_hintY;
    return image;
}

void TViewConfSk::DrawCommonHint(QPainter &p, int index, const QString &sql, const QString &code)
{
    const bool command = isCommand(code);
    auto line = [&](const QString &text) {
        p.drawText(QRect(10, m_hintY, kHintImageWidth - 10, 18), Qt::AlignLeft | Qt::AlignTop,
                   text);
        m_hintLines << text;
        m_hintY += 20;
    };
    line(command ? QStringLiteral("            Comm.Addr.   Iec Addr.  Treat.")
                 : QStringLiteral("            Comm.Addr.   Iec Addr.  Treat. - Event - Spont."));
    long long automation = 0;
    auto rows = m_db.prepare("SELECT CENTRO, COMM_ADDR, IEC_ADDR, TREAT, AUTOM_INDX FROM "
                             "IEC_ADDR_LIST WHERE ID_PT = ? ORDER BY CENTRO");
    rows.bind(1, index);
    while (rows.step()) {
        const long long centre = rows.column(0).toInt();
        const long long treat = rows.column(3).toInt();
        char buf[96];
        std::snprintf(buf, sizeof buf, "Center %c:   %10d  %10d", char('A' + centre),
                      int(rows.column(1).toInt()), int(rows.column(2).toInt()));
        const int y = m_hintY;
        line(QString::fromLatin1(buf));
        checkBox(p, 270, y, treat > 0);
        if (!command) {
            checkBox(p, 330, y, treat > 1);
            checkBox(p, 390, y, treat > 4);
        }
        if (centre == 0)
            automation = rows.column(4).toInt();
    }
    line(QString::fromStdString(format("Automation Index:  %d", int(automation))));

    auto st = m_db.prepare(sql.toStdString());
    st.bind(1, index);
    if (!st.step())
        return;
    if (command)
        line(QString::fromStdString(format("Zone:   %d", int(intColumn(st, "ZONA")))));
    else
        line(QString::fromStdString(format("Group:  %d", int(intColumn(st, "GRUPPO")))));
    const bool measure = code == QLatin1String("TS_MA_NA") || code == QLatin1String("TS_MA_TA");
    const bool log = intColumn(st, measure ? "StatoLogLocale" : "TRATTLOGLOCALE") != 0;
    const bool print = intColumn(st, measure ? "StatoStampaLocale" : "TRATTSTAMPALOCALE") != 0;
    const int y = m_hintY;
    line(QStringLiteral("Local Log"));
    checkBox(p, 100, y, log);
    p.drawText(QRect(160, y, 100, 18), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Local Print"));
    checkBox(p, 250, y, print);
}

} // namespace plantforge
