#include "treebridge/xml2image/SerialCards.h"

#include "treebridge/xml2image/PointTables.h"

#include "image/BoardBlob.h"
#include "platform/bytes/ByteOrder.h"

#include <xercesc/dom/DOM.hpp>

namespace treebridge {

SerialCardMaps &SerialMaps()
{
    static SerialCardMaps maps;
    return maps;
}

void ClearLineRemoteMaps()
{
    for (auto &m : SerialMaps().remotes)
        m.clear();
}

std::string_view LocalPart(std::string_view qualified)
{
    const std::size_t colon = qualified.find(':');
    return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
}

std::string LocalName(const DOMElement *element)
{
    return std::string(LocalPart(NameOf(element)));
}

int GetCardId(const DOMElement *card)
{
    for (const Attribute &a : Attributes(card))
        if (a.name == "CardID")
            return ToInt(a.value);
    return 0;
}

const DOMElement *FindLineConfiguration(const DOMElement *card)
{
    for (const DOMElement *c : ChildElements(card))
        if (LocalName(c) == "LineConfiguration")
            return c;
    return nullptr;
}

namespace {

int serviceCommand(const DOMElement *card, std::string_view attribute)
{
    for (const DOMElement *c : ChildElements(card)) {
        if (LocalName(c) != "ServiceCommand")
            continue;
        for (const Attribute &a : Attributes(c))
            if (LocalPart(a.name) == attribute)
                return ToInt(a.value);
    }
    return 0;
}

bool wttPasses(const DOMElement *point, std::string_view type, const char *wtt, int &id)
{
    bool typed = false, timed = wtt == nullptr;
    for (const Attribute &a : Attributes(point)) {
        if (a.name == "xsi:type") {
            if (a.value != type)
                return false;
            typed = true;
        } else if (a.name == "Wtt") {
            if (wtt && a.value == wtt)
                timed = true;
            else if (!timed)
                return false;
        } else if (a.name == "ID") {
            id = ToInt(a.value);
        }
    }
    return typed && timed;
}

const DOMElement *serialSource(const DOMElement *point, int cardId, const char *trend,
                               bool diagEnds)
{
    const std::vector<DOMElement *> children = ChildElements(point);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const std::string name = LocalName(*it);
        if (name == "Automation" || name == "Local" || name == "Remote" ||
            (diagEnds && name == "Diag"))
            return nullptr;
        if (name != "Serial")
            continue;
        bool card = false, trended = trend == nullptr;
        for (const Attribute &a : Attributes(*it)) {
            const std::string_view local = LocalPart(a.name);
            if (local == "CardID") {
                card = ToInt(a.value) == cardId;
                if (!card)
                    break;
            } else if (local == "Trend" && trend && a.value == trend) {
                trended = true;
            }
        }
        if (card && trended)
            return *it;
    }
    return nullptr;
}

std::vector<const DOMElement *> pointSiblings(const DOMElement *card)
{
    std::vector<const DOMElement *> out;
    const xercesc::DOMNode *parent = card ? card->getParentNode() : nullptr;
    if (!parent || parent->getNodeType() != xercesc::DOMNode::ELEMENT_NODE)
        return out;
    for (const DOMElement *c : ChildElements(static_cast<const DOMElement *>(parent)))
        if (NameOf(c) == "Point")
            out.push_back(c);
    return out;
}

} // namespace

int GetSwitchCardCommand(const DOMElement *card)
{
    return serviceCommand(card, "SwitchCard");
}

int GetGeneralInterrogationCommand(const DOMElement *card)
{
    return serviceCommand(card, "GeneralInterrogation");
}

void ReadLineSettings(LineSettings &s, std::string_view name, std::string_view value)
{
    name = LocalPart(name);
    if (name == "Baud") {
        s.baud = static_cast<std::uint16_t>(ToInt(value));
    } else if (name == "StopBits") {
        s.stop = static_cast<std::uint8_t>(ToInt(value));
    } else if (name == "Parity") {
        if (value == "None") s.parity = 0;
        else if (value == "Even") s.parity = 1;
        else if (value == "Odd") s.parity = 2;
    } else if (name == "Port") {
        if (value.size() == 1 && value[0] >= 'A' && value[0] <= 'D')
            s.port = static_cast<std::uint8_t>(value[0] - 'A');
    } else if (name == "ComInterface") {
        if (value == "RS232") s.interfaceCode = 1;
        else if (value == "RS485" || value == "OpticFiber") s.interfaceCode = 3;
        else if (value == "RS422") s.interfaceCode = 5;
    }
}

