#include "dbpush/points/MonitorRestore.h"

#include "dbpush/compiler/PointTreatment.h"
#include "dbpush/points/OriginFields.h"
#include "dbpush/points/PointRecordHead.h"
#include "dbpush/points/RestoreCards.h"
#include "dbpush/points/RestoreLog.h"
#include "platform/bytes/ByteReader.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"

namespace dbpush {

using platform::db::Value;

void AddTreatmentFlags(ColumnValues &columns, const PointRecordHead &head)
{
    const std::uint32_t w0 = head.word(0), w2 = head.word(2);
    const auto bit = [](std::uint32_t w, std::uint32_t mask) { return Value((w & mask) != 0); };
    columns.insert(columns.end(), {{"CentroA", bit(w0, 0x08)},
                                   {"CentroB", bit(w0, 0x04)},
                                   {"CentroC", bit(w0, 0x01)},
                                   {"EventoCentroA", bit(w0, 0x20)},
                                   {"EventoCentroB", bit(w0, 0x10)},
                                   {"EventoCentroC", bit(w0, 0x02)},
                                   {"TrattStampaLocale", bit(w0, 0x80)},
                                   {"TrattLogLocale", bit(w0, 0x40)},
                                   {"SpontA", bit(w2, 0x80)},
                                   {"SpontB", bit(w2, 0x40)},
                                   {"SpontC", bit(w2, 0x20)}});
}

int TreatOf(std::uint32_t w0, std::uint32_t w1, std::uint32_t w2, int centre)
{
    const CentreMasks m = CentreMasksOf(centre);
    if ((w0 & m.e) == 0)
        return 0;
    const bool s0 = (w0 & m.s) != 0, s1 = (w1 & m.s) != 0, g = (w2 & m.g) != 0;
    if (s0 && s1)
        return g ? 7 : 4;
    if (s0)
        return g ? 5 : 2;
    if (s1)
        return g ? 6 : 3;
    return 1;
}

namespace {

// One UPDATE of a point's rows of centres 0-7 in IEC_ADDR_LIST, each centre's value of each
// column by CASE.
std::string perCentreUpdate(std::initializer_list<const char *> columns)
{
    std::string sql = "UPDATE IEC_ADDR_LIST SET ";
    for (const char *column : columns) {
        sql += std::string(sql.back() == ' ' ? "" : ", ") + column + " = CASE CENTRO";
        for (int c = 0; c < 8; ++c)
            sql += " WHEN " + std::to_string(c) + " THEN ?";
        sql += " END";
    }
    return sql + " WHERE ID_PT = ? AND CENTRO BETWEEN 0 AND 7";
}

const std::string kTreatUpdate = perCentreUpdate({"TREAT"});
const std::string kDatasetUpdate = perCentreUpdate({"DATASET_ID"});
const std::string kTreatAndDatasetUpdate = perCentreUpdate({"TREAT", "DATASET_ID"});

} // namespace

void RestoreCentreTreatment(platform::db::Connection &db, const PointRecordHead &head,
                            const std::string &table, const std::string &keyColumn, bool rce,
                            const std::array<std::uint16_t, 8> *datasetIds)
{
    const std::uint32_t w0 = head.word(0), w1 = head.word(1), w2 = head.word(2);
    const auto number = static_cast<long long>(head.pointNumber);
    std::uint32_t openMask = 0, openEventMask = 0;
    std::vector<Value> treats;
    // An event-recording point's second word holds its opening's centres and events, not a
    // second spontaneous word: its TREAT comes from the first word alone, as the compile
    // writes it (1 as enable, 2 to 7 as enable and spontaneous), and comes back as a single
    // point's does (1, or 4 for spontaneous).
    const std::uint32_t spontaneous1 = rce ? w0 : w1;
    for (int c = 0; c < 8; ++c) {
        treats.emplace_back(TreatOf(w0, spontaneous1, w2, c));
        const CentreMasks m = CentreMasksOf(c);
        if (w1 & m.e) {
            openMask |= 1u << c;
            if (w1 & m.s)
                openEventMask |= 1u << c;
        }
    }
    if (datasetIds)
        treats.insert(treats.end(), datasetIds->begin(), datasetIds->end());
    treats.emplace_back(number);
    db.execute(datasetIds ? kTreatAndDatasetUpdate : kTreatUpdate, treats);
    db.execute("UPDATE \"" + table + "\" SET TrattStampaLocale = ?, TrattLogLocale = ? WHERE \"" +
                   keyColumn + "\" = ?",
               {(w0 & 0x80) != 0, (w0 & 0x40) != 0, number});
    if (!rce)
        return;
    db.execute("UPDATE TS_RCE SET CENTROOPEN = ?, EVENTOOPEN = ?, TrattLogLocaleOpen = ?, "
               "TrattStampaLocaleOpen = ? WHERE INDICESPI = (SELECT ID FROM "
               "SINGLEPOINTINFORMATION WHERE INDICESPI = ?)",
               {static_cast<long long>(openMask), static_cast<long long>(openEventMask),
                (w1 & 0x40) != 0, (w1 & 0x80) != 0, number});
}

void RestoreCentreColumn(platform::db::Connection &db, const char *column,
                         const std::array<Value, 8> &values, std::uint32_t pointNumber)
{
    std::vector<Value> bound(values.begin(), values.end());
    bound.emplace_back(static_cast<long long>(pointNumber));
    db.execute(perCentreUpdate({column}), bound);
}

void RestoreDatasetIds(platform::db::Connection &db, std::uint32_t pointNumber,
                       const std::array<std::uint16_t, 8> &datasetIds)
{
    std::vector<Value> values(datasetIds.begin(), datasetIds.end());
    values.emplace_back(static_cast<long long>(pointNumber));
    db.execute(kDatasetUpdate, values);
}

int CardOfPoint(const RestoreCards &cards, int cell, int position, RestoreLog &log,
                const std::string &what)
{
    const int card = cards.cardAt(cell, position);
    if (card == 0)
        log.warn(what + ": no card at position " + std::to_string(position) + " of cell " +
                 std::to_string(cell) + "; kept on a card of no type");
    return card;
}

bool BookDetailOnPosition(platform::db::Connection &db, const platform::db::WrittenRows &written,
                          const char *detailTable, const std::string &detailKey, int card,
                          int posizione)
{
    // A point on a card of no type has no position row of a card to book on.
    if (card == 0)
        return true;
    // The detail key is its table's rowid; the saved query shows the row only with its
    // position row beside it.
    const long long detail = written.rowidIn(detailTable);
    if (detail == 0 || written.rowidIn("OCCUPAZIONEPOSIZIONEPUNTI") == 0)
        return false;
    // Names are the compilers' own constants; only the values are bound.
    db.execute("UPDATE OccupazionePosizionePunti SET [" + detailKey +
                   "] = ? WHERE ID_scheda = ? AND Posizione = ?",
               {detail, card, posizione});
    return true;
}

ColumnValues PointRowColumns(const std::string &keyColumn, const PointRecordHead &head, bool wtt,
                             const std::array<std::uint16_t, 8> *datasetIds)
{
    ColumnValues point = {{keyColumn, static_cast<long long>(head.pointNumber)},
                          {"WTT", wtt},
                          {"Descrizione", head.description}};
    // Groups are 1-16; any other byte names none.
    if (head.group >= 1 && head.group <= 16)
        point.emplace_back("Gruppo", head.group);
    AddTreatmentFlags(point, head);
    if (datasetIds)
        point.insert(point.end(), {{"DataSet_Id_A", (*datasetIds)[0]},
                                   {"DataSet_Id_B", (*datasetIds)[1]},
                                   {"DataSet_Id_C", (*datasetIds)[2]}});
    return point;
}

void RestoreLanLink(platform::db::Connection &db, const std::string &table, long long pointRowId,
                    std::span<const std::uint8_t> originFields, bool wtt)
{
    const OriginValues lan =
        OriginValues::Read(image::OriginFieldsOf(0, image::FieldSet::Lan), originFields);
    platform::db::insertRow(db, table,
                            {{"ID_PT", pointRowId},
                             lan.column("POINT_ADDR"),
                             lan.column("IP_ADDR"),
                             {"LAN_WTT", wtt}});
}

std::string DottedAddress(std::span<const std::uint8_t> bytes)
{
    std::string text;
    for (std::size_t i = 0; i < 4; ++i)
        text += (i ? "." : "") + std::to_string(bytes[i]);
    return text;
}

} // namespace dbpush
