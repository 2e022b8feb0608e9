// A private current folder for each case (the converter writes into the current folder), the
// notices the library shows, and the bytes of the image it left.
#pragma once

#include "platform/core/Notice.h"
#include "support/ReferenceCrc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace treebridge_test {

inline const char *kXsi = "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";

// A configuration root around body.
inline std::string rtu(const std::string &body)
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Rtu ") + kXsi + ">" + body +
           "</Rtu>\n";
}

// One point every convertible configuration needs (a document without points fails).
inline const char *kOnePoint = "<Point xsi:type=\"SinglePoint\" Wtt=\"false\"/>";
// The same with a source, as a configuration the plant is rebuilt from needs: the rebuild names
// a point without a source element and makes no plant.
inline const char *kOneSourcedPoint =
    "<Point xsi:type=\"SinglePoint\" Wtt=\"false\"><Automation/></Point>";

class ConversionFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previous = std::filesystem::current_path();
        char pattern[] = "/tmp/treebridge-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        std::filesystem::current_path(folder);
    }
    void TearDown() override
    {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
    }

    std::string writeXml(const std::string &text, const std::string &name = "plant1.xml")
    {
        std::ofstream(folder / name, std::ios::binary) << text;
        return (folder / name).string();
    }
    static std::vector<std::uint8_t> readFile(const std::filesystem::path &p)
    {
        std::ifstream f(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }
    std::vector<std::uint8_t> image() const { return readFile(folder / "provaupl.bin"); }
    bool exists(const std::string &name) const { return std::filesystem::exists(folder / name); }
    std::string logText(const std::string &name = "plant1.log") const
    {
        const std::vector<std::uint8_t> b = readFile(folder / name);
        return {b.begin(), b.end()};
    }

    std::vector<std::string> notices;
    platform::NoticeEdge edge{[this](const platform::Notice &n) {
        notices.push_back(n.text);
        return false;
    }};
    std::filesystem::path folder, previous;
};

// The hex text of n bytes from at ("" past the end).
inline std::string hexAt(const std::vector<std::uint8_t> &b, std::size_t at, std::size_t n)
{
    static const char *digits = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = at; i < at + n && i < b.size(); ++i) {
        if (!out.empty())
            out += ' ';
        out += digits[b[i] >> 4];
        out += digits[b[i] & 15];
    }
    return out;
}

} // namespace treebridge_test
