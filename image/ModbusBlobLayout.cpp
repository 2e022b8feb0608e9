#include "image/ModbusBlobLayout.h"

#include "image/LayoutFieldIo.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include <string>

namespace image {
// Named apart from the other layouts' helpers, which share a unity build's file.
namespace modbus_blob {
namespace {

using L = ModbusBlobLayout;
using F = ModbusBlobFields;
using layout_io::FieldReader;
using layout_io::FieldWriter;
using layout_io::lengthAtLeast;
using platform::ByteReader;
using platform::ByteWriter;

// Each record's layout after its length word (slaves) or from its start (poll entries,
// points), field by field in offset order: one walk for both directions (Io is FieldWriter
// with const fields, or FieldReader).

template <class Io, class Slave> void walkSlave(Io &io, Slave &s, bool ethernet)
{
    io.u16(s.line, "slave line");
    io.u16(s.number, "slave number");
    if (ethernet)
        io.u32(s.remoteIp, "REM_IP_ADDR");
    io.u32(s.alarmPoint, "alarm point");
    io.u8(s.alarmWtt, "alarm WTT");
    io.spare(1);
    io.u8(s.address, "SLV_ADDR");
    io.u8(s.entryCount, "poll entry count");
    io.u8(s.flags, "exception flags");
    io.spare(1);
    io.u16(s.firstEntry, "first poll entry");
}

template <class Io, class Entry> void walkPollEntry(Io &io, Entry &e)
{
    io.u8(e.kind, "poll entry kind");
    io.u8(e.function, "poll entry function");
    io.u16(e.first, "first register");
    io.u16(e.last, "last register");
    io.u16(e.count, "register count");
    io.spare(4);
}

// The words every point record starts with: line, slave, read word, POINT_ADDR.
template <class Io, class Rec> void walkHead(Io &io, Rec &r)
{
    io.u16(r.line, "point line");
    io.u16(r.slave, "point slave");
    io.u16(r.read, "read word");
    io.u16(r.address, "POINT_ADDR");
}

template <class Io, class Rec> void walkPoint(Io &io, Rec &r)
{
    walkHead(io, r);
    io.u16(r.point, "point number");
    io.spare(2);
}

template <class Io, class Rec> void walkDouble(Io &io, Rec &r)
{
    walkHead(io, r);
    io.u16(r.read2, "second read word");
    io.u16(r.address2, "POINT_ADDR_2");
    io.u16(r.point, "point number");
    io.u8(r.negato, "NEGATO");
    io.spare(1);
    io.u16(r.filter, "filter time");
}

template <class Io, class Rec> void walkMeasure(Io &io, Rec &r)
{
    walkHead(io, r);
    io.u16(r.point, "point number");
    io.u16(r.dataRed, "DATA_RED");
    io.u16(r.scale, "scale marker");
    for (auto &t : r.thresholds)
        io.u16(t, "threshold");
    io.u8(r.bits, "state bits");
    io.spare(1);
}

template <class Io, class Rec> void walkFloat(Io &io, Rec &r)
{
    walkHead(io, r);
    io.u16(r.point, "point number");
    io.f32(r.dataRed, "TMSF_DATA_RED");
    io.f32(r.hysteresis, "TMA_Isteresi");
    io.f32(r.zeroValue, "TMSF_SupZeroVal");
    for (auto &t : r.thresholds)
        io.f32(t, "threshold");
    io.u8(r.bits, "state bits");
    io.spare(1);
}

template <class T> std::uint16_t count(const std::vector<T> &v)
{
    return static_cast<std::uint16_t>(v.size());
}

template <class Rec, class Walk>
void writeRecords(ByteWriter &out, const std::vector<Rec> &records, L::Record r, Walk walk)
{
    out.u16be(count(records));
    out.u32be(static_cast<std::uint32_t>(records.size() * L::SizeOf(r)));
    FieldWriter io(out);
    for (const Rec &rec : records)
        walk(io, rec);
}

template <class Rec, class Walk>
void readRecords(ByteReader &in, std::vector<Rec> &records, L::Record r, Walk walk)
{
    const std::uint16_t n = in.u16be("point section count");
    in.u32be("point section length");
    const std::uint16_t stride = L::SizeOf(r);
    in.checkCount(n, stride, "point section records");
    for (std::uint16_t i = 0; i < n; ++i) {
        ByteReader rec = in.sub(stride, "point record");
        FieldReader io(rec);
        walk(io, records.emplace_back());
    }
}

// The walks as callables for writeRecords and readRecords.
#define WALK(fn) [](auto &io, auto &r) { fn(io, r); }

// Hands the section's records of its kind's record and their walk to fn; nothing for None.
template <class Section, class Fn> void withRecords(Section &s, L::Record r, Fn fn)
{
    switch (r) {
    case L::Record::None:
        break;
    case L::Record::Point:
        fn(s.points, WALK(walkPoint));
        break;
    case L::Record::Double:
        fn(s.doubles, WALK(walkDouble));
        break;
    case L::Record::Measure:
        fn(s.measures, WALK(walkMeasure));
        break;
    case L::Record::Float:
        fn(s.floats, WALK(walkFloat));
        break;
    }
}

void readLines(ByteReader &in, F &f, std::uint16_t lines)
{
    in.checkCount(lines, 8, "line records");
    for (std::uint16_t i = 0; i < lines; ++i) {
        const std::uint16_t size = lengthAtLeast(in, 8, "line record length");
        const std::uint16_t number = in.u16be("line number");
        const std::uint16_t kind = in.u16be("line kind");
        ByteReader rec = in.sub(size - 6, "line record");
        const bool known = f.ethernet ? (kind >= 8 && kind <= 10) : kind == 8;
        if (!known)
            continue; // another card program's line: stepped over by its length
        rec.u16be("parameter block length");
        ByteReader params = rec.sub(ModbusLineRecordLayout::kParams, "line parameter block");
        F::Line &l = f.lines.emplace_back();
        l.number = number;
        l.kind = kind;
        if (kind == ModbusLineRecordLayout::kTcpKind)
            l.tcp = ModbusLineRecordLayout::ReadTcp(params);
        else
            l.serial = ModbusLineRecordLayout::ReadSerial(params);
    }
}

void readSlavesAndPoll(ByteReader &in, F &f)
{
    const std::uint16_t least = f.ethernet ? L::kEthernetSlaveSize : L::kSlaveSize;
    in.checkCount(f.block.slaveCount, least, "slave records");
    for (std::uint16_t i = 0; i < f.block.slaveCount; ++i) {
        const std::uint16_t size = lengthAtLeast(in, least, "slave record length");
        ByteReader rec = in.sub(size - 2, "slave record");
        FieldReader io(rec);
        walkSlave(io, f.slaves.emplace_back(), f.ethernet);
    }
    const std::size_t pollAt = in.offset();
    ByteReader poll = in.sub(f.block.pollBytes, "poll table");
    // Bytes after the last whole entry belong to none.
    for (std::size_t i = 0; i < f.block.pollBytes / L::kPollEntrySize; ++i) {
        ByteReader rec = poll.sub(L::kPollEntrySize, "poll entry");
        FieldReader io(rec);
        walkPollEntry(io, f.poll.emplace_back());
    }
    for (const F::Slave &s : f.slaves)
        if (std::size_t(s.firstEntry) + s.entryCount > f.poll.size())
            throw platform::FormatError(pollAt + std::size_t(s.firstEntry) * L::kPollEntrySize,
                                        "poll entry",
                                        "slave " + std::to_string(s.number) + " names entries " +
                                            std::to_string(s.firstEntry) + " to " +
                                            std::to_string(s.firstEntry + s.entryCount - 1) +
                                            " of " + std::to_string(f.poll.size()));
}

void readSections(ByteReader &in, F &f)
{
    in.checkCount(f.block.sectionCount, 1, "point sections");
    for (std::uint16_t i = 0; i < f.block.sectionCount; ++i) {
        F::PointSection &s = f.sections.emplace_back();
        s.kind = in.u8("point section kind");
        const L::Record r = L::RecordOf(s.kind, f.ethernet);
        withRecords(s, r, [&](auto &records, auto walk) { readRecords(in, records, r, walk); });
    }
}

std::vector<std::uint8_t> writeBlob(const F &f, const BoardBlobVariant &variant)
{
    ByteWriter out;
    FieldWriter io(out);
    BoardBlob::WriteHeader(out, variant);
    const std::string_view tag = L::Tag(f.ethernet, f.doubleCard);
    out.fixedText(tag, tag.size());
    GenericBoardBlockFields block = f.block;
    block.lineCount = count(f.lines);
    block.slaveCount = count(f.slaves);
    block.sectionCount = count(f.sections);
    block.pollBytes = static_cast<std::uint16_t>(f.poll.size() * L::kPollEntrySize);
    GenericBoardBlockLayout::Write(out, block, false);
    for (const F::Line &l : f.lines)
        if (l.kind == ModbusLineRecordLayout::kTcpKind)
            ModbusLineRecordLayout::WriteTcp(out, l.number, l.tcp);
        else
            ModbusLineRecordLayout::WriteSerial(out, l.number, l.kind, l.serial);
    for (const F::Slave &s : f.slaves) {
        out.u16be(f.ethernet ? L::kEthernetSlaveSize : L::kSlaveSize);
        walkSlave(io, s, f.ethernet);
    }
    for (const F::PollEntry &e : f.poll)
        walkPollEntry(io, e);
    for (const F::PointSection &s : f.sections) {
        out.u8(s.kind);
        const L::Record r = L::RecordOf(s.kind, f.ethernet);
        withRecords(s, r, [&](auto &records, auto walk) { writeRecords(out, records, r, walk); });
    }
    return out.take();
}

F readBlob(std::span<const std::uint8_t> body, std::size_t baseOffset, bool ethernet,
           bool doubleCard)
{
    ByteReader in(body, baseOffset);
    ModbusBlobFields f;
    f.ethernet = ethernet;
    f.doubleCard = doubleCard;
    f.block = GenericBoardBlockLayout::Read(in, false);
    readLines(in, f, f.block.lineCount);
    readSlavesAndPoll(in, f);
    readSections(in, f);
    return f;
}

#undef WALK

} // namespace
} // namespace modbus_blob

ModbusBlobLayout::Record ModbusBlobLayout::RecordOf(std::uint8_t kind, bool ethernet)
{
    switch (kind) {
    case 0:
    case 1:
    case 10:
    case 12:
    case 15:
    case 16:
        return Record::Point;
    case 13:
    case 14:
        return Record::Double;
    case 2:
    case 3:
    case 11:
        return Record::Measure;
    case 22:
    case 23:
        return ethernet ? Record::None : Record::Float;
    default:
        return Record::None;
    }
}

std::uint16_t ModbusBlobLayout::SizeOf(Record r)
{
    switch (r) {
    case Record::Point:
        return 12;
    case Record::Double:
        return 18;
    case Record::Measure:
        return 24;
    case Record::Float:
        return 40;
    case Record::None:
        break;
    }
    return 0;
}

std::string_view ModbusBlobLayout::Tag(bool ethernet, bool doubleCard)
{
    return ethernet ? (doubleCard ? "METD" : "METH") : (doubleCard ? "MDBD" : "MDBS");
}

std::vector<std::uint8_t> ModbusBlobLayout::Write(const ModbusBlobFields &fields,
                                                  const BoardBlobVariant &variant)
{
    return modbus_blob::writeBlob(fields, variant);
}

ModbusBlobFields ModbusBlobLayout::Read(std::span<const std::uint8_t> body, std::size_t baseOffset,
                                        bool ethernet, bool doubleCard)
{
    return modbus_blob::readBlob(body, baseOffset, ethernet, doubleCard);
}

} // namespace image
