// The card status window, arranged by card type when it is created.
#include "linkwatch/ui/CCardStatusDlg.h"

#include "linkwatch/core/CardDataLayout.h"
#include "linkwatch/core/CardTypes.h"
#include "linkwatch/ui/CLinkwatchDlg.h"
#include "linkwatch/ui/LinkwatchStrings.h"
#include "linkwatch/ui/RackArt.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <utility>
#include <vector>

namespace linkwatch {

namespace {

QRect du(int x, int y, int w, int h)
{
    return QRect(x * 3 / 2, y * 13 / 8, w * 3 / 2, h * 13 / 8);
}

constexpr int kRowY[16] = {66, 82, 97, 111, 127, 142, 156, 172, 186, 202, 217, 231, 247, 262, 276, 292};
// Label, picture and value x of each column: A 1, A 2, B 1, B 2.
constexpr int kColumnX[4][3] = {{132, 154, 162}, {235, 257, 256}, {328, 350, 358}, {433, 455, 453}};

struct DiagRow
{
    int label;
    int text;
    int lamp;
    std::uint16_t bit;
    int y;
};
constexpr DiagRow kDiagRows[6] = {{1297, 112, 1298, 0x0010, 114}, {1299, 113, 1300, 0x0020, 128},
                                  {1301, 114, 1302, 0x0200, 144}, {1303, 115, 1304, 0x0100, 161},
                                  {1305, 116, 1306, 0x0080, 177}, {1307, 117, 1308, 0x0040, 192}};

constexpr int kOmLabels[8] = {1309, 1310, 1311, 1312, 1313, 1314, 1321, 1322};
constexpr int kOmPictures[8] = {1315, 1316, 1317, 1318, 1319, 1320, 1323, 1324};
constexpr int kOmY[8] = {228, 240, 252, 264, 276, 288, 300, 312};

const char *const kPairsA[16] = {"NN-LL", "JJ-FF", "DD-BB", "Z-X  ", "V-T  ", "R-N  ", "L-J  ", "F-D  ",
                                 "MM-KK", "HH-EE", "CC-AA", "Y-W  ", "U-S  ", "P-M  ", "K-H  ", "E-C  "};
const char *const kTumbekA[8] = {"MM-KK", "HH-EE", "CC-AA", "Y-W  ", "U-S  ", "P-M  ", "K-H  ", "E-C  "};
const char *const kZamrelA1[10] = {"NN", "LL", "JJ", "FF", "DD", "BB", "Z", "X", "V", "T"};
const char *const kZamrelA2[8] = {"MM", "KK", "HH", "EE", "CC", "AA", "Y ", "W "};
const char *const kPlainPins[32] = {"NN", "LL", "JJ", "FF", "DD", "BB", "Z", "X", "V", "T", "R",
                                    "N",  "L",  "J",  "F",  "D",  "MM", "KK", "HH", "EE", "CC",
                                    "AA", "Y",  "W",  "U",  "S",  "P",  "M",  "K",  "H",  "E", "C"};

std::vector<int> diagnosticRows(std::uint8_t type)
{
    switch (type) {
    case 3: case 4: case 15: return {0, 1};
    case 6: case 7: return {0, 1, 2};
    case 8: return {0, 3, 4, 5};
    case 10: case 12: return {0};
    case 11: return {0, 2};
    case 17: case 23: return {0, 1, 2, 4, 5};
    case 21: return {0, 1, 4};
    default: return {};
    }
}

} // namespace

CCardStatusDlg::CCardStatusDlg(CLinkwatchDlg *owner) : CCardDlgBase(owner)
{
    setObjectName(QStringLiteral("CCardStatusDlg"));
    // The positions in dialog units assume the dialogs' small font.
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
    setFixedSize(du(0, 0, 514, 359).size());
    auto make = [this](int id, const QRect &r, const QString &text = {}) {
        auto *l = new QLabel(text, this);
        if (id)
            l->setObjectName(QString::number(id));
        l->setGeometry(r);
        return l;
    };
    auto *fwBox = new QGroupBox(this);
    fwBox->setGeometry(du(7, 6, 108, 81));
    fwBox->lower();
    make(0, du(12, 13, 44, 10), QStringLiteral("Fw boot:"));
    make(1291, du(56, 13, 56, 10));
    make(0, du(20, 28, 20, 10), QStringLiteral("Ver:"));
    make(1293, du(40, 28, 70, 10));
    make(0, du(12, 51, 44, 10), QStringLiteral("Fw reg:"));
    make(1292, du(56, 51, 56, 10));
    make(0, du(17, 68, 20, 10), QStringLiteral("Ver:"));
    make(1294, du(37, 68, 70, 10));

    auto *diagBox = new QGroupBox(this);
    diagBox->setGeometry(du(7, 88, 108, 130));
    diagBox->lower();
    make(1356, du(21, 98, 80, 10));
    for (const DiagRow &row : kDiagRows) {
        make(row.label, du(19, row.y, 62, 10));
        make(row.lamp, du(81, row.y - 1, 10, 10));
    }

    auto *omBox = new QGroupBox(this);
    omBox->setGeometry(du(7, 219, 108, 114));
    omBox->lower();
    for (int i = 0; i < 8; ++i) {
        make(kOmLabels[i], du(20, kOmY[i], 42, 10));
        make(kOmPictures[i], du(63, kOmY[i], 10, 10));
    }

    auto *area = new QGroupBox(this);
    area->setGeometry(du(116, 7, 391, 326));
    area->lower();
    make(0, du(253, 24, 95, 10), QStringLiteral("Connector Field Status"));
    m_freeze = new QPushButton(this);
    m_freeze->setObjectName(QStringLiteral("1355"));
    m_freeze->setCheckable(true);
    m_freeze->setGeometry(du(353, 21, 39, 16));
    m_freeze->setIconSize(m_freeze->size() - QSize(4, 4));
    connect(m_freeze, &QPushButton::clicked, this, &CCardStatusDlg::OnFreeze);
    auto *frameA = new QFrame(this);
    frameA->setFrameShape(QFrame::Box);
    frameA->setGeometry(du(123, 50, 178, 263));
    frameA->lower();
    auto *frameB = new QFrame(this);
    frameB->setObjectName(QStringLiteral("1366"));
    frameB->setFrameShape(QFrame::Box);
    frameB->setGeometry(du(318, 50, 181, 263));
    frameB->lower();
    area->lower();
    make(1357, du(125, 52, 80, 10));
    make(1358, du(319, 52, 80, 10));

    const auto &cells = ConnectorCells();
    for (int i = 0; i < 64; ++i) {
        const int column = i / 16;
        const int y = kRowY[i % 16];
        const ConnectorCell &cell = cells[static_cast<std::size_t>(i)];
        // A pin-pair label runs under the picture cell, which analog cards leave empty.
        make(cell.label, du(kColumnX[column][0], y, 30, 10), QString::fromLatin1(cell.pin))->lower();
        make(cell.picture, du(kColumnX[column][1], y, 8, 8));
        QLabel *value = make(cell.value, du(kColumnX[column][2], y, 40, 10));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("2"));
    close->setGeometry(du(233, 338, 50, 14));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    m_lastPainted.fill(0xFF);
    OnInitDialog();
}

QLabel *CCardStatusDlg::ControlLabel(int id) const
{
    return findChild<QLabel *>(QString::number(id), Qt::FindDirectChildrenOnly);
}

int CCardStatusDlg::ShownPicture(int id) const
{
    QLabel *l = ControlLabel(id);
    return l && !l->isHidden() ? l->property("picture").toInt() : 0;
}

void CCardStatusDlg::setPicture(QLabel *label, int picture)
{
    label->setPixmap(Picture(picture, label->size()));
    label->setProperty("picture", picture);
}

void CCardStatusDlg::OnInitDialog()
{
    m_freeze->setIcon(Picture(175, m_freeze->iconSize()));
    ControlLabel(1356)->setText(LoadString(111));
    for (const DiagRow &row : kDiagRows)
        ControlLabel(row.label)->setText(LoadString(row.text));
    for (int i = 0; i < 6; ++i)
        ControlLabel(kOmLabels[i])->setText(LoadString(118 + i));
    ControlLabel(1357)->setText(LoadString(124));
    ControlLabel(1358)->setText(LoadString(125));
    m_lastStatus = 3;
}

QString CCardStatusDlg::CaptionBase(int card) const
{
    const CRtuStatusStore &store = m_owner->Store();
    const std::uint8_t type = store.ConfiguredType(card);
    const QString name =
        type == 23 ? QStringLiteral("Zamrel") : CardTypeName(type, store.SlotFlags(card));
    const int rack = CRtuStatusStore::RackOf(card);
    if (rack > 0)
        return QStringLiteral("Extension Rack %1 - Card %2 %3").arg(rack).arg(card - 14 * rack + 8).arg(name);
    return QStringLiteral("Base Rack - Card %1 %2").arg(card + 1).arg(name);
}

void CCardStatusDlg::SetTitle()
{
    const CRtuStatusStore &store = m_owner->Store();
    const std::uint8_t type = store.ConfiguredType(m_card);
    const QString name =
        type == 23 ? QStringLiteral("Zamrel") : CardTypeName(type, store.SlotFlags(m_card));
    const int rack = CRtuStatusStore::RackOf(m_card);
    const QString caption =
        rack > 0 ? QStringLiteral("Extension Rack %1 - Card %2  %3").arg(rack).arg(m_card - 14 * rack + 8).arg(name)
                 : QStringLiteral("Base Rack - Card %1 %2").arg(m_card + 1).arg(name);
    setWindowTitle(LoadString(107).arg(caption));
}

void CCardStatusDlg::setConnectorHighlight(bool on)
{
    const QString style = on ? QStringLiteral("background-color: rgb(255, 255, 0);") : QString();
    ControlLabel(1357)->setStyleSheet(style);
    ControlLabel(1358)->setStyleSheet(style);
}

void CCardStatusDlg::StatusLine(int card, int code)
{
    QString caption = CaptionBase(card);
    switch (code) {
    case 2: caption += QStringLiteral(" - NOT CONFIGURED -"); break;
    case 4: caption += QStringLiteral(" - KO -"); break;
    case 5: caption += QStringLiteral(" - INCONG STATUS -"); break;
    case 8: caption += QStringLiteral(" - NOT RESPONDING -"); break;
    default: break;
    }
    setWindowTitle(caption);
    m_lastStatus = code;
    if (m_owner->Store().ConfiguredType(card) == 17) {
        ControlLabel(1357)->setText(QStringLiteral("ANALOG INPUTS"));
        ControlLabel(1358)->setText(QStringLiteral("DIGITAL COMMANDS"));
    }
    setConnectorHighlight(m_lastStatus != 3);
}

void CCardStatusDlg::Layout()
{
    m_type = m_owner->Store().ConfiguredType(m_card);
    const auto &cells = ConnectorCells();
    const ConnectorMap map = ConnectorMapOf(m_type);
    for (std::size_t p = 0; p < map.pointCells.size() && p < m_points.size(); ++p)
        if (map.pointCells[p] >= 0)
            m_points[p] = ControlLabel(cells[static_cast<std::size_t>(map.pointCells[p])].picture);
    for (std::size_t i = 0; i < map.channelCells.size() && i < m_values.size(); ++i)
        m_values[i] = ControlLabel(cells[static_cast<std::size_t>(map.channelCells[i])].value);

    auto cellsOf = [](int connector) { return std::pair(connector * 32, connector * 32 + 32); };
    auto hidePictures = [&](int connector) {
        for (int i = cellsOf(connector).first; i < cellsOf(connector).second; ++i)
            ControlLabel(cells[static_cast<std::size_t>(i)].picture)->hide();
    };
    auto hideTexts = [&](int connector) {
        for (int i = cellsOf(connector).first; i < cellsOf(connector).second; ++i)
            ControlLabel(cells[static_cast<std::size_t>(i)].value)->hide();
    };
    auto setLabel = [&](int cell, const char *text) {
        ControlLabel(cells[static_cast<std::size_t>(cell)].label)->setText(QString::fromLatin1(text));
    };
    auto pairLabels = [&](int connector) {
        for (int r = 0; r < 16; ++r) {
            const QString pair = QString::fromLatin1(kPairsA[r]) + (connector == 1 ? QStringLiteral(" ") : QString());
            ControlLabel(cells[static_cast<std::size_t>(CellIndex(connector, 0, r))].label)->setText(pair);
            setLabel(CellIndex(connector, 1, r), " ");
        }
    };
    switch (m_type) {
    case 3: case 4: case 10: case 8: case 15: case 21:
        hideTexts(0);
        hideTexts(1);
        break;
    case 6: case 7:
        hidePictures(0);
        hidePictures(1);
        pairLabels(0);
        pairLabels(1);
        break;
    case 11:
        hidePictures(0);
        hidePictures(1);
        pairLabels(0);
        for (int i = 8; i < 64; ++i)
            ControlLabel(cells[static_cast<std::size_t>(i)].label)->hide();
        findChild<QFrame *>(QStringLiteral("1366"))->hide();
        ControlLabel(1358)->hide();
        break;
    case 17:
        hidePictures(0);
        for (int i = 32; i < 64; ++i)
            if (i >= CellIndex(1, 0, 8))
                ControlLabel(cells[static_cast<std::size_t>(i)].picture)->hide();
        for (int r = 0; r < 8; ++r)
            setLabel(CellIndex(0, 0, r), kTumbekA[r]);
        for (int i = CellIndex(0, 0, 8); i < 32; ++i)
            setLabel(i, " ");
        for (int i = CellIndex(1, 0, 8); i < 64; ++i)
            setLabel(i, " ");
        break;
    case 23:
        for (int i = 0; i < 32; ++i) {
            const bool picture = i < 10;
            ControlLabel(cells[static_cast<std::size_t>(i)].picture)->setVisible(picture);
            const bool channel = i == CellIndex(0, 1, 0) || i == CellIndex(0, 1, 2) ||
                                 i == CellIndex(0, 1, 4) || i == CellIndex(0, 1, 6);
            ControlLabel(cells[static_cast<std::size_t>(i)].value)->setVisible(channel);
        }
        hideTexts(1);
        for (int r = 0; r < 16; ++r) {
            setLabel(CellIndex(0, 0, r), r < 10 ? kZamrelA1[r] : " ");
            setLabel(CellIndex(0, 1, r), r < 8 ? kZamrelA2[r] : " ");
        }
        for (int i = 0; i < 32; ++i)
            setLabel(32 + i, kPlainPins[i]);
        break;
    default:
        break;
    }

    // Output-monitor rows.
    auto omRow = [&](int i, bool visible, const char *label = nullptr) {
        ControlLabel(kOmLabels[i])->setVisible(visible);
        ControlLabel(kOmPictures[i])->setVisible(visible);
        if (label)
            ControlLabel(kOmLabels[i])->setText(QString::fromLatin1(label));
    };
    switch (m_type) {
    case 12: case 18: case 19: case 20:
        break;
    case 8:
        for (int i = 0; i < 8; ++i)
            omRow(i, i == 0);
        break;
    case 6: case 7:
        for (int i = 0; i < 8; ++i)
            omRow(i, i < 2);
        ControlLabel(kOmLabels[0])->setText(QStringLiteral("OM1 :"));
        ControlLabel(kOmLabels[1])->setText(QStringLiteral("OM2 :"));
        break;
    case 11:
        for (int i = 0; i < 8; ++i)
            omRow(i, true, QStringLiteral("OM%1 :").arg(i + 1).toLatin1().constData());
        break;
    case 17: case 23:
        for (int i = 0; i < 8; ++i)
            omRow(i, i < 2);
        ControlLabel(kOmLabels[1])->setText(QStringLiteral("OM :"));
        break;
    default:
        for (int i = 0; i < 8; ++i)
            omRow(i, false);
        break;
    }
}

void CCardStatusDlg::ShowFirmware(const CRtuStatusStore::CardDataRecord &r)
{
    ControlLabel(1291)->setText(FirmwareText(r, 17, 9));
    ControlLabel(1293)->setText(FirmwareText(r, 26, 8));
    ControlLabel(1292)->setText(FirmwareText(r, 0, 9));
    ControlLabel(1294)->setText(FirmwareText(r, 9, 8));
}

void CCardStatusDlg::OnCardData(int card, int code)
{
    const CRtuStatusStore::CardDataRecord r = m_owner->Store().GetCardData(card);
    if (m_force)
        ShowFirmware(r);
    StatusLine(card, code);
    const std::uint8_t type = r[0];
    switch (type) {
    case 3: case 4: case 10: case 8:
        PaintDigitalPoints(r, 64);
        PaintDiagnostics(type);
        if (type == 8)
            PaintOutputMonitor(r, type);
        m_force = false;
        break;
    case 15: case 21:
        PaintDigitalPoints(r, 32);
        PaintDiagnostics(type);
        m_force = false;
        break;
    case 6: case 7:
        PaintAnalogValues(r, 32);
        PaintDiagnostics(type);
        PaintOutputMonitor(r, type);
        m_force = false;
        break;
    case 11: case 12:
        PaintAnalogValues(r, 8);
        PaintDiagnostics(type);
        PaintOutputMonitor(r, type);
        m_force = false;
        break;
    case 17:
        PaintAnalogValues(r, 8);
        PaintDigitalPoints(r, 8);
        PaintDiagnostics(type);
        PaintOutputMonitor(r, type);
        if (!m_frozen)
            m_lastPainted = r;
        // The channels stored the record before the points compared with it: repaint the
        // points on every update.
        m_force = true;
        break;
    case 23:
        PaintZamrel(r);
        PaintDiagnostics(type);
        PaintOutputMonitor(r, type);
        if (!m_frozen)
            m_lastPainted = r;
        m_force = false;
        break;
    case 18: case 19: case 20:
        break;
    default:
        m_force = false;
        break;
    }
}

void CCardStatusDlg::PaintDigitalPoints(const CRtuStatusStore::CardDataRecord &r, int n)
{
    if (m_frozen)
        return;
    for (int p = 0; p < n; ++p) {
        QLabel *cell = m_points[static_cast<std::size_t>(p)];
        if (!cell || !IsDigitalPointConfigured(p, r))
            continue;
        const int value = DigitalPointValue(p, r);
        if (m_force || value != DigitalPointValue(p, m_lastPainted))
            setPicture(cell, value ? 157 : 158);
    }
    if (r[0] != 17)
        m_lastPainted = r;
}

void CCardStatusDlg::PaintAnalogValues(const CRtuStatusStore::CardDataRecord &r, int n)
{
    if (m_frozen)
        return;
    for (int i = 0; i < n; ++i) {
        QLabel *cell = m_values[static_cast<std::size_t>(i)];
        if (!cell || !IsAnalogChannelConfigured(i, r))
            continue;
        const int value = AnalogChannelValue(i, r);
        if (m_force || value != AnalogChannelValue(i, m_lastPainted))
            cell->setText(QString::number(value));
    }
    m_lastPainted = r;
}

void CCardStatusDlg::PaintZamrel(const CRtuStatusStore::CardDataRecord &r)
{
    if (m_frozen)
        return;
    for (int i = 0; i < 4; ++i) {
        QLabel *cell = m_values[static_cast<std::size_t>(i)];
        const int v = ZamrelChannelValue(i, r);
        if (cell && IsZamrelChannelConfigured(i, r) && (m_force || v != ZamrelChannelValue(i, m_lastPainted)))
            cell->setText(QString::number(v));
    }
    for (int i = 0; i < 10; ++i) {
        QLabel *cell = m_points[static_cast<std::size_t>(i)];
        const int v = ZamrelOutputValue(i, r);
        if (cell && IsZamrelOutputConfigured(i, r) && (m_force || v != ZamrelOutputValue(i, m_lastPainted)))
            setPicture(cell, v ? 157 : 158);
    }
    for (int i = 0; i < 32; ++i) {
        QLabel *cell = m_points[static_cast<std::size_t>(32 + i)];
        const int v = ZamrelInputValue(i, r);
        if (cell && IsZamrelInputConfigured(i, r) && (m_force || v != ZamrelInputValue(i, m_lastPainted)))
            setPicture(cell, v ? 157 : 158);
    }
}

void CCardStatusDlg::PaintDiagnostics(std::uint8_t type)
{
    const std::vector<int> rows = diagnosticRows(type);
    const std::uint16_t flags = m_owner->Store().SlotFlags(m_card);
    for (int i = 0; i < 6; ++i) {
        const DiagRow &row = kDiagRows[i];
        const bool shown = std::find(rows.begin(), rows.end(), i) != rows.end();
        ControlLabel(row.label)->setVisible(shown);
        ControlLabel(row.lamp)->setVisible(shown);
        setPicture(ControlLabel(row.lamp), (flags & row.bit) ? 160 : 161);
    }
}

void CCardStatusDlg::PaintOutputMonitor(const CRtuStatusStore::CardDataRecord &r, std::uint8_t type)
{
    if (m_frozen)
        return;
    auto contact = [&](int row, bool closed) { setPicture(ControlLabel(kOmPictures[row]), closed ? 157 : 158); };
    switch (type) {
    case 8:
        contact(0, CardByte(r, 50) & 0x01);
        break;
    case 6: case 7:
        contact(0, CardByte(r, 102) & 0x01);
        contact(1, CardByte(r, 102) & 0x02);
        break;
    case 11: case 12:
        for (int i = 0; i < 8; ++i) {
            const bool present = CardByte(r, 52) & (1 << i);
            ControlLabel(kOmPictures[i])->setVisible(present);
            ControlLabel(kOmLabels[i])->setVisible(present);
            if (present)
                contact(i, CardByte(r, 51) & (1 << i));
        }
        break;
    case 17:
        contact(0, CardByte(r, 105) != 0);
        contact(1, CardByte(r, 102) != 0);
        break;
    case 23:
        contact(0, CardByte(r, 64) != 0);
        contact(1, CardByte(r, 56) != 0);
        break;
    default:
        break;
    }
}

void CCardStatusDlg::OnFreeze()
{
    m_frozen = !m_frozen;
    m_freeze->setChecked(m_frozen);
    m_freeze->setIcon(Picture(m_frozen ? 174 : 175, m_freeze->iconSize()));
}

} // namespace linkwatch
