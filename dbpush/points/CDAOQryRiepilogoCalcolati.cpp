// The calculated single points with their contributors (saved query QryRiepilogoCalcolati),
// and the calculated-point records of one cell built from them.
#include "dbpush/points/CDAOQryRiepilogoCalcolati.h"

#include "dbpush/tables/PlantTable.h"

#include <algorithm>
#include <map>

namespace dbpush {

namespace {

// OperatoreBool of the rows -> operator code of the record.
bool operatorCode(std::int32_t op, std::uint8_t &code)
{
    static constexpr std::uint8_t kCodes[] = {0, 2, 4, 1, 3, 5};
    if (op < 0 || op > 5)
        return false;
    code = kCodes[op];
    return true;
}

// The contributors of one cell, by calculated point (IECSPCS), in the query's order.
const char *const kContributors =
    "SELECT [IECSPCS], [IECContrib], [TTContrib], [TTSPCS], [OperatoreBool]"
    " FROM [QryRiepilogoCalcolati] WHERE [IndiceCella] = ?";

} // namespace

bool CDAOQryRiepilogoCalcolati::GetListaIECCalcolati(int, const CalculatedPointLoader &load,
                                                     std::vector<std::uint16_t> &list)
{
    std::vector<CalculatedPoint> points = load();
    const auto before = [](const CalculatedPoint &a, const CalculatedPoint &b) {
        return a.timeTag != b.timeTag ? a.timeTag < b.timeTag : a.pointIndex < b.pointIndex;
    };
    std::sort(points.begin(), points.end(), before);
    points.erase(std::unique(points.begin(), points.end(),
                             [&](const CalculatedPoint &a, const CalculatedPoint &b) {
                                 return !before(a, b) && !before(b, a);
                             }),
                 points.end());
    list.clear();
    for (const CalculatedPoint &p : points)
        list.push_back(static_cast<std::uint16_t>(p.pointIndex));
    return true;
}

bool CDAOQryRiepilogoCalcolati::BuildRecords(int cell, const CalculatedPointLoader &load,
                                             const AutomationKeyLookup &keyOf,
                                             const PointNumberLookup &lookup)
{
    m_refusals.clear();
    const PointNumberLookup numberOf =
        lookup ? lookup : PointNumberLookup([](std::uint32_t index) { return index; });
    if (cell == -1)
        return false;
    m_cell = cell;
    std::vector<std::uint16_t> list;
    if (!GetListaIECCalcolati(cell, load, list))
        return false;
    m_records.assign(list.size(), CalculatedPointRecord{});
    // The cell's contributors in one read, by calculated point, in the query's order.
    std::map<std::uint32_t, std::vector<ContributorRow>> contributors;
    const bool read = ReadPlantRows(m_db, kContributors, {cell}, [&](const PlantRow &row) {
        contributors[static_cast<std::uint32_t>(row.integer("IECSPCS"))].push_back(
            {row.integer("IECContrib"), row.flag("TTContrib"), row.flag("TTSPCS"),
             row.integer("OperatoreBool")});
    });
    static const std::vector<ContributorRow> kNone;
    for (std::size_t i = 0; i < list.size(); ++i) {
        CalculatedPointRecord &record = m_records[i];
        record.cell = static_cast<std::uint8_t>(cell);
        record.automationKey = keyOf(list[i]);
        record.pointIndex = numberOf(list[i]);
        if (!read) {
            m_refusals.push_back({list[i], "its contributors cannot be read"});
            continue;
        }
        const auto it = contributors.find(list[i]);
        FillContributors(list[i], it == contributors.end() ? kNone : it->second, numberOf,
                         record);
    }
    return true;
}

bool CDAOQryRiepilogoCalcolati::FillContributors(std::uint32_t indiceSpi,
                                                 const std::vector<ContributorRow> &rows,
                                                 const PointNumberLookup &numberOf,
                                                 CalculatedPointRecord &record)
{
    const auto refuse = [&](std::string reason) {
        m_refusals.push_back({indiceSpi, std::move(reason)});
        return false;
    };
    const int count = static_cast<int>(rows.size());
    if (count > CalculatedPointRecord::kMaxContributors) {
        ShowBindingMessage(("Calculated contribuents exceded max="
                            + std::to_string(CalculatedPointRecord::kMaxContributors) + "\n")
                               .c_str());
        return refuse(std::to_string(count) + " contributors, a calculated point takes at most " +
                      std::to_string(CalculatedPointRecord::kMaxContributors));
    }
    record.contributorCount = static_cast<std::uint8_t>(count);
    bool complete = true;
    int k = 0;
    for (const ContributorRow &row : rows) {
        const std::uint32_t number = numberOf(static_cast<std::uint32_t>(row.contributor));
        if (number == 0)
            complete = refuse("contributor IndiceSPI = " + std::to_string(row.contributor) +
                              " is not in the image");
        record.contributors[k] = number & 0xFFFF;
        operatorCode(row.operatoreBool, record.operatorCode);
        record.pointType = row.pointTimeTag ? 7 : 1;
        if (row.contributorTimeTag)
            record.timeTagMask[k / 8] |= static_cast<std::uint8_t>(1u << (k % 8));
        ++k;
    }
    return complete;
}

void CDAOQryRiepilogoCalcolati::Serialize(platform::ByteWriter &out) const
{
    for (const CalculatedPointRecord &record : m_records)
        record.write(out);
}

} // namespace dbpush
