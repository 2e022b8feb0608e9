#include "dbpush/boards/OscDescriptions.h"

#include "dbpush/compiler/PlantProblems.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"
#include "platform/text/Text.h"

#include <algorithm>

namespace dbpush {
namespace {

constexpr std::size_t kHeadSize = 71;
constexpr std::size_t kDigitalSize = 81;
constexpr std::size_t kAnalogSize = 80;
constexpr std::size_t kFactorEntrySize = 96;

std::string trimmed(std::string s)
{
    const auto blank = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!s.empty() && blank(static_cast<unsigned char>(s.back())))
        s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && blank(static_cast<unsigned char>(s[i])))
        ++i;
    return s.substr(i);
}

void writeRecord(platform::ByteWriter &out, const OscDescription &d)
{
    const std::size_t dig = std::min(d.digital.size(), OscDescriptions::kMaxChannels);
    const std::size_t ana =
        d.kind == 1 ? std::min(d.analog.size(), OscDescriptions::kMaxChannels) : 2;
    const std::size_t size =
        d.kind == 1 ? kHeadSize + kDigitalSize * dig + kAnalogSize * ana : 263 + kDigitalSize * dig;
    out.fixedText(d.name, 64);
    out.u8(static_cast<std::uint8_t>(d.kind));
    out.u32be(static_cast<std::uint32_t>(size));
    out.u8(static_cast<std::uint8_t>(dig));
    out.u8(static_cast<std::uint8_t>(ana));
    for (std::size_t i = 0; i < dig; ++i) {
        out.fixedText(d.digital[i].name, 80);
        out.u8(d.digital[i].rest ? 1 : 0);
    }
    if (d.kind == 1) {
        for (std::size_t i = 0; i < ana; ++i)
            out.fixedText(d.analog[i], 80);
        return;
    }
    out.fixedText("Current", 80);
    for (double f : d.currentFactors)
        out.f32be(static_cast<float>(f));
    out.fixedText("Voltage", 80);
    for (double f : d.voltageFactors)
        out.f32be(static_cast<float>(f));
}

} // namespace

OscDescription *OscDescriptions::find(int lineId, int deviceAddress)
{
    const auto it = m_items.find({lineId, deviceAddress});
    return it == m_items.end() ? nullptr : &it->second;
}

int OscDescriptions::add(OscDescription d)
{
    if (const OscDescription *known = find(d.lineId, d.deviceAddress))
        return known->index;
    d.index = static_cast<int>(m_items.size());
    const int index = d.index;
    m_items.emplace(std::pair{d.lineId, d.deviceAddress}, std::move(d));
    return index;
}

void OscDescriptions::Check(PlantProblems &problems) const
{
    for (const auto &[key, d] : m_items) {
        const std::string row =
            "line " + std::to_string(key.first) + " address " + std::to_string(key.second);
        if (d.digital.size() > kMaxChannels)
            problems.report("oscillography", row,
                            std::to_string(d.digital.size()) +
                                " digital channels, at most 255 fit");
        if (d.kind == 1 && d.analog.size() > kMaxChannels)
            problems.report("oscillography", row,
                            std::to_string(d.analog.size()) + " analog channels, at most 255 fit");
    }
}

void OscDescriptions::Write(platform::ByteWriter &out) const
{
    std::vector<const OscDescription *> byIndex(m_items.size(), nullptr);
    for (const auto &[key, d] : m_items)
        byIndex[static_cast<std::size_t>(d.index)] = &d;
    for (const OscDescription *d : byIndex)
        if (d && (d->kind == 1 || d->kind == 2))
            writeRecord(out, *d);
}

void OscDescriptions::Read(platform::ByteReader &in, std::uint32_t count, OscReadBack &back)
{
    in.checkCount(count, kHeadSize, "oscillography record count");
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::string name = trimmed(in.fixedText(64, "oscillography name"));
        const std::uint8_t type = in.u8("oscillography record type");
        in.u32be("oscillography record size");
        const std::uint8_t dig = in.u8("oscillography digital count");
        const std::uint8_t ana = in.u8("oscillography analog count");
        if (type != 1 && type != 2)
            throw platform::FormatError(in.offset(), "oscillography record type",
                                        "unknown type " + std::to_string(type));
        in.checkCount(dig, kDigitalSize, "oscillography digital channels");
        std::array<bool, 128> rest{};
        OscDescription d;
        d.name = name;
        for (std::size_t c = 0; c < dig; ++c) {
            OscChannel ch;
            ch.name = in.fixedText(80, "oscillography channel name");
            // The rebuilt plant keeps channel names of at most 65 characters.
            if (type == 2)
                ch.name = platform::text::cutUtf8(ch.name, 65);
            ch.rest = in.u8("oscillography rest flag") != 0;
            if (c < rest.size())
                rest[c] = ch.rest;
            d.digital.push_back(std::move(ch));
        }
        if (type == 1) {
            in.skip(in.checkCount(ana, kAnalogSize, "oscillography analog names") * kAnalogSize,
                    "oscillography analog names");
            back.names[i] = name;
            back.restStates[i] = rest;
            continue;
        }
        in.checkCount(ana, kFactorEntrySize, "oscillography factor entries");
        for (std::size_t a = 0; a < ana; ++a) {
            in.skip(80, "oscillography analog name");
            auto &factors = a == 0 ? d.currentFactors : d.voltageFactors;
            for (double &f : factors) {
                const float v = in.f32be("oscillography factor");
                if (a < 2)
                    f = v;
            }
        }
        back.records[i] = std::move(d);
    }
}

} // namespace dbpush
