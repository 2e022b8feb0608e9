#include "treebridge/image2xml/PinLabels.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace image2xml {
namespace {

// clang-format off
constexpr std::array<const char *, 32> kT1 = {
    "NN", "LL", "JJ", "FF", "DD", "BB", "Z", "X", "V", "T", "R", "N", "L", "J", "F", "D",
    "MM", "KK", "HH", "EE", "CC", "AA", "Y", "W", "U", "S", "P", "M", "K", "H", "E", "C"};
constexpr std::array<const char *, 16> kT2 = {
    "NN-LL", "JJ-FF", "DD-BB", "Z-X", "V-T", "R-N", "L-J", "F-D",
    "MM-KK", "HH-EE", "CC-AA", "Y-W", "U-S", "P-M", "K-H", "E-C"};
constexpr std::array<const char *, 16> kT3 = {
    "NN", "LL", "DD", "BB", "V", "T", "L", "J", "MM", "KK", "CC", "AA", "U", "S", "K", "H"};
// clang-format on

template <std::size_t N>
const char *label(const std::array<const char *, N> &table, unsigned pin, bool &outside)
{
    if (pin < N)
        return table[pin];
    outside = true;
    return "";
}

unsigned pinsOfConnectorA(int type)
{
    switch (type) {
    case 3: case 8: case 10: return 32;
    case 6: case 21: return 16;
    case 11: return 8;
    default: return 0;
    }
}

} // namespace

int SubrackOfPosition(int position)
{
    if (position == 218 || position == 219 || position <= 6)
        return 0;
    return (position + 7) / 14;
}

int SlotOfPosition(int position)
{
    if (position == 218)
        return 7;
    if (position == 219)
        return 8;
    if (position <= 6)
        return position;
    return (position - 7) % 14;
}

void WritePinAttributes(Conversion &c, unsigned positionCode, unsigned pin, int selector,
                        DOMElement *element)
{
    const int position = int(positionCode);

    if (const auto id = c.cardIds.find(position); id != c.cardIds.end())
        Attr(element, "CardID", id->second);
    else
        Say("Errore nell'associazione di un punto con la scheda");

    std::string pinLabel, connector;
    if (const auto type = c.cardTypes.find(position); type == c.cardTypes.end()) {
        Say("Errore nell'assegnazione del PIN o del connettore");
    } else {
        const int t = type->second;
        const unsigned half = pinsOfConnectorA(t);
        connector = pin < half ? "A" : "B";
        if (pin >= half)
            pin -= half;
        bool outside = false;
        switch (t) {
        case 3: case 8: case 10: pinLabel = label(kT1, pin, outside); break;
        case 6: case 11: pinLabel = label(kT2, pin, outside); break;
        case 21: pinLabel = label(kT3, pin, outside); break;
        case 17: case 23:
            if (selector == InputPin || selector == CommandPin) {
                connector = selector == InputPin ? "B" : "A";
                pinLabel = label(kT1, pin, outside);
            } else if (selector == AnalogInputPin || selector == AnalogOutputPin) {
                connector = "A";
                pinLabel = label(kT2, 8 + pin, outside);
            }
            break;
        default:
            Say("Errore nell'assegnazione del PIN o del Connettore");
            break;
        }
        // A pin beyond the card's labels has no label to give.
        if (outside)
            Say("Errore nell'assegnazione del PIN o del connettore");
    }
    Attr(element, "Pin", pinLabel);
    Attr(element, "Conn", connector);
}

float ScaleLinear(float a, float b, int c, int d, float v)
{
    const auto span = std::int32_t(std::uint32_t(d) - std::uint32_t(c));
    if (span == 0)
        return 0.0f;
    float r = float((long double)a + ((long double)b - a) * ((long double)v - c) / span);
    r = float(double(r) + 0.005);
    const double tenths = std::trunc(double(r) * 10.0);
    if (std::isnan(tenths))
        return 0.0f;
    const auto t = tenths >= 2147483647.0   ? INT32_MAX
                   : tenths <= -2147483648.0 ? INT32_MIN
                                             : std::int32_t(tenths);
    return float(t / 10.0);
}

std::string ScaledValueText(const treebridge::ScaledRange &r, long long stored, unsigned bits,
                            double divisor)
{
    const float nominal = ScaleLinear(r.inLow * float(divisor), r.inHigh * float(divisor),
                                      r.outLow, r.outHigh, float(stored));
    return treebridge::ScaledText(r, nominal, stored, bits, divisor);
}

std::string ZeroSuppressionText(long long stored)
{
    // Each value up to the one "12.7" is stored as has a text of its own: a value that scales
    // to 12.7 with one decimal can lie below it.
    static const std::int64_t cap = treebridge::StoredScaled(treebridge::kPercentOnWord, 12.7);
    if (stored > cap)
        return OneDecimal(12.7f);
    return ScaledValueText(treebridge::kPercentOnWord, stored, 16);
}

float MidValue(float a, float b)
{
    return float(((long double)a + (long double)b) / 2);
}

float *SwapFloatBytes(float *value)
{
    std::uint8_t b[4];
    std::memcpy(b, value, 4);
    const std::uint8_t r[4] = {b[3], b[2], b[1], b[0]};
    std::memcpy(value, r, 4);
    return value;
}

} // namespace image2xml
