#include "dbpush/compiler/EquationText.h"

#include "platform/bytes/ByteReader.h"
#include "platform/text/NumberText.h"

namespace dbpush {
namespace {

// What an item pops and how it prints.
enum class Shape { Infix, Not, Spaced, Call, Compare, Assign };

struct CodeText
{
    std::int32_t code;
    int operands;
    Shape shape;
    const char *name;
};

constexpr CodeText kCodes[] = {
    {-1, 2, Shape::Assign, " := "},   {-2, 2, Shape::Infix, " + "},
    {-3, 2, Shape::Infix, " * "},     {-4, 2, Shape::Infix, " ^ "},
    {-5, 1, Shape::Not, "~"},         {-6, 2, Shape::Spaced, "FFJK"},
    {-7, 2, Shape::Spaced, "TAB"},    {-10, 2, Shape::Infix, " / "},
    {-11, 2, Shape::Infix, " * "},    {-12, 2, Shape::Infix, " - "},
    {-13, 2, Shape::Infix, " + "},    {-23, 2, Shape::Spaced, "POW"},
    {-24, 3, Shape::Call, "MEDIA"},   {-25, 3, Shape::Call, "RITARDO"},
    {-26, 3, Shape::Spaced, "MAT"},   {-101, 5, Shape::Call, "ALGCP01"},
    {-102, 3, Shape::Call, "ALGCP04"}, {-103, 4, Shape::Call, "ALGCP05"},
    {-104, 5, Shape::Call, "ALGCP06"}, {-105, 4, Shape::Call, "ALGCP07"},
    {-106, 4, Shape::Call, "ALGCP08"}, {-107, 4, Shape::Call, "ALGCP09"},
    {-108, 3, Shape::Call, "ALGCP10"}, {-109, 4, Shape::Call, "ALGCP12"},
    {-110, 2, Shape::Call, "ALGCP13"}, {-111, 4, Shape::Call, "ALGCP14"},
    {-112, 4, Shape::Call, "CHEZY"},  {-113, 4, Shape::Call, "CHEZYADIM"},
    {-114, 4, Shape::Call, "GAUCKLER"}, {-115, 2, Shape::Call, "AREARETT"},
    {-116, 3, Shape::Call, "AREATRAPISO"}, {-117, 4, Shape::Call, "AREATRAP"},
    {-130, 2, Shape::Compare, "hld"}, {-131, 3, Shape::Spaced, "f23"},
    {-132, 2, Shape::Compare, "id_eq"}, {-133, 2, Shape::Compare, "id_gt"},
    {-134, 2, Shape::Compare, "id_lt"}, {-135, 2, Shape::Compare, "id_ge"},
    {-136, 2, Shape::Compare, "id_le"}, {-137, 2, Shape::Compare, "cns_eq"},
    {-138, 2, Shape::Compare, "cns_gt"}, {-139, 2, Shape::Compare, "cns_lt"},
    {-140, 2, Shape::Compare, "cns_ge"}, {-141, 2, Shape::Compare, "cns_le"},
    {-142, 4, Shape::Spaced, "Tck"},
};

const CodeText *codeText(std::int32_t code)
{
    for (const CodeText &c : kCodes)
        if (c.code == code)
            return &c;
    return nullptr;
}

// A text on the stack and whether its value is digital, so that an OR or AND between analog
// values prints as the keyword: "+" and "*" would re-read as add and multiply.
struct Value
{
    std::string text;
    bool digital = false;
};

std::string beforeDot(const std::string &s)
{
    return s.substr(0, s.find('.'));
}

} // namespace

std::optional<std::string> EquationToText(std::span<const image::EquationItem> items,
                                          const EquationOperandNumber &number,
                                          std::size_t *used)
{
    std::vector<Value> stack;
    std::optional<std::string> result;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const image::EquationItem &it = items[i];
        if (it.code > 0) {
            const std::uint8_t type = it.operand & 0xFF;
            stack.push_back(
                {std::to_string(number(it.operand, it.code)), DigitalOperandType(type)});
            continue;
        }
        if (it.code == image::EquationCode::kConstant) {
            // The C locale's "%f": a decimal comma would read back as an argument separator.
            stack.push_back({platform::text::fixedText(double(image::EquationConstant(it))),
                             false});
            continue;
        }
        if (it.code == image::EquationCode::kTable || it.code == image::EquationCode::kMatrix) {
            stack.push_back({std::to_string(it.operand & 0xFF), false});
            continue;
        }
        if (it.code == image::EquationCode::kEnd) {
            if (!result || !stack.empty())
                return std::nullopt;
            if (used)
                *used = i + 1;
            return result;
        }
        const CodeText *c = codeText(it.code);
        if (!c || stack.size() < std::size_t(c->operands) || result)
            return std::nullopt;
        std::vector<Value> args(stack.end() - c->operands, stack.end());
        stack.resize(stack.size() - c->operands);
        Value out;
        switch (c->shape) {
        case Shape::Assign:
            result = args[0].text + " := " + args[1].text + " ;";
            continue;
        case Shape::Infix: {
            const bool digital = args[0].digital && args[1].digital;
            const char *op = c->name;
            if (it.code == image::EquationCode::kOr && !digital)
                op = " OR ";
            if (it.code == image::EquationCode::kAnd && !digital)
                op = " AND ";
            out.text = "(" + args[0].text + op + args[1].text + ")";
            out.digital = it.code == image::EquationCode::kOr ||
                          it.code == image::EquationCode::kAnd ||
                          it.code == image::EquationCode::kXor;
            break;
        }
        case Shape::Not:
            out.text = args[0].text.starts_with("(") ? "~" + args[0].text
                                                     : "~(" + args[0].text + ")";
            out.digital = true;
            break;
        case Shape::Spaced:
            out.text = std::string(c->name) + "( ";
            for (std::size_t k = 0; k < args.size(); ++k)
                out.text += (k ? " , " : "") + args[k].text;
            out.text += " ) ";
            break;
        case Shape::Call:
            out.text = std::string(c->name) + "(";
            for (std::size_t k = 0; k < args.size(); ++k)
                out.text += (k ? " , " : "") + args[k].text;
            out.text += ")";
            break;
        case Shape::Compare: {
            const bool cut = it.code != image::EquationCode::kHld;
            out.text = std::string(c->name) + "(" + (cut ? beforeDot(args[0].text) : args[0].text) +
                       " , " + (cut ? beforeDot(args[1].text) : args[1].text) + ")";
            break;
        }
        }
        stack.push_back(std::move(out));
    }
    return std::nullopt;
}

bool EquationsToText(std::span<const image::EquationItem> program, std::size_t count,
                     std::vector<std::string> &texts, const EquationOperandNumber &number)
{
    texts.clear();
    if (count == 0)
        return false;
    std::size_t at = 0;
    for (std::size_t e = 0; e < count; ++e) {
        std::size_t used = 0;
        std::optional<std::string> text =
            at < program.size() ? EquationToText(program.subspan(at), number, &used)
                                : std::nullopt;
        if (!text)
            return false;
        texts.push_back(std::move(*text));
        at += used;
    }
    return true;
}

std::vector<image::EquationItem> EquationItemsFromBytes(std::span<const std::uint8_t> bytes)
{
    // Whole items only: a cut last item is left out.
    platform::ByteReader in(bytes.first(bytes.size() - bytes.size() % 8));
    std::vector<image::EquationItem> items;
    while (!in.atEnd()) {
        const std::uint32_t operand = in.u32le("equation item operand");
        items.push_back({operand, static_cast<std::int32_t>(in.u32le("equation item code"))});
    }
    return items;
}

} // namespace dbpush
