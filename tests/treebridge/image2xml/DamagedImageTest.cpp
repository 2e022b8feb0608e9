// Images that do not hold together are refused whole: one message naming the image and what is
// wrong, no document, and no XML file beside the image. A damaged CRC is not looked at.
#include "OlderImage.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace image2xml_test;
using Strings = std::vector<std::string>;

namespace {

constexpr std::size_t kTables = 3015 + 2194;

// lineBytes: how many bytes of the line record the blob holds (all when 0).
Bytes serialBlob(std::uint16_t lineLength, std::uint16_t blockLength = 32,
                 std::size_t lineBytes = 0)
{
    Bytes d = {'I', '1', '0', '1'};
    Bytes block(32, 0);
    be16(block, 0, blockLength);
    be16(block, 6, 1);
    d.insert(d.end(), block.begin(), block.begin() + std::min<std::size_t>(32, blockLength));
    Bytes line(lineLength < 10 ? 10 : lineLength, 0);
    be16(line, 0, lineLength);
    be16(line, 4, 1);
    be16(line, 6, 5);
    if (lineBytes)
        line.resize(lineBytes);
    d.insert(d.end(), line.begin(), line.end());
    return d;
}

// Points of the automation: nothing to look up on a card.
void automationPoint(Bytes &r, std::size_t codeAt)
{
    std::fill(r.begin(), r.end(), 0);
    r[codeAt] = 30;
}

// A good image with something in every section.
OlderImage goodImage()
{
    OlderImage img;
    img.pointTable(1, 91, 2, 1, [](Bytes &r) { automationPoint(r, 42); });
    img.pointTable(13, 86, 1, 3, [](Bytes &r) { automationPoint(r, 41); });
    img.blob(serialBlob(266));
    img.card(0, 18, 4, {0});
    img.points = 3;
    img.dataSets = Bytes(17, 0);
    // 1 := 2 ; as tokens {kind, LE32 value}: point 1, point 2, assignment, end.
    img.expressions = {1, 1, 0, 0, 0, 1, 2, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0};
    img.expressionBytes = std::int32_t(img.expressions.size());
    img.expressionCount = 1;
    img.remoteIndexCount = 1;
    img.remotes = {Bytes(42, 0)};
    return img;
}

struct Damage
{
    std::string what;
    Bytes image;
};

void expectRefused(const Damage &d)
{
    SCOPED_TRACE(d.what + " (" + std::to_string(d.image.size()) + " bytes)");
    const Converted c = Convert(d.image);
    EXPECT_FALSE(c.parsed);
    ASSERT_EQ(c.messages.size(), 1u);
    EXPECT_EQ(c.messages[0].rfind("The image test.bin cannot be converted: offset ", 0), 0u)
        << c.messages[0];
}

} // namespace

TEST(DamagedImage, TheGoodImageConverts)
{
    const Bytes good = goodImage().bytes();
    const Converted c = Convert(good);
    ASSERT_TRUE(c.parsed) << (c.messages.empty() ? "" : c.messages[0]);
    EXPECT_TRUE(c.messages.empty());

    // The CRC and bytes after the last section are not read.
    Bytes crc = good;
    crc.back() ^= 0xFF;
    crc.push_back(0x55);
    const Converted again = Convert(crc);
    ASSERT_TRUE(again.parsed);
    EXPECT_EQ(again.text, c.text);
}

TEST(DamagedImage, ACutImageIsRefusedWherePartOfASectionIsMissing)
{
    const Bytes good = goodImage().bytes();
    const std::size_t end = good.size() - 2; // the CRC is not needed
    std::vector<std::size_t> cuts = {0, 100, 216, 217, 3014, 3015, kTables - 1, kTables,
                                     kTables + 4, kTables + 5 + 90, end - 42, end - 1};
    for (std::size_t at = kTables; at < end; at += 53)
        cuts.push_back(at);
    for (std::size_t at : cuts) {
        if (at < 217) {
            // Too short to hold its version text: refused as cut as well.
            const Converted c = Convert(Bytes(good.begin(), good.begin() + std::ptrdiff_t(at)));
            EXPECT_FALSE(c.parsed) << at;
            EXPECT_EQ(c.messages.size(), 1u) << at;
            continue;
        }
        expectRefused({"cut at " + std::to_string(at),
                       Bytes(good.begin(), good.begin() + std::ptrdiff_t(at))});
    }
}

TEST(DamagedImage, CountsAndCodesThatTheFileCannotHoldAreRefused)
{
    std::vector<Damage> damages;
    const auto damaged = [&](std::string what, auto change) {
        OlderImage img = goodImage();
        Bytes b = img.bytes();
        change(img, b);
        damages.push_back({std::move(what), b});
    };
    damaged("a point table kind with no table", [](OlderImage &, Bytes &b) { b[kTables] = 18; });
    damaged("kind 0", [](OlderImage &, Bytes &b) { b[kTables] = 0; });
    damaged("a record size other than the kind's",
            [](OlderImage &, Bytes &b) { be16(b, kTables + 1, 205); });
    damaged("more records than the file holds",
            [](OlderImage &, Bytes &b) { be16(b, kTables + 3, 60000); });
    damaged("more directory entries than there are",
            [](OlderImage &, Bytes &b) { be16(b, 221, 400); });
    damaged("a negative number of points", [](OlderImage &, Bytes &b) { be32(b, 2629, 0x80000000); });
    damaged("more points than the file holds", [](OlderImage &, Bytes &b) { be32(b, 2629, 1000000); });
    damaged("a negative data-set length", [](OlderImage &, Bytes &b) { be32(b, 2686, 0xFFFFFFF0); });
    damaged("a data-set length past the end", [](OlderImage &, Bytes &b) { be32(b, 2686, 0x7FFFFFFF); });
    damaged("an expression length past the end",
            [](OlderImage &, Bytes &b) { be32(b, 2862, 70000); });
    damaged("remote index records past the end", [](OlderImage &, Bytes &b) { be16(b, 2877, 9000); });
    damaged("remote records past the end", [](OlderImage &, Bytes &b) { be16(b, 2912, 2); });
    for (const Damage &d : damages)
        expectRefused(d);
}

