// Address formats: each code splits the number into bit groups printed as zero-padded fields.
#include "plantforge/framework/StructAddr.h"

#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QStringList>

#include <array>
#include <vector>

namespace plantforge {
namespace {

struct KindInfo
{
    const char *column;
    const char *caption;
};

// Index = point kind - 1.
constexpr std::array<KindInfo, 28> kKinds{{
    {"Struct_Addr_SPN", "Single Point Normal"},
    {"Struct_Addr_SPT", "Single Point With Time Tag"},
    {"Struct_Addr_DPN", "Double Point Normal"},
    {"Struct_Addr_DPT", "Double Point With Time Tag"},
    {"Struct_Addr_MEN", "Telemeasurements Normal"},
    {"Struct_Addr_MET", "Telemeasurements With Time Tag"},
    {"Struct_Addr_STT", "Step Position With Time Tag"},
    {"Struct_Addr_STN", "Step Position Normal"},
    {"Struct_Addr_BOT", "Multiple Telesignal With Time Tag"},
    {"Struct_Addr_BON", "Multiple Telesignal Normal"},
    {"Struct_Addr_ITT", "Integrated Totals With Time Tag"},
    {"Struct_Addr_ITN", "Integrated Totals Normal"},
    {"Struct_Addr_SC", "Single Command Normal"},
    {"Struct_Addr_DC", "Double Command Normal"},
    {"Struct_Addr_RC", "Step Command Normal"},
    {"Struct_Addr_SE", "Set Point"},
    {"Struct_Addr_CBO", "Output Signal"},
    {"Struct_Addr_TTMsg", "Time Tagged Message"},
    {"Struct_Addr_TTMsgWRT", "Time Tagged Message WRT"},
    {"Struct_Addr_MeasI", "Measurands I"},
    {"Struct_Addr_TTMeasWRT", "Time Tagged measurands WRT"},
    {"Struct_Addr_IdMsg", "Identification Message"},
    {"Struct_Addr_MeasII", "Measurands II"},
    {"Struct_Addr_SCT", "Single Command With Time Tag"},
    {"Struct_Addr_DCT", "Double Command With Time Tag"},
    {"Struct_Addr_RCT", "Step Command With Time Tag"},
    {"Struct_Addr_CommAdd", "Common Address"},
    {"Struct_Addr_CBOT", "Output Signal With Time Tag"},
}};

// One printed field: bits [shift, shift + bits) of the value, `digits` wide.
struct Group
{
    int shift;
    int bits;
    int digits;
};

struct Format
{
    const char *mask;
    std::vector<Group> groups; // empty: the whole value, `wholeDigits` wide
    int wholeDigits;
};

const Format &formatOf(int code)
{
    static const Format k24{"99999999;9;0", {}, 8};
    static const Format k8_16{"999.99999;9;0", {{16, 8, 3}, {0, 16, 5}}, 0};
    static const Format k16_8{"99999.999;9;0", {{8, 16, 5}, {0, 8, 3}}, 0};
    static const Format k8_8_8{"999.999.999;9;0", {{16, 8, 3}, {8, 8, 3}, {0, 8, 3}}, 0};
    static const Format k8_4_8_4{
        "999.99.999.99;9;0", {{16, 8, 3}, {12, 4, 2}, {4, 8, 3}, {0, 4, 2}}, 0};
    static const Format k8_4_4_8{
        "999.99.99.999;9;0", {{16, 8, 3}, {12, 4, 2}, {8, 4, 2}, {0, 8, 3}}, 0};
    static const Format k16{"99999;9;0", {}, 5};
    static const Format k8_8{"999.999;9;0", {{8, 8, 3}, {0, 8, 3}}, 0};
    switch (code) {
    case 1:
        return k8_16;
    case 2:
        return k16_8;
    case 3:
        return k8_8_8;
    case 4:
        return k8_4_8_4;
    case 5:
        return k8_4_4_8;
    case 8:
        return k16;
    case 12:
        return k8_8;
    default:
        return k24;
    }
}

// Reads a "%<width>d" field at `pos` as scanf does; false when no digit is there.
bool readField(const QString &text, qsizetype &pos, int width, long long &out)
{
    while (pos < text.size() && text[pos].isSpace())
        ++pos;
    qsizetype end = pos;
    bool negative = false;
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) {
        negative = text[end] == '-';
        ++end;
    }
    long long value = 0;
    int digits = 0;
    while (end < text.size() && end - pos < width && text[end].isDigit()) {
        value = value * 10 + text[end].digitValue();
        ++end;
        ++digits;
    }
    if (digits == 0)
        return false;
    pos = end;
    out = negative ? -value : value;
    return true;
}

} // namespace

QString StructAddrColumnOf(int kind)
{
    if (kind < kFirstStructAddrKind || kind > kLastStructAddrKind)
        return {};
    return QString::fromLatin1(kKinds[kind - 1].column);
}

QString StructAddrCaptionOf(int kind)
{
    if (kind < kFirstStructAddrKind || kind > kLastStructAddrKind)
        return {};
    return QString::fromLatin1(kKinds[kind - 1].caption);
}

short StructAddrFormatOf(platform::db::Connection &db, int kind)
{
    const QString column = StructAddrColumnOf(kind);
    if (column.isEmpty())
        return 0;
    platform::db::Statement st = db.prepare("SELECT * FROM PARAMETRI_GENERALI");
    if (!st.step())
        return 0;
    return static_cast<short>(st.column(column.toStdString()).toInt());
}

QString StructAddrMask(int code)
{
    return QString::fromLatin1(formatOf(code).mask);
}

QString StructAddrQtMask(int code)
{
    QString mask = StructAddrMask(code);
    mask.truncate(mask.indexOf(';'));
    mask.replace('9', '0');
    return mask + QStringLiteral("; ");
}

QString FormatStructAddr(int value, int code)
{
    const Format &format = formatOf(code);
    if (format.groups.empty())
        return QStringLiteral("%1").arg(value, format.wholeDigits, 10, QLatin1Char('0'));
    QStringList fields;
    for (const Group &g : format.groups) {
        const int part = (value >> g.shift) & ((1 << g.bits) - 1);
        fields << QStringLiteral("%1").arg(part, g.digits, 10, QLatin1Char('0'));
    }
    return fields.join('.');
}

int ParseStructAddr(const QString &text, int code)
{
    QString t = text;
    t.replace(' ', '0');
    const Format &format = formatOf(code);
    qsizetype pos = 0;
    if (format.groups.empty()) {
        long long whole = 0;
        readField(t, pos, 10, whole);
        return static_cast<int>(whole);
    }
    long long result = 0;
    bool reading = true;
    for (std::size_t i = 0; i < format.groups.size(); ++i) {
        const Group &g = format.groups[i];
        long long part = 0;
        if (reading && i > 0) {
            if (pos < t.size() && t[pos] == '.')
                ++pos;
            else
                reading = false;
        }
        if (reading && !readField(t, pos, g.digits, part)) {
            reading = false;
            part = 0;
        }
        const long long largest = (1LL << g.bits) - 1;
        if (part > largest)
            part = largest;
        if (part < 0)
            part = 0;
        result += part << g.shift;
    }
    return static_cast<int>(result);
}

} // namespace plantforge
