#include "dbpush/compiler/PointTreatment.h"

#include "dbpush/compiler/CompileMaps.h"
#include "dbpush/compiler/PlantProblems.h"
#include "dbpush/compiler/PointKind.h"

#include "dbpush/tables/PlantRow.h"
#include "plant/PointKinds.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace dbpush {
namespace {

// The catalogue's treatment rule of a plain table code; plain for a code of none.
plant::Treatment treatmentOf(int typeCode)
{
    const plant::PointKind *k = plant::FindPointKind(static_cast<std::uint8_t>(typeCode));
    return k && k->code == typeCode ? k->treatment : plant::Treatment::Plain;
}

using platform::db::Statement;

// The three words big-endian, one block per point: written in place.
TreatmentBlock toBlock(std::uint32_t w0, std::uint32_t w1, std::uint32_t w2)
{
    TreatmentBlock block{};
    std::size_t at = 0;
    for (const std::uint32_t w : {w0, w1, w2})
        for (int shift = 24; shift >= 0; shift -= 8)
            block[at++] = static_cast<std::uint8_t>(w >> shift);
    return block;
}

// What the treatment takes from a point's own row: the measures keep their local print and
// log as states (1 first word, 2 second word, 3 both), the others as Yes/No.
struct PointRow
{
    int id = 0; // measures and single points: the key of their extra and event rows
    bool print = false, log = false;
    int printState = 0, logState = 0;
};

// The print and log flags of an extra row of a measure, an event-recording row.
struct ExtraRow
{
    bool print = false, log = false;
};

struct EventRow
{
    int centreOpen = 0, eventOpen = 0;
    bool logOpen = false, printOpen = false;
};

// The key and the columns of every row of a table, the first row of each key kept, as a query
// stepping once per key reads it. Only looked up, one key per point: hashed.
template <class Row, class Read>
std::unordered_map<int, Row> readByKey(platform::db::Connection &db, const std::string &table,
                             const std::string &key, const std::vector<const char *> &columns,
                             Read read)
{
    std::string sql = "SELECT [" + key + "]";
    for (const char *column : columns)
        sql += std::string(", [") + column + "]";
    std::unordered_map<int, Row> rows;
    Statement s = db.prepare(sql + " FROM [" + table + "]");
    // One row reader for all rows: it resolves the column names once.
    const PlantRow row(s);
    while (s.step()) {
        const platform::db::Value k = row.value(key);
        if (!k.isNull())
            rows.try_emplace(static_cast<int>(k.toInt()), read(row));
    }
    return rows;
}

// The columns of a point's own row the treatment reads, its ID first when that keys its rows.
std::vector<const char *> columnsOf(bool measure, bool keyed)
{
    std::vector<const char *> columns;
    if (keyed)
        columns.push_back("ID");
    if (measure)
        columns.insert(columns.end(), {"StatoStampaLocale", "StatoLogLocale"});
    else
        columns.insert(columns.end(), {"TrattStampaLocale", "TrattLogLocale"});
    return columns;
}

} // namespace

struct PointTreatment::Private
{
    platform::db::Connection &db;
    const CompileMaps &maps;
    std::span<const PointKind> kinds;
    std::map<int, std::unordered_map<int, PointRow>> points; // by type code, then key
    std::optional<std::unordered_map<int, ExtraRow>> automMeasures, iec61850Measures;
    std::optional<std::unordered_map<int, EventRow>> events;

    // The kind of the plain code and direction; throws for another code.
    const PointKind &kindOf(int typeCode, PointKind::Direction direction) const
    {
        for (const PointKind &k : kinds)
            if (k.typeCode == typeCode && k.direction == direction)
                return k;
        throw platform::Error(
            std::string("no treatment of ") +
            (direction == PointKind::Direction::Monitor ? "monitor points" : "commands") +
            " with type code " + std::to_string(typeCode));
    }

    const PointRow *point(const PointKind &t, int id)
    {
        auto it = points.find(t.typeCode);
        if (it == points.end()) {
            const plant::Treatment rule = treatmentOf(t.typeCode);
            const bool measure = rule == plant::Treatment::Measure;
            // Only the measures' and single points' extra rows are keyed by the point's ID.
            const bool keyed = measure || rule == plant::Treatment::Keyed;
            it = points
                     .emplace(t.typeCode, readByKey<PointRow>(
                                              db, t.table, t.keyColumn, columnsOf(measure, keyed),
                                              [measure, keyed](const PlantRow &row) {
                                                  PointRow r;
                                                  if (keyed)
                                                      r.id = row.integer("ID");
                                                  if (measure) {
                                                      r.printState =
                                                          row.integer("StatoStampaLocale");
                                                      r.logState = row.integer("StatoLogLocale");
                                                  } else {
                                                      r.print = row.flag("TrattStampaLocale");
                                                      r.log = row.flag("TrattLogLocale");
                                                  }
                                                  return r;
                                              }))
                     .first;
        }
        const auto row = it->second.find(id);
        return row == it->second.end() ? nullptr : &row->second;
    }

