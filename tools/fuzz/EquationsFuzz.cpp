// The automation equations on arbitrary input: a statement text from a plant compiles to items
// or to exactly one message, never more items than an equation may hold; the items of a
// program section read back from an image give texts or stop, and never read past the bytes.
#include "FuzzSupport.h"

#include "dbpush/compiler/EquationLanguage.h"
#include "dbpush/compiler/EquationText.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const auto lookup = [](std::int32_t index, bool) -> std::optional<dbpush::EquationOperand> {
        if (index < 1 || index > 5000)
            return std::nullopt;
        return dbpush::EquationOperand{std::uint8_t(1 + index % 20), index};
    };
    const auto number = [](std::uint32_t, std::int32_t point) -> std::int64_t { return point; };
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        const std::string_view text(reinterpret_cast<const char *>(rest.data()), rest.size());
        const dbpush::EquationParse parse = dbpush::CompileEquation(text, lookup);
        fuzz::require(parse.ok() != parse.items.empty(), "items or a message, never both");
        fuzz::require(parse.items.size() <= dbpush::kMaxEquationItems, "items within bound");
        if (parse.ok())
            (void)dbpush::EquationToText(parse.items, number);
    } else {
        const std::vector<image::EquationItem> items = dbpush::EquationItemsFromBytes(rest);
        fuzz::require(items.size() == rest.size() / 8, "one item per eight bytes");
        std::vector<std::string> texts;
        (void)dbpush::EquationsToText(items, data[0] / 2, texts, number);
        fuzz::require(texts.size() <= std::size_t(data[0] / 2), "no more texts than equations");
    }
    return 0;
}
