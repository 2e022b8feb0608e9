#include "dbpush/compiler/EquationProgramSection.h"

#include "dbpush/compiler/CompileMaps.h"
#include "dbpush/compiler/EquationText.h"
#include "dbpush/compiler/FieldCodec.h"
#include "dbpush/compiler/GeneralBlock.h"
#include "dbpush/compiler/PlantProblems.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

namespace dbpush {
namespace {

// Where a point id is looked for, in this order; the first table holding it decides.
struct PointSource
{
    const char *table;
    const char *column;
    const char *wtt; // condition on WTT, or none
    std::uint8_t code;
    bool output;     // a bitstring command output
};

constexpr PointSource kSources[] = {
    {"SINGLEPOINTINFORMATION", "INDICESPI", "False", 1, false},
    {"SINGLEPOINTINFORMATION", "INDICESPI", "True", 7, false},
    {"DOUBLEPOINTINFORMATION", "INDICEDPI", "False", 2, false},
    {"DOUBLEPOINTINFORMATION", "INDICEDPI", "True", 8, false},
    {"BITSTRING32BIT", "INDICEBITS", "False", 5, false},
    {"BITSTRING32BIT", "INDICEBITS", "True", 11, false},
    {"MEASUREDNORMALIZEDVALUE", "INDICEMNV", "False", 3, false},
    {"MEASUREDNORMALIZEDVALUE", "INDICEMNV", "True", 9, false},
    {"SINGLECOMMAND", "INDICESC", "False", 13, false},
    {"DOUBLECOMMAND", "INDICEDC", "False", 14, false},
    {"SETPOINTCOMMAND", "INDICESPC", nullptr, 16, false},
    {"BITSTRING32BIT_OUTPUT", "INDICEBITOUT", "False", 17, true},
    {"BITSTRING32BIT_OUTPUT", "INDICEBITOUT", "True", 26, true},
};

} // namespace

EquationOperands::EquationOperands(platform::db::Connection &db, const CompileMaps &maps)
    : m_maps(maps)
{
    for (const AutomIndexRow &r : maps.RowsInTableOrder)
        if (r.centro == 0)
            m_idOfIndex.try_emplace(r.automIndx, r.idPt);
    for (const PointSource &s : kSources) {
        if (!db.hasTable(s.table))
            continue;
        std::string sql = std::string("SELECT [") + s.column + "] FROM [" + s.table + "]";
        if (s.wtt)
            sql += std::string(" WHERE WTT = ") + s.wtt;
        platform::db::Statement q = db.prepare(sql);
        auto &into = s.output ? m_outputType : m_type;
        while (q.step()) {
            const platform::db::Value v = q.column(0);
            if (!v.isNull())
                into.try_emplace(static_cast<std::int32_t>(v.toInt()), s.code);
        }
    }
    for (const auto &[id, entry] : maps.IecAddrMap)
        m_indexOfNumber.try_emplace(entry.pointNumber, entry.automIndx);
}

std::optional<EquationOperand> EquationOperands::find(std::int32_t automIndex,
                                                      bool withoutBitstringOutputs) const
{
    const auto row = m_idOfIndex.find(automIndex);
    if (row == m_idOfIndex.end())
        return std::nullopt;
    const std::int32_t id = row->second;
    auto type = m_type.find(id);
    if (type == m_type.end()) {
        if (withoutBitstringOutputs)
            return std::nullopt;
        type = m_outputType.find(id);
        if (type == m_outputType.end())
            return std::nullopt;
    }
    return EquationOperand{type->second, m_maps.pointNumberOf(id)};
}

std::int64_t EquationOperands::automIndexOf(std::int32_t pointNumber) const
{
    const auto it = m_indexOfNumber.find(pointNumber);
    return it == m_indexOfNumber.end() ? -1 : it->second;
}

EquationProgramSection::EquationProgramSection(std::shared_ptr<EquationSet> result)
    : m_set(result ? std::move(result) : std::make_shared<EquationSet>())
{
}

void EquationProgramSection::LoadEquations(CompileContext &ctx)
{
    *m_set = EquationSet{};
    if (!ctx.db.hasTable("BOOLEAN_EXPRESSIONS"))
        return;
    std::vector<std::string> texts;
    platform::db::Statement rows =
        ctx.db.prepare("SELECT EXPR_STR, INDX FROM BOOLEAN_EXPRESSIONS ORDER BY rowid");
    bool tooLong = false;
    while (rows.step()) {
        if (texts.size() == kMaxEquations) {
            ctx.problems.message("Too many equations");
            break;
        }
        std::string text = rows.column(0).toText();
        // A longer text does not fit the statement buffer; cutting it would compile another
        // equation than the one stored.
        if (!ctx.problems.textFits("BOOLEAN_EXPRESSIONS",
                                   "INDX = " + std::to_string(rows.column(1).toInt()), "EXPR_STR",
                                   text, kMaxEquationText))
            tooLong = true;
        texts.push_back(std::move(text));
    }
    if (texts.empty() || tooLong)
        return;
    const EquationOperands operands(ctx.db, ctx.maps);
    *m_set = CompileEquations(
        texts,
        [&operands](std::int32_t index, bool withoutOutputs) {
            return operands.find(index, withoutOutputs);
        },
        [&operands](std::uint32_t, std::int32_t number) { return operands.automIndexOf(number); });
    if (!m_set->ok())
        ctx.problems.message(m_set->message);
}

std::uint32_t EquationProgramSection::programLength() const
{
    return m_set->ok() ? static_cast<std::uint32_t>(m_set->length) : 0;
}

std::uint32_t EquationProgramSection::Count(std::size_t offset) const
{
    return offset == GeneralBlock::kEquationLength ? programLength() : equationCount();
}

void EquationProgramSection::Read(SectionReadContext &ctx, platform::ByteReader &in)
{
    const std::uint32_t length = ctx.block.fields().equationLength;
    const std::uint32_t count = ctx.block.fields().equationCount;
    // A compile whose equations failed leaves a negative length.
    if (static_cast<std::int32_t>(length) < 0)
        throw platform::FormatError(GeneralBlock::kEquationLength, "equation program length",
                                    "the equations of this image failed to compile");
    if (count > kMaxEquations)
        throw platform::FormatError(GeneralBlock::kEquationCount, "equation count",
                                    std::to_string(count) + " equations; an image holds at most " +
                                        std::to_string(kMaxEquations));
    if (length % 8 != 0)
        throw platform::FormatError(in.offset(), "equation program",
                                    "its " + std::to_string(length) +
                                        " bytes are not whole 8-byte items");
    const std::vector<std::uint8_t> bytes = in.bytes(length, "equation program");
    m_read = EquationItemsFromBytes(bytes);
}

void EquationProgramSection::Write(platform::ByteWriter &out)
{
    if (!m_set->ok())
        return;
    for (const image::EquationItem &it : m_set->program) {
        out.u32le(it.operand);
        out.u32le(static_cast<std::uint32_t>(it.code));
    }
}

} // namespace dbpush
