// What the restores of one rebuild share: the new plant database, what the rebuild read
// before the boards, the messages of blobs that could not be restored (and which of them leave
// part of the image out of the plant), and the numbering of the blob being restored, emptied
// before each blob.
#pragma once

#include "dbpush/boards/BoardLookups.h"
#include "dbpush/boards/OscDescriptions.h"
#include "image/BoardBlob.h"
#include "dbpush/tables/PointRowIds.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace platform::db {
class Connection;
}

namespace dbpush {

struct BoardRestoreContext
{
    platform::db::Connection &db;
    int cell = 1;
    // The variant of the image being rebuilt: a blob without a header takes its form from it.
    image::BoardBlobVariant imageVariant = image::BoardBlob::kCurrent;
    // Id_scheda of the card at (cell, image position), 0 for none, from the cards the rebuild
    // read once; unset, each blob looks its card up in Equipaggiamento.
    std::function<int(int cell, int position)> cardAt;
    // Measured-value point number -> treatment byte of its image record.
    std::map<int, std::uint8_t> measuredValueTreatments;
    // What a line point's own record in the image holds and its blob record leaves out.
    struct LinePointRecord
    {
        int slaveAddress = 0;
        // ID_LINEA of the plant the image was built from.
        int lineId = 0;
        // A measured value in engineering units (its record's threshold block is filled), and
        // which of data reduction and zero suppression that block holds.
        bool engineeringThresholds = false;
        bool dataReduction = false;
        bool zeroSuppression = false;
        // The block's values: on the Modbus Ethernet card a short float travels as a plain
        // measurement, so its own record alone holds them.
        float dataReductionValue = 0.0f;
        float zeroValue = 0.0f;
        // Low alarm, low pre-alarm, high pre-alarm, high alarm.
        bool thresholdSet[4] = {};
        float thresholds[4] = {};
    };
    // Point number -> its line-point record, read from the point tables before the boards.
    std::map<std::uint32_t, LinePointRecord> linePointRecords;
    OscReadBack osc;
    std::vector<std::string> messages;
    // The messages of what the plant lacks after the restore: a board or a line of one that is
    // not there, or written without what the image gives it. A rebuild with any is no rebuild.
    std::vector<std::string> unrestored;

    void notRestored(std::string text)
    {
        messages.push_back(text);
        unrestored.push_back(std::move(text));
    }

    // Per blob: line number -> PROTOCOLS.ID and TYPE of the restored line.
    std::map<int, int> lineIds;
    std::map<int, int> lineKinds;
    // (line number, front-end number) -> slave or link address.
    std::map<std::pair<int, int>, int> slaveAddresses;
    // Position of a front-end record in its section -> row id, remote kind, line id.
    std::map<int, long long> frontendIds;
    std::map<int, int> frontendKinds;
    std::map<int, int> frontendLineIds;
    // (line number, front-end number) -> oscillography description index.
    std::map<std::pair<int, int>, std::uint32_t> frontendOscIndex;
    int switchTimeout = 0;
    // (line number, meter number) -> SLV_ADDR_107 of the IEC 1107 meters; kept across blobs, so
    // that a counter whose meter has no record on its own card takes the text an earlier card
    // left under the same key.
    std::map<std::pair<int, int>, std::string> iec1107SlaveAddresses;
    // The IDs of the points the blobs name by index, read at the first look-up: the points are
    // all back before the boards, and no blob adds one.
    PointRowIds singlePoints{db, "SINGLEPOINTINFORMATION", "INDICESPI"};
    PointRowIds singleCommands{db, "SINGLECOMMAND", "INDICESC"};
    // The point rows and IDs the blobs' look-ups find, each look-up read once.
    BoardLookups lookups{db};

    void startBlob()
    {
        lineIds.clear();
        lineKinds.clear();
        slaveAddresses.clear();
        frontendIds.clear();
        frontendKinds.clear();
        frontendLineIds.clear();
        frontendOscIndex.clear();
        switchTimeout = 0;
    }
    // Id_scheda of the card at a position of the cell's record; 0 for none.
    int cardAtPosition(int position);
    int lineId(int line) const { return valueOr(lineIds, line); }
    int slaveAddress(int line, int frontend) const
    {
        const auto it = slaveAddresses.find({line, frontend});
        return it == slaveAddresses.end() ? 0 : it->second;
    }

private:
    static int valueOr(const std::map<int, int> &m, int key)
    {
        const auto it = m.find(key);
        return it == m.end() ? 0 : it->second;
    }
};

} // namespace dbpush
