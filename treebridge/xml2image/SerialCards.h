// The serial communication cards: what their readers share (blob frame, line and remote maps,
// serial settings, the searches for the points a card carries, service telecommands) and the
// readers of the IEC master cards. The blob frame and header are the image's (BoardBlob, the older
// variant's column); the record sizes and header places are those of the image's layouts.
#pragma once

#include "treebridge/xml2image/Readers.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace treebridge {

// The maps of the card being read; each IEC master card reader empties them first.
struct SerialCardMaps
{
    std::map<std::uint16_t, std::uint16_t> lineIds;        // LineID -> line number
    std::array<std::map<std::uint32_t, int>, 4> remotes;   // per line: address -> remote number
};
SerialCardMaps &SerialMaps();
void ClearLineRemoteMaps();

// The name without its namespace prefix.
std::string_view LocalPart(std::string_view qualified);
std::string LocalName(const DOMElement *element);

int GetCardId(const DOMElement *card);
const DOMElement *FindLineConfiguration(const DOMElement *card);
int GetSwitchCardCommand(const DOMElement *card);
int GetGeneralInterrogationCommand(const DOMElement *card);

// A serial line's port settings as every card's line record carries them.
struct LineSettings
{
    std::uint16_t baud = 0;
    std::uint8_t stop = 0, parity = 0, port = 0, interfaceCode = 0;
};
// Baud, StopBits, Parity, Port and ComInterface; other attributes leave the settings as they are.
void ReadLineSettings(LineSettings &s, std::string_view name, std::string_view value);

// A remote's address as a map key: LinkAddress as its number, IPAddress in network order.
std::uint32_t RemoteAddressOf(std::string_view localName, std::string_view value);
void SetLineRemote(int line, std::uint32_t address, int remote);
// -1 for a line outside 1-4, an empty map or an unknown address.
int FindLineRemote(int line, std::uint32_t address);

// A point the card carries: the Point element, its Serial source naming the card, its ID.
struct SerialPoint
{
    const DOMElement *point = nullptr;
    const DOMElement *serial = nullptr;
    int id = 0;
};
// Every such point among the card's siblings, in document order. A null Wtt or Trend is "any".
std::vector<SerialPoint> FindSerialPoints(const DOMElement *card, int cardId, std::string_view type,
                                          const char *wtt, const char *trend);
// The Point siblings of that type and Wtt (null: any); serial is null.
std::vector<SerialPoint> FindPointsOfType(const DOMElement *card, std::string_view type,
                                          const char *wtt);

// Point index of an XML ID; nullopt when the ID names no stored point.
std::optional<std::int32_t> PointIndexOfId(int id);
// Whether the point table of that type and Wtt holds the index.
bool InPointTable(std::string_view type, std::string_view wtt, std::int32_t index);

// The address-alarm single point of the remote at (line, remote): the index of the last one
// found, and whether any was time-tagged; ipRemotes: IEC 104 remotes too ("AddressAlarmIP" by
// "IPAddress"). cardName goes into the message for a point ID that names no stored point.
struct AddressAlarm
{
    std::optional<std::uint32_t> point;
    bool wtt = false;
};
AddressAlarm FindAddressAlarm(const DOMElement *card, int cardId, int line, int remote,
                              const char *cardName, bool ipRemotes);

// Frames nothing: the data go to CardBlobMap, the image writer frames them. Refuses data the
// 16-bit length cannot carry.
void StoreCardBlob(int blob, std::vector<std::uint8_t> data);

int ReadFrennEthCard(const DOMElement *card, Block block2, int blob, int isDouble);
int ReadElkan101Card(const DOMElement *card, Block block2, int blob, int isDouble);
int ReadElkan103Card(const DOMElement *card, Block block2, int blob, int isDouble);
int ReadElkan1107Card(const DOMElement *card, Block block2, int blob, int isDouble);
int ReadElkanDcsCard(const DOMElement *card, Block block2, int blob, int isDouble);
int ReadElkanModbusCard(const DOMElement *card, Block block2, int blob, int isDouble);
int ReadElkanBrixCard(const DOMElement *card, Block block2, int blob, int isDouble);

} // namespace treebridge
