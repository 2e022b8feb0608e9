#include "dbpush/compiler/IecAddressTables.h"

#include "dbpush/compiler/CompileMaps.h"
#include "dbpush/compiler/GeneralBlock.h"
#include "dbpush/compiler/PlantProblems.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include <string>
#include <vector>

namespace dbpush {
namespace {

// The entries by point number - 1; null where a number has no entry.
std::vector<const IecAddrEntry *> byPointNumber(const CompileMaps &maps)
{
    std::vector<const IecAddrEntry *> rows(maps.highestPointNumber(), nullptr);
    for (const auto &[id, e] : maps.IecAddrMap)
        if (e.pointNumber >= 1)
            rows[static_cast<std::size_t>(e.pointNumber - 1)] = &e;
    return rows;
}

} // namespace

void IecAddressTables::Check(CompileContext &ctx)
{
    const CompileMaps &maps = ctx.maps;
    const std::vector<const IecAddrEntry *> rows = byPointNumber(maps);
    std::size_t filled = 0;
    for (const IecAddrEntry *e : rows)
        filled += e != nullptr;
    if (filled != maps.IecAddrMap.size() || filled != rows.size())
        ctx.problems.report("IEC_ADDR_LIST", "all rows",
                            "the point numbers are not 1 to " + std::to_string(rows.size()) +
                                ", each once");
    const GeneralBlockFields general = ctx.block.fields();
    if (general.iecAddrRows != rows.size())
        ctx.problems.report("IEC_ADDR_LIST", "all rows",
                            "the general block counts " +
                                std::to_string(general.iecAddrRows) +
                                " points, the address table has " + std::to_string(rows.size()));
    if (general.datasetBytes != kDatasetSize * maps.DatasetMap.size())
        ctx.problems.report("DATASET_LIST", "all rows",
                            "the general block gives " +
                                std::to_string(general.datasetBytes) +
                                " bytes of datasets for " + std::to_string(maps.DatasetMap.size()) +
                                " datasets");
}

void IecAddressTables::WriteIecAddrTable(platform::ByteWriter &out, const CompileMaps &maps)
{
    const std::vector<const IecAddrEntry *> rows = byPointNumber(maps);
    const std::size_t start = out.pos();
    for (std::size_t c = 0; c < kColumns; ++c) {
        for (const IecAddrEntry *e : rows) {
            if (!e) {
                out.zeros(kRowSize);
            } else if (c < 8) {
                out.u16be(static_cast<std::uint16_t>(e->commAddr[c] & 0xFFFF));
                out.i32be(e->iecAddr[c]);
            } else {
                out.u16be(0);
                out.i32be(e->automIndx);
            }
        }
    }
    if (out.pos() - start != kColumns * kRowSize * rows.size())
        throw platform::Error("IEC address table written with a wrong length");
}

void IecAddressTables::WriteDatasetTable(platform::ByteWriter &out, const CompileMaps &maps)
{
    const std::size_t start = out.pos();
    for (const auto &[id, e] : maps.DatasetMap) {
        out.u32le(static_cast<std::uint32_t>(e.type));
        out.u32le(static_cast<std::uint32_t>(e.indx));
        out.u8(e.priority);
        out.u32le(static_cast<std::uint32_t>(e.datasetTime));
        out.u32le(static_cast<std::uint32_t>(e.id));
    }
    if (out.pos() - start != kDatasetSize * maps.DatasetMap.size())
        throw platform::Error("dataset table written with a wrong length");
}

IecAddrEntry IecAddressTables::ReadIecAddrRow(std::span<const std::uint8_t> table,
                                              std::size_t rows, std::size_t r)
{
    platform::ByteReader in(table);
    in.checkCount(rows, kColumns * kRowSize, "IEC address table");
    if (r >= rows)
        throw platform::FormatError(0, "IEC address row", "row " + std::to_string(r) +
                                                              " of " + std::to_string(rows));
    IecAddrEntry e;
    for (std::size_t c = 0; c < kColumns; ++c) {
        platform::ByteReader row(table.subspan((c * rows + r) * kRowSize, kRowSize),
                                 (c * rows + r) * kRowSize);
        const std::uint16_t common = row.u16be("common address");
        const std::int32_t address = row.i32be("IEC address");
        if (c < 8) {
            e.commAddr[c] = common;
            e.iecAddr[c] = address;
        } else {
            e.automIndx = address;
        }
    }
    e.pointNumber = static_cast<std::int32_t>(r + 1);
    return e;
}

std::vector<DatasetEntry> IecAddressTables::ReadDatasetTable(std::span<const std::uint8_t> table)
{
    if (table.size() % kDatasetSize != 0)
        throw platform::FormatError(0, "dataset table",
                                    std::to_string(table.size()) +
                                        " bytes is not a whole number of 17-byte records");
    platform::ByteReader in(table);
    std::vector<DatasetEntry> records;
    while (!in.atEnd()) {
        DatasetEntry e;
        e.type = static_cast<std::int32_t>(in.u32le("TYPE"));
        e.indx = static_cast<std::int32_t>(in.u32le("INDX"));
        e.priority = in.u8("PRIORITY");
        e.datasetTime = static_cast<std::int32_t>(in.u32le("DATASETTIME"));
        e.id = static_cast<std::int32_t>(in.u32le("ID"));
        records.push_back(e);
    }
    return records;
}

void IecAddressTables::Write(CompileContext &ctx, platform::ByteWriter &out)
{
    WriteIecAddrTable(out, ctx.maps);
}

void IecAddressTables::Read(SectionReadContext &ctx, platform::ByteReader &in)
{
    const std::uint32_t rows = ctx.block.fields().iecAddrRows;
    const std::size_t cells = in.checkCount(std::uint64_t(rows) * kColumns, kRowSize,
                                            "IEC address table");
    keepRead(in, cells * kRowSize, "IEC address table");
}

void DatasetTable::Write(CompileContext &ctx, platform::ByteWriter &out)
{
    IecAddressTables::WriteDatasetTable(out, ctx.maps);
}

void DatasetTable::Read(SectionReadContext &ctx, platform::ByteReader &in)
{
    const std::uint32_t bytes = ctx.block.fields().datasetBytes;
    if (bytes % IecAddressTables::kDatasetSize != 0)
        throw platform::FormatError(in.offset(), "dataset table",
                                    "its " + std::to_string(bytes) +
                                        " bytes are not whole 17-byte records");
    keepRead(in, bytes, "dataset table");
}

} // namespace dbpush
