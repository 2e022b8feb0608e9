// A private copy of the built template for one test, removed with the object.
#pragma once

#include "platform/db/Connection.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace schema::test {

inline std::filesystem::path templatePath()
{
    return std::filesystem::path(VRNO_BINARY_DIR) / "stage" / "Template" / "rtu.mdb";
}

class PlantCopy
{
public:
    PlantCopy()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "schema_test_XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        m_dir = pattern;
        m_path = m_dir / "plant.mdb";
        std::filesystem::copy_file(templatePath(), m_path);
        m_db = std::make_unique<platform::db::Connection>(
            platform::db::Connection::open(m_path.string()));
    }
    ~PlantCopy()
    {
        m_db.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    platform::db::Connection &db() { return *m_db; }
    const std::filesystem::path &path() const { return m_path; }

private:
    std::filesystem::path m_dir;
    std::filesystem::path m_path;
    std::unique_ptr<platform::db::Connection> m_db;
};

} // namespace schema::test
