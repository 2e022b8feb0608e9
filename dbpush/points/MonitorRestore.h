// Restore steps that every monitor-point kind shares: the per-centre treatment and dataset
// columns of IEC_ADDR_LIST, the print/log flags of the point row, and plain row inserts.
#pragma once

#include "platform/db/RowInsert.h"
#include "platform/db/Value.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class ByteReader;
}
namespace platform::db {
class Connection;
}

namespace dbpush {

struct PointRecordHead;
struct RestoreLog;
class RestoreCards;

using platform::db::ColumnValues;

// The point-row columns that every kind takes from the head: centre, event, print, log and
// spontaneous flags of the treatment words (column names as the point tables spell them).
void AddTreatmentFlags(ColumnValues &columns, const PointRecordHead &head);

// The point-row columns every kind restores alike: its key and time tag (in this order, first),
// description, group when set, the treatment flags, and with datasetIds the dataset of
// centres A-C.
ColumnValues PointRowColumns(const std::string &keyColumn, const PointRecordHead &head, bool wtt,
                             const std::array<std::uint16_t, 8> *datasetIds);

// The TREAT a centre's bits of the treatment words stand for.
int TreatOf(std::uint32_t w0, std::uint32_t w1, std::uint32_t w2, int centre);

// TREAT of centres 0-7 in IEC_ADDR_LIST and TrattStampaLocale/TrattLogLocale of the point row.
// With rce, also the open masks and open print/log flags of the point's TS_RCE row; with
// datasetIds, DATASET_ID of centres 0-7 in the same statement as TREAT.
void RestoreCentreTreatment(platform::db::Connection &db, const PointRecordHead &head,
                            const std::string &table, const std::string &keyColumn, bool rce,
                            const std::array<std::uint16_t, 8> *datasetIds = nullptr);
// One column (the program's own name) of a point's rows of centres 0-7 in IEC_ADDR_LIST, each
// centre's value, in one UPDATE.
void RestoreCentreColumn(platform::db::Connection &db, const char *column,
                         const std::array<platform::db::Value, 8> &values,
                         std::uint32_t pointNumber);
// DATASET_ID of centres 0-7 in IEC_ADDR_LIST.
void RestoreDatasetIds(platform::db::Connection &db, std::uint32_t pointNumber,
                       const std::array<std::uint16_t, 8> &datasetIds);

// The card of a local point's card position. The records name cell 1 for the points of every
// cell, so a position may hold no card of that cell: the point then stays, on a card of no type
// (card 0), and the log says so.
int CardOfPoint(const RestoreCards &cards, int cell, int position, RestoreLog &log,
                const std::string &what);

// Books the detail row that an insert through the point's saved query wrote into detailTable on
// its card position: sets the position row's `detailKey` column to that row's key. False, with
// nothing written, when the insert wrote no detail or no position row; true, with nothing
// booked, for card 0 (a point on a card of no type).
bool BookDetailOnPosition(platform::db::Connection &db, const platform::db::WrittenRows &written,
                          const char *detailTable, const std::string &detailKey, int card,
                          int posizione);

// The LAN row of a restored point: IP_ADDR and POINT_ADDR of its LAN origin fields.
void RestoreLanLink(platform::db::Connection &db, const std::string &table, long long pointRowId,
                    std::span<const std::uint8_t> originFields, bool wtt);

// Dotted text of four address bytes.
std::string DottedAddress(std::span<const std::uint8_t> bytes);

} // namespace dbpush
