// Compound file writer. Layout of the file it writes (sector k lies at offset 512 * (k + 1)):
//   header | data sectors of each stream, then one spare sector per stream | directory sectors
//   | FAT sectors | DIFAT sectors (only past 109 FAT sectors)
//
// Header (512 bytes, little-endian):
//   OFFSET SIZE FIELD
//   0x00   8    signature D0 CF 11 E0 A1 B1 1A E1
//   0x08   16   class id, zero
//   0x18   2    minor version 0x003E
//   0x1A   2    major version 3
//   0x1C   2    byte order 0xFFFE
//   0x1E   2    sector shift 9 (512)
//   0x20   2    mini sector shift 6 (64)
//   0x22   6    reserved, zero
//   0x28   4    directory sectors: 0 (version 3)
//   0x2C   4    FAT sectors
//   0x30   4    first directory sector
//   0x34   4    transaction signature 0
//   0x38   4    mini stream cut-off 4096
//   0x3C   4    first mini FAT sector: ENDOFCHAIN (none)
//   0x40   4    mini FAT sectors: 0
//   0x44   4    first DIFAT sector, ENDOFCHAIN when none
//   0x48   4    DIFAT sectors
//   0x4C   436  the first 109 FAT sector numbers, FREESECT past the last
//
// Directory entry (128 bytes, four per sector):
//   OFFSET SIZE FIELD
//   0x00   64   name, UTF-16LE, zero-terminated, rest zero
//   0x40   2    name length in bytes, terminator included
//   0x42   1    type: 5 root storage, 2 stream, 0 unused
//   0x43   1    colour: 0 red, 1 black
//   0x44   4    left sibling
//   0x48   4    right sibling
//   0x4C   4    child
//   0x50   16   class id, zero
//   0x60   4    state bits, zero
//   0x64   16   creation and modification times, zero
//   0x74   4    start sector (ENDOFCHAIN for the root: there is no mini stream)
//   0x78   4    size in bytes
//   0x7C   4    high half of the size, zero
// Unused entries are zero except their three links, which hold NOSTREAM.
//
// DIFAT sector: 127 FAT sector numbers, then the next DIFAT sector (ENDOFCHAIN in the last).
#include "plantforge/search_doc/xls/CompoundFile.h"

#include "platform/bytes/ByteWriter.h"

#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <array>
#include <cstring>
#include <list>
#include <vector>

