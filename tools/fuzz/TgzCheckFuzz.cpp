// Archives on arbitrary bytes: the whole-archive check refuses with CheckFailed or passes, in
// one piece or in many, and both ways agree.
#include "FuzzSupport.h"

#include "platform/archive/TgzCheck.h"
#include "platform/core/Error.h"

#include <string>

namespace {

std::string verdict(const std::uint8_t *data, std::size_t size, std::size_t piece)
{
    try {
        platform::TgzCheck check(1 << 16);
        for (std::size_t at = 0; at < size; at += piece)
            check.feed(data + at, std::min(piece, size - at));
        check.finish();
        return {};
    } catch (const platform::CheckFailed &e) {
        fuzz::require(*e.what() != 0, "a refusal says why");
        return e.what();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string whole = verdict(data, size, size ? size : 1);
    const std::string pieces = verdict(data, size, 3);
    fuzz::require(whole.empty() == pieces.empty(), "the verdict does not depend on the reads");
    return 0;
}
