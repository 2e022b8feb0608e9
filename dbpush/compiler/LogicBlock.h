// The automation logic block section (layout in LogicBlockLayout.h): one pass over the
// plant's logics, multicast test commands, loads, load triggers, network anomalies, test
// commands and IEC 61850 entries. Every fault is a compile message and the pass goes on, so
// that one run reports them all; rows beyond a section's slots are reported, never written.
//
// The pass adds one card point to the IEC address map for each relay card that holds a load's
// open command and rewrites the general block's point count to match.
#pragma once

#include "dbpush/compiler/EquationSet.h"
#include "dbpush/compiler/ImageSections.h"
#include "dbpush/compiler/LogicBlockLayout.h"

#include <memory>
#include <vector>

namespace dbpush {

class AutomationLogicBlock : public RawReadSection
{
public:
    static constexpr std::size_t kSize = 485188;

    // equations: the compile's equation set, whose copy equations become test-command pairs.
    explicit AutomationLogicBlock(std::shared_ptr<const EquationSet> equations = {},
                                  std::shared_ptr<LogicBlockResults> results = {});

    void CompileLogicBlock(CompileContext &ctx);
    // Writes the filled block and lets it go; a second write needs a new fill.
    void WriteLogicBlock(platform::ByteWriter &out);

    bool Compile(CompileContext &ctx) override
    {
        CompileLogicBlock(ctx);
        return true;
    }
    void Write(CompileContext &, platform::ByteWriter &out) override { WriteLogicBlock(out); }
    // The fixed-size block as it stands (its slot reads are the rebuild's).
    void Read(SectionReadContext &, platform::ByteReader &in) override
    {
        keepRead(in, kSize, "automation logic block");
    }

    const std::vector<std::uint8_t> &bytes() const { return m_bytes; }
    const LogicBlockResults &results() const { return *m_results; }

private:
    std::shared_ptr<const EquationSet> m_equations;
    std::shared_ptr<LogicBlockResults> m_results;
    std::vector<std::uint8_t> m_bytes;
};

} // namespace dbpush
