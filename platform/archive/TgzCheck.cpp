// The gzip side is zlib's inflate with the gzip wrapper, which checks each member's CRC-32 and
// length; the tar side walks 512-byte headers only far enough to know each entry's size and
// where the next header is, and refuses anything that would let the archiver see an entry the
// walk did not (a header that fails its checksum, data on an entry kind that has none, bytes
// after the end marker).
#include "platform/archive/TgzCheck.h"

#include "platform/core/Error.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <optional>

namespace platform {

namespace {

constexpr std::size_t kBlock = 512;
// pax and GNU long-name entries are read whole; real ones are a few hundred bytes.
constexpr std::uint64_t kMaxMetaBytes = 1 << 20;
constexpr std::uint64_t kSaturated = std::numeric_limits<std::uint64_t>::max();

// ustar header fields used here: OFFSET SIZE FIELD
//   0   100 name
// 124    12 size (octal, or base-256 when the first byte has 0x80)
// 148     8 chksum
// 156     1 typeflag
// 257     6 magic ("ustar\0" for POSIX; GNU writes "ustar  ")
// 345   155 prefix (POSIX only)
// 482     1 isextended (GNU old sparse)
// 483    12 realsize (GNU old sparse)
constexpr std::size_t kName = 0, kNameLen = 100, kSize = 124, kChksum = 148, kType = 156,
                      kMagic = 257, kPrefix = 345, kPrefixLen = 155, kIsExtended = 482,
                      kRealSize = 483;
// In a GNU sparse extension block, the flag that another one follows.
constexpr std::size_t kExtIsExtended = 504;

[[noreturn]] void refuse(const std::string &why)
{
    throw CheckFailed(why);
}

std::uint64_t number(const std::uint8_t *field, std::size_t len, const char *what)
{
    std::uint64_t value = 0;
    if (field[0] & 0x80) {
        if (field[0] == 0xff)
            refuse(std::string("the tar data is damaged (negative ") + what + ")");
        value = field[0] & 0x7f;
        for (std::size_t i = 1; i < len; ++i) {
            if (value > (kSaturated >> 8))
                return kSaturated;
            value = (value << 8) | field[i];
        }
        return value;
    }
    std::size_t i = 0;
    while (i < len && (field[i] == ' ' || field[i] == 0))
        ++i;
    for (; i < len && field[i] != ' ' && field[i] != 0; ++i) {
        if (field[i] < '0' || field[i] > '7')
            refuse(std::string("the tar data is damaged (bad ") + what + ")");
        if (value > (kSaturated >> 3))
            return kSaturated;
        value = (value << 3) | std::uint64_t(field[i] - '0');
    }
    return value;
}

std::string text(const std::uint8_t *field, std::size_t len)
{
    const auto *end = std::find(field, field + len, std::uint8_t(0));
    return std::string(reinterpret_cast<const char *>(field), std::size_t(end - field));
}

std::uint64_t padded(std::uint64_t size)
{
    return size > kSaturated - (kBlock - 1) ? kSaturated : (size + kBlock - 1) / kBlock * kBlock;
}

bool allZero(const std::uint8_t *p, std::size_t n)
{
    return std::all_of(p, p + n, [](std::uint8_t b) { return b == 0; });
}

// Entry kinds that carry no data of their own: link, symlink, devices, directory, fifo.
bool carriesNoData(std::uint8_t type)
{
    return std::strchr("123456", type) != nullptr && type != 0;
}

} // namespace

struct TgzCheck::Private
{
    enum class Phase { Header, Skip, Meta, SparseExtension, End };
    enum class Meta { Pax, LongName };

    std::uint64_t limit;
    z_stream zs{};
    bool zlibReady = false;
    bool anyInput = false;
    bool memberDone = false;
    std::uint64_t unpacked = 0;

    Phase phase = Phase::Header;
    std::array<std::uint8_t, kBlock> block{};
    std::size_t fill = 0;
    std::uint64_t left = 0; // bytes still to skip or to collect
    std::uint64_t padAfterMeta = 0;
    Meta meta = Meta::Pax;
    std::string metaBytes;
    std::uint64_t pendingDataBytes = 0; // data of a GNU sparse entry after its extensions
    // What a pax header or a GNU long name says of the next entry.
    std::optional<std::uint64_t> paxSize, paxRealSize;
    std::optional<std::string> nextName;

