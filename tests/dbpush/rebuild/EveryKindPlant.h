// A plant with a point of every kind the catalogue lists, from every source the catalogue gives
// it, time-tagged and not, normalized and scaled, on a card of every kind and a line of every
// type the fixture knows how to make. What it places and what it leaves out are walked from the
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
};

// What the fixture placed and what it left out, each left-out item with its reason.
struct EveryKindLayout
{
    std::vector<PlacedPoint> points;
    std::set<int> cards;     // IDTIPOSCHEDA of the cards in the rack
    std::set<int> lineTypes; // PROTOCOLS.TYPE of the lines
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
        int line = 0;  // PROTOCOLS.ID
        int card = 0;  // Id_scheda
        int slave = 0; // the remote's address
    };

    void exec(const std::string &sql, const std::vector<platform::db::Value> &params = {});
    long long lastId(const char *table);
    void cards();
    void lines();
    void points();
    void place(const plant::PointKind &kind, const plant::SourceCode &source, const char *detail,
               bool timeTagged, bool scaled, int lineType);
    bool local(const plant::PointKind &kind, const std::string &detail, int index, bool wtt,
               bool scaled, const std::string &description);
    int position(int card);

    platform::db::Connection &m_db;
    EveryKindLayout m_layout;
    std::map<int, int> m_cardOfType;       // IDTIPOSCHEDA -> Id_scheda
    std::map<int, LineSlot> m_lineOfType;  // PROTOCOLS.TYPE -> its line
    std::map<int, int> m_nextPosition;     // Id_scheda -> next free input
    std::map<int, int> m_nextIndex;        // kind code -> next point index
    int m_iecAddress = 1000;
    int m_localCard = 0;                   // the Haspel card the next local point goes on
    static constexpr int kLocalInputs = 24; // the inputs the fixture uses of each
};

} // namespace rebuild_test
