// A private copy of the built template database for one test, removed with the object. Every
// test folder takes its plants from here, so no test touches the staged tree or another's file.
#pragma once

#include "platform/db/Connection.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include "support/BuildPaths.h"

namespace support {

inline std::filesystem::path templatePath()
{
    return std::filesystem::path(support::binaryDir()) / "stage" / "Template" / "rtu.mdb";
}

// Copies the template to `to`, owner-only as the program creates plants (they hold RTU
// passwords).
inline void copyTemplate(const std::filesystem::path &to)
{
    if (!std::filesystem::exists(templatePath()))
        throw std::runtime_error("template not built: " + templatePath().string());
    std::filesystem::copy_file(templatePath(), to);
    std::filesystem::permissions(to, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::owner_write);
}

class TemplateCopy
{
public:
    // `fileName`: the copy's name in its folder, for tests whose results carry it; empty
    // names the copies plant1.mdb, plant2.mdb, ...
    explicit TemplateCopy(const std::string &fileName = {}) : m_fileName(fileName)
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
        ++m_copies;
        m_path = m_dir / (!m_fileName.empty() && m_copies == 1
                              ? m_fileName
                              : "plant" + std::to_string(m_copies) + ".mdb");
        copyTemplate(m_path);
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
    std::string m_fileName;
    int m_copies = 0;
    std::unique_ptr<platform::db::Connection> m_db;
};

} // namespace support
