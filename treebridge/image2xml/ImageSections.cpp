#include "treebridge/image2xml/ImageSections.h"

#include "plant/PointKinds.h"
#include "platform/bytes/ByteOrder.h"
#include "platform/bytes/ByteReader.h"
#include "platform/core/Error.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <cstring>
#include <istream>

namespace image2xml {
namespace {

// A length the image gives as a signed number: a negative one cannot be a length.
std::size_t lengthAt(const Bytes &block, std::size_t at, const platform::ByteReader &in,
                     std::size_t elemSize, const char *field)
{
    const std::int32_t n = std::int32_t(platform::u32beAt(block, at));
    if (n < 0)
        throw platform::FormatError(in.offset(), field,
                                    "the first block gives " + std::to_string(n));
    return in.checkCount(std::uint64_t(n), elemSize, field);
}

void readPointTables(platform::ByteReader &in, std::size_t entries, ImageSections &image)
{
    std::uint32_t id = 1;
    for (std::size_t e = 0; e < entries; ++e) {
        const std::size_t at = in.offset();
        const std::uint8_t kind = in.u8("point table kind");
        const std::uint16_t size = in.u16be("point record size");
        const std::uint16_t count = in.u16be("point record count");
        const std::size_t expected = PointRecordSize(kind);
        if (expected == 0)
            throw platform::FormatError(at, "point table kind",
                                        "no point table has kind " + std::to_string(kind));
        if (size != expected)
            throw platform::FormatError(at, "point record size",
                                        "table kind " + std::to_string(kind) + " has " +
                                            std::to_string(expected) + "-byte records, not " +
                                            std::to_string(size));
        in.checkCount(count, size, "point records");
        PointTable &table = image.pointTables[kind];
        for (std::uint16_t i = 0; i < count; ++i)
            table[id++] = in.bytes(size, "point record");
        if (table.empty())
            image.pointTables.erase(kind);
    }
}

} // namespace

std::string ImageVersionText(std::span<const std::uint8_t> file)
{
    if (file.size() <= ImageSections::kVersionAt)
        return {};
    const std::size_t n =
        std::min(ImageSections::kVersionWidth, file.size() - ImageSections::kVersionAt);
    return platform::text::cp1252ToUtf8(std::string_view(
        reinterpret_cast<const char *>(file.data()) + ImageSections::kVersionAt, n));
}

std::size_t PointRecordSize(std::uint8_t kind)
{
    if (kind == 0)
        return 0;
    for (const plant::PointKind &k : plant::kPointKinds)
        for (const plant::OlderTable &t : k.older)
            if (t.code == kind)
                return t.recordSize;
    return 0;
}

Bytes ReadCountedImage(std::istream &in)
{
    Bytes b;
    // Up to n more bytes, as many as the stream gives; the buffer grows only by what arrives,
    // so a count the file does not back costs nothing. False when the stream ends first.
    const auto take = [&](std::uint64_t n) {
        constexpr std::size_t kChunk = std::size_t(1) << 16;
        while (n > 0) {
            const std::size_t want = std::size_t(std::min<std::uint64_t>(n, kChunk));
            const std::size_t at = b.size();
            b.resize(at + want);
            in.read(reinterpret_cast<char *>(b.data() + at), std::streamsize(want));
            const std::size_t got = std::size_t(in.gcount());
            b.resize(at + got);
            if (got < want)
                return false;
            n -= got;
        }
        return true;
    };
    using S = ImageSections;
    if (!take(S::kFirstBlockSize + S::kSecondBlockSize))
        return b;
    const std::uint16_t tables = platform::u16beAt(b, S::kPointTableCountAt);
    for (std::uint16_t e = 0; e < tables; ++e) {
        const std::size_t head = b.size();
        if (!take(5))
            return b;
        if (!take(std::uint64_t(platform::u16beAt(b, head + 1)) * platform::u16beAt(b, head + 3)))
            return b;
    }
    const std::size_t cards = b.size();
    if (!take(2) || !take(platform::u16beAt(b, cards)))
        return b;
    // A negative count gives no bytes here; the sections' reader refuses it.
    const auto counted = [&](std::size_t at) -> std::uint64_t {
        const std::int32_t n = std::int32_t(platform::u32beAt(b, at));
        return n > 0 ? std::uint64_t(n) : 0;
    };
    constexpr std::uint64_t kCrc = 2;
    take(S::kAddressRuns * S::kAddressEntrySize * counted(S::kPointCountAt) +
         counted(S::kDataSetBytesAt) + counted(S::kExpressionBytesAt) +
         S::kRemoteIndexSize * std::uint64_t(platform::u16beAt(b, S::kRemoteIndexCountAt)) +
         S::kRemoteRecordSize * std::uint64_t(platform::u16beAt(b, S::kRemoteCountAt)) + kCrc);
    return b;
}

ImageSections ReadImageSections(std::span<const std::uint8_t> file)
{
    using S = ImageSections;
    ImageSections image;
    platform::ByteReader in(file);
    image.first = in.bytes(S::kFirstBlockSize, "first block");
    image.second = in.bytes(S::kSecondBlockSize, "second block");
    const Bytes &b = image.first;

    readPointTables(in, platform::u16beAt(b, S::kPointTableCountAt), image);

    const std::uint16_t cardBytes = in.u16be("card description length");
    image.cardDescriptionsAt = in.offset();
    image.cardDescriptions = in.bytes(cardBytes, "card descriptions");

    const std::size_t points = lengthAt(b, S::kPointCountAt, in,
                                        S::kAddressRuns * S::kAddressEntrySize, "IEC address table");
    for (std::uint32_t run = 1; run <= S::kAddressRuns; ++run)
        for (std::uint32_t j = 1; j <= points; ++j) {
            IecAddress a;
            a.commonAddress = in.u16be("IEC common address");
            a.index = in.i32be("IEC index");
            image.iecAddresses[4 * (j - 1) + run] = a;
        }

    image.dataSets = in.bytes(lengthAt(b, S::kDataSetBytesAt, in, 1, "data sets"), "data sets");

    image.expressionCount = std::int32_t(platform::u32beAt(b, S::kExpressionCountAt));
    if (std::int32_t(platform::u32beAt(b, S::kExpressionBytesAt)) >= 0) {
        image.expressionsRead = true;
        image.expressionsAt = in.offset();
        image.expressions =
            in.bytes(lengthAt(b, S::kExpressionBytesAt, in, 1, "expressions"), "expressions");
    }

    using Transfers = image::OlderFileTransferLayout;
    image.remoteKeys = Transfers::ReadKeys(in, platform::u16beAt(b, S::kRemoteIndexCountAt));

    const std::uint16_t remotes = platform::u16beAt(b, S::kRemoteCountAt);
    const std::size_t recordsAt = in.pos();
    const std::vector<image::FileTransferRecordFields> fields = Transfers::ReadRecords(in, remotes);
    image.remotes.resize(remotes);
    for (std::size_t i = 0; i < remotes; ++i) {
        const auto stored = file.subspan(recordsAt + i * S::kRemoteRecordSize, S::kRemoteRecordSize);
        std::copy(stored.begin(), stored.end(), image.remotes[i].bytes.begin());
        image.remotes[i].fields = fields[i];
    }
    return image;
}

} // namespace image2xml
