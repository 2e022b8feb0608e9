// A plant with a point of every kind the catalogue lists, from every source the catalogue gives
// it, time-tagged and not, normalized and scaled, on a card of every kind and a line of every
// type the fixture knows how to make; the serial points on every line whose editors offer their
// kind, the IEC 103 measurands in every slot of every ASDU. Its rows are the ones the editors
// write, their defaults included. What it places and what it leaves out are walked from the
// catalogue (plant/), so a kind added there shows up here as placed or as left out by name.
#pragma once

#include "plant/CardKinds.h"
#include "plant/LineTypes.h"
#include "plant/PointKinds.h"
#include "platform/db/Connection.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace rebuild_test {

// One point the fixture put in the plant.
struct PlacedPoint
{
    int code; // the kind's plain image table
    plant::Source source;
    std::string detail; // its detail table, empty for a source without one
    int index;          // the point index (the plant table's key column)
    bool timeTagged;
    bool scaled;
    int tipoPunto;      // the source kind its editor writes
    int lineType = 0;   // the line it sits on; 0 for none
    std::string description; // unique to the point in its first 35 characters
};

// What the fixture placed and what it left out, each left-out item with its reason.
struct EveryKindLayout
{
    std::vector<PlacedPoint> points;
    std::set<int> cards;     // IDTIPOSCHEDA of the cards in the rack
    std::set<int> lineTypes; // PROTOCOLS.TYPE of the lines
    std::set<std::pair<int, std::string>> serialLines; // (line type, detail table) with points
    std::map<std::string, std::string> leftOut;
};

class EveryKindPlant
{
public:
    explicit EveryKindPlant(platform::db::Connection &db) : m_db(db) {}

    EveryKindLayout fill();

private:
    struct LineSlot
    {
        int type = 0;
        int line = 0;  // PROTOCOLS.ID
        int card = 0;  // Id_scheda
        int slave = 0; // what its points store in SLAVE_ADDR
        int comm = 0;  // the remote's common address (IEC 101 and 104 master lines)
    };

    void exec(const std::string &sql, const std::vector<platform::db::Value> &params = {});
    long long lastId(const char *table);
    void cards();
    void lines();
    void points();
    void place(const plant::PointKind &kind, const plant::SourceCode &source, const char *detail,
               bool timeTagged, bool scaled, const LineSlot *line, const std::string &variant);
    void serialRows(const plant::PointKind &kind, const std::string &detail, long long id,
                    int index, bool wtt, bool scaled, const LineSlot &line,
                    const std::string &variant);
    void measurands103(const plant::PointKind &kind, const plant::SourceCode &source,
                       const std::string &detail);
    bool local(const plant::PointKind &kind, const std::string &detail, int index, bool wtt,
               bool scaled, const std::string &description);
    int position(int card);
    int nextIndex(const plant::PointKind &kind);
    void centreRow(int index);

    platform::db::Connection &m_db;
    EveryKindLayout m_layout;
    std::map<int, int> m_cardOfType;                     // IDTIPOSCHEDA -> Id_scheda
    std::map<int, std::vector<LineSlot>> m_linesOfType;  // PROTOCOLS.TYPE -> its lines
    std::map<int, int> m_nextPosition;                   // Id_scheda -> next free input
    std::map<int, int> m_nextIndex;                      // kind code -> next point index
    std::map<int, int> m_nextRegister;                   // line id -> next point address
    std::map<std::pair<int, std::string>, int> m_nextOfList; // (line, table) -> next listed
    int m_iecAddress = 1000;
    int m_info103 = 1;         // the next IEC 103 information number of the device
    int m_localCard = 0;       // the Haspel card the next local point goes on
    int m_nextPlace = 0;       // the next free slot of the rack, from subrack 1
    static constexpr int kLocalInputs = 24; // the inputs the fixture uses of each
};

} // namespace rebuild_test
