// A fresh temporary folder per test, and the sqlite3 command-line tool for independent reads.
#pragma once

#include "platform/db/Connection.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class DbFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vrno-db-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string file(const std::string &name) const { return (m_dir / name).string(); }

    // A new database file holding the given schema, made by this layer.
    platform::db::Connection createDb(const std::string &script = {})
    {
        auto conn = platform::db::Connection::create(file("plant.mdb"));
        if (!script.empty())
            conn.executeScript(script);
        return conn;
    }

    static void writeFile(const std::string &path, const std::string &bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    static std::string readFile(const std::string &path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Output of the sqlite3 tool (one value per line, '|' between columns), trailing newline
    // removed: a reader that shares no code with the layer.
    static std::string cli(const std::string &path, const std::string &sql)
    {
        return run("sqlite3 -batch " + shellQuote(path) + " " + shellQuote(sql) + " 2>&1");
    }

    // Runs a script through the sqlite3 tool, which goes on past a failing statement;
    // only the output of the statements that worked is returned.
    std::string cliScript(const std::string &path, const std::string &script) const
    {
        const std::string scriptFile = file("script.sql");
        writeFile(scriptFile, script);
        return run("sqlite3 -batch " + shellQuote(path) + " < " + shellQuote(scriptFile) +
                   " 2>/dev/null");
    }

private:
    static std::string run(const std::string &command)
    {
        std::FILE *pipe = popen(command.c_str(), "r");
        if (!pipe)
            return "<popen failed>";
        std::string out;
        std::array<char, 4096> buf;
        std::size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0)
            out.append(buf.data(), n);
        pclose(pipe);
        while (!out.empty() && out.back() == '\n')
            out.pop_back();
        return out;
    }

    static std::string shellQuote(const std::string &s)
    {
        std::string out = "'";
        for (char c : s)
            out += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return out + "'";
    }

    std::filesystem::path m_dir;
};
