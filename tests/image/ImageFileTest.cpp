// The image file with its CRC trailer: written atomically, owner-only, the header left out.
#include "image/ImageFile.h"
#include "image/CCrc16.h"

#include "platform/core/Error.h"

#include "support/HexCompare.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>
#include <stdlib.h>
#include <sys/stat.h>

using namespace image;
using support::toHex;

namespace {

// A folder of its own per case, gone with the case.
class Folder
{
public:
    Folder()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vrno_image_XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        m_dir = pattern;
    }
    ~Folder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    const std::filesystem::path &dir() const { return m_dir; }

private:
    std::filesystem::path m_dir;
};

std::string hexAt(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t width)
{
    return offset + width > bytes.size() ? "<past end>" : toHex(bytes.subspan(offset, width));
}

std::vector<std::uint8_t> readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

unsigned modeOf(const std::string &path)
{
    struct stat st
    {
    };
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

std::size_t filesIn(const std::filesystem::path &dir)
{
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir),
                                                  std::filesystem::directory_iterator()));
}

TEST(ImageFile, AppendsTheCrcLowByteFirstReadableByTheOwnerOnly)
{
    Folder folder;
    const std::string path = (folder.dir() / "digits.bin").string();
    const std::string digits = "123456789";
    const std::vector<std::uint8_t> image(digits.begin(), digits.end());
    CCrc16 crc;
    std::uint16_t shown = 0;
    ImageFile::Write(path, image, 0, crc, [&](std::uint16_t v) { shown = v; });
    EXPECT_EQ(shown, 0xBB3D);
    EXPECT_EQ(toHex(readFile(path)), "31 32 33 34 35 36 37 38 39 3D BB");
    EXPECT_EQ(modeOf(path), 0600u);
}

TEST(ImageFile, EmptyDataGetsAZeroTrailer)
{
    Folder folder;
    const std::string path = (folder.dir() / "empty.bin").string();
    CCrc16 crc;
    ImageFile::Write(path, {}, 0, crc);
    EXPECT_EQ(toHex(readFile(path)), "00 00");
}

TEST(ImageFile, HeaderIsLeftOutOfTheCrc)
{
    Folder folder;
    const std::string path = (folder.dir() / "h.iod").string();
    std::vector<std::uint8_t> image(256, 0xAA);
    const std::string digits = "123456789";
    image.insert(image.end(), digits.begin(), digits.end());
    CCrc16 crc;
    ImageFile::Write(path, image, 256, crc);
    EXPECT_EQ(hexAt(readFile(path), 265, 2), "3D BB");
    image[0] = 0x00;
    image[255] = 0x01;
    ImageFile::Write(path, image, 256, crc);
    EXPECT_EQ(hexAt(readFile(path), 265, 2), "3D BB");
}

TEST(ImageFile, AFailureLeavesTheEarlierFileAndNoTemporaryFile)
{
    Folder folder;
    const std::string path = (folder.dir() / "keep.bin").string();
    const std::vector<std::uint8_t> first{1, 2, 3};
    CCrc16 crc;
    ImageFile::Write(path, first, 0, crc);
    const auto before = readFile(path);
    const std::size_t files = filesIn(folder.dir());

    const std::vector<std::uint8_t> second{4, 5, 6, 7};
    EXPECT_THROW(ImageFile::Write(path, second, 0, crc,
                                  [](std::uint16_t) { throw platform::IoError("refused"); }),
                 platform::IoError);
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(filesIn(folder.dir()), files);

    EXPECT_THROW(ImageFile::Write((folder.dir() / "missing" / "x.bin").string(), second, 0, crc),
                 platform::IoError);
    EXPECT_FALSE(std::filesystem::exists(folder.dir() / "missing"));
}

} // namespace
