// The calculated single points with their contributors (saved query QryRiepilogoCalcolati),
// and the calculated-point records of one cell built from them.
#include "dbpush/tables/CDAOQryRiepilogoCalcolati.h"

#include <algorithm>

namespace dbpush {

CDAOQryRiepilogoCalcolati::CDAOQryRiepilogoCalcolati(platform::db::Connection &db)
    : CGenericTable(db, "[QryRiepilogoCalcolati]")
{}

void CDAOQryRiepilogoCalcolati::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("IECContrib", m_IECContrib);
    fx.Bool("TTContrib", m_TTContrib);
    fx.Long("IECSPCS", m_IECSPCS);
    fx.Bool("TTSPCS", m_TTSPCS);
    fx.Long("OperatoreBool", m_OperatoreBool);
    fx.Long("IndiceCella", m_IndiceCella);
    fx.Long("IDRecCalc", m_IDRecCalc);
    fx.Long("IDRecContr", m_IDRecContr);
}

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

} // namespace

bool CDAOQryRiepilogoCalcolati::OpenByKey(int cell, int)
{
    return OpenByCell(cell, "IndiceCella");
}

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
    for (std::size_t i = 0; i < list.size(); ++i) {
        CalculatedPointRecord &record = m_records[i];
        record.cell = static_cast<std::uint8_t>(cell);
        record.automationKey = keyOf(list[i]);
        record.pointIndex = numberOf(list[i]);
        FillContributors(cell, list[i], numberOf, record);
    }
    return true;
}

bool CDAOQryRiepilogoCalcolati::FillContributors(int cell, std::uint32_t indiceSpi,
                                                 const PointNumberLookup &numberOf,
                                                 CalculatedPointRecord &record)
{
    const auto refuse = [&](std::string reason) {
        m_refusals.push_back({indiceSpi, std::move(reason)});
        return false;
    };
    CDAOQryRiepilogoCalcolati rows(GetDatabase());
    if (cell != -1) {
        rows.m_strFilter = "[IndiceCella] = ?  and [IECSPCS] = ?";
        rows.m_filterParams = {cell, static_cast<long long>(indiceSpi)};
    }
    if (!rows.OpenOrReport(OpenType::Dynaset, "[QryRiepilogoCalcolati]", kReadOnly))
        return refuse("its contributors cannot be read");
    int count = 0;
    for (rows.MoveFirst(); !rows.IsEOF(); rows.MoveNext())
        ++count;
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
    for (rows.MoveFirst(); !rows.IsEOF(); rows.MoveNext(), ++k) {
        const std::uint32_t number = numberOf(static_cast<std::uint32_t>(rows.m_IECContrib));
        if (number == 0)
            complete = refuse("contributor IndiceSPI = " + std::to_string(rows.m_IECContrib) +
                              " is not in the image");
        record.contributors[k] = number & 0xFFFF;
        operatorCode(rows.m_OperatoreBool, record.operatorCode);
        record.pointType = rows.m_TTSPCS ? 7 : 1;
        if (rows.m_TTContrib)
            record.timeTagMask[k / 8] |= static_cast<std::uint8_t>(1u << (k % 8));
    }
    return complete;
}

void CDAOQryRiepilogoCalcolati::Serialize(platform::ByteWriter &out) const
{
    for (const CalculatedPointRecord &record : m_records)
        record.write(out);
}

} // namespace dbpush
