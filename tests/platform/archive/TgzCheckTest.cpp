// TgzCheck: archives made here entry by entry (tar headers laid out by hand, gzip by zlib), then
// damaged, cut or padded; every refusal names its reason.
#include "platform/archive/TgzCheck.h"

#include "platform/core/Error.h"
#include "support/Prerequisite.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using platform::CheckFailed;
using platform::TgzCheck;

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint64_t kLimit = 4096;

// ustar header: name 0/100, size 124/12, chksum 148/8, typeflag 156, magic 257/6,
// GNU realsize 483/12.
struct Entry
{
    std::string name;
    char type = '0';
    std::string data;
    std::string sizeField = {};     // empty: the data's size in octal
    std::string realSizeField = {}; // GNU sparse only
};

void put(Bytes &h, std::size_t at, const std::string &s)
{
    std::memcpy(h.data() + at, s.data(), s.size());
}

Bytes tar(const std::vector<Entry> &entries, std::size_t endBlocks = 2)
{
    Bytes out;
    for (const Entry &e : entries) {
        Bytes h(512, 0);
        put(h, 0, e.name);
        put(h, 100, "0000644");
        char size[16];
        std::snprintf(size, sizeof size, "%011o", unsigned(e.data.size()));
        put(h, 124, e.sizeField.empty() ? std::string(size) : e.sizeField);
        put(h, 136, "00000000000");
        h[156] = std::uint8_t(e.type);
        put(h, 257, std::string("ustar\0" "00", 8));
        if (!e.realSizeField.empty())
            put(h, 483, e.realSizeField);
        std::memset(h.data() + 148, ' ', 8);
        unsigned sum = 0;
        for (std::uint8_t b : h)
            sum += b;
        char chk[8];
        std::snprintf(chk, sizeof chk, "%06o", sum);
        std::memcpy(h.data() + 148, chk, 7);
        out.insert(out.end(), h.begin(), h.end());
        out.insert(out.end(), e.data.begin(), e.data.end());
        out.resize((out.size() + 511) / 512 * 512, 0);
    }
    out.resize(out.size() + endBlocks * 512, 0);
    return out;
}

Bytes gzip(const Bytes &raw)
{
    z_stream zs{};
    EXPECT_EQ(deflateInit2(&zs, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    Bytes out(deflateBound(&zs, uLong(raw.size())) + 64);
    zs.next_in = const_cast<Bytef *>(raw.data());
    zs.avail_in = uInt(raw.size());
    zs.next_out = out.data();
    zs.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

std::string pax(const std::string &key, const std::string &value)
{
    std::string body = " " + key + "=" + value + "\n";
    std::string len = std::to_string(body.size() + 2);
    if (len.size() + body.size() != std::stoul(len))
        len = std::to_string(body.size() + len.size());
    return len + body;
}

// The reason of the refusal, or "" when the archive passes.
std::string verdict(const Bytes &gz, std::uint64_t limit = kLimit)
{
    try {
        TgzCheck::check(gz.data(), gz.size(), limit);
        return {};
    } catch (const CheckFailed &e) {
        return e.what();
    }
}

struct Case
{
    const char *name;
    Bytes archive;
    const char *refusal; // a part of the reason; nullptr: accepted
};

std::vector<Case> cases()
{
    const Bytes good = tar({{"a.scd", '0', "<SCL a/>"}, {"dir/", '5', ""}, {"dir/b.icd", '0', "b"}});
    Bytes twoMembers = gzip(tar({{"a.scd", '0', "x"}}, 0));
    const Bytes second = gzip(Bytes(1024, 0));
    twoMembers.insert(twoMembers.end(), second.begin(), second.end());
    Bytes garbageAfter = gzip(good);
    for (char c : std::string("JUNK"))
        garbageAfter.push_back(std::uint8_t(c));
    Bytes afterEnd = good;
    afterEnd[afterEnd.size() - 1] = 'x';
    Bytes badChecksum = good;
    badChecksum[0] = 'A';
    return {
        {"Good", gzip(good), nullptr},
        {"MemberAtTheLimit", gzip(tar({{"m", '0', std::string(kLimit, 'm')}})), nullptr},
        {"TwoGzipMembers", twoMembers, nullptr},
        {"LongNameThroughPax", gzip(tar({{"p", 'x', pax("path", std::string(150, 'n'))},
                                         {"short", '0', "x"}})),
         nullptr},
        {"MemberOverTheLimit", gzip(tar({{"big.mdb", '0', std::string(kLimit + 1, 'm')}})),
         "member 'big.mdb' holds 4097 bytes, more than the limit of 4096 bytes"},
        // Sizes that claim more than the data present are refused at the header.
        {"Base256SizeOverTheLimit",
         gzip(tar({{"b", '0', "", std::string("\x80\0\0\0\0\0\0\0\0\0\x40\0", 12)}})),
         "member 'b' holds 16384 bytes"},
        {"PaxSizeOverTheLimit", gzip(tar({{"h", 'x', pax("size", "1073741824")}, {"p", '0', ""}})),
         "member 'p' holds 1073741824 bytes"},
        {"PaxNameInTheMessage",
         gzip(tar({{"h", 'x', pax("path", "long/name.mdb") + pax("size", "5000")},
                   {"p", '0', ""}})),
         "member 'long/name.mdb' holds 5000 bytes"},
        {"GnuSparseFullSize", gzip(tar({{"s", 'S', "", "", "00000100000"}})),
         "member 's' holds 32768 bytes"},
        {"PaxSparseFullSize",
         gzip(tar({{"h", 'x', pax("GNU.sparse.realsize", "9999")}, {"s", '0', ""}})),
         "member 's' holds 9999 bytes"},
        {"DirectoryWithData", gzip(tar({{"d/", '5', "hidden"}})), "of a kind without data"},
        {"HeaderChecksum", gzip(badChecksum), "a header fails its checksum"},
        {"BadOctalSize", gzip(tar({{"o", '0', "", "00000000009"}})), "bad entry size"},
        {"BadPaxRecord", gzip(tar({{"h", 'x', "99 size=1\n"}, {"p", '0', ""}})),
         "a bad extended header record"},
        {"DataAfterTheEndMarker", gzip(afterEnd), "goes on after its end marker"},
        {"NoEndMarker", gzip(tar({{"a", '0', "x"}}, 0)), "no end marker"},
        {"GarbageAfterTheGzipStream", garbageAfter, "the compressed data is damaged"},
        {"NotGzip", good, "the compressed data is damaged"},
        {"Empty", {}, "the archive is empty"},
    };
}

TEST(TgzCheck, AcceptsWholeArchivesAndRefusesEachFaultWithItsReason)
{
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.name);
        const std::string why = verdict(c.archive);
        if (!c.refusal)
            EXPECT_EQ(why, "");
        else
            EXPECT_NE(why.find(c.refusal), std::string::npos) << why;
    }
}

// Whatever piece sizes the bytes arrive in, the verdict is the same.
TEST(TgzCheck, ReadsTheSameInPiecesOfAnySize)
{
    const Bytes raw = tar({{"a.scd", '0', std::string(3000, 'a')}, {"b", '0', "b"}});
    const Bytes gz = gzip(raw);
    for (std::size_t piece : {std::size_t(1), std::size_t(7), std::size_t(512), gz.size()}) {
        SCOPED_TRACE(piece);
        TgzCheck check(kLimit);
        for (std::size_t at = 0; at < gz.size(); at += piece)
            check.feed(gz.data() + at, std::min(piece, gz.size() - at));
        EXPECT_NO_THROW(check.finish());
        EXPECT_EQ(check.unpackedBytes(), raw.size());
    }
}

// What zlib itself unpacks from every gzip member, or nothing when it cannot.
Bytes gunzip(const Bytes &gz)
{
    Bytes out;
    z_stream zs{};
    inflateInit2(&zs, 16 + MAX_WBITS);
    zs.next_in = const_cast<Bytef *>(gz.data());
    zs.avail_in = uInt(gz.size());
    std::uint8_t buf[4096];
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = buf;
        zs.avail_out = sizeof buf;
        rc = inflate(&zs, Z_NO_FLUSH);
        out.insert(out.end(), buf, buf + (sizeof buf - zs.avail_out));
    }
    inflateEnd(&zs);
    return rc == Z_STREAM_END && zs.avail_in == 0 ? out : Bytes();
}