    const ExtraRow *extra(std::optional<std::unordered_map<int, ExtraRow>> &rows, const char *table,
                          int id)
    {
        if (!rows)
            rows = readByKey<ExtraRow>(
                db, table, "ID_PT", {"TrattStampaLocale", "TrattLogLocale"},
                [](const PlantRow &row) {
                    return ExtraRow{row.flag("TrattStampaLocale"), row.flag("TrattLogLocale")};
                });
        const auto row = rows->find(id);
        return row == rows->end() ? nullptr : &row->second;
    }

    const EventRow *event(int pointId)
    {
        if (!events)
            events = readByKey<EventRow>(
                db, "TS_RCE", "INDICESPI",
                {"CENTROOPEN", "EVENTOOPEN", "TrattLogLocaleOpen", "TrattStampaLocaleOpen"},
                [](const PlantRow &row) {
                    return EventRow{row.integer("CENTROOPEN"), row.integer("EVENTOOPEN"),
                                    row.flag("TrattLogLocaleOpen"),
                                    row.flag("TrattStampaLocaleOpen")};
                });
        const auto row = events->find(pointId);
        return row == events->end() ? nullptr : &row->second;
    }
};

CentreMasks CentreMasksOf(int centro)
{
    static constexpr CentreMasks kMasks[8] = {
        {0x08, 0x20, 0x80},      {0x04, 0x10, 0x40},         {0x01, 0x02, 0x20},
        {0x100, 0x200, 0x100},   {0x400, 0x800, 0x200},      {0x1000, 0x2000, 0x400},
        {0x4000, 0x8000, 0x800}, {0x10000, 0x20000, 0x1000},
    };
    return centro >= 0 && centro <= 7 ? kMasks[centro] : CentreMasks{};
}

PointTreatment::PointTreatment(platform::db::Connection &db, const CompileMaps &maps,
                               std::span<const PointKind> kinds)
    : d(new Private{db, maps, kinds, {}, {}, {}, {}})
{}

PointTreatment::~PointTreatment() = default;

TreatmentBlock PointTreatment::centre(int id, int typeCode)
{
    const PointKind &kind = d->kindOf(typeCode, PointKind::Direction::Monitor);
    std::uint32_t w0 = 0, w1 = 0, w2 = 0;
    const bool measure = treatmentOf(kind.typeCode) == plant::Treatment::Measure;
    if (const PointRow *point = d->point(kind, id)) {
        if (measure) {
            auto state = [](int v, std::uint32_t bit, std::uint32_t &a, std::uint32_t &b) {
                if (v == 1 || v == 3)
                    a |= bit;
                if (v == 2 || v == 3)
                    b |= bit;
            };
            state(point->logState, 0x40, w0, w1);
            state(point->printState, 0x80, w0, w1);
            for (const ExtraRow *extra :
                 {d->extra(d->automMeasures, "AUTOM_M_ME", point->id),
                  d->extra(d->iec61850Measures, "IEC61850_M_ME", point->id)}) {
                if (!extra)
                    continue;
                if (extra->print) {
                    w0 |= 0x80;
                    w1 |= 0x80;
                }
                if (extra->log) {
                    w0 |= 0x40;
                    w1 |= 0x40;
                }
            }
        } else {
            if (point->print)
                w0 |= 0x80;
            if (point->log)
                w0 |= 0x40;
        }
    }
    for (const CentreRow &row : d->maps.centreRowsOf(id)) {
        const CentreMasks m = CentreMasksOf(row.centro);
        const int treat = row.treat;
        if (treat < 1 || treat > 7)
            continue;
        if (treat == 1) {
            w0 |= m.e;
            w1 |= m.e;
        } else if (measure) {
            // Spontaneous towards the centre: 2 in the first word, 3 in the second, 4 in both.
            const int kind = (treat - 2) % 3; // 0: as 2, 1: as 3, 2: as 4
            w0 |= m.e | (kind != 1 ? m.s : 0);
            w1 |= m.e | (kind != 0 ? m.s : 0);
        } else {
            w0 |= m.e | m.s;
            w1 |= m.e | m.s;
        }
        if (treat >= 5)
            w2 |= m.g;
    }
    return toBlock(w0, w1, w2);
}

