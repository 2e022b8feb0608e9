// The numbering and address rules shared by the diagnostic point and service command frames.
#pragma once

namespace platform::db {
class Connection;
}

namespace plantforge::cardpoints {

constexpr long long kMaxIecAddress = 16777215;

// The next free point index: one above every index of every point kind.
long long NextPointIndex(platform::db::Connection &db);

// The highest stored IEC address of `centre` a new point's proposal starts from; addresses
// 200001..200064 are reserved under protocol version 2 and never a base, and a base of exactly
// 200000 jumps over them. `table`/`indexColumn` name the point table the frame writes (its
// time-tag flag `wtt` selects the kind) for protocol version 1.
long long HighestStoredAddress(platform::db::Connection &db, int centre, int protVers,
                               const char *table, const char *indexColumn, bool wtt,
                               bool excludeReserved);

// The common address a new point gets on `centre`: its own row's, else the centre's last
// row's, else the one of the protocol line bound to the centre; 0 when none is found.
long long DefaultCommonAddress(platform::db::Connection &db, int centre, long long pointIndex);

// PROTVERS and Tipo_Identificazione of the plant.
int PlantProtocolVersion(platform::db::Connection &db);
int PlantIdentificationType(platform::db::Connection &db);

} // namespace plantforge::cardpoints
