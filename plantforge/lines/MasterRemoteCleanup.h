// What goes with a remote device of a serial master line when it is removed: the points that the
// serial point tables and the 103 tables hold for that slave (slave address, line).
#pragma once

namespace platform::db {
class Connection;
}

namespace plantforge {

class MasterRemoteCleanup
{
public:
    // The point rows the serial point tables and the address-alarm table refer to; the
    // referring rows stay.
    static void SlaveCleanupSerialSql(platform::db::Connection &db, long long slaveAddr,
                                      long long lineId);
    // The 103 tables' rows of the slave and the points they refer to.
    static void SlaveCleanup103Sql(platform::db::Connection &db, long long slaveAddr,
                                   long long lineId);
};

} // namespace plantforge
