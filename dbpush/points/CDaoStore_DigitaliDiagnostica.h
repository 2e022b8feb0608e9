// The record store of the cards' diagnostic single points (origin 25): one record becomes one
// row of the saved query QueryDigitaleDiagnostica, and the fault column of the card's parameter
// table is marked reported with the point's centre, event, print and log settings. The
// single-point restore writes these records itself and marks the fault column through
// MarkFaultColumn.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace platform::db {
class Connection;
}

namespace dbpush {

class CDaoStore_DigitaliDiagnostica
{
public:
    explicit CDaoStore_DigitaliDiagnostica(platform::db::Connection &db) : m_db(db) {}

    // Stores a 205-byte single-point record, with a time tag when wtt is not 0. False, after
    // the database's warning, when the saved query is missing: nothing is written then.
    // Errors of the writes reach the caller.
    bool StoreRecord(std::span<const std::uint8_t> record, std::uint8_t wtt);

    struct FaultColumn
    {
        const char *table;
        const char *column;
        bool centreC; // the table has the centre C columns (the CPU card's)
    };
    // The parameter table and fault column of a card type and a stored fault type (TipoGuasto)
    // at a card position; none when the pair has no column.
    static std::optional<FaultColumn> FaultColumnOf(int cardType, int faultType, int position);
    // The fault type stored for a record's fault type at a card position: the second CPU slot
    // (219) has its own codes for the CPU faults.
    static int StoredFaultType(int faultType, int position);
    // Marks the fault column that a diagnostic point of the stored fault type at the card
    // position reports in the card's parameter row, with the centre, event, print and log
    // flags of the point's first treatment word; nothing for a pair without a column.
    static void MarkFaultColumn(platform::db::Connection &db, long long cardId, int cardType,
                                int faultType, int position, std::uint32_t treatment);

private:
    platform::db::Connection &m_db;
};

} // namespace dbpush