std::uint32_t RemoteAddressOf(std::string_view localName, std::string_view value)
{
    if (localName == "IPAddress") {
        return platform::u32FromBeBytes(ToIpv4(value));
    }
    return static_cast<std::uint32_t>(ToInt(value));
}

AddressAlarm FindAddressAlarm(const DOMElement *card, int cardId, int line, int remote,
                              const char *cardName, bool ipRemotes)
{
    AddressAlarm found;
    for (const SerialPoint &p : FindSerialPoints(card, cardId, "SinglePoint", nullptr, nullptr)) {
        bool alarm = false, lineKnown = true;
        int pointLine = 0;
        std::uint32_t address = 0;
        for (const Attribute &a : Attributes(p.serial)) {
            const std::string_view local = LocalPart(a.name);
            if (a.name == "xsi:type") {
                alarm = a.value == "AddressAlarm" || (ipRemotes && a.value == "AddressAlarmIP");
            } else if (local == "LineID") {
                const auto &ids = SerialMaps().lineIds;
                const auto it = ids.find(static_cast<std::uint16_t>(ToInt(a.value)));
                lineKnown = it != ids.end();
                pointLine = lineKnown ? it->second : 0;
                if (!lineKnown)
                    Report(Format("Errore nell'associazione del LINE Id della scheda con CardID = %d \n",
                                  cardId));
            } else if (local == "LinkAddress" || (ipRemotes && local == "IPAddress")) {
                address = RemoteAddressOf(local, a.value);
            }
        }
        if (!alarm || !lineKnown || pointLine != line || FindLineRemote(line, address) != remote)
            continue;
        const auto index = PointIndexOfId(p.id);
        if (!index) {
            Report(std::string("Error ") + cardName + " id:003");
            return found;
        }
        if (InPointTable("SinglePoint", "true", *index))
            found.wtt = true;
        else if (!InPointTable("SinglePoint", "false", *index))
            Report("Nessun AddressAlarm Correttamente Configurato");
        found.point = static_cast<std::uint32_t>(*index);
    }
    return found;
}

void SetLineRemote(int line, std::uint32_t address, int remote)
{
    if (line >= 1 && line <= 4)
        SerialMaps().remotes[std::size_t(line - 1)][address] = remote;
}

int FindLineRemote(int line, std::uint32_t address)
{
    if (line < 1 || line > 4)
        return -1;
    const auto &m = SerialMaps().remotes[std::size_t(line - 1)];
    const auto it = m.find(address);
    return it == m.end() ? -1 : it->second;
}

std::vector<SerialPoint> FindSerialPoints(const DOMElement *card, int cardId, std::string_view type,
                                          const char *wtt, const char *trend)
{
    std::vector<SerialPoint> out;
    for (const DOMElement *point : pointSiblings(card)) {
        int id = 0;
        if (!wttPasses(point, type, wtt, id))
            continue;
        // The search that continues after a found point stops at a diagnostic child too.
        if (const DOMElement *serial = serialSource(point, cardId, trend, !out.empty()))
            out.push_back({point, serial, id});
    }
    return out;
}

std::vector<SerialPoint> FindPointsOfType(const DOMElement *card, std::string_view type,
                                          const char *wtt)
{
    std::vector<SerialPoint> out;
    for (const DOMElement *point : pointSiblings(card)) {
        int id = 0;
        if (wttPasses(point, type, wtt, id))
            out.push_back({point, nullptr, id});
    }
    return out;
}

std::optional<std::int32_t> PointIndexOfId(int id)
{
    const auto &m = Tables().pointIdMap;
    const auto it = m.find(id);
    if (it == m.end())
        return std::nullopt;
    return it->second;
}

bool InPointTable(std::string_view type, std::string_view wtt, std::int32_t index)
{
    for (const PointTableKind &k : PointTableKinds())
        if (type == k.type && wtt == k.wtt) {
            const auto t = Tables().pointTables.find(k.code);
            return t != Tables().pointTables.end() && t->second.count(index) != 0;
        }
    return false;
}

void StoreCardBlob(int blob, std::vector<std::uint8_t> data)
{
    if (data.size() > image::BoardBlob::kMaxData)
        Refuse(Format("A serial card takes %d bytes; a card configuration holds at most 32763",
                      int(data.size())));
    Tables().cardBlobMap[blob] = std::move(data);
}

} // namespace treebridge
