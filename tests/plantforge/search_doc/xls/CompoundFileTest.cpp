// The compound file: layout worked out by hand for small files, FAT and DIFAT counts at their
// boundaries, several streams, failures; every file also opened by olefile in strict mode.
#include "plantforge/search_doc/xls/CompoundFile.h"

#include "plantforge/search_doc/WorkbookReadBack.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QTemporaryDir>

#include <filesystem>

using namespace plantforge::xls;
using readback::u16;
using readback::u32;

namespace {

std::vector<std::uint8_t> pattern(std::size_t n, int seed)
{
    std::vector<std::uint8_t> out(n);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = std::uint8_t((i * 7 + std::size_t(seed)) % 251);
    return out;
}

struct StreamSpec
{
    std::string name;
    std::vector<std::uint8_t> bytes;
};

int writeFile(const std::string &path, const std::vector<StreamSpec> &streams)
{
    XlsContextPtr context = XlsCreateFile(path);
    if (!context)
        return -2;
    for (const StreamSpec &spec : streams) {
        XlsStream *s = XlsOpenStream(*context, spec.name);
        if (!s)
            return -3;
        // In uneven pieces, so sector boundaries fall inside writes.
        std::size_t at = 0;
        for (std::size_t piece = 1; at < spec.bytes.size(); piece = piece * 3 % 1000 + 1) {
            const std::size_t n = std::min(piece, spec.bytes.size() - at);
            if (XlsStreamWrite(*s, spec.bytes.data() + at, n) != 0)
                return -4;
            at += n;
        }
        XlsCloseStream(*s);
    }
    XlsWriteDirectory(*context);
    return XlsCloseFile(*context);
}

std::string strictListing(const std::string &path)
{
    const readback::Run run = readback::python(readback::kStrictOle,
                                               {QString::fromStdString(path)});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.out;
}

std::string listingLine(const StreamSpec &spec)
{
    const QByteArray hash = QCryptographicHash::hash(
        QByteArray(reinterpret_cast<const char *>(spec.bytes.data()), qsizetype(spec.bytes.size())),
        QCryptographicHash::Sha256);
    return spec.name + " " + std::to_string(spec.bytes.size()) + " " + hash.toHex().toStdString() +
           "\n";
}

class CompoundFileTest : public testing::Test
{
protected:
    QTemporaryDir dir;
    std::string path(const char *name) const { return dir.filePath(name).toStdString(); }
};

TEST_F(CompoundFileTest, OneStreamOfEightSectorsIsLaidOutAsWorkedOut)
{
    const StreamSpec spec{"Workbook", pattern(4096, 1)};
    ASSERT_EQ(writeFile(path("one.xls"), {spec}), 0);
    const std::vector<std::uint8_t> f = readback::fileBytes(path("one.xls"));

    // Sectors 0-7 data, 8 spare, 9 directory, 10 FAT: 512 x 12 bytes with the header.
    ASSERT_EQ(f.size(), 512u * 12);
    const std::vector<std::uint8_t> signature{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), f.begin()));
    EXPECT_EQ(u16(f, 0x18), 0x003E);
    EXPECT_EQ(u16(f, 0x1A), 3);
    EXPECT_EQ(u16(f, 0x1C), 0xFFFE);
    EXPECT_EQ(u16(f, 0x1E), 9);
    EXPECT_EQ(u16(f, 0x20), 6);
    EXPECT_EQ(u32(f, 0x28), 0u);
    EXPECT_EQ(u32(f, 0x2C), 1u) << "FAT sectors";
    EXPECT_EQ(u32(f, 0x30), 9u) << "first directory sector";
    EXPECT_EQ(u32(f, 0x38), 4096u);
    EXPECT_EQ(u32(f, 0x3C), kEndOfChain) << "no mini FAT";
    EXPECT_EQ(u32(f, 0x44), kEndOfChain) << "no DIFAT sector";
    EXPECT_EQ(u32(f, 0x48), 0u);
    EXPECT_EQ(u32(f, 0x4C), 10u) << "DIFAT[0]";
    for (int i = 1; i < 109; ++i)
        ASSERT_EQ(u32(f, 0x4C + 4 * std::size_t(i)), kFreeSect) << "DIFAT[" << i << "]";

    const std::size_t fatAt = 512 * 11;
    for (std::uint32_t i = 0; i < 7; ++i)
        EXPECT_EQ(u32(f, fatAt + 4 * i), i + 1) << "FAT[" << i << "]";
    EXPECT_EQ(u32(f, fatAt + 4 * 7), kEndOfChain) << "FAT[7]: the stream ends";
    EXPECT_EQ(u32(f, fatAt + 4 * 8), kEndOfChain) << "FAT[8]: the spare sector";
    EXPECT_EQ(u32(f, fatAt + 4 * 9), kEndOfChain) << "FAT[9]: the directory";
    EXPECT_EQ(u32(f, fatAt + 4 * 10), kFatSect) << "FAT[10]: the FAT itself";
    for (std::size_t i = 11; i < 128; ++i)
        ASSERT_EQ(u32(f, fatAt + 4 * i), kFreeSect) << "FAT[" << i << "]";

    const std::size_t dirAt = 512 * 10;
    const std::string root = "Root Entry";
    for (std::size_t i = 0; i < root.size(); ++i)
        EXPECT_EQ(u16(f, dirAt + 2 * i), std::uint16_t(root[i]));
    EXPECT_EQ(u16(f, dirAt + 0x40), 22);
    EXPECT_EQ(f[dirAt + 0x42], 5);
    EXPECT_EQ(f[dirAt + 0x43], 1);
    EXPECT_EQ(u32(f, dirAt + 0x44), kNoStream);
    EXPECT_EQ(u32(f, dirAt + 0x48), kNoStream);
    EXPECT_EQ(u32(f, dirAt + 0x4C), 1u) << "root's child: the stream";
    EXPECT_EQ(u32(f, dirAt + 0x74), kEndOfChain) << "no mini stream";
    EXPECT_EQ(u32(f, dirAt + 0x78), 0u);

    const std::size_t s = dirAt + 128;
    EXPECT_EQ(u16(f, s), 'W');
    EXPECT_EQ(u16(f, s + 14), 'k');
    EXPECT_EQ(u16(f, s + 16), 0);
    EXPECT_EQ(u16(f, s + 0x40), 18) << "(8 + 1) x 2";
    EXPECT_EQ(f[s + 0x42], 2);
    EXPECT_EQ(f[s + 0x43], 1);
    EXPECT_EQ(u32(f, s + 0x44), kNoStream);
    EXPECT_EQ(u32(f, s + 0x48), kNoStream);
    EXPECT_EQ(u32(f, s + 0x4C), kNoStream);
    EXPECT_EQ(u32(f, s + 0x74), 0u);
    EXPECT_EQ(u32(f, s + 0x78), 4096u);
    EXPECT_EQ(u32(f, s + 0x7C), 0u);

    // Entries 2 and 3 are unused: zero but for their links.
    for (std::size_t e = 2; e < 4; ++e) {
        const std::size_t at = dirAt + 128 * e;
        for (std::size_t i = 0; i < 128; ++i) {
            const bool link = i >= 0x44 && i < 0x50;
            ASSERT_EQ(f[at + i], link ? 0xFF : 0x00) << "entry " << e << " byte " << i;
        }
    }

    EXPECT_TRUE(std::equal(spec.bytes.begin(), spec.bytes.end(), f.begin() + 512));
    EXPECT_EQ(strictListing(path("one.xls")), listingLine(spec));
}

