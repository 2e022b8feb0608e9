// Reads the plant database into the plain structs that the section writers take. Every value
// goes in as a bound parameter; table and column names are this file's own constants.
#pragma once

#include "dbpush/compiler/CellRecord.h"
#include "dbpush/compiler/CompileMaps.h"
#include "dbpush/compiler/GeneralBlockData.h"
#include "dbpush/compiler/LineRecords.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::db {
class Connection;
}

namespace dbpush {

class CConfigHWCella;
class CEquipaggiamento;
class CParametriIdentificazione;
class PlantProblems;

class PlantReader
{
public:
    explicit PlantReader(platform::db::Connection &db) : m_db(db) {}

    // COD_PROD of the first CNFRTU_DB_VERS row; nothing when the table, column or row is missing.
    std::optional<std::string> productCode();
    // Whether the table holds a row (for the cell tables: a row of that cell).
    bool hasRow(const char *table);
    bool hasCellRow(const char *table, int cell);
    int numCelle();

    std::vector<IecAddrRow> iecAddrRows();
    // The point ids (index column values) of the points the Marlux editors make: each row of a
    // Marlux table with its point, whether the point has IEC_ADDR_LIST rows or not.
    std::vector<std::int32_t> marluxPointIds();
    std::vector<DatasetRow> datasetRows();

    ConfigurationStampData configurationStamp();
    GeneralBlockInput generalBlockInput(const CompileMaps &maps, PlantProblems &problems);
    std::optional<FaultRecorderRangeData> faultRecorderRange();
    ComunicationsData comunications();
    LineRecordsInput lineRecords();
    // The cell's record from the rows read for that cell (the cards in table order) and the
    // card parameter tables.
    CellRecordInput cellRecordInput(const CConfigHWCella &cell,
                                    std::span<const CEquipaggiamento> cards,
                                    const std::map<int, int> &boardPositions);
    static IdentificationData identification(const CParametriIdentificazione &id, int rtuType);

private:
    GeneralParametersData generalParameters();
    std::vector<ZoneRow> zones(const CompileMaps &maps, PlantProblems &problems);

    platform::db::Connection &m_db;
};

} // namespace dbpush
