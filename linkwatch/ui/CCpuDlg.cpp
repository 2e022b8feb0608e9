// The CPU window.
#include "linkwatch/ui/CCpuDlg.h"

#include "linkwatch/ui/CLinkwatchDlg.h"
#include "linkwatch/ui/LinkwatchStrings.h"

#include "platform/bytes/ByteOrder.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>

namespace linkwatch {

namespace {

// Text of a fixed-width field of the configuration record, up to an earlier zero byte.
QString field(const CRtuStatusStore::ConfigRecord &r, int at, int width)
{
    QByteArray text;
    for (int i = at; i < at + width; ++i) {
        if (r[static_cast<std::size_t>(i)] == 0)
            break;
        text += static_cast<char>(r[static_cast<std::size_t>(i)]);
    }
    // As "%w.ws" prints it: cut to the width, blanks in front of a shorter text.
    return QString::fromLatin1(text).rightJustified(width, QLatin1Char(' '), true);
}

struct StaticRow
{
    const char *label;
    int control;
};
constexpr StaticRow kStatic[] = {
    {"Fw bootstrap", 1300}, {"Fw regime", 1301},      {"Equipment type", 1302},
    {"Registration number", 1303}, {"Plant name", 1304}, {"City", 1305},
    {"Configuration date", 1306}, {"CRC", 1311},      {"Configurator version", 1307},
    {"Author", 1308},       {"Company", 1309},
};

struct DiagText
{
    int control;
    const char *text;
};
constexpr DiagText kCpuTexts[] = {{1333, "Not Configured"}, {1331, "Master"}, {1332, "Slave"},
                                  {1330, "Configuration Alarm"}, {1329, "Fw regime lost"},
                                  {1328, "Ram Alarm"}, {1327, "Rtu Alarm"}, {1326, "FlashEprom Alarm"}};
constexpr DiagText kGpsTexts[] = {{1340, "Gps Not Present"}, {1334, "Bad Time Received"},
                                  {1335, "Not Syncronized"}, {1338, "Local"}, {1339, "Remote"},
                                  {1336, "PPS (lost from GPS)"}, {1337, "PPS (lost from Cpu) "}};
constexpr DiagText kCommTexts[] = {{1341, "Comunication lost"}, {1342, "Comunicator not configured"},
                                   {1310, ""}, {1343, "Comunication lost"},
                                   {1344, "Comunicator not configured"}, {1313, ""}};
constexpr DiagText kPrinterTexts[] = {{1345, "Not present"}, {1346, "Printer Off"}, {1347, "Offline"},
                                      {1348, "Paper load"}, {1349, "Buffer filled"}, {1350, "Local"},
                                      {1351, "Lan"}, {1312, ""}};

} // namespace

CCpuDlg::CCpuDlg(CLinkwatchDlg *owner, bool master)
    : QDialog(owner), m_owner(owner), m_masterDialog(master)
{
    setObjectName(master ? QStringLiteral("CCpuDlg161") : QStringLiteral("CCpuDlg163"));
    setWindowTitle(master ? QStringLiteral("Ilvar Master") : QStringLiteral("Ilvar Slave"));
    setModal(false);
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
    auto *layout = new QVBoxLayout(this);
    auto addText = [this](QGridLayout *grid, int row, int col, int id, const char *text) {
        auto *l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::number(id));
        grid->addWidget(l, row, col);
        m_texts[id] = l;
    };
    auto *statics = new QGroupBox(QStringLiteral("Static Data"), this);
    auto *sg = new QGridLayout(statics);
    int row = 0;
    for (const StaticRow &s : kStatic) {
        sg->addWidget(new QLabel(QString::fromLatin1(s.label), statics), row, 0);
        addText(sg, row++, 1, s.control, "");
    }
    layout->addWidget(statics);
    auto group = [&](const char *title, const DiagText *texts, int n) {
        auto *box = new QGroupBox(QString::fromLatin1(title), this);
        auto *g = new QGridLayout(box);
        int row = 0, col = 0;
        for (int i = 0; i < n; ++i) {
            if (*texts[i].text == 0) {
                // A buffer fill in percent, on a row of its own.
                if (col)
                    ++row;
                g->addWidget(new QLabel(QStringLiteral("Buffer fill %"), box), row, 0);
                addText(g, row++, 1, texts[i].control, "");
                col = 0;
                continue;
            }
            // Until the first refresh says otherwise, no condition is shown.
            addText(g, row, col, texts[i].control, texts[i].text);
            m_texts[texts[i].control]->hide();
            row += col;
            col = 1 - col;
        }
        layout->addWidget(box);
        return box;
    };
    group("Cpu Diagnostic", kCpuTexts, 8);
    QGroupBox *gps = group("Gps Diagnostic", kGpsTexts, 7);
    QGroupBox *comm = group("Comunication Diagnostic", kCommTexts, 6);
    QGroupBox *printer = group("Printer Diagnostic", kPrinterTexts, 8);
    auto *detail = new QLabel(this);
    detail->setObjectName(QStringLiteral("1325"));
    m_texts[1325] = detail;
    layout->addWidget(detail);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("2"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(close, 0, Qt::AlignCenter);
    if (!master) {
        gps->hide();
        comm->hide();
        printer->hide();
        detail->hide();
    }
}

QLabel *CCpuDlg::Text(int id) const
{
    const auto it = m_texts.find(id);
    return it == m_texts.end() ? nullptr : it->second;
}

void CCpuDlg::showText(int id, bool visible)
{
    if (QLabel *l = Text(id))
        l->setVisible(visible);
}

void CCpuDlg::SetMaster(bool master)
{
    const QString title = master ? QStringLiteral("Ilvar %1 Master").arg(QLatin1Char(m_letter))
                                 : QStringLiteral("Ilvar %1 Slave").arg(QLatin1Char(m_letter));
    setWindowTitle(LoadString(110).arg(title));
}

void CCpuDlg::Refresh(char letter)
{
    const CRtuStatusStore &store = m_owner->Store();
    const CRtuStatusStore::StatusRecord &s = store.GetStatus();
    if (m_firstRefresh) {
        const CRtuStatusStore::ConfigRecord &c = store.GetConfig();
        Text(1300)->setText(QStringLiteral("%1 - version  %2").arg(field(c, 23, 15), field(c, 38, 8)));
        Text(1301)->setText(QStringLiteral("%1 - version %2").arg(field(c, 0, 15), field(c, 15, 8)));
        Text(1302)->setText(field(c, 46, 8));
        Text(1303)->setText(field(c, 54, 10));
        Text(1304)->setText(field(c, 64, 30));
        Text(1305)->setText(field(c, 94, 30));
        Text(1306)->setText(field(c, 124, 15));
        Text(1311)->setText(QString::number(platform::u16FromBytes(c[140], c[139]), 16));
        Text(1307)->setText(field(c, 141, 8));
        Text(1308)->setText(field(c, 149, 30));
        Text(1309)->setText(field(c, 179, 30));
    }
    const std::uint8_t cpu = s[letter == 'A' ? CRtuStatusStore::kCpuAByte : CRtuStatusStore::kCpuBByte];
    showText(1326, cpu & 0x01);
    showText(1327, cpu & 0x02);
    showText(1328, cpu & 0x04);
    showText(1329, cpu & 0x08);
    showText(1330, cpu & 0x10);
    showText(1333, !(cpu & 0x40));
    if (cpu & 0x20) {
        showText(1331, true);
        showText(1332, false);
        const CRtuStatusStore::CpuDetailRecord &d = store.GetCpuDetail(letter);
        QByteArray detail;
        for (std::uint8_t b : d) {
            if (b == 0)
                break;
            detail += static_cast<char>(b);
        }
        Text(1325)->setText(QString::fromLatin1(detail));
        const std::uint8_t t = s[CRtuStatusStore::kTimeByte];
        const bool gps = t & 0x20;
        showText(1340, !gps);
        if (gps) {
            showText(1334, !(t & 0x01));
            showText(1335, t & 0x02);
            showText(1338, t & 0x10);
            showText(1339, !(t & 0x10));
            showText(1336, !(t & 0x10) && (t & 0x04));
            showText(1337, !(t & 0x10) && (t & 0x08));
        } else {
            for (int id : {1338, 1339, 1336, 1337, 1335})
                showText(id, false);
        }
        const std::uint8_t c1 = s[CRtuStatusStore::kChannel1Byte];
        const std::uint8_t c2 = s[CRtuStatusStore::kChannel2Byte];
        showText(1341, c1 & 0x02);
        showText(1342, !(c1 & 0x01));
        Text(1310)->setText(QString::number(s[CRtuStatusStore::kChannel1Fill]));
        showText(1343, c2 & 0x02);
        showText(1344, !(c2 & 0x01));
        Text(1313)->setText(QString::number(s[CRtuStatusStore::kChannel2Fill]));
        const std::uint8_t p = s[CRtuStatusStore::kPrinterByte];
        showText(1345, !(p & 0x01));
        showText(1346, p & 0x02);
        showText(1347, p & 0x04);
        showText(1348, p & 0x08);
        showText(1349, p & 0x10);
        showText(1350, p & 0x20);
        showText(1351, !(p & 0x20));
        Text(1312)->setText(QString::number(s[CRtuStatusStore::kPrinterFill]));
    } else {
        showText(1331, false);
        showText(1332, true);
    }
    m_firstRefresh = false;
}

void CCpuDlg::done(int result)
{
    if (!m_removed) {
        m_removed = true;
        m_owner->RemoveCpuWindow(this);
    }
    QDialog::done(result);
    deleteLater();
}

void CCpuDlg::closeEvent(QCloseEvent *event)
{
    if (!m_removed) {
        m_removed = true;
        m_owner->RemoveCpuWindow(this);
    }
    event->accept();
    deleteLater();
}

} // namespace linkwatch