// Files whose sectors before the close lie around a FAT sector's 128 entries: the FAT must
// also cover its own sectors.
TEST_F(CompoundFileTest, FatSectorsCoverEverySectorIncludingThemselves)
{
    struct Case
    {
        std::size_t dataSectors; // + spare + directory = sectors before the close
        std::uint32_t fatSectors;
    };
    const Case cases[] = {
        {125, 1}, // 127 sectors + 1 FAT sector = 128 entries
        {126, 2}, // 128 sectors before the close
        {252, 2}, // 254 + 2 = 256
        {253, 3}, // 255 + 2 = 257 entries do not fit in two
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dataSectors);
        const StreamSpec spec{"Workbook", pattern(512 * c.dataSectors, int(c.dataSectors))};
        const std::string p = path("fat.xls");
        ASSERT_EQ(writeFile(p, {spec}), 0);
        const std::vector<std::uint8_t> f = readback::fileBytes(p);
        const std::uint32_t before = std::uint32_t(c.dataSectors + 2);
        EXPECT_EQ(u32(f, 0x2C), c.fatSectors);
        EXPECT_EQ(f.size(), 512u * (1 + before + c.fatSectors));
        const std::vector<std::uint32_t> table = readback::fat(f);
        for (std::uint32_t i = 0; i < c.fatSectors; ++i) {
            EXPECT_EQ(u32(f, 0x4C + 4 * i), before + i);
            EXPECT_EQ(table.at(before + i), kFatSect);
        }
        EXPECT_EQ(strictListing(p), listingLine(spec));
    }
}

