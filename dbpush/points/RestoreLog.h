// What a restore met on its way: warnings for links it skipped and records it could not
// place. A restore that skipped anything is not a success.
#pragma once

#include <string>
#include <vector>

namespace dbpush {

struct RestoreLog
{
    std::vector<std::string> messages;
    int skipped = 0;
    // The messages of the skips: what of the image the plant lacks.
    std::vector<std::string> skippedTexts;

    void warn(std::string text) { messages.push_back(std::move(text)); }
    void skip(std::string text)
    {
        ++skipped;
        skippedTexts.push_back(text);
        warn(std::move(text));
    }
};

} // namespace dbpush
