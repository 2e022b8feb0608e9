#include "dbpush/points/PointTable.h"

#include "dbpush/compiler/PointIndexRegistry.h"
#include "dbpush/points/RestoreLog.h"
#include "platform/bytes/ByteReader.h"

namespace dbpush {

bool TakeTableRecords(const PointTable &table, std::uint16_t size, const std::string &name,
                      PointIndexRegistry &registry,
                      std::vector<std::vector<std::uint8_t>> &records, RestoreLog &log)
{
    if (table.recordSize != size) {
        log.warn(name + ": record size " + std::to_string(table.recordSize) + " instead of " +
                 std::to_string(size));
        return false;
    }
    if (table.records.size() != std::size_t{table.count} * table.recordSize) {
        log.warn(name + ": " + std::to_string(table.count) + " records announced, " +
                 std::to_string(table.records.size()) + " bytes present");
        return false;
    }
    for (std::size_t i = 0; i < table.count; ++i) {
        const auto record = table.recordAt(i);
        platform::ByteReader r(record);
        registry.AppendTypeIndex(table.typeCode, r.i32be("PointNumber"));
        records.emplace_back(record.begin(), record.end());
    }
    return true;
}

} // namespace dbpush
