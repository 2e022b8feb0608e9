// The mask edit drives the number edit; the owner refreshes the other way round.
#include "plantforge/framework/TStructAddrEdit.h"

#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/StructAddr.h"

#include <QLineEdit>

namespace plantforge {

TStructAddrEdit::TStructAddrEdit(platform::db::Connection &db, QObject *owner,
                                 QLineEdit *numberEdit, QLineEdit *maskEdit)
    : QObject(owner), m_db(db), m_maskEdit(maskEdit), m_numberEdit(numberEdit)
{
    connect(m_maskEdit, &QLineEdit::textChanged, this, &TStructAddrEdit::MaskChanged);
}

bool TStructAddrEdit::maskHoldsText() const
{
    for (QChar c : m_maskEdit->displayText()) {
        if (c.isDigit())
            return true;
    }
    return false;
}

void TStructAddrEdit::setMaskText(const QString &text)
{
    // Only a text that differs is written, and the cursor stays where the engineer types.
    if (m_maskEdit->displayText() == text)
        return;
    const int cursor = m_maskEdit->cursorPosition();
    m_settingMask = true;
    m_maskEdit->setText(text);
    m_maskEdit->setCursorPosition(cursor);
    m_settingMask = false;
}

void TStructAddrEdit::SetPointKind(int kind)
{
    const bool remembered = maskHoldsText();
    const int value = remembered ? ParseStructAddr(m_maskEdit->displayText(), m_formatCode) : 0;
    m_pointKind = static_cast<short>(kind);
    m_formatCode = StructAddrFormatOf(m_db, kind);
    m_settingMask = true;
    m_maskEdit->setInputMask(StructAddrQtMask(m_formatCode));
    m_settingMask = false;
    if (remembered)
        setMaskText(FormatStructAddr(value, m_formatCode));
}

void TStructAddrEdit::MaskChanged()
{
    if (m_settingMask || !m_numberEdit->isEnabled() || m_maskEdit->inputMask().isEmpty())
        return;
    const int value = ParseStructAddr(m_maskEdit->displayText(), m_formatCode);
    const QString number = QString::number(value);
    // The owner's Refresh runs from here when the number changes; it leaves an equal text.
    if (m_numberEdit->text() != number)
        m_numberEdit->setText(number);
    // Unfilled positions show as 0 and over-wide parts as their limit.
    setMaskText(FormatStructAddr(value, m_formatCode));
}

void TStructAddrEdit::Refresh()
{
    if (m_numberEdit->text().isEmpty())
        return;
    if (const std::optional<long long> value = WholeNumber::parse(m_numberEdit->text()))
        setMaskText(FormatStructAddr(int(*value), m_formatCode));
}

} // namespace plantforge
