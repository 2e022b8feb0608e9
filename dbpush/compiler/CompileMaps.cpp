#include "dbpush/compiler/CompileMaps.h"

#include "dbpush/compiler/PlantProblems.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>

namespace dbpush {

void IecAddrEntry::Fill(std::int32_t v)
{
    // Four equal bytes, as a byte-wise fill leaves them.
    const std::uint32_t b = static_cast<std::uint8_t>(v & 0xFF);
    const auto bytes = static_cast<std::int32_t>(b * 0x01010101u);
    iecAddr.fill(bytes);
    commAddr.fill(bytes);
    automIndx = v;
    pointNumber = v;
}

void DatasetEntry::Fill(std::int32_t v)
{
    type = indx = datasetTime = id = v;
    priority = static_cast<std::uint8_t>(v & 0xFF);
}

void CompileMaps::LoadIecAddrMap(const std::vector<IecAddrRow> &rows, PlantProblems &problems,
                                 std::vector<std::int32_t> unlisted)
{
    IecAddrMap.clear();
    AutomIndexMap.clear();
    CentreRows.clear();
    std::int32_t running = 1;
    IecAddrEntry entry;
    bool first = true;
    std::int32_t previous = 0;

    std::set<std::int32_t> listed;
    for (const IecAddrRow &r : rows)
        listed.insert(r.idPt);
    std::erase_if(unlisted, [&listed](std::int32_t id) { return listed.contains(id); });
    std::sort(unlisted.begin(), unlisted.end());
    unlisted.erase(std::unique(unlisted.begin(), unlisted.end()), unlisted.end());
    auto nextUnlisted = unlisted.begin();
    // The unlisted points below `limit` (all that are left without one), each as a point whose
    // one row names no centre, as the rebuilt plant will hold it.
    const auto numberUnlisted = [&](std::optional<std::int32_t> limit) {
        for (; nextUnlisted != unlisted.end() && (!limit || *nextUnlisted < *limit);
             ++nextUnlisted) {
            IecAddrEntry none;
            none.pointNumber = running;
            IecAddrMap.insert_or_assign(IecAddrMap.end(), *nextUnlisted, none);
            AutomIndexMap[0] = running;
            ++running;
        }
    };

    // The rows come by ID_PT: each point's entries go in at the end of the maps.
    std::vector<CentreRow> *centres = nullptr;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const IecAddrRow &r = rows[i];
        if (!first && r.idPt != previous) {
            IecAddrMap.insert_or_assign(IecAddrMap.end(), previous, entry);
            entry = IecAddrEntry{};
            ++running;
        }
        if (first || r.idPt != previous) {
            numberUnlisted(r.idPt);
            centres = &CentreRows.try_emplace(CentreRows.end(), r.idPt)->second;
            std::size_t n = 1;
            while (i + n < rows.size() && rows[i + n].idPt == r.idPt)
                ++n;
            centres->reserve(centres->size() + n);
        }
        first = false;
        previous = r.idPt;
        centres->push_back({r.centro, r.treat, r.datasetId, r.automIndx, r.invert});
        entry.automIndx = r.automIndx;
        entry.pointNumber = running;
        // The row's name is made only for the report.
        const bool inRange = r.centro >= 0 && r.centro <= 7;
        if (inRange || problems.indexInRange("IEC_ADDR_LIST",
                                             "row with ID_PT = " + std::to_string(r.idPt) +
                                                 ", CENTRO = " + std::to_string(r.centro),
                                             "CENTRO", r.centro, 0, 7)) {
            entry.commAddr[static_cast<std::size_t>(r.centro)] = r.commAddr;
            entry.iecAddr[static_cast<std::size_t>(r.centro)] = r.iecAddr;
        }
        AutomIndexMap[r.automIndx] = running;
    }
    if (!first) {
        IecAddrMap.insert_or_assign(IecAddrMap.end(), previous, entry);
        ++running;
    }
    numberUnlisted(std::nullopt);
    iecAddrCount = running;

    std::vector<const IecAddrRow *> byRow;
    byRow.reserve(rows.size());
    for (const IecAddrRow &r : rows)
        byRow.push_back(&r);
    std::stable_sort(byRow.begin(), byRow.end(),
                     [](const IecAddrRow *a, const IecAddrRow *b) { return a->rowid < b->rowid; });
    RowsInTableOrder.clear();
    RowsInTableOrder.reserve(rows.size());
    for (const IecAddrRow *r : byRow)
        RowsInTableOrder.push_back({r->automIndx, r->idPt, r->centro});
}

void CompileMaps::LoadDatasetMap(const std::vector<DatasetRow> &rows)
{
    DatasetMap.clear();
    for (const DatasetRow &r : rows) {
        DatasetEntry e;
        e.type = r.type;
        e.indx = r.indx;
        e.priority = static_cast<std::uint8_t>((r.priority + 1) & 0xFF);
        e.datasetTime = r.datasetTime == -1 ? 0 : r.datasetTime;
        e.id = r.id;
        DatasetMap[r.id] = e;
    }
}

std::uint32_t CompileMaps::highestPointNumber() const
{
    std::int32_t highest = 0;
    for (const auto &[id, e] : IecAddrMap)
        highest = std::max(highest, e.pointNumber);
    return static_cast<std::uint32_t>(highest);
}

std::int32_t CompileMaps::pointNumberOf(std::int32_t idPt) const
{
    const auto it = IecAddrMap.find(idPt);
    return it == IecAddrMap.end() ? 0 : it->second.pointNumber;
}

std::uint16_t CompileMaps::PointIndexOfId(std::uint8_t, std::int32_t idPt) const
{
    return static_cast<std::uint16_t>(pointNumberOf(idPt) & 0xFFFF);
}

const std::vector<CentreRow> &CompileMaps::centreRowsOf(std::int32_t idPt) const
{
    static const std::vector<CentreRow> kNone;
    const auto it = CentreRows.find(idPt);
    return it == CentreRows.end() ? kNone : it->second;
}

} // namespace dbpush