    void tar(const std::uint8_t *p, std::size_t n);
    void header();
    void entry(std::uint8_t type, std::uint64_t dataBytes, std::uint64_t fullBytes,
               std::string name);
    void metaDone();
    void pax(const std::string &records);
};

void TgzCheck::Private::tar(const std::uint8_t *p, std::size_t n)
{
    unpacked += n;
    while (n > 0) {
        switch (phase) {
        case Phase::Header:
        case Phase::SparseExtension: {
            const std::size_t k = std::min(n, kBlock - fill);
            std::memcpy(block.data() + fill, p, k);
            fill += k;
            p += k;
            n -= k;
            if (fill < kBlock)
                return;
            fill = 0;
            if (phase == Phase::Header) {
                header();
            } else if (block[kExtIsExtended] == 0) {
                left = padded(pendingDataBytes);
                phase = left ? Phase::Skip : Phase::Header;
            }
            break;
        }
        case Phase::Skip: {
            const std::size_t k = std::size_t(std::min<std::uint64_t>(n, left));
            left -= k;
            p += k;
            n -= k;
            if (left == 0)
                phase = Phase::Header;
            break;
        }
        case Phase::Meta: {
            const std::size_t k = std::size_t(std::min<std::uint64_t>(n, left));
            metaBytes.append(reinterpret_cast<const char *>(p), k);
            left -= k;
            p += k;
            n -= k;
            if (left == 0)
                metaDone();
            break;
        }
        case Phase::End:
            // Only the zero padding of the last record may follow the end marker.
            if (!allZero(p, n))
                refuse("the tar data goes on after its end marker");
            return;
        }
    }
}

void TgzCheck::Private::header()
{
    if (allZero(block.data(), kBlock)) {
        phase = Phase::End;
        return;
    }
    const std::uint64_t stored = number(block.data() + kChksum, 8, "header checksum");
    std::uint64_t sum = 0;
    std::int64_t signedSum = 0;
    for (std::size_t i = 0; i < kBlock; ++i) {
        const bool inField = i >= kChksum && i < kChksum + 8;
        sum += inField ? ' ' : block[i];
        signedSum += inField ? ' ' : static_cast<std::int8_t>(block[i]);
    }
    if (stored != sum && std::int64_t(stored) != signedSum)
        refuse("the tar data is damaged (a header fails its checksum)");

    const std::uint8_t type = block[kType];
    const std::uint64_t size = number(block.data() + kSize, 12, "entry size");
    if (type == 'x' || type == 'L') {
        if (size > kMaxMetaBytes)
            refuse("the tar data is damaged (an extended header of " + std::to_string(size) +
                   " bytes)");
        meta = type == 'x' ? Meta::Pax : Meta::LongName;
        metaBytes.clear();
        left = size;
        padAfterMeta = padded(size) - size;
        phase = Phase::Meta;
        if (left == 0)
            metaDone();
        return;
    }
    if (type == 'g' || type == 'K') {
        // Global pax records and long link names say nothing of any entry's size.
        left = padded(size);
        phase = left ? Phase::Skip : Phase::Header;
        return;
    }

    std::string name = text(block.data() + kName, kNameLen);
    if (std::memcmp(block.data() + kMagic, "ustar\0", 6) == 0) {
        const std::string prefix = text(block.data() + kPrefix, kPrefixLen);
        if (!prefix.empty())
            name = prefix + "/" + name;
    }
    if (nextName)
        name = *nextName;
    const std::uint64_t data = paxSize.value_or(size);
    std::uint64_t full = data;
    if (type == 'S')
        full = number(block.data() + kRealSize, 12, "sparse size");
    if (paxRealSize)
        full = *paxRealSize;
    const bool extended = type == 'S' && block[kIsExtended] != 0;
    entry(type, data, full, name);
    if (extended) {
        pendingDataBytes = data;
        phase = Phase::SparseExtension;
    }
}

void TgzCheck::Private::entry(std::uint8_t type, std::uint64_t dataBytes, std::uint64_t fullBytes,
                              std::string name)
{
    paxSize.reset();
    paxRealSize.reset();
    nextName.reset();
    if (carriesNoData(type) && dataBytes != 0)
        refuse("the tar data is damaged (entry '" + name + "' of a kind without data claims " +
               std::to_string(dataBytes) + " bytes)");
    const std::uint64_t size = std::max(dataBytes, fullBytes);
    if (size > limit)
        refuse("member '" + name + "' holds " + std::to_string(size) +
               " bytes, more than the limit of " + std::to_string(limit) + " bytes");
    left = padded(dataBytes);
    phase = left ? Phase::Skip : Phase::Header;
}

void TgzCheck::Private::metaDone()
{
    if (meta == Meta::Pax)
        pax(metaBytes);
    else
        nextName = std::string(metaBytes.c_str());
    metaBytes.clear();
    left = padAfterMeta;
    phase = left ? Phase::Skip : Phase::Header;
}

// Records "<length> <key>=<value>\n", the length counting the whole record.
void TgzCheck::Private::pax(const std::string &records)
{
    std::size_t at = 0;
    while (at < records.size()) {
        std::size_t digits = at;
        std::uint64_t length = 0;
        while (digits < records.size() && records[digits] >= '0' && records[digits] <= '9' &&
               length < kMaxMetaBytes)
            length = length * 10 + std::uint64_t(records[digits++] - '0');
        if (digits == at || digits >= records.size() || records[digits] != ' ' ||
            length > records.size() - at || length < digits - at + 2 ||
            records[at + length - 1] != '\n')
            refuse("the tar data is damaged (a bad extended header record)");
        const std::string record = records.substr(digits + 1, at + length - 1 - (digits + 1));
        at += length;
        const std::size_t eq = record.find('=');
        if (eq == std::string::npos)
            refuse("the tar data is damaged (a bad extended header record)");
        const std::string key = record.substr(0, eq);
        const std::string value = record.substr(eq + 1);
        const auto decimal = [&] {
            if (value.empty() || value.size() > 20 ||
                !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
                refuse("the tar data is damaged (a bad size in an extended header)");
            std::uint64_t v = 0;
            for (char c : value)
                v = v > (kSaturated - 9) / 10 ? kSaturated : v * 10 + std::uint64_t(c - '0');
            return v;
        };
        if (key == "size")
            paxSize = decimal();
        else if (key == "GNU.sparse.realsize" || key == "GNU.sparse.size")
            paxRealSize = decimal();
        else if (key == "path")
            nextName = value;
    }
}

TgzCheck::TgzCheck(std::uint64_t maxMemberBytes) : d(std::make_unique<Private>())
{
    d->limit = maxMemberBytes;
    if (inflateInit2(&d->zs, 16 + MAX_WBITS) != Z_OK)
        throw Error("the decompressor could not be set up");
    d->zlibReady = true;
}

TgzCheck::~TgzCheck()
{
    if (d->zlibReady)
        inflateEnd(&d->zs);
}

void TgzCheck::feed(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return;
    d->anyInput = true;
    z_stream &zs = d->zs;
    zs.next_in = const_cast<Bytef *>(data);
    zs.avail_in = uInt(size);
    std::array<std::uint8_t, 1 << 15> out;
    for (;;) {
        if (d->memberDone) {
            if (zs.avail_in == 0)
                return;
            // A further gzip member may follow; anything else is refused by inflate below.
            inflateReset(&zs);
            d->memberDone = false;
        }
        zs.next_out = out.data();
        zs.avail_out = uInt(out.size());
        const int rc = inflate(&zs, Z_NO_FLUSH);
        d->tar(out.data(), out.size() - zs.avail_out);
        if (rc == Z_STREAM_END) {
            d->memberDone = true;
            continue;
        }
        if (rc == Z_BUF_ERROR || (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0))
            return; // needs more input
        if (rc != Z_OK)
            refuse(std::string("the compressed data is damaged (") +
                   (zs.msg ? zs.msg : "inflate failed") + ")");
    }
}

void TgzCheck::finish()
{
    if (!d->anyInput)
        refuse("the archive is empty");
    if (!d->memberDone)
        refuse("the archive ends early (the compressed data is cut short)");
    if (d->phase != Private::Phase::End)
        refuse("the archive ends early (the tar data has no end marker)");
}

std::uint64_t TgzCheck::unpackedBytes() const
{
    return d->unpacked;
}

void TgzCheck::check(const std::uint8_t *data, std::size_t size, std::uint64_t maxMemberBytes)
{
    TgzCheck check(maxMemberBytes);
    constexpr std::size_t kPiece = 1 << 16;
    for (std::size_t at = 0; at < size; at += kPiece)
        check.feed(data + at, std::min(kPiece, size - at));
    check.finish();
}

} // namespace platform
