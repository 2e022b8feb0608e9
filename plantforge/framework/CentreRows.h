// The per-centre rows of points: IEC_ADDR_LIST, one row per point and centre. Every form writes
// them through here. A record editor stages its point's rows before its save and the base
// writes them right after the main row, inside the save's transaction; a frame that keeps its
// own pending records stages and writes them when its owner saves.
#pragma once

#include "platform/db/Value.h"

#include <string>
#include <utility>
#include <vector>

namespace platform::db {
class Connection;
}

namespace plantforge {

class CentreRows
{
public:
    // Columns of a row other than ID_PT and CENTRO, in the order they are written.
    using Columns = std::vector<std::pair<std::string, platform::db::Value>>;

    void Insert(long long point, int centre, Columns columns);
    void Update(long long point, int centre, Columns columns);
    // Updates the row, or inserts it with `insertOnly` too when the point has no row on that
    // centre.
    void UpdateOrInsert(long long point, int centre, Columns columns, Columns insertOnly = {});
    void Remove(long long point, int centre);
    // Every centre's row of the point.
    void RemovePoint(long long point);

    // Deletes every centre's row of the point at once (a point being deleted).
    static void DeletePoint(platform::db::Connection &db, long long point);

    bool empty() const { return m_staged.empty(); }
    void clear() { m_staged.clear(); }
    // Runs the staged writes in the order they were staged, then forgets them.
    void Write(platform::db::Connection &db);

private:
    enum class Op { Insert, Update, UpdateOrInsert, Remove, RemovePoint };
    struct Staged
    {
        Op op;
        long long point;
        int centre;
        Columns columns;
        Columns insertOnly;
    };
    void stage(Op op, long long point, int centre, Columns columns, Columns insertOnly = {});

    std::vector<Staged> m_staged;
};

// A form's own copy of its per-centre rows (a point's, or the points' of a record): what a save
// staged counts as stored once the save committed, and nothing of it after a rollback.
class CentreRowsKeeper
{
public:
    virtual void Commit() = 0;
    virtual void RolledBack() = 0;

protected:
    ~CentreRowsKeeper() = default;
};

} // namespace plantforge
