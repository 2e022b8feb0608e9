// Address list, dataset list and zones: the first restores of a rebuild, and the maps the later
// ones look points up in. A point's ID_PT is its running number in the address table.
#include "dbpush/rebuild/PlantTableRestore.h"

#include "dbpush/compiler/GeneralBlock.h"
#include "dbpush/compiler/IecAddressTables.h"
#include "dbpush/rebuild/ImageReadBack.h"
#include "dbpush/rebuild/RestoreTransaction.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

namespace dbpush {
namespace {

// Zone table of the general block: 32 entries of BE32 command point, BE32 single point.
constexpr std::size_t kZoneTable = GeneralBlock::kZones;
constexpr int kZones = 32;
constexpr std::size_t kZoneEntrySize = GeneralBlock::kZoneEntrySize;
// Centres 6 and 7 have no rows in the plant.
constexpr int kRestoredCentres = 6;

} // namespace

std::int32_t RebuildMaps::autom(std::uint32_t number) const
{
    if (number == 0)
        return 0;
    const auto it = addresses.find(static_cast<std::int32_t>(number));
    return it == addresses.end() ? 0 : it->second.automIndx;
}

int RebuildMaps::FindZoneSlot(std::uint32_t number) const
{
    const auto it = zoneSlots.find(number);
    return it == zoneSlots.end() ? 0 : it->second;
}

PlantTableRestore::PlantTableRestore(platform::db::Connection &db, const ImageReadBack &image,
                                     RebuildMaps &maps)
    : m_db(db), m_image(image), m_maps(maps)
{}

void PlantTableRestore::ReadZoneTable()
{
    const GeneralBlockFields g = m_image.general.fields();
    m_maps.zoneSlots.clear();
    m_maps.zones.clear();
    for (int z = 0; z < kZones; ++z) {
        ZoneSlotEntry entry;
        entry.commandPoint = g.zones[z].commandPoint;
        entry.singlePoint = g.zones[z].singlePoint;
        if (entry.singlePoint != 0)
            m_maps.zoneSlots[entry.singlePoint] = z + 1;
        m_maps.zones[z] = entry;
    }
}

void PlantTableRestore::RestoreIecAddressList()
{
    const std::size_t rows = m_image.addressRows;
    if (rows == 0)
        return;
    // Every row is read before the first is written.
    std::vector<IecAddrEntry> entries;
    entries.reserve(rows);
    for (std::size_t r = 0; r < rows; ++r) {
        IecAddrEntry e = IecAddressTables::ReadIecAddrRow(m_image.addressTable, rows, r);
        for (int c = kRestoredCentres; c < 8; ++c)
            e.iecAddr[c] = e.commAddr[c] = 0;
        entries.push_back(e);
    }
    RunRestore(m_db, [&] {
        platform::db::Statement insert = m_db.prepare(
            "INSERT INTO IEC_ADDR_LIST (ID_PT, IEC_ADDR, COMM_ADDR, AUTOM_INDX, CENTRO) "
            "VALUES (?, ?, ?, ?, ?)");
        for (const IecAddrEntry &e : entries)
            for (int c = 0; c < kRestoredCentres; ++c) {
                insert.bindAll({e.pointNumber, e.iecAddr[c], e.commAddr[c], e.automIndx, c});
                insert.step();
                insert.reset();
            }
    });
    m_maps.addresses.clear();
    for (const IecAddrEntry &e : entries)
        m_maps.addresses[e.pointNumber] = e;
}

void PlantTableRestore::RestoreDatasetList()
{
    const std::vector<DatasetEntry> records = IecAddressTables::ReadDatasetTable(m_image.datasets);
    RunRestore(m_db, [&] {
        platform::db::Statement insert = m_db.prepare(
            "INSERT INTO DATASET_LIST (INDX, TYPE, PRIORITY, DATASETTIME, ID) VALUES (?, ?, ?, ?, ?)");
        for (const DatasetEntry &d : records) {
            insert.bindAll({d.indx, d.type, int(d.priority) - 1,
                            d.datasetTime == 0 ? -1 : d.datasetTime, d.id});
            insert.step();
            insert.reset();
        }
    });
    m_maps.datasets.clear();
    for (const DatasetEntry &d : records)
        m_maps.datasets[d.id] = d;
}

void PlantTableRestore::RestoreZones()
{
    if (m_maps.zones.empty())
        return;
    // The plant holds a point in one zone only: two zones naming one point refuse the table
    // before anything is written.
    std::map<std::uint32_t, int> singleOf, commandOf;
    for (const auto &[z, entry] : m_maps.zones) {
        if (entry.singlePoint == 0)
            continue;
        for (auto [point, seen] : {std::pair{entry.singlePoint, &singleOf},
                                   std::pair{entry.commandPoint, &commandOf}}) {
            if (point == 0)
                continue;
            if (const auto it = seen->find(point); it != seen->end())
                throw platform::FormatError(kZoneTable + kZoneEntrySize * std::size_t(z),
                                            "zone table",
                                            "zones " + std::to_string(it->second) + " and " +
                                                std::to_string(z) + " name point " +
                                                std::to_string(point));
            (*seen)[point] = z;
        }
    }
    RunRestore(m_db, [&] {
        platform::db::Statement insert =
            m_db.prepare("INSERT INTO ZONE (ZONA, ID_TS, ID_TC) VALUES (?, ?, ?)");
        for (const auto &[z, entry] : m_maps.zones) {
            if (entry.singlePoint == 0)
                continue;
            // A zone without a command keeps ID_TC empty: the column is unique, so a 0 would
            // refuse the second such zone.
            const std::int32_t command = m_maps.autom(entry.commandPoint);
            insert.bindAll({z, m_maps.autom(entry.singlePoint),
                            entry.commandPoint != 0 && command != 0 ? platform::db::Value(command)
                                                                    : platform::db::Value()});
            insert.step();
            insert.reset();
        }
    });
}

} // namespace dbpush
