// The sections of the image after the general block and the cell records, in image order. A new
// section is one entry here plus its own file; the entry says when it compiles (CompileStep),
// which general-block count fields it fills and how it writes.
#include "dbpush/compiler/CRtuConfDb.h"

#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

namespace dbpush {

std::vector<ImageSectionEntry> CRtuConfDb::ImageSectionList()
{
    using Step = CompileStep;
    std::vector<ImageSectionEntry> list;

    list.push_back({"point tables",
                    Step::PointTables,
                    {{GeneralBlock::kPointTableCount, 2,
                      [this] { return m_pointTables->GetTableCount(); }}},
                    [this](CompileContext &ctx) {
                        m_pointTables = m_factories.pointTables();
                        return m_pointTables->Compile(ctx, ctx.cellIndex);
                    },
                    [this](CompileContext &, platform::ByteWriter &out) {
                        m_pointTables->WriteTables(out);
                    }});

    list.push_back({"automation tables",
                    Step::PointTables,
                    {{GeneralBlock::kAutomationTableCount, 2,
                      [this] { return m_automation->GetTableCount(); }}},
                    [this](CompileContext &ctx) {
                        m_automation = m_factories.automationTables();
                        return m_automation->Compile(ctx, ctx.cellIndex);
                    },
                    [this](CompileContext &, platform::ByteWriter &out) {
                        m_automation->WriteTables(out);
                    }});

    // The blobs are built at the load (the cell records take their positions) and afresh for
    // the image, as the loaded board compile may be stale.
    list.push_back(
        {"board blobs",
         Step::PointTables,
         {{GeneralBlock::kBoardBlobCount, 2,
           [this] { return m_boards ? std::uint32_t(m_boards->GetBlobCount()) : 0u; }}},
         {},
         [this](CompileContext &ctx, platform::ByteWriter &out) {
             m_boards = m_factories.boards();
             m_boards->Build(ctx);
             const std::size_t blobs = m_boards->GetBlobsSize();
             if (blobs > 0xFFFF)
                 throw platform::CheckFailed("The board configurations take " +
                                             std::to_string(blobs) +
                                             " bytes; the image holds at most 65535");
             out.u16be(static_cast<std::uint16_t>(blobs));
             const std::size_t blobStart = out.pos();
             m_boards->WriteBlobs(out);
             if (out.pos() - blobStart != blobs)
                 throw platform::Error("board blobs differ from their announced size");
         }});

    list.push_back({"automation logic block", Step::Plant, {},
                    [this](CompileContext &ctx) {
                        m_logic = m_factories.logicBlock();
                        m_logic->CompileLogicBlock(ctx);
                        return true;
                    },
                    [this](CompileContext &, platform::ByteWriter &out) {
                        const std::size_t start = out.pos();
                        m_logic->WriteLogicBlock(out);
                        if (out.pos() - start != LogicBlock::kSize)
                            throw platform::Error("automation logic block is not 485188 bytes");
                    }});

    list.push_back({"IEC 61850 section", Step::Plant, {},
                    [this](CompileContext &ctx) {
                        m_iec61850 = m_factories.iec61850();
                        m_iec61850->Build(ctx);
                        return true;
                    },
                    [this](CompileContext &, platform::ByteWriter &out) {
                        m_iec61850->WriteIec61850Section(out);
                    }});

    list.push_back({"IEC address table", Step::Plant, {},
                    [this](CompileContext &ctx) {
                        m_addressTables = m_factories.addressTables();
                        m_addressTables->Check(ctx);
                        return true;
                    },
                    [this](CompileContext &, platform::ByteWriter &out) {
                        m_addressTables->WriteIecAddrTable(out, m_maps);
                    }});

    list.push_back({"dataset table", Step::Plant, {}, {},
                    [this](CompileContext &, platform::ByteWriter &out) {
                        m_addressTables->WriteDatasetTable(out, m_maps);
                    }});

    list.push_back({"equation program",
                    Step::BeforeGeneralBlock,
                    {{GeneralBlock::kEquationCount, 4,
                      [this] { return m_equations->equationCount(); }},
                     {GeneralBlock::kEquationLength, 4,
                      [this] { return m_equations->programLength(); }}},
                    [this](CompileContext &ctx) {
                        m_equations = m_factories.equations();
                        m_equations->LoadEquations(ctx);
                        return true;
                    },
                    [this](CompileContext &, platform::ByteWriter &out) {
                        m_equations->Write(out);
                    }});

    // The routing builders fill their own counts (6006, 6096): a count there is one per row.
    list.push_back({"routing table", Step::Routes, {},
                    [this](CompileContext &ctx) {
                        m_routing = m_factories.routing();
                        m_routing->BuildRoutingTable(ctx);
                        return true;
                    },
                    [this](CompileContext &, platform::ByteWriter &out) {
                        m_routing->WriteRoutingTable(out);
                    }});

    list.push_back({"front-end table", Step::Routes, {},
                    [this](CompileContext &ctx) {
                        m_routing->BuildFrontEndTable(ctx);
                        return true;
                    },
                    [this](CompileContext &, platform::ByteWriter &out) {
                        m_routing->WriteFrontEndTable(out);
                    }});

    list.push_back(
        {"oscillography descriptions",
         Step::PointTables,
         {{GeneralBlock::kOscDescriptionCount, 4,
           [this] { return m_boards ? m_boards->GetOscDescriptionCount() : 0u; }}},
         {},
         [this](CompileContext &, platform::ByteWriter &out) {
             m_boards->WriteOscDescriptions(out);
         }});

    return list;
}

} // namespace dbpush
