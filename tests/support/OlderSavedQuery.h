// What a plant saved before leased IEC 101 slave lines were compiled holds: its COMP_PROT101S
// took the lines whose PARMS_101.LINE_TYPE is 1 (dial-up) only.
#pragma once

#include "platform/db/Connection.h"

#include <gtest/gtest.h>

#include <string>

namespace support {

// Puts that older text of the query back into the plant open in `db`.
inline void putBackOlderComProt101s(platform::db::Connection &db)
{
    const std::string sql = db.scalar("SELECT sql FROM sqlite_master WHERE type = 'view' AND "
                                      "name = 'COMP_PROT101S'")
                                .toText();
    const std::string now = "WHERE PR.TYPE = 1";
    const std::size_t at = sql.rfind(now);
    ASSERT_NE(at, std::string::npos) << sql;
    db.dropView("COMP_PROT101S");
    db.execute(sql.substr(0, at) + "WHERE X.LINE_TYPE = 1" + sql.substr(at + now.size()));
}

} // namespace support