// Every cut is refused; a flipped bit is refused unless it changes nothing that is unpacked
// (the gzip header's time and system bytes, the unused bits after the last deflate block).
TEST(TgzCheck, RefusesEveryCutAndEveryHarmfulFlippedBit)
{
    const Bytes raw = tar({{"a.scd", '0', "<SCL a/> and some more text"}});
    const Bytes gz = gzip(raw);
    for (std::size_t n = 0; n < gz.size(); ++n) {
        SCOPED_TRACE("cut at " + std::to_string(n));
        EXPECT_NE(verdict(Bytes(gz.begin(), gz.begin() + long(n))), "");
    }
    int refused = 0;
    for (std::size_t at = 0; at < gz.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            SCOPED_TRACE("byte " + std::to_string(at) + " bit " + std::to_string(bit));
            Bytes flipped = gz;
            flipped[at] ^= std::uint8_t(1 << bit);
            if (verdict(flipped).empty())
                EXPECT_EQ(gunzip(flipped), raw);
            else
                ++refused;
        }
    }
    // Nearly all of them: the header's free bytes and a few padding and code bits are free.
    EXPECT_GT(refused, int(gz.size() * 8) - 80);
}

// Archives bsdtar writes in each of its tar formats, with a long name and a sparse file: the
// check takes each whole and finds each member's size (refused one byte below it).
TEST(TgzCheck, ReadsWhatBsdtarWritesInEveryFormat)
{
    if (std::system("command -v bsdtar >/dev/null 2>&1") != 0)
        SKIP_UNLESS_CI() << "bsdtar is not installed";
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("vrno-tgz-" + std::to_string(::getpid()));
    fs::create_directories(dir / "src" / std::string(120, 'd'));
    std::ofstream(dir / "src" / std::string(120, 'd') / "long.scd") << std::string(3000, 'x');
    {
        // Mostly hole: 8192 bytes of which 10 are data.
        std::ofstream sparse(dir / "src" / "sparse.mdb");
        sparse.seekp(8182);
        sparse << "0123456789";
    }
    const std::string src = (dir / "src").string();
    for (const char *format : {"pax", "gnutar", "ustar", "v7"}) {
        SCOPED_TRACE(format);
        const fs::path archive = dir / (std::string(format) + ".tgz");
        const std::string command = "cd '" + src + "' && bsdtar -czf '" + archive.string() +
                                    "' --format=" + format + " " +
                                    (std::string(format) == "ustar" || std::string(format) == "v7"
                                         ? std::string("sparse.mdb")
                                         : "sparse.mdb " + std::string(120, 'd'));
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream in(archive, std::ios::binary);
        const Bytes gz((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(verdict(gz, 8192), "");
        EXPECT_NE(verdict(gz, 8191).find("holds 8192 bytes"), std::string::npos)
            << verdict(gz, 8191);
    }
    fs::remove_all(dir);
}

} // namespace
