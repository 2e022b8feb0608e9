// One restore, whole or not at all: a transaction (a savepoint inside the caller's) that rolls
// back when f throws.
#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <type_traits>

namespace dbpush {

template <typename F> auto RunRestore(platform::db::Connection &db, F f)
{
    platform::db::Transaction transaction(db);
    if constexpr (std::is_void_v<decltype(f())>) {
        f();
        transaction.commit();
    } else {
        auto result = f();
        transaction.commit();
        return result;
    }
}

} // namespace dbpush
