// Texts that an edit's key filter keeps out but a paste, or a program's setText, lets in: none of
// them is a whole number, though most begin like one.
#pragma once

#include <QString>

#include <vector>

namespace support {

struct PastedText
{
    const char *name;
    QString text;
};

inline std::vector<PastedText> notWholeNumbers()
{
    const QChar nul(u'\0');
    return {{"Letter", QStringLiteral("1a")},
            {"SignOnly", QStringLiteral("-")},
            {"Exponent", QStringLiteral("1e999")},
            {"PastTheRange", QStringLiteral("99999999999")},
            {"DecimalComma", QStringLiteral("12,5")},
            {"ThreeHundredDigits", QString(300, u'9')},
            {"Nul", QStringLiteral("1") + nul + QStringLiteral("2")},
            {"Tab", QStringLiteral("1\t2")},
            {"Hex", QStringLiteral("0x10")},
            {"Blank", QStringLiteral("1 2")}};
}

// The same texts and `inRange`, a number the edit takes, followed by a NUL and letters: a
// conversion that stops at the NUL reads it as that number, whatever the edit's range.
inline std::vector<PastedText> notWholeNumbers(const QString &inRange)
{
    std::vector<PastedText> texts = notWholeNumbers();
    texts.push_back({"NulAfterANumberInRange", inRange + QChar(u'\0') + QStringLiteral("ab")});
    return texts;
}

} // namespace support
