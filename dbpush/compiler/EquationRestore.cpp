#include "dbpush/compiler/EquationRestore.h"

#include "dbpush/compiler/EquationSet.h"
#include "dbpush/compiler/EquationText.h"

#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <optional>
#include <vector>

namespace dbpush {

bool RestoreBooleanExpressions(platform::db::Connection &db, std::span<const std::uint8_t> section,
                               std::uint32_t count, const AutomIndexOfPoint &automIndexOf,
                               std::string &error)
{
    error.clear();
    if (count == 0)
        return true;
    if (count > kMaxEquations) {
        error = "the image holds " + std::to_string(count) + " equations, more than the " +
                std::to_string(kMaxEquations) + " of a plant";
        return false;
    }
    if (section.size() % 8 != 0) {
        error = "the equation program of " + std::to_string(section.size()) +
                " bytes is no whole number of items";
        return false;
    }
    const std::vector<image::EquationItem> items = EquationItemsFromBytes(section);
    const std::span<const image::EquationItem> program(items);
    std::optional<std::int32_t> unknown;
    const EquationOperandNumber number = [&](std::uint32_t, std::int32_t pointNumber) {
        const std::int64_t index = automIndexOf ? automIndexOf(pointNumber) : -1;
        if (index < 0 && !unknown)
            unknown = pointNumber;
        return index;
    };
    // Each equation starts one item after the previous one's end item.
    std::vector<std::string> texts;
    for (std::size_t at = 0, e = 1; e <= count; ++e) {
        std::size_t used = 0;
        const std::optional<std::string> text =
            at < program.size() ? EquationToText(program.subspan(at), number, &used)
                                : std::nullopt;
        if (unknown) {
            error = "equation " + std::to_string(e) + " names point " + std::to_string(*unknown) +
                    ", which the image's address table does not hold";
            return false;
        }
        if (!text) {
            error = "equation " + std::to_string(e) + " of " + std::to_string(count) +
                    " cannot be read back from the image's equation program";
            return false;
        }
        texts.push_back(*text);
        at += used;
    }
    WriteBooleanExpressions(db, texts);
    return true;
}

void WriteBooleanExpressions(platform::db::Connection &db, std::span<const std::string> texts)
{
    platform::db::Statement insert =
        db.prepare("INSERT INTO BOOLEAN_EXPRESSIONS (INDX, EXPR_STR) VALUES (?, ?)");
    for (std::size_t e = 0; e < texts.size(); ++e) {
        insert.reset();
        insert.bindAll({static_cast<long long>(e + 1), texts[e]});
        insert.step();
    }
}

} // namespace dbpush