namespace plantforge::xls {

namespace {

constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kDirEntrySize = 128;
constexpr int kEntriesPerSector = kSectorSize / int(kDirEntrySize);
constexpr int kFatEntriesPerSector = kSectorSize / 4;
constexpr int kHeaderDifatEntries = 109;
constexpr int kDifatEntriesPerSector = kFatEntriesPerSector - 1;
constexpr std::size_t kMaxNameChars = 31;

} // namespace

struct XlsStream
{
    XlsContext *context = nullptr;
    std::string name;
    std::uint32_t size = 0;
    std::uint16_t fill = 0;
    int firstSector = -1;
    int lastSector = 0;
    bool closed = false;
    std::array<std::uint8_t, kSectorSize> buffer{};
};

struct XlsContext
{
    std::unique_ptr<QSaveFile> file;
    int nextSector = 0;
    int firstDirectorySector = -1;
    bool ok = true;
    bool finished = false;
    std::vector<std::uint32_t> fat;
    // Most recently opened first; list nodes keep the handles given out valid.
    std::list<XlsStream> streams;
};

void XlsContextDeleter::operator()(XlsContext *context) const
{
    if (context && context->file && !context->finished)
        context->file->cancelWriting();
    delete context;
}

namespace {

// The header as written at creation; the FAT and directory fields are completed at close.
std::vector<std::uint8_t> headerImage(std::uint32_t fatSectors, std::uint32_t firstDirectory,
                                      std::uint32_t firstDifat, std::uint32_t difatSectors,
                                      const std::vector<std::uint32_t> &fatSectorNumbers)
{
    platform::ByteWriter w;
    for (const std::uint8_t b : {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1})
        w.u8(b);
    w.zeros(16);
    w.u16le(0x003E).u16le(0x0003).u16le(0xFFFE).u16le(9).u16le(6);
    w.zeros(6);
    w.u32le(0);
    w.u32le(fatSectors);
    w.u32le(firstDirectory);
    w.u32le(0);
    w.u32le(kMiniStreamCutoff);
    w.u32le(kEndOfChain);
    w.u32le(0);
    w.u32le(firstDifat);
    w.u32le(difatSectors);
    for (int i = 0; i < kHeaderDifatEntries; ++i)
        w.u32le(i < int(fatSectorNumbers.size()) ? fatSectorNumbers[i] : kFreeSect);
    return w.take();
}

void markFailed(XlsContext &context)
{
    context.ok = false;
}

void setFat(XlsContext &context, int sector, std::uint32_t value)
{
    if (sector >= int(context.fat.size()))
        context.fat.resize(std::size_t(sector) + 1, kFreeSect);
    context.fat[std::size_t(sector)] = value;
}

bool writeBytes(XlsContext &context, const std::uint8_t *bytes, std::size_t count)
{
    if (!context.ok || context.finished)
        return false;
    if (!context.file)
        return true;
    const qint64 written = context.file->write(reinterpret_cast<const char *>(bytes),
                                               qint64(count));
    if (written != qint64(count)) {
        markFailed(context);
        return false;
    }
    return true;
}

// One directory entry: name, type, colour, links, start and size.
void writeDirEntry(platform::ByteWriter &w, const std::string &name, std::uint8_t type,
                   std::uint8_t colour, std::uint32_t left, std::uint32_t right,
                   std::uint32_t child, std::uint32_t start, std::uint32_t size)
{
    std::array<std::uint16_t, 32> wide{};
    XlsAsciiToUtf16(wide.data(), name.data(), name.size());
    for (const std::uint16_t unit : wide)
        w.u16le(unit);
    w.u16le(std::uint16_t((name.size() + 1) * 2));
    w.u8(type).u8(colour);
    w.u32le(left).u32le(right).u32le(child);
    w.zeros(16 + 4 + 16);
    w.u32le(start).u32le(size).u32le(0);
}

// An unused entry: zero but for its three links.
void writeUnusedDirEntry(platform::ByteWriter &w)
{
    w.zeros(0x44);
    w.u32le(kNoStream).u32le(kNoStream).u32le(kNoStream);
    w.zeros(kDirEntrySize - 0x50);
}

// Sibling order of the directory's red-black tree: shorter names first, then by the names
// compared in upper case.
bool entryNameLess(const std::string &a, const std::string &b)
{
    if (a.size() != b.size())
        return a.size() < b.size();
    const QString ua = QString::fromLatin1(a).toUpper();
    const QString ub = QString::fromLatin1(b).toUpper();
    return ua < ub;
}

struct TreeLinks
{
    std::uint32_t left = kNoStream;
    std::uint32_t right = kNoStream;
    std::uint8_t colour = 1;
};

// Builds a balanced tree over ids[lo, hi) sorted by name; nodes on the deepest level of an
// incomplete tree are red, all others black, so every path holds the same number of black
// nodes. Returns the subtree's root id.
std::uint32_t buildTree(const std::vector<std::uint32_t> &ids, int lo, int hi, int depth,
                        int deepest, bool perfect, std::vector<TreeLinks> &links)
{
    if (lo >= hi)
        return kNoStream;
    const int mid = (lo + hi) / 2;
    const std::uint32_t id = ids[std::size_t(mid)];
    links[id].left = buildTree(ids, lo, mid, depth + 1, deepest, perfect, links);
    links[id].right = buildTree(ids, mid + 1, hi, depth + 1, deepest, perfect, links);
    links[id].colour = (!perfect && depth == deepest) ? 0 : 1;
    return id;
}

} // namespace

XlsContextPtr XlsCreateFile(const std::string &path)
{
    XlsContextPtr context(new XlsContext);
    context->file = std::make_unique<QSaveFile>(QString::fromStdString(path));
    if (!context->file->open(QIODevice::WriteOnly))
        return nullptr;
    const std::vector<std::uint8_t> header = headerImage(0, kEndOfChain, kEndOfChain, 0, {});
    if (!writeBytes(*context, header.data(), header.size()))
        return nullptr;
    return context;
}

XlsContextPtr XlsCreateCounter()
{
    return XlsContextPtr(new XlsContext);
}

XlsStream *XlsOpenStream(XlsContext &context, const std::string &name)
{
    if (name.empty() || name.size() > kMaxNameChars)
        return nullptr;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u > 0x7E || c == '/' || c == '\\' || c == ':' || c == '!')
            return nullptr;
    }
    XlsStream &stream = context.streams.emplace_front();
    stream.context = &context;
    stream.name = name;
    return &stream;
}

