// The calculated single points with their contributors (saved query QryRiepilogoCalcolati),
// and the calculated-point records of one cell built from them.
#pragma once

#include "dbpush/points/AutomationKeyLookup.h"
#include "dbpush/points/CalculatedPointRecord.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class ByteWriter;
}
namespace platform::db {
class Connection;
}

namespace dbpush {

class CDAOQryRiepilogoCalcolati
{
public:
    explicit CDAOQryRiepilogoCalcolati(platform::db::Connection &db) : m_db(db) {}

    // A calculated point as the single-point compiler's loader gives it: its time-tag flag
    // and its point index.
    struct CalculatedPoint
    {
        std::uint8_t timeTag = 0;
        std::uint32_t pointIndex = 0;
    };
    using CalculatedPointLoader = std::function<std::vector<CalculatedPoint>()>;

    // The point indexes (low 16 bits) of every calculated point of the plant, time-tagged ones
    // after the others and each group by index; the cell plays no part.
    bool GetListaIECCalcolati(int cell, const CalculatedPointLoader &load,
                              std::vector<std::uint16_t> &list);
    // The image's number of a single point (by IndiceSPI); 0 for a point the single-point
    // compiler left out.
    using PointNumberLookup = std::function<std::uint32_t(std::uint32_t indiceSpi)>;
    // A calculated point whose record cannot be built: the run must be refused.
    struct Refusal
    {
        std::uint32_t pointIndex = 0; // IndiceSPI
        std::string reason;
    };

    // Builds one record per calculated point for the cell; false for cell -1. The records
    // carry the points' image numbers, as the single-point records do (without a lookup, the
    // indexes as they are). The cell's rows of the query are read once, by name.
    bool BuildRecords(int cell, const CalculatedPointLoader &load,
                      const AutomationKeyLookup &keyOf, const PointNumberLookup &numberOf = {});
    // One contributor row of a calculated point, in the query's order.
    struct ContributorRow
    {
        std::int32_t contributor = 0; // IECContrib
        bool contributorTimeTag = false; // TTContrib
        bool pointTimeTag = false; // TTSPCS
        std::int32_t operatoreBool = 0;
    };
    // Fills the record from its point type on with the contributor rows of the calculated
    // point indiceSpi; false (with a refusal) when they cannot all be written.
    bool FillContributors(std::uint32_t indiceSpi, const std::vector<ContributorRow> &rows,
                          const PointNumberLookup &numberOf, CalculatedPointRecord &record);
    // The points of the last build whose records are incomplete.
    const std::vector<Refusal> &refusals() const { return m_refusals; }
    bool IsReady() const { return true; }
    int GetRecordCount() const { return static_cast<int>(m_records.size()); }
    const std::vector<CalculatedPointRecord> &records() const { return m_records; }
    // Writes the records of the last build in image form.
    void Serialize(platform::ByteWriter &out) const;

private:
    platform::db::Connection &m_db;
    std::vector<CalculatedPointRecord> m_records;
    std::vector<Refusal> m_refusals;
    int m_cell = 0;
};

} // namespace dbpush
