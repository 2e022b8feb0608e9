// SQLite's memory: the layer's own allocator, installed before SQLite starts.
#pragma once

namespace platform::db::detail {

// Once per process, before the first connection opens; a no-op when SQLite already started.
void prepareSqliteMemory();

} // namespace platform::db::detail