int XlsAppendSector(XlsContext &context, const std::uint8_t *sector, int previous)
{
    if (!writeBytes(context, sector, kSectorSize))
        return -1;
    const int number = context.nextSector++;
    if (previous >= 0)
        setFat(context, previous, std::uint32_t(number));
    setFat(context, number, kEndOfChain);
    return number;
}

namespace {

// Appends the stream's buffer as its next sector.
bool flushStreamBuffer(XlsStream &stream)
{
    const int previous = stream.firstSector < 0 ? -1 : stream.lastSector;
    const int sector = XlsAppendSector(*stream.context, stream.buffer.data(), previous);
    if (sector < 0)
        return false;
    if (stream.firstSector < 0)
        stream.firstSector = sector;
    stream.lastSector = sector;
    stream.fill = 0;
    stream.buffer.fill(0);
    return true;
}

} // namespace

int XlsStreamWrite(XlsStream &stream, const std::uint8_t *bytes, std::size_t count)
{
    if (stream.closed) {
        markFailed(*stream.context);
        return -1;
    }
    while (count > 0) {
        const std::size_t take = std::min<std::size_t>(count, kSectorSize - stream.fill);
        std::memcpy(stream.buffer.data() + stream.fill, bytes, take);
        stream.fill = std::uint16_t(stream.fill + take);
        bytes += take;
        count -= take;
        if (stream.fill == kSectorSize && !flushStreamBuffer(stream))
            return -1;
        stream.size += std::uint32_t(take);
    }
    return 0;
}

int XlsCloseStream(XlsStream &stream)
{
    XlsContext &context = *stream.context;
    if (stream.closed)
        return 0;
    stream.closed = true;
    if (stream.size < kMiniStreamCutoff) {
        markFailed(context);
        return -1;
    }
    if (stream.fill > 0)
        return flushStreamBuffer(stream) ? 0 : -1;
    // A stream that ends on a sector boundary still gets its spare sector, kept out of every
    // chain; the chain ends at the stream's last full sector.
    const int spare = XlsAppendSector(context, stream.buffer.data(), -1);
    return spare < 0 ? -1 : 0;
}

int XlsWriteDirectory(XlsContext &context)
{
    // Entry 0 is the root; stream k (most recent first) is entry k.
    std::vector<const XlsStream *> streams;
    for (const XlsStream &s : context.streams) {
        // An open stream would lose the bytes still in its buffer.
        if (!s.closed) {
            markFailed(context);
            return -1;
        }
        streams.push_back(&s);
    }
    const std::size_t entries = streams.size() + 1;

    std::vector<TreeLinks> links(entries);
    std::vector<std::uint32_t> ids;
    for (std::uint32_t k = 1; k < entries; ++k)
        ids.push_back(k);
    std::sort(ids.begin(), ids.end(), [&](std::uint32_t a, std::uint32_t b) {
        return entryNameLess(streams[a - 1]->name, streams[b - 1]->name);
    });
    int deepest = 0;
    while ((std::size_t(2) << deepest) - 1 < ids.size())
        ++deepest;
    const bool perfect = ((std::size_t(1) << (deepest + 1)) - 1) == ids.size();
    const std::uint32_t child = buildTree(ids, 0, int(ids.size()), 0, deepest, perfect, links);

    platform::ByteWriter w;
    writeDirEntry(w, "Root Entry", 5, 1, kNoStream, kNoStream, child, kEndOfChain, 0);
    for (std::uint32_t k = 1; k < entries; ++k) {
        const XlsStream &s = *streams[k - 1];
        writeDirEntry(w, s.name, 2, links[k].colour, links[k].left, links[k].right, kNoStream,
                      s.firstSector < 0 ? kEndOfChain : std::uint32_t(s.firstSector), s.size);
    }
    while (w.pos() % kSectorSize != 0)
        writeUnusedDirEntry(w);

    const std::vector<std::uint8_t> &bytes = w.data();
    int previous = -1;
    for (std::size_t at = 0; at < bytes.size(); at += kSectorSize) {
        const int sector = XlsAppendSector(context, bytes.data() + at, previous);
        if (sector < 0)
            return -1;
        if (previous < 0)
            context.firstDirectorySector = sector;
        previous = sector;
    }
    return 0;
}