TEST_F(CompoundFileTest, MoreThan109FatSectorsGoIntoADifatSector)
{
    // 14,000 data sectors + spare + directory = 14,002; 111 FAT sectors and one DIFAT sector
    // make 14,114 sectors, within 111 x 128 = 14,208 FAT entries (110 would give 14,080).
    const StreamSpec spec{"Workbook", pattern(512 * 14000, 3)};
    const std::string p = path("large.xls");
    ASSERT_EQ(writeFile(p, {spec}), 0);
    const std::vector<std::uint8_t> f = readback::fileBytes(p);
    EXPECT_EQ(u32(f, 0x2C), 111u);
    EXPECT_EQ(u32(f, 0x44), 14002u + 111) << "first DIFAT sector";
    EXPECT_EQ(u32(f, 0x48), 1u);
    EXPECT_EQ(f.size(), 512u * (1 + 14002 + 111 + 1));
    EXPECT_EQ(u32(f, 0x4C + 4 * 108), 14002u + 108) << "last DIFAT entry of the header";
    const std::size_t difatAt = 512 * (14002 + 111 + 1);
    EXPECT_EQ(u32(f, difatAt), 14002u + 109);
    EXPECT_EQ(u32(f, difatAt + 4), 14002u + 110);
    for (std::size_t i = 2; i < 127; ++i)
        ASSERT_EQ(u32(f, difatAt + 4 * i), kFreeSect) << i;
    EXPECT_EQ(u32(f, difatAt + 508), kEndOfChain);
    const std::vector<std::uint32_t> table = readback::fat(f);
    EXPECT_EQ(table.at(14002 + 111), kDifSect);
    EXPECT_EQ(strictListing(p), listingLine(spec));
}

TEST_F(CompoundFileTest, SeveralStreamsAreAllFoundThroughTheDirectoryTree)
{
    std::vector<StreamSpec> specs;
    for (const char *name : {"Workbook", "A", "SummaryInformation", "Bb", "Cc"})
        specs.push_back({name, pattern(4096 + 512 * specs.size(), int(specs.size()))});
    ASSERT_EQ(writeFile(path("many.xls"), specs), 0);
    std::sort(specs.begin(), specs.end(),
              [](const StreamSpec &a, const StreamSpec &b) { return a.name < b.name; });
    std::string expected;
    for (const StreamSpec &spec : specs)
        expected += listingLine(spec);
    EXPECT_EQ(strictListing(path("many.xls")), expected);
    for (const StreamSpec &spec : specs)
        EXPECT_EQ(readback::stream(path("many.xls"), spec.name), spec.bytes) << spec.name;
}

TEST_F(CompoundFileTest, AFailedOrUnfinishedFileLeavesTheEarlierFileAsItWas)
{
    const std::string p = path("kept.xls");
    const StreamSpec good{"Workbook", pattern(4096, 9)};
    ASSERT_EQ(writeFile(p, {good}), 0);
    const std::vector<std::uint8_t> before = readback::fileBytes(p);

    // A stream under the mini-stream cut-off cannot be stored without a mini stream.
    EXPECT_EQ(writeFile(p, {{"Workbook", pattern(4000, 2)}}), -1);
    EXPECT_EQ(readback::fileBytes(p), before);

    // A writer dropped before its close.
    {
        XlsContextPtr context = XlsCreateFile(p);
        ASSERT_TRUE(context);
        XlsStream *s = XlsOpenStream(*context, "Workbook");
        const std::vector<std::uint8_t> bytes = pattern(8192, 4);
        ASSERT_EQ(XlsStreamWrite(*s, bytes.data(), bytes.size()), 0);
    }
    EXPECT_EQ(readback::fileBytes(p), before);

    // A stream left open when the directory is written.
    {
        XlsContextPtr context = XlsCreateFile(p);
        XlsStream *s = XlsOpenStream(*context, "Workbook");
        const std::vector<std::uint8_t> bytes = pattern(4096, 4);
        XlsStreamWrite(*s, bytes.data(), bytes.size());
        EXPECT_EQ(XlsWriteDirectory(*context), -1);
        EXPECT_EQ(XlsCloseFile(*context), -1);
    }
    EXPECT_EQ(readback::fileBytes(p), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path().toStdString()),
                            std::filesystem::directory_iterator()),
              1) << "no temporary file stays behind";

    EXPECT_FALSE(XlsCreateFile(path("missing-folder/x.xls")));
}

TEST_F(CompoundFileTest, StreamNamesOutsideTheFormatAreRefused)
{
    XlsContextPtr context = XlsCreateFile(path("names.xls"));
    ASSERT_TRUE(context);
    for (const char *bad : {"", "a/b", "a\\b", "a:b", "a!b", "0123456789012345678901234567890X"})
        EXPECT_EQ(XlsOpenStream(*context, bad), nullptr) << bad;
    EXPECT_NE(XlsOpenStream(*context, "0123456789012345678901234567890"), nullptr);
}

TEST(XlsAsciiToUtf16, WidensBySignExtension)
{
    std::uint16_t out[3] = {};
    XlsAsciiToUtf16(out, "A\x7F\x80", 3);
    EXPECT_EQ(out[0], 0x0041);
    EXPECT_EQ(out[1], 0x007F);
    EXPECT_EQ(out[2], 0xFF80);
}

} // namespace
