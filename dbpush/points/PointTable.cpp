#include "dbpush/points/PointTable.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"

namespace dbpush {

void PointTable::write(platform::ByteWriter &out) const
{
    out.u8(typeCode).u16be(recordSize).u16be(count).bytes(records);
}

PointTable PointTable::read(platform::ByteReader &in)
{
    PointTable t;
    t.typeCode = in.u8("TableType");
    t.recordSize = in.u16be("RecordSize");
    t.count = in.u16be("RecordCount");
    in.checkCount(t.count, t.recordSize, "Records");
    t.records = in.bytes(std::size_t{t.count} * t.recordSize, "Records");
    return t;
}

} // namespace dbpush
