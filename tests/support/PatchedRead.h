// A table of byte patches over a good body, each of which the read must refuse at its place.
#pragma once

#include "support/HexCompare.h"

#include "platform/core/Error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace support {

struct PatchCase
{
    const char *what;
    std::size_t at; // in the body
    const char *bytes;
    std::size_t errorAt; // in the body
    const char *field;
};

// read(body) throws FormatError at baseOffset + errorAt under field for every case.
template <class Read>
void expectPatchesRefused(const std::vector<std::uint8_t> &good, std::size_t baseOffset,
                          std::span<const PatchCase> cases, Read read)
{
    for (const PatchCase &c : cases) {
        std::vector<std::uint8_t> body = good;
        const std::vector<std::uint8_t> patch = fromHex(c.bytes);
        std::copy(patch.begin(), patch.end(), body.begin() + std::ptrdiff_t(c.at));
        try {
            read(body);
            ADD_FAILURE() << c.what << ": read";
        } catch (const platform::FormatError &e) {
            EXPECT_EQ(e.offset(), baseOffset + c.errorAt) << c.what << ": " << e.what();
            EXPECT_EQ(e.field(), c.field) << c.what << ": " << e.what();
        }
    }
}

} // namespace support
