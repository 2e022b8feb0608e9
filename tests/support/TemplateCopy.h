// A private copy of the built template database for one test, removed with the object. Every
// test folder takes its plants from here, so no test touches the staged tree or another's file.
#pragma once

#include "platform/db/Connection.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace support {

inline std::filesystem::path templatePath()
{
    return std::filesystem::path(VRNO_BINARY_DIR) / "stage" / "Template" / "rtu.mdb";
}

class TemplateCopy
{
public:
    TemplateCopy()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vrno_test_XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        m_dir = pattern;
        fresh();
    }
    ~TemplateCopy()
    {
        m_db.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    TemplateCopy(const TemplateCopy &) = delete;
    TemplateCopy &operator=(const TemplateCopy &) = delete;

    // Opens a new copy of the template (plant1.mdb, plant2.mdb, ...), for each case of a table;
    // the earlier copies stay until the object goes.
    void fresh()
    {
        m_db.reset();
        m_path = m_dir / ("plant" + std::to_string(++m_copies) + ".mdb");
        if (!std::filesystem::exists(templatePath()))
            throw std::runtime_error("template not built: " + templatePath().string());
        std::filesystem::copy_file(templatePath(), m_path);
        // Plants hold RTU passwords: owner only, as the program creates them.
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::owner_write);
        m_db = std::make_unique<platform::db::Connection>(
            platform::db::Connection::open(m_path.string()));
    }

    platform::db::Connection &db() { return *m_db; }
    const std::filesystem::path &path() const { return m_path; }
    const std::filesystem::path &dir() const { return m_dir; }
    // A connection of its own on the copy, to read results as another program would.
    platform::db::Connection other() const
    {
        return platform::db::Connection::open(m_path.string());
    }

private:
    std::filesystem::path m_dir;
    std::filesystem::path m_path;
    int m_copies = 0;
    std::unique_ptr<platform::db::Connection> m_db;
};

} // namespace support