int XlsCloseFile(XlsContext &context)
{
    if (context.finished || !context.file)
        return -1;
    if (!context.ok || context.firstDirectorySector < 0) {
        context.file->cancelWriting();
        context.finished = true;
        return -1;
    }

    // The FAT must also cover its own sectors and the DIFAT sectors.
    const std::uint32_t dataSectors = std::uint32_t(context.nextSector);
    std::uint32_t fatSectors = 1;
    std::uint32_t difatSectors = 0;
    for (;;) {
        difatSectors = fatSectors > std::uint32_t(kHeaderDifatEntries)
                           ? (fatSectors - kHeaderDifatEntries + kDifatEntriesPerSector - 1) /
                                 kDifatEntriesPerSector
                           : 0;
        const std::uint32_t total = dataSectors + fatSectors + difatSectors;
        const std::uint32_t needed = (total + kFatEntriesPerSector - 1) / kFatEntriesPerSector;
        if (needed <= fatSectors)
            break;
        fatSectors = needed;
    }

    std::vector<std::uint32_t> fatNumbers;
    for (std::uint32_t i = 0; i < fatSectors; ++i) {
        fatNumbers.push_back(dataSectors + i);
        setFat(context, int(dataSectors + i), kFatSect);
    }
    const std::uint32_t firstDifat = dataSectors + fatSectors;
    for (std::uint32_t i = 0; i < difatSectors; ++i)
        setFat(context, int(firstDifat + i), kDifSect);
    context.fat.resize(std::size_t(fatSectors) * kFatEntriesPerSector, kFreeSect);

    platform::ByteWriter tables;
    for (const std::uint32_t entry : context.fat)
        tables.u32le(entry);
    for (std::uint32_t d = 0; d < difatSectors; ++d) {
        for (int i = 0; i < kDifatEntriesPerSector; ++i) {
            const std::size_t index = kHeaderDifatEntries + std::size_t(d) *
                                      kDifatEntriesPerSector + std::size_t(i);
            tables.u32le(index < fatNumbers.size() ? fatNumbers[index] : kFreeSect);
        }
        tables.u32le(d + 1 < difatSectors ? firstDifat + d + 1 : kEndOfChain);
    }
    bool ok = writeBytes(context, tables.data().data(), tables.data().size());

    const std::vector<std::uint8_t> header =
        headerImage(fatSectors, std::uint32_t(context.firstDirectorySector),
                    difatSectors > 0 ? firstDifat : kEndOfChain, difatSectors, fatNumbers);
    ok = ok && context.file->seek(0) && writeBytes(context, header.data(), header.size());
    ok = ok && context.file->commit();
    if (!ok)
        context.file->cancelWriting();
    context.finished = true;
    return ok ? 0 : -1;
}

void XlsAsciiToUtf16(std::uint16_t *destination, const char *text, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        destination[i] = static_cast<std::uint16_t>(static_cast<std::int16_t>(
            static_cast<signed char>(text[i])));
}

std::uint32_t XlsStreamSize(const XlsStream &stream)
{
    return stream.size;
}

bool XlsContextOk(const XlsContext &context)
{
    return context.ok;
}

} // namespace plantforge::xls
