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

} // namespace support
