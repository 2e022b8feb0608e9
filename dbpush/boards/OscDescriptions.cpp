#include "dbpush/boards/OscDescriptions.h"

#include "dbpush/compiler/PlantProblems.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/text/Text.h"

namespace dbpush {
namespace {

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

} // namespace

image::OscDescription *OscDescriptions::find(int lineId, int deviceAddress)
{
    const auto it = m_items.find({lineId, deviceAddress});
    return it == m_items.end() ? nullptr : &it->second;
}

int OscDescriptions::add(image::OscDescription d)
{
    if (const image::OscDescription *known = find(d.lineId, d.deviceAddress))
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
    std::vector<const image::OscDescription *> byIndex(m_items.size(), nullptr);
    for (const auto &[key, d] : m_items)
        byIndex[static_cast<std::size_t>(d.index)] = &d;
    for (const image::OscDescription *d : byIndex)
        if (d && (d->kind == 1 || d->kind == 2))
            image::OscDescriptionLayout::Write(out, *d);
}

void OscDescriptions::Read(platform::ByteReader &in, std::uint32_t count, OscReadBack &back)
{
    in.checkCount(count, image::OscDescriptionLayout::kHeadSize, "oscillography record count");
    for (std::uint32_t i = 0; i < count; ++i) {
        image::OscDescription d = image::OscDescriptionLayout::Read(in);
        d.name = trimmed(std::move(d.name));
        if (d.kind == 1) {
            std::array<bool, 128> rest{};
            for (std::size_t c = 0; c < d.digital.size() && c < rest.size(); ++c)
                rest[c] = d.digital[c].rest;
            back.names[i] = d.name;
            back.restStates[i] = rest;
            continue;
        }
        // The rebuilt plant keeps channel names of at most 65 characters.
        for (image::OscChannel &ch : d.digital)
            ch.name = platform::text::cutUtf8(ch.name, 65);
        back.records[i] = std::move(d);
    }
}

} // namespace dbpush
