// What several line forms share: the message numbers of their common checks, the serial choice
// lists, and the conversions between stored values and the texts of their controls.
#pragma once

#include "plantforge/core/WholeNumber.h"
#include "platform/db/Value.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace plantforge {

inline constexpr int kMsgIpMissing = 52;
inline constexpr int kMsgIpUsed = 53;
inline constexpr int kMsgMaskMissing = 92;
inline constexpr int kMsgGatewayMissing = 93;
inline constexpr int kMsgDeleteRemote = 503;      // "... delete the remote \n and all the points ..."
inline constexpr int kMsgDeleteNamedRemote = 504; // the same with the remote's name
inline constexpr int kMsgIpNull = 1005;
inline constexpr int kMsgSelectCard = 1016;
inline constexpr int kMsgSelectPort = 1017;
inline constexpr int kMsgDuplicatedSlave = 1034;
inline constexpr int kMsgNoSlave = 1081;
inline constexpr int kMsgSlaveType = 1105;
inline constexpr int kMsgTestState = 1107;
inline constexpr int kMsgDuplicatedRecord = 1127;

inline constexpr int kBauds[] = {50, 100, 110, 150, 200, 300, 400, 600, 1200, 2400, 4800, 9600, 19200};
inline constexpr int kStops[] = {1, 2};

// The texts of a choice list of numbers.
inline QStringList numberTexts(std::span<const int> values)
{
    QStringList out;
    for (int v : values)
        out << QString::number(v);
    return out;
}

// A stored text for its edit; NULL shows empty.
inline QString textOf(const platform::db::Value &v)
{
    return v.isNull() ? QString() : QString::fromStdString(v.toText());
}

// A stored number; NULL reads 0.
inline int intOf(const platform::db::Value &v)
{
    return v.isNull() ? 0 : int(v.toInt());
}

// A text the engineer typed, stored as text: empty leaves the column NULL.
inline platform::db::Value storedText(const QString &text)
{
    if (text.isEmpty())
        return {};
    return text.toStdString();
}

// A number the engineer typed, stored as that number when all of the text is one; the checks
// refuse any other text where they apply, and what they leave unchecked is kept as typed.
inline platform::db::Value storedNumber(const QString &text)
{
    if (const std::optional<long long> v = WholeNumber::parseAny(text))
        return *v;
    return storedText(text);
}

// Why a form opened on a plant whose SLAVES_MODBUS lacks `columns` shows its slaves without
// them and refuses to save over them.
inline QString missingSlaveColumnsText(const QStringList &columns)
{
    return QStringLiteral("The table SLAVES_MODBUS of this plant has no column %1. The slaves are "
                          "shown without it; the line cannot be saved until the plant is "
                          "upgraded.")
        .arg(columns.join(QStringLiteral(", ")));
}

// Only digits reach the edit (and backspace).
inline void digitsOnly(QLineEdit *edit)
{
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

} // namespace plantforge
