// The restores of the plant-wide tables from a read-back image: address list, datasets and
// zones, general parameters, IEC 101/104 lines, procedures, routing and Ethernet routes, board
// configurations, file transfer, logics and expressions, IEC 61850. The plant rebuild calls them
// in its order. Each restore checks the fields it takes before it writes (a damaged section is a
// platform::FormatError and writes nothing), binds every value it writes, and runs in one
// transaction unless the caller holds one; a database error rolls back and propagates.
#pragma once

#include "dbpush/compiler/CompileMaps.h"
#include "dbpush/compiler/EquationRestore.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform::db {
class Connection;
}

namespace dbpush {

struct BoardRestoreContext;
struct ImageReadBack;
struct Iec61850Records;
struct LogicBlockRecords;
struct MonitorRestoreLinks;

struct ZoneSlotEntry
{
    std::uint32_t commandPoint = 0;
    std::uint32_t singlePoint = 0;
};

// What the restores of one rebuild share: the lookups filled by the early steps and read by the
// later ones.
struct RebuildMaps
{
    // Running point number -> its addresses and automation index.
    std::map<std::int32_t, IecAddrEntry> addresses;
    // Dataset ID -> its record.
    std::map<std::int32_t, DatasetEntry> datasets;
    // Single-point number of a zone -> ZONA + 1; ZONA -> its two points.
    std::map<std::uint32_t, int> zoneSlots;
    std::map<int, ZoneSlotEntry> zones;
    // Point index of a single point -> fault type of its diagnostic row.
    std::map<std::uint32_t, int> diagnosticCodes;
    // IED number 1-64 -> automation index of its 43SD and of its RTU test single point.
    std::map<int, std::int32_t> ied43sd, iedRtuTest;

    // Automation index of a running point number; 0 for 0 and for numbers without an entry.
    std::int32_t autom(std::uint32_t number) const;
    // Zone slot (1-32) whose single point is number; 0 in none.
    int FindZoneSlot(std::uint32_t number) const;
};

class PlantTableRestore
{
public:
    PlantTableRestore(platform::db::Connection &db, const ImageReadBack &image, RebuildMaps &maps);

    // Zones (called by the read-back's user before any restore; the command restores ask them).
    void ReadZoneTable();
    // Address list, datasets, zones.
    void RestoreIecAddressList();
    void RestoreDatasetList();
    void RestoreZones();
    // General parameters (the one PARAMETRI_GENERALI row).
    void RestoreSntpParameters();
    void RestorePtpParameters();
    void RestoreUserAccounts();
    void RestoreAddressStructure();
    // IEC 101 and 104 lines of the centres.
    void RestoreIec101Lines();
    void RestoreIec104Lines();
    // Procedures, routing and Ethernet routes.
    void RestoreProcedureOptions();
    void RestoreCentreRouting();
    void RestoreCauseLength();
    void RestoreEthernetRoutes();
    // Board configurations of every cell, each looked up on its own cell's cards; ctx carries
    // what the point restores left for the boards, and gets the messages of blobs that were
    // not restored.
    void RestoreBoards(BoardRestoreContext &ctx);
    // File transfer.
    void RestoreFileTransfer();
    void RestoreFileTransferPointIds(const std::string &column, const std::array<int, 8> &codes);
    // Logics and expressions.
    bool RestoreBooleanExpressions();
    void RestoreSoeFileParameters();
    // The logic block's records as its read half gave them.
    void RestoreAutomationLogics(const LogicBlockRecords &records);
    // IEC 61850: the section's entries as its read half gave them.
    void RestoreIec61850(const Iec61850Records &records);

    // The fault-type codes of the file-ready and COMTRADE points, centres 0-7.
    static const std::array<int, 8> kFileReadyCodes;
    static const std::array<int, 8> kComtradeCodes;

private:
    platform::db::Connection &m_db;
    const ImageReadBack &m_image;
    RebuildMaps &m_maps;

    void RestoreOlderBooleanExpressions(const AutomIndexOfPoint &automIndexOf);
};

} // namespace dbpush
