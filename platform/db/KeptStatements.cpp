#include "platform/db/KeptStatements.h"

#include "platform/db/Connection.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace platform::db {

struct KeptStatements::Cache
{
    // A run of texts built per row (they should not be) cannot grow it without end.
    static constexpr std::size_t kMax = 512;
    std::unordered_map<std::string, Statement> byText;
};

namespace {

std::mutex registryMutex;
std::unordered_map<sqlite3 *, KeptStatements::Cache *> &registry()
{
    static std::unordered_map<sqlite3 *, KeptStatements::Cache *> r;
    return r;
}

} // namespace

KeptStatements::KeptStatements(Connection &db) : m_handle(db.handle())
{
    const std::lock_guard<std::mutex> lock(registryMutex);
    auto &r = registry();
    if (r.count(m_handle))
        return;
    m_cache = std::make_unique<Cache>();
    r[m_handle] = m_cache.get();
}

KeptStatements::~KeptStatements()
{
    if (!m_cache)
        return;
    const std::lock_guard<std::mutex> lock(registryMutex);
    registry().erase(m_handle);
}

Statement *detail::keptStatement(Connection &db, std::string_view sql)
{
    KeptStatements::Cache *cache = nullptr;
    {
        const std::lock_guard<std::mutex> lock(registryMutex);
        auto &r = registry();
        const auto it = r.find(db.handle());
        if (it == r.end())
            return nullptr;
        cache = it->second;
    }
    std::string text(sql);
    if (const auto it = cache->byText.find(text); it != cache->byText.end())
        return &it->second;
    Statement fresh = db.prepare(sql);
    if (cache->byText.size() >= KeptStatements::Cache::kMax)
        cache->byText.clear();
    return &cache->byText.emplace(std::move(text), std::move(fresh)).first->second;
}

} // namespace platform::db
