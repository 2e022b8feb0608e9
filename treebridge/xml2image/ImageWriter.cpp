#include "treebridge/xml2image/ImageWriter.h"

#include "treebridge/xml2image/CConvContext.h"
#include "treebridge/xml2image/ExpressionCompiler.h"
#include "treebridge/xml2image/PointTables.h"
#include "treebridge/xml2image/XmlValues.h"

#include "image/BoardBlob.h"
#include "image/CCrc16.h"
#include "image/ImageFile.h"
#include "image/OlderFileTransferLayout.h"

#include "platform/bytes/ByteOrder.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include <xercesc/dom/DOM.hpp>

#include <cstring>

namespace treebridge {

namespace o = image::older;

void FillHeader()
{
    CConvContext &ctx = CConvContext::Instance();
    ConversionTables &t = Tables();
    auto &b1 = ctx.block1();
    for (int c = 0; c < 3; ++c)
        for (const std::size_t at : {o::kTransparentIndex + 2 * c, o::kComtradeIndex + 2 * c}) {
            std::uint16_t id;
            std::memcpy(&id, b1.data() + at, 2);
            if (id == 0)
                continue;
            const auto found = t.pointIdMap.find(id);
            Put16(b1, at, found == t.pointIdMap.end() ? 0 : std::uint32_t(found->second));
        }
    Put32(b1, o::kFollowingBytes, 4982);
    int tables = 0;
    for (std::size_t code = 0; code < 30; ++code)
        if (t.kindDirectory[5 * code + 3] | t.kindDirectory[5 * code + 4])
            ++tables;
    Put16(b1, o::kPointTableCount, tables);
    Put32(b1, o::kDataSetBytes, std::uint32_t(o::kDataSetSize * t.dataSetMap.size()));
    Put32(b1, o::kProgramLength, static_cast<std::uint32_t>(ctx.programLength()));
    Put32(b1, o::kExpressionCount, static_cast<std::uint32_t>(ctx.expressionCount()));
    Put16(b1, o::kCardBlobCount, std::uint32_t(t.cardBlobMap.size()));
    PutText(b1, o::kImageName, 24, CConvContext::kImageName);
    Put16(b1, o::kTransferKeyCount, std::uint32_t(t.remoteFileTransferList.size()));
    Put16(b1, o::kTransferCount, std::uint32_t(t.remoteFileTransferList.size()));
}

std::vector<std::uint8_t> ImageBytes()
{
    CConvContext &ctx = CConvContext::Instance();
    ConversionTables &t = Tables();
    platform::ByteWriter w;
    w.bytes(ctx.block1());
    w.bytes(ctx.block2());

    for (const std::uint8_t code : PointTableWriteOrder()) {
        const std::uint8_t *entry = t.kindDirectory.data() + 5 * code;
        if ((entry[3] | entry[4]) == 0)
            continue;
        w.bytes(std::span(entry, 5));
        for (const auto &[index, record] : t.pointTables[code])
            w.bytes(record);
    }

    std::vector<std::span<const std::uint8_t>> blobs;
    for (const auto &[number, data] : t.cardBlobMap)
        blobs.push_back(data);
    if (image::BoardBlob::FramedSize(blobs) > image::BoardBlob::kMaxArea)
        throw platform::CheckFailed("The card configurations take more than 65535 bytes");
    image::BoardBlob::WriteArea(w, blobs);

    const auto &b1 = ctx.block1();
    const std::uint32_t rows = platform::u32beAt(b1, o::kPointCount);
    for (std::int32_t slot = 1; slot <= 4; ++slot)
        for (std::int32_t i = 1; i <= std::int32_t(rows); ++i) {
            const auto found = t.iecAddressMap.find(4 * i + slot - 4);
            if (found == t.iecAddressMap.end())
                w.zeros(o::kAddressRowSize);
            else
                w.u16be(found->second.commonAddress).u32be(found->second.value);
        }

    for (const auto &[key, entry] : t.dataSetMap)
        image::OlderDataSetLayout::Write(w, entry);

    if (ctx.programLength() > 0)
        w.bytes(std::span(ctx.program()).first(std::size_t(ctx.programLength())));

    if (t.remoteFileTransferList.size() > 0xFFFF)
        throw platform::CheckFailed("More than 65535 file-transfer records");
    image::OlderFileTransferLayout::Write(w, t.remoteFileTransferList);
    return w.take();
}

void WriteImage(const std::string &path)
{
    const std::vector<std::uint8_t> bytes = ImageBytes();
    image::CCrc16 crc;
    image::ImageFile::Write(path, bytes, 0, crc);
}

std::vector<std::string> GatherExpressionTexts(const platform::xml::DOMDocument *document,
                                               bool *refused)
{
    std::vector<std::string> texts;
    if (refused)
        *refused = false;
    const auto refuse = [&](const char *text) {
        Refuse(text);
        if (refused)
            *refused = true;
        return texts;
    };
    for (const DOMElement *group : ElementsNamed(document, u"BooleanExpressions"))
        for (const DOMElement *e : ChildElements(group)) {
            if (NameOf(e) != "Expression")
                continue;
            for (const Attribute &a : Attributes(e)) {
                if (a.name != "Expression")
                    continue;
                if (texts.size() == kMaxExpressions)
                    return refuse("More than 50 boolean expressions");
                if (a.value.size() > kMaxExpressionLength)
                    return refuse("A boolean expression is longer than 255 characters");
                texts.push_back(a.value);
            }
        }
    return texts;
}

void ReadBooleanExpressions(const platform::xml::DOMDocument *document)
{
    CConvContext &ctx = CConvContext::Instance();
    Tables().pointUsage.clear();
    bool refused = false;
    const std::vector<std::string> texts = GatherExpressionTexts(document, &refused);
    // The refusal has failed the conversion: a compile of what was gathered would only add
    // a message about a list that is not the document's.
    if (refused)
        return;
    std::string message;
    const int length = CompileExpressionList(texts, ctx.program(), message, ResolveAutomIndex,
                                             ResolvePointIndex, Tables().pointUsage);
    ctx.setProgram(length, std::int32_t(texts.size()));
    // A failed compile leaves the program out; the conversion goes on.
    if (length < 0)
        Report(message);
}

} // namespace treebridge
