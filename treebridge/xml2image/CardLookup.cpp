#include "treebridge/xml2image/CardLookup.h"
#include "treebridge/kinds/ScaledRange.h"

#include "treebridge/xml2image/CConvContext.h"
#include "treebridge/xml2image/XmlValues.h"

#include <arpa/inet.h>

#include <iterator>

namespace treebridge {
namespace {

constexpr const char *kConnectorPins[] = {
    "NN", "LL", "JJ", "FF", "DD", "BB", "Z",  "X",  "V",  "T", "R", "N", "L", "J", "F", "D",
    "MM", "KK", "HH", "EE", "CC", "AA", "Y", "W", "U", "S", "P", "M", "K", "H", "E", "C"};
constexpr const char *kConnectorPinPairs[] = {"NN-LL", "JJ-FF", "DD-BB", "Z-X",   "V-T",   "R-N",
                                              "L-J",   "F-D",   "MM-KK", "HH-EE", "CC-AA", "Y-W",
                                              "U-S",   "P-M",   "K-H",   "E-C"};
constexpr const char *kSparsePins[] = {"NN", "LL", "DD", "BB", "V",  "T",  "L", "J",
                                       "MM", "KK", "CC", "AA", "U", "S", "K", "H"};

template <std::size_t N> int find(const char *const (&list)[N], std::string_view pin)
{
    for (std::size_t i = 0; i < N; ++i)
        if (pin == list[i])
            return int(i);
    return -1;
}

int channelsPerConnector(std::uint8_t type)
{
    switch (type) {
    case 3: case 8: case 10: return 32;
    case 6: case 21: return 16;
    default: return 0;
    }
}

} // namespace

std::uint8_t CardPositionOf(int cardId)
{
    return Tables().cardMap[cardId];
}

std::uint8_t CardTypeOf(int cardId)
{
    return Tables().cardTypeMap[cardId];
}

std::uint16_t KnownCardPosition(int cardId)
{
    const auto &m = Tables().cardMap;
    const auto found = m.find(cardId);
    return found == m.end() ? 0 : found->second;
}

void ReadChannelAttribute(std::string_view name, std::string_view value, std::string &pin,
                          int &cardId, int &connector)
{
    if (name == "CardID")
        cardId = ToInt(value);
    else if (name == "Conn") {
        if (value == "A")
            connector = 0;
        else if (value == "B")
            connector = 1;
    } else if (name == "Pin")
        pin = std::string(value);
}

int PinToChannel(int connector, std::string_view pin, int cardId)
{
    const std::uint8_t t = CardTypeOf(cardId);
    int base = connector * channelsPerConnector(t);
    if (t == 21)
        if (const int i = find(kSparsePins, pin); i >= 0)
            return base + i;
    if (const int i = find(kConnectorPins, pin); i >= 0)
        return base + i;
    if (t == 17 || t == 23)
        base = -8;
    if (const int i = find(kConnectorPinPairs, pin); i >= 0)
        return base + i;
    return -1;
}

void ScaleLinear(float inLow, float inHigh, int outLow, int outHigh, float x, float &result)
{
    result = ScaleSingle(inLow, inHigh, outLow, outHigh, x);
}

float MirrorValue(float a, float b)
{
    return 2 * a - b;
}

std::uint16_t *HtonsInPlace(std::uint16_t *value)
{
    *value = htons(*value);
    return value;
}

} // namespace treebridge
