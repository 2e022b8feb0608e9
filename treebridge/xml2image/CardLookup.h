// What the point readers need of the cards: the card's position and type by CardID, the
// channel of a connector pin on the card, and small numeric helpers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace treebridge {

// The position of the card with that CardID; 0 (and an entry of 0) for an unknown one.
std::uint8_t CardPositionOf(int cardId);
std::uint8_t CardTypeOf(int cardId);
// The same for the point readers, without entering an unknown CardID.
std::uint16_t KnownCardPosition(int cardId);

// One attribute of a local source element: CardID, Conn ("A" 0, "B" 1) and Pin.
void ReadChannelAttribute(std::string_view name, std::string_view value, std::string &pin,
                          int &cardId, int &connector);
// The channel of the pin on the card; -1 for a pin in no list.
int PinToChannel(int connector, std::string_view pin, int cardId);

void ScaleLinear(float inLow, float inHigh, int outLow, int outHigh, float x, float &result);
float MirrorValue(float a, float b);
std::uint16_t *HtonsInPlace(std::uint16_t *value);

} // namespace treebridge
