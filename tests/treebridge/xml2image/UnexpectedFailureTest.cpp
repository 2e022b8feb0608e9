// A failure the reading does not expect (here: memory that cannot be had) while the document is
// walked: the conversion fails with the unexpected-error box and leaves the log as it stood.
#include "treebridge/xml2image/CConvContext.h"
#include "treebridge/xml2image/Converter.h"

#include "platform/core/Notice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

namespace {

// An allocation of exactly this many bytes fails; 0 lets every allocation through.
std::atomic<std::size_t> refusedSize{0};

} // namespace

void *operator new(std::size_t n)
{
    if (n != 0 && n == refusedSize.load())
        throw std::bad_alloc();
    if (void *p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

using namespace treebridge;

class UnexpectedFailureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previous = std::filesystem::current_path();
        char pattern[] = "/tmp/treebridge-oom-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        std::filesystem::current_path(folder);
    }
    void TearDown() override
    {
        refusedSize = 0;
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
    }

    std::vector<std::string> notices;
    platform::NoticeEdge edge{[this](const platform::Notice &n) {
        notices.push_back(n.text);
        return false;
    }};
    std::filesystem::path folder, previous;
};

TEST_F(UnexpectedFailureTest, AFailedAllocationInTheWalkShowsTheUnexpectedErrorAndLogsNothing)
{
    std::ofstream(folder / "plant1.xml")
        << "<Rtu xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
           "<Point xsi:type=\"SinglePoint\" Wtt=\"false\"/></Rtu>";
    // The expression program's buffer, taken by the walk after the points.
    refusedSize = CConvContext::kProgramBufferSize;
    const int result = ConvertXmlToImage((folder / "plant1.xml").string());
    refusedSize = 0;

    EXPECT_EQ(result, -1);
    EXPECT_EQ(notices, std::vector<std::string>{"Errore inaspettato durante il parsing"});
    EXPECT_FALSE(std::filesystem::exists(folder / "provaupl.bin"));
    std::ifstream log(folder / "plant1.log", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
    // Only the two opening lines: the stamp and the loaded file.
    const std::string loaded = "Loaded configuration XML database =\r\n\t " +
                               (folder / "plant1.xml").string() + "\r\n";
    ASSERT_GE(text.size(), loaded.size());
    EXPECT_EQ(text.substr(text.size() - loaded.size()), loaded);
    EXPECT_EQ(text.find('\n'), text.size() - loaded.size() - 1);
}

} // namespace
