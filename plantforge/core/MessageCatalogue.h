// The numbered user texts of plantforge: number -> exact text.
#pragma once

#include <QString>

#include <vector>

namespace plantforge {

class MessageCatalogue
{
public:
    // Longest text a lookup returns; longer entries are cut.
    static constexpr int kMaxLength = 999;

    // The text of `number`, or an empty text when the catalogue has none.
    static QString text(int number);
    static bool contains(int number);
    // Every number that has a text, ascending.
    static std::vector<int> numbers();
};

// Catalogue lookup under the name the editors use.
QString LoadMessage(int number);

} // namespace plantforge
