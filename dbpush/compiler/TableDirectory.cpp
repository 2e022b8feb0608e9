#include "dbpush/compiler/TableDirectory.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include <algorithm>
#include <array>

namespace dbpush {
namespace {

constexpr std::array<TableKind, 2> kAutomationTables{{{0, 89}, {1, 35}}};

constexpr std::size_t kEntrySize = 5;

} // namespace

std::span<const TableKind> AutomationTableKinds()
{
    return kAutomationTables;
}

TableDirectory::TableDirectory(std::string name, std::span<const TableKind> kinds)
    : m_name(std::move(name)), m_kinds(kinds.begin(), kinds.end())
{}

const TableKind *TableDirectory::kindOf(std::uint8_t typeCode) const
{
    for (const TableKind &k : m_kinds)
        if (k.typeCode == typeCode)
            return &k;
    return nullptr;
}

void TableDirectory::add(std::uint8_t typeCode, std::uint16_t recordSize, std::uint16_t count,
                         std::vector<std::uint8_t> records)
{
    add(ImageTableEntry{typeCode, recordSize, count, std::move(records)});
}

void TableDirectory::add(ImageTableEntry entry)
{
    const std::string what = m_name + " table of code " + std::to_string(entry.typeCode);
    const TableKind *kind = kindOf(entry.typeCode);
    if (!kind)
        throw platform::Error(what + ": no such table");
    if (entry.recordSize != kind->recordSize)
        throw platform::Error(what + ": records of " + std::to_string(entry.recordSize) +
                              " bytes, the table has " + std::to_string(kind->recordSize));
    if (entry.records.size() != std::size_t{entry.recordSize} * entry.count)
        throw platform::Error(what + ": " + std::to_string(entry.records.size()) + " bytes for " +
                              std::to_string(entry.count) + " records");
    if (find(entry.typeCode))
        throw platform::Error(what + ": compiled twice");
    if (entry.count == 0)
        return;
    m_entries.push_back(std::move(entry));
}

std::uint16_t TableDirectory::tableCount() const
{
    return static_cast<std::uint16_t>(m_entries.size());
}

const ImageTableEntry *TableDirectory::find(std::uint8_t typeCode) const
{
    for (const ImageTableEntry &e : m_entries)
        if (e.typeCode == typeCode)
            return &e;
    return nullptr;
}

std::vector<const ImageTableEntry *> TableDirectory::inImageOrder() const
{
    std::vector<const ImageTableEntry *> out;
    for (const TableKind &k : m_kinds)
        if (const ImageTableEntry *e = find(k.typeCode))
            out.push_back(e);
    return out;
}

void TableDirectory::write(platform::ByteWriter &out) const
{
    for (const ImageTableEntry *e : inImageOrder()) {
        const std::size_t start = out.pos();
        out.u8(e->typeCode);
        out.u16be(e->recordSize);
        out.u16be(e->count);
        out.bytes(e->records);
        if (out.pos() - start != kEntrySize + e->records.size())
            throw platform::Error(m_name + " table written with a wrong length");
    }
}

std::vector<ImageTableEntry> TableDirectory::read(platform::ByteReader &in, std::size_t count) const
{
    std::vector<ImageTableEntry> out;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string field = m_name + " entry " + std::to_string(i + 1);
        const std::size_t at = in.offset();
        ImageTableEntry e;
        e.typeCode = in.u8(field + " type code");
        e.recordSize = in.u16be(field + " record size");
        e.count = in.u16be(field + " record count");
        const TableKind *kind = kindOf(e.typeCode);
        if (!kind)
            throw platform::FormatError(at, field + " type code",
                                        "unknown type code " + std::to_string(e.typeCode));
        if (e.recordSize != kind->recordSize)
            throw platform::FormatError(at + 1, field + " record size",
                                        "records of " + std::to_string(e.recordSize) +
                                            " bytes, type code " + std::to_string(e.typeCode) +
                                            " has " + std::to_string(kind->recordSize));
        if (std::any_of(out.begin(), out.end(),
                        [&](const ImageTableEntry &o) { return o.typeCode == e.typeCode; }))
            throw platform::FormatError(at, field + " type code",
                                        "type code " + std::to_string(e.typeCode) + " met twice");
        in.checkCount(e.count, e.recordSize, field + " record count");
        e.records = in.bytes(std::size_t{e.recordSize} * e.count, field + " records");
        out.push_back(std::move(e));
    }
    return out;
}

} // namespace dbpush
