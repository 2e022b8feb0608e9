// The equation program section: every BOOLEAN_EXPRESSIONS text compiled into one program of
// 8-byte items, between the dataset table and the routing table. No header of its own: the
// general block carries its length in bytes (5991) and its equation count (5995).
//
// Offset  Size  Field (both words little-endian, unlike the rest of the image)
//   8k     4    operand word of item k (type code, real, or table number in byte 0)
//   8k+4   4    code of item k (point number > 0, or an operator/end code)
//
// The compiled set (program, operands of each point, copy equations) is shared with the
// point tables, which print each point's equation numbers, and with the logic block, which
// writes the copy equations as test-command pairs.
#pragma once

#include "dbpush/compiler/EquationSet.h"
#include "dbpush/compiler/ImageSections.h"

#include <memory>

namespace platform::db {
class Connection;
}

namespace dbpush {

struct CompileMaps;

// The point lookups of the equation compiler over one compile's plant: each table is read
// once, never once per operand.
class EquationOperands
{
public:
    EquationOperands(platform::db::Connection &db, const CompileMaps &maps);

    std::optional<EquationOperand> find(std::int32_t automIndex,
                                        bool withoutBitstringOutputs) const;
    // The automation index recorded for a running point number; -1 when none.
    std::int64_t automIndexOf(std::int32_t pointNumber) const;

private:
    const CompileMaps &m_maps;
    // First centre-0 IEC_ADDR_LIST row of each automation index: its ID_PT.
    std::unordered_map<std::int32_t, std::int32_t> m_idOfIndex;
    // Type code of each point id, from the first table that holds it; the bitstring command
    // outputs apart, as one lookup does not see them.
    std::unordered_map<std::int32_t, std::uint8_t> m_type, m_outputType;
    std::unordered_map<std::int32_t, std::int32_t> m_indexOfNumber;
};

class EquationProgramSection : public ImageSection
{
public:
    explicit EquationProgramSection(std::shared_ptr<EquationSet> result = {});

    void LoadEquations(CompileContext &ctx);
    std::uint32_t programLength() const;
    std::uint32_t equationCount() const { return m_set->count; }
    void Write(platform::ByteWriter &out);

    bool Compile(CompileContext &ctx) override
    {
        LoadEquations(ctx);
        return true;
    }
    // 5991: the length in bytes, 5995: the equation count.
    std::uint32_t Count(std::size_t offset) const override;
    void Write(CompileContext &, platform::ByteWriter &out) override { Write(out); }
    // Reads the program the general block announces into readItems() (EquationItemsFromBytes);
    // a negative length (a failed equation compile), more than kMaxEquations equations or a
    // length that is not whole items is refused.
    void Read(SectionReadContext &ctx, platform::ByteReader &in) override;
    const std::vector<image::EquationItem> &readItems() const { return m_read; }

    const EquationSet &set() const { return *m_set; }

private:
    std::shared_ptr<EquationSet> m_set;
    std::vector<image::EquationItem> m_read;
};

} // namespace dbpush
