// A conversion run as a test asks for it, and once more without the document's Ident element:
// the image's fixed texts come from none of its attributes, so only the bytes they set may differ.
#pragma once

#include "support/ReferenceCrc.h"
#include "support/WithoutIdent.h"

#include "platform/core/Notice.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace support {

// Block 1 opens the image; its bytes 0-162 are the identity text and the seven fields the Ident
// attributes fill (Serial at 8 ... NominalVoltage at 153, 10 wide). The image ends in its CRC.
inline constexpr std::size_t kIdentBytes = 163;
inline constexpr std::size_t kCrcBytes = 2;

inline std::vector<std::uint8_t> bytesOfFile(const std::filesystem::path &p)
{
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The image of a document without its Ident against the image of the document: the same but for
// the Ident's bytes, which are zero, and the CRC, which still closes.
inline void expectSameImageButIdent(const std::vector<std::uint8_t> &with,
                                    const std::vector<std::uint8_t> &without)
{
    ASSERT_EQ(without.size(), with.size()) << "image without Ident";
    ASSERT_GT(with.size(), kIdentBytes + kCrcBytes);
    for (std::size_t i = 0; i < kIdentBytes; ++i)
        ASSERT_EQ(int(without[i]), 0) << "image without Ident, byte " << i;
    for (std::size_t i = kIdentBytes; i + kCrcBytes < with.size(); ++i)
        ASSERT_EQ(int(without[i]), int(with[i])) << "image without Ident, byte " << i;
    if (referenceCrc16(with.data(), with.size()) == 0) {
        EXPECT_EQ(referenceCrc16(without.data(), without.size()), 0) << "image without Ident: CRC";
    }
}

// Runs convert(path) (the image "provaupl.bin" lands in the current folder) and returns its
// result, its notices passed on as they come. When the document converts and has an Ident
// element, converts it again without it, under the same name in a folder of its own and with the
// same answers, and checks that this converts too, with the same notices and the same image but
// for the Ident's bytes. (A refused document may owe its refusal to the element's content, such
// as an entity the parser warns about.) The caller's folder and notices are left as its own
// conversion left them.
template <class Convert>
int convertAlsoWithoutIdent(Convert convert, const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();

    std::vector<std::string> notices;
    std::vector<bool> answers;
    const platform::NoticeEdge *self = nullptr;
    int result = 0;
    {
        const platform::NoticeEdge listen([&](const platform::Notice &n) {
            notices.push_back(n.text);
            answers.push_back(self->passOn(n));
            return answers.back();
        });
        self = &listen;
        result = convert(path.string());
    }
    const std::string stripped = withoutIdent(text);
    if (result != 1 || stripped == text)
        return result;
    const std::vector<std::uint8_t> image =
        bytesOfFile(std::filesystem::current_path() / "provaupl.bin");

    const std::filesystem::path previous = std::filesystem::current_path();
    char pattern[] = "/tmp/noident-XXXXXX";
    if (!mkdtemp(pattern)) {
        ADD_FAILURE() << "no folder for the conversion without Ident";
        return result;
    }
    const std::filesystem::path dir = pattern;
    const std::filesystem::path strippedPath = dir / path.filename();
    std::ofstream(strippedPath, std::ios::binary) << stripped;
    std::vector<std::string> strippedNotices;
    std::size_t asked = 0;
    int strippedResult = 0;
    {
        const platform::NoticeEdge quiet([&](const platform::Notice &n) {
            strippedNotices.push_back(n.text);
            return asked < answers.size() && answers[asked++];
        });
        std::filesystem::current_path(dir);
        strippedResult = convert(strippedPath.string());
        std::filesystem::current_path(previous);
    }
    const std::vector<std::uint8_t> strippedImage =
        strippedResult == 1 ? bytesOfFile(dir / "provaupl.bin") : std::vector<std::uint8_t>();
    std::filesystem::remove_all(dir);

    EXPECT_EQ(strippedResult, 1) << "the document without Ident: "
                                 << ::testing::PrintToString(strippedNotices);
    if (strippedResult == 1) {
        EXPECT_EQ(strippedNotices, notices) << "the document without Ident";
        expectSameImageButIdent(image, strippedImage);
    }
    return result;
}

} // namespace support
