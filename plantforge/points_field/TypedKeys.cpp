// Key filter of the serial point editors' edits.
#include "plantforge/points_field/TypedKeys.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace plantforge {

TypedKeys::TypedKeys(QLineEdit *edit, const QString &characters, int typedLength, bool oneSeparator)
    : QObject(edit), m_edit(edit), m_characters(characters), m_typedLength(typedLength),
      m_oneSeparator(oneSeparator)
{
    edit->installEventFilter(this);
}

void TypedKeys::Install(QLineEdit *edit, const QString &characters, int typedLength,
                        bool oneSeparator)
{
    new TypedKeys(edit, characters, typedLength, oneSeparator);
}

bool TypedKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_edit || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const qsizetype kept = m_edit->text().size() - m_edit->selectedText().size();
    if (key->matches(QKeySequence::Paste)) {
        const qsizetype pasted = QGuiApplication::clipboard()->text().size();
        return m_typedLength > 0 && kept + pasted > m_typedLength;
    }
    const QString typed = key->text();
    if (typed.size() != 1 || !typed.front().isPrint())
        return false; // backspace, cursor and editing keys
    const QChar c = typed.front();
    const bool separator = c == u'.' || c == u',';
    bool allowed = m_characters.contains(c);
    if (m_oneSeparator && separator)
        allowed = !m_edit->text().contains(u'.') && !m_edit->text().contains(u',');
    if (m_typedLength > 0 && kept + 1 > m_typedLength)
        allowed = false;
    return !allowed;
}

QString DigitKeys(bool sign)
{
    return sign ? QStringLiteral("0123456789-") : QStringLiteral("0123456789");
}

} // namespace plantforge
