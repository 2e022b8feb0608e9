// The serial-card window.
//
// Card data of types 5 and 22, by record offset (byte 0 is the type byte):
// OFFSET SIZE FIELD
//     35    1 record kind: 'L' log line, 'I' identification
//     36    1 'L': length n of the log line
//     37   80 'L': log line text, n characters used
//     36   16 'I': identification text, zero-terminated
//     52   65 'I': firmware version text, zero-terminated
#include "linkwatch/ui/CSerialCardDlg.h"

#include "linkwatch/ui/CLinkwatchDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>

#include <algorithm>

namespace linkwatch {

namespace {

QString zeroText(const CRtuStatusStore::CardDataRecord &r, int from, int width)
{
    QByteArray text;
    for (int i = from; i < from + width && i < static_cast<int>(r.size()); ++i) {
        if (r[static_cast<std::size_t>(i)] == 0)
            break;
        text += static_cast<char>(r[static_cast<std::size_t>(i)]);
    }
    return QString::fromLatin1(text);
}

} // namespace

CSerialCardDlg::CSerialCardDlg(CLinkwatchDlg *owner, std::uint8_t type)
    : CCardDlgBase(owner), m_type(type)
{
    setObjectName(QStringLiteral("CSerialCardDlg"));
    setWindowTitle(QStringLiteral("Elkan - Frenn+ETH Status"));
    auto *row = new QLabel(QStringLiteral("Card Identification"), this);
    row->setGeometry(10, 10, 130, 22);
    m_kind = new QLineEdit(this);
    m_kind->setObjectName(QStringLiteral("1368"));
    m_kind->setReadOnly(true);
    m_kind->setGeometry(145, 10, 130, 22);
    m_identification = new QLineEdit(this);
    m_identification->setObjectName(QStringLiteral("1362"));
    m_identification->setReadOnly(true);
    m_identification->setGeometry(285, 10, 255, 22);
    auto *fw = new QLabel(QStringLiteral("Fw Version"), this);
    fw->setGeometry(10, 40, 130, 22);
    m_firmware = new QLineEdit(this);
    m_firmware->setObjectName(QStringLiteral("1363"));
    m_firmware->setReadOnly(true);
    m_firmware->setGeometry(145, 40, 395, 22);
    auto *advanced = new QPushButton(QStringLiteral("Advanced"), this);
    advanced->setObjectName(QStringLiteral("1364"));
    advanced->setGeometry(145, 75, 100, 26);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setGeometry(440, 75, 100, 26);
    m_log = new QPlainTextEdit(this);
    m_log->setObjectName(QStringLiteral("1361"));
    m_log->setReadOnly(true);
    m_log->setGeometry(10, 130, 530, 220);
    m_kind->setText(m_type == 22 ? QStringLiteral("Frenn+ETH Type") : QStringLiteral("Elkan Type"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(advanced, &QPushButton::clicked, this, [this] {
        resize(550, m_expanded ? 130 : 360);
        m_expanded = !m_expanded;
    });
}

void CSerialCardDlg::showEvent(QShowEvent *event)
{
    resize(550, 130);
    m_expanded = false;
    CCardDlgBase::showEvent(event);
}

void CSerialCardDlg::OnCardData(int card, int)
{
    const CRtuStatusStore::CardDataRecord &r = m_owner->Store().GetCardData(card);
    const char kind = static_cast<char>(r[35]);
    if (kind == 'L' && r[36] != 0) {
        const int n = std::min<int>(r[36], 80);
        QByteArray line(reinterpret_cast<const char *>(r.data()) + 37, n);
        if (line.endsWith('\n')) {
            line.chop(1);
            line += "\r\n";
        }
        // A user reading further up is not moved to the end.
        QTextCursor user = m_log->textCursor();
        const bool atEnd = user.position() == m_log->document()->characterCount() - 1;
        QScrollBar *bar = m_log->verticalScrollBar();
        const int scroll = bar->value();
        QTextCursor end(m_log->document());
        end.movePosition(QTextCursor::End);
        end.insertText(QString::fromLatin1(line).remove(QLatin1Char('\r')));
        if (atEnd) {
            m_log->setTextCursor(end);
            m_log->ensureCursorVisible();
        } else {
            bar->setValue(scroll);
        }
    } else if (kind == 'I') {
        m_firmware->setText(zeroText(r, 52, 65));
        m_identification->setText(zeroText(r, 36, 16));
    }
    m_kind->setText(m_type == 22 ? QStringLiteral("Frenn+ETH Type") : QStringLiteral("Elkan Type"));
}

} // namespace linkwatch
