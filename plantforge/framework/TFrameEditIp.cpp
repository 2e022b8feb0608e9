// IP address edit frame.
#include "plantforge/framework/TFrameEditIp.h"

#include "plantforge/core/Ipv4Address.h"

#include "platform/bytes/ByteOrder.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace plantforge {

TFrameEditIp::TFrameEditIp(const QString &name, QWidget *parent) : QFrame(parent)
{
    setObjectName(name);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_panel = new QFrame(this);
    m_panel->setObjectName(name + QStringLiteral("_Panel1"));
    m_panel->setFrameShape(QFrame::Box);
    m_panel->setAutoFillBackground(true);
    m_panel->setBackgroundRole(QPalette::Base);
    outer->addWidget(m_panel);
    outer->addStretch();
    auto *row = new QHBoxLayout(m_panel);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(0);
    const int width = fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 6;
    for (int i = 0; i < 4; ++i) {
        auto *edit = new QLineEdit(m_panel);
        edit->setObjectName(name + QStringLiteral("_Edit") + QString::number(i + 1));
        edit->setMaxLength(3);
        edit->setFrame(false);
        edit->setAlignment(Qt::AlignCenter);
        edit->setFixedWidth(width);
        // Pasted text is held to digits too, so an octet always reads as a number.
        edit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,3}")), edit));
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { Edit1Change(edit); });
        m_edits[i] = edit;
        if (i > 0) {
            auto *dot = new QLabel(QStringLiteral("."), m_panel);
            dot->setObjectName(name + QStringLiteral("_Label") + QString::number(i));
            row->addWidget(dot);
        }
        row->addWidget(edit);
    }
}

void TFrameEditIp::Edit1Change(QLineEdit *edit)
{
    const QString t = edit->text();
    if (!t.isEmpty() && t.toInt() > 255) {
        edit->setText(QStringLiteral("255")); // raises this handler again for 255
        return;
    }
    emit ipChanged(this);
}

bool TFrameEditIp::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    auto *edit = qobject_cast<QLineEdit *>(watched);
    const int i = int(std::find(m_edits.begin(), m_edits.end(), edit) - m_edits.begin());
    if (i >= 4)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Backspace) {
        if (i > 0 && edit->text().isEmpty())
            focusOctet(i - 1);
        return false;
    }
    const QString text = key->text();
    // Keys without a character (arrows, Tab, Home) keep their usual meaning.
    if (text.isEmpty() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    if (text == QLatin1String(".")) {
        if (i < 3)
            focusOctet(i + 1);
        return true;
    }
    return !(text.size() == 1 && text[0].isDigit() && text[0].unicode() < 128);
}

void TFrameEditIp::focusOctet(int i)
{
    m_edits[i]->setFocus(Qt::OtherFocusReason);
    m_edits[i]->selectAll();
}

QString TFrameEditIp::GetIpText() const
{
    QStringList parts;
    for (QLineEdit *edit : m_edits) {
        if (edit->text().isEmpty())
            return {};
        parts << QString::number(edit->text().toInt());
    }
    return parts.join(u'.');
}

std::uint32_t TFrameEditIp::GetIpValue() const
{
    // Each octet holds at most 255: a larger one is set back to 255 as it is typed.
    std::array<std::uint8_t, 4> octets{};
    for (std::size_t i = 0; i < m_edits.size(); ++i) {
        if (m_edits[i]->text().isEmpty())
            return 0;
        octets[i] = static_cast<std::uint8_t>(m_edits[i]->text().toInt());
    }
    return platform::u32FromBeBytes(octets);
}

void TFrameEditIp::SetIpText(const QString &text)
{
    if (text.isEmpty()) {
        for (QLineEdit *edit : m_edits)
            edit->clear();
        return;
    }
    const auto octets = platform::u32beBytes(Ipv4Address::parse(text).value_or(0xFFFFFFFFu));
    for (std::size_t i = 0; i < m_edits.size(); ++i)
        m_edits[i]->setText(QString::number(octets[i]));
}

void TFrameEditIp::SetEditsEnabled(bool on)
{
    m_panel->setEnabled(on);
    for (QLineEdit *edit : m_edits)
        edit->setEnabled(on);
}

} // namespace plantforge
