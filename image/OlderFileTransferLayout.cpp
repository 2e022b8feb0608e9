#include "image/OlderFileTransferLayout.h"

#include "image/LayoutFieldIo.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"

namespace image {
namespace {

using layout_io::FieldReader;
using layout_io::FieldWriter;
using platform::ByteReader;
using platform::ByteWriter;

// Each record's layout in offset order: one walk for both directions (Io is FieldWriter with
// const fields, or FieldReader).
template <class Io, class Key> void walkKey(Io &io, Key &k)
{
    io.u16(k.commonAddress, "file-transfer key common address");
    io.u8(k.kind, "file-transfer key kind");
    io.u8(k.cardPosition, "file-transfer key card position");
    io.spare(1, "file-transfer key spare");
}

template <class Io, class Record> void walkRecord(Io &io, Record &r)
{
    for (auto &i : r.intervals) {
        io.u32(i.start, "IecIntervalStart");
        io.u32(i.end, "IecIntervalEnd");
        io.u16(i.commonAddress, "CommonAddres");
    }
    io.u8(r.kind, "file-transfer record kind");
    io.u8(r.cardPosition, "file-transfer card position");
}

template <class Fields, class Walk>
std::vector<Fields> readAll(ByteReader &in, std::size_t count, std::size_t size, const char *what,
                            Walk walk)
{
    in.checkCount(count, size, what);
    std::vector<Fields> out(count);
    FieldReader io(in);
    for (Fields &f : out)
        walk(io, f);
    return out;
}

} // namespace

FileTransferKeyFields OlderFileTransferLayout::KeyOf(const FileTransferRecordFields &r)
{
    return {r.intervals[kSubRtu].commonAddress, r.kind, r.cardPosition};
}

void OlderFileTransferLayout::Write(ByteWriter &out,
                                    std::span<const FileTransferRecordFields> records)
{
    FieldWriter io(out);
    for (const FileTransferRecordFields &r : records) {
        const FileTransferKeyFields key = KeyOf(r);
        walkKey(io, key);
    }
    for (const FileTransferRecordFields &r : records)
        walkRecord(io, r);
}

std::vector<FileTransferKeyFields> OlderFileTransferLayout::ReadKeys(ByteReader &in,
                                                                     std::size_t count)
{
    return readAll<FileTransferKeyFields>(
        in, count, kKeySize, "remote index",
        [](FieldReader &io, FileTransferKeyFields &k) { walkKey(io, k); });
}

std::vector<FileTransferRecordFields> OlderFileTransferLayout::ReadRecords(ByteReader &in,
                                                                           std::size_t count)
{
    return readAll<FileTransferRecordFields>(
        in, count, kRecordSize, "remote records",
        [](FieldReader &io, FileTransferRecordFields &r) { walkRecord(io, r); });
}

} // namespace image