TEST(DamagedImage, BoardBlobsThatRunPastTheirBoundsAreRefused)
{
    struct Blob
    {
        const char *what;
        std::vector<Bytes> blobs;
        std::uint8_t index;
        std::uint16_t blobCount; // as the first block gives it
    };
    const Blob cases[] = {
        {"a line record shorter than its fields", {serialBlob(100)}, 0, 1},
        {"a line record length below its head", {serialBlob(4)}, 0, 1},
        {"a line record longer than the blob", {serialBlob(266, 32, 256)}, 0, 1},
        {"a board block shorter than its fields", {serialBlob(266, 20)}, 0, 1},
        {"a blob count beyond the blobs there are", {serialBlob(266)}, 1, 2},
    };
    for (const Blob &t : cases) {
        OlderImage img;
        for (const Bytes &b : t.blobs)
            img.blob(b);
        img.card(0, 18, 4, {t.index});
        Bytes b = img.bytes();
        be16(b, 225, t.blobCount);
        expectRefused({t.what, b});
    }
}

TEST(WriteXmlDocument, TheXmlGoesBesideTheImageWholeAndForTheOwnerOnly)
{
    const auto dir = std::filesystem::temp_directory_path() /
                     ("image2xml-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto image = dir / "plant.bin";
    {
        std::ofstream out(image, std::ios::binary);
        const Bytes b = goodImage().bytes();
        out.write(reinterpret_cast<const char *>(b.data()), std::streamsize(b.size()));
    }
    Strings messages;
    platform::NoticeEdge edge([&](const platform::Notice &n) {
        messages.push_back(n.text);
        return false;
    });
    ASSERT_TRUE(image2xml::WriteXmlDocument("rtu.xsd", image.string())) << messages.size();
    const auto xml = dir / "plant.xml";
    ASSERT_TRUE(std::filesystem::exists(xml));
    struct stat st{};
    ASSERT_EQ(::stat(xml.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const platform::xml::XmlDocument back = platform::xml::XmlDocument::parseFile(xml.string());
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(platform::xml::nodeName(back.root()), "Rtu");
    EXPECT_EQ(ChildNames(back.root()).front(), "Ident");
    // xmllint, an independent parser, reads it as well-formed.
    EXPECT_EQ(std::system(("xmllint --noout " + xml.string() + " 2>/dev/null").c_str()), 0);

    // A damaged image and a missing one leave the earlier XML as it was and write no other.
    const auto before = std::filesystem::file_size(xml);
    {
        std::ofstream out(image, std::ios::binary | std::ios::trunc);
        out.write("short", 5);
    }
    messages.clear();
    EXPECT_FALSE(image2xml::WriteXmlDocument("", image.string()));
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(xml), before);
    messages.clear();
    EXPECT_FALSE(image2xml::WriteXmlDocument("", (dir / "none.bin").string()));
    EXPECT_EQ(messages, Strings{"The image " + (dir / "none.bin").string() + " cannot be opened."});
    EXPECT_FALSE(std::filesystem::exists(dir / "none.xml"));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto &e : std::filesystem::directory_iterator(dir))
        ++files;
    EXPECT_EQ(files, 2u) << "no temporary file is left";
    std::filesystem::remove_all(dir);

    EXPECT_EQ(image2xml::XmlPathOf("a/b.bin"), "a/b.xml");
    EXPECT_EQ(image2xml::XmlPathOf("a/b.img"), "a/b.img.xml");
}

// An image file is taken in only as far as its counts reach: fed through a pipe with 64 MB
// after its CRC, the conversion stops reading once it has the image.
TEST(WriteXmlDocument, TheImageIsReadOnlyAsFarAsItsCountsReach)
{
    const auto dir = std::filesystem::temp_directory_path() /
                     ("image2xml-fifo-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto image = dir / "plant.bin";
    ASSERT_EQ(::mkfifo(image.c_str(), 0600), 0);
    const Bytes good = goodImage().bytes();
    constexpr std::size_t kAfter = std::size_t(64) << 20;
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    std::size_t taken = 0;
    std::thread feeder([&] {
        const int fd = ::open(image.c_str(), O_WRONLY);
        if (fd < 0)
            return;
        Bytes chunk = good;
        for (std::size_t sent = 0; sent < good.size() + kAfter;) {
            const ssize_t n = ::write(fd, chunk.data(), chunk.size());
            if (n <= 0)
                break; // the reader has closed the pipe
            sent += std::size_t(n);
            taken = sent;
            chunk.assign(std::min<std::size_t>(1 << 16, good.size() + kAfter - sent), 0x55);
        }
        ::close(fd);
    });
    Strings messages;
    platform::NoticeEdge edge([&](const platform::Notice &n) {
        messages.push_back(n.text);
        return false;
    });
    const bool written = image2xml::WriteXmlDocument("", image.string());
    feeder.join();
    std::signal(SIGPIPE, previous);
    EXPECT_TRUE(written) << ::testing::PrintToString(messages);
    EXPECT_TRUE(std::filesystem::exists(dir / "plant.xml"));
    // What the pipe and the stream's buffer hold beyond the image, no more.
    EXPECT_LT(taken, good.size() + (std::size_t(1) << 20));
    std::filesystem::remove_all(dir);
}