TreatmentBlock PointTreatment::singlePointEvents(int indiceSpi)
{
    std::uint32_t w0 = 0, w1 = 0;
    const PointRow *point = d->point(d->kindOf(1, PointKind::Direction::Monitor), indiceSpi);
    // A point without its row looks for the event row of point 0, as its key reads 0.
    const EventRow *rce = d->event(point ? point->id : 0);
    const EventRow open = rce ? *rce : EventRow{};
    for (const CentreRow &row : d->maps.centreRowsOf(indiceSpi)) {
        const CentreMasks m = CentreMasksOf(row.centro);
        if (row.treat == 1)
            w0 |= m.e;
        else if (row.treat >= 2 && row.treat <= 7)
            w0 |= m.e | m.s;
        if (row.centro < 0 || row.centro > 7)
            continue;
        const int b = 1 << row.centro;
        if (open.centreOpen & b) {
            w1 |= m.e;
            if (open.eventOpen & b)
                w1 |= m.e | m.s;
        }
    }
    if (open.logOpen)
        w1 |= 0x40;
    if (open.printOpen)
        w1 |= 0x80;
    if (point && point->log)
        w0 |= 0x40;
    if (point && point->print)
        w0 |= 0x80;
    return toBlock(w0, w1, 0);
}

TreatmentBlock PointTreatment::command(int id, int typeCode)
{
    const PointKind &kind = d->kindOf(typeCode, PointKind::Direction::Command);
    std::uint32_t w0 = 0;
    if (const PointRow *point = d->point(kind, id)) {
        if (point->print)
            w0 |= 0x80;
        if (point->log)
            w0 |= 0x40;
    }
    for (const CentreRow &row : d->maps.centreRowsOf(id))
        if (row.treat > 0)
            w0 |= CentreMasksOf(row.centro).e;
    return toBlock(w0, 0, 0);
}

DatasetAddresses PointTreatment::datasets(int id, PlantProblems &problems) const
{
    DatasetAddresses out;
    for (const CentreRow &row : d->maps.centreRowsOf(id)) {
        if (row.datasetId == 0 || row.centro < 0 || row.centro > 7)
            continue;
        const auto it = d->maps.DatasetMap.find(row.datasetId);
        if (it == d->maps.DatasetMap.end() || it->second.id == 0) {
            // The dataset's kind is unknown when it is not defined, so the kind text is empty.
            problems.message("There is a used  Dataset which is not defined.\r\n");
            continue;
        }
        const auto c = static_cast<std::size_t>(row.centro);
        out.priority[c] = it->second.priority;
        out.id[c] = static_cast<std::uint16_t>(it->second.id & 0xFFFF);
        out.time[c] = static_cast<std::uint16_t>(it->second.datasetTime & 0xFFFF);
    }
    return out;
}

std::array<std::uint8_t, 8> PointTreatment::invertBits(int id) const
{
    std::array<std::uint8_t, 8> bits{};
    for (const CentreRow &row : d->maps.centreRowsOf(id))
        if (row.centro >= 0 && row.centro <= 7 && row.invert)
            bits[static_cast<std::size_t>(row.centro)] |= 0x01;
    return bits;
}

std::uint32_t PointTreatment::unbufferedMask(int id) const
{
    std::uint32_t mask = 0;
    for (const CentreRow &row : d->maps.centreRowsOf(id)) {
        if (row.datasetId == 0 || row.centro < 0 || row.centro > 7)
            continue;
        const auto it = d->maps.DatasetMap.find(row.datasetId);
        if (it != d->maps.DatasetMap.end() && it->second.type == 3)
            mask |= 1u << row.centro;
    }
    return mask;
}

int PointTreatment::automIndexTowardsA(int id) const
{
    for (const CentreRow &row : d->maps.centreRowsOf(id))
        if (row.centro == 0)
            return row.automIndx;
    return 0;
}

std::array<std::uint32_t, 3> PackTreatmentFlags(int spontaneous, bool print, bool log, bool eventA,
                                                bool eventB, bool eventC, bool centreA,
                                                bool centreB, bool centreC)
{
    std::uint32_t w0 = 0, w1 = 0;
    if (print)
        w0 |= 0x80;
    if (log)
        w0 |= 0x40;
    if (centreA)
        w0 |= 0x08;
    if (centreB)
        w0 |= 0x04;
    if (centreC)
        w0 |= 0x01;
    if ((spontaneous & 0xFFFF) != 0) {
        if (centreA && eventA)
            w0 |= 0x20;
        if (centreB && eventB)
            w0 |= 0x10;
        if (centreC && eventC)
            w0 |= 0x02;
        w1 = w0;
    }
    return {w0, w1, 0};
}

void SetModalitaBits(int value, std::uint8_t &flags)
{
    if (value == 1)
        flags |= 0x01;
    else if (value == 0)
        flags |= 0x02;
}

int ModalitaFromBits(std::uint8_t flags)
{
    if (flags & 0x01)
        return 1;
    if (flags & 0x02)
        return 0;
    return 2;
}

void PadString(std::string &text, std::size_t width, char fill)
{
    if (text.size() < width)
        text.append(width - text.size(), fill);
}

} // namespace dbpush
