// What the fuzz targets share: a Qt application without a display, a scratch copy of the
// template database, and a cursor that splits the fuzzer's bytes into choices and data.
#pragma once

#include "platform/db/Connection.h"

#include <QApplication>
#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include "tests/support/BuildPaths.h"

namespace fuzz {

// One application for the whole run; offscreen, so no display is needed.
inline QApplication &application()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QApplication>(argc, argv);
    }();
    return *app;
}

namespace detail {
inline std::filesystem::path &scratchFolder()
{
    // Never destroyed, so the removal at exit can still use it.
    static std::filesystem::path *dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vrno-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a scratch folder");
        auto *made = new std::filesystem::path(pattern);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratchFolder(), ec);
        });
        return made;
    }();
    return *dir;
}
} // namespace detail

// A fresh copy of the built template in a scratch folder of the run; removed at exit.
inline std::string scratchTemplate()
{
    static int n = 0;
    const std::filesystem::path copy =
        detail::scratchFolder() / ("plant" + std::to_string(++n) + ".mdb");
    std::filesystem::copy_file(support::stageDir() + "/Template/rtu.mdb", copy);
    return copy.string();
}

// A plant the restores write into, put back to its first state after any input that changed
// it: `prepare` gives the first state once (the template and what the target adds to it).
class ScratchPlant
{
public:
    template <class Prepare> explicit ScratchPlant(Prepare prepare)
        : m_pristine(scratchTemplate()), m_path(m_pristine + ".work")
    {
        {
            platform::db::Connection db = platform::db::Connection::open(m_pristine);
            prepare(db);
        }
        reset();
    }
    platform::db::Connection &db() { return *m_db; }
    void reset()
    {
        m_db.reset();
        std::filesystem::copy_file(m_pristine, m_path,
                                   std::filesystem::copy_options::overwrite_existing);
        m_db = std::make_unique<platform::db::Connection>(platform::db::Connection::open(m_path));
    }

private:
    std::string m_pristine;
    std::string m_path;
    std::unique_ptr<platform::db::Connection> m_db;
};

// Takes bytes off the front of the input; past the end it gives zeros and empty spans.
class Input
{
public:
    Input(const std::uint8_t *data, std::size_t size) : m_data(data, size) {}

    std::uint8_t byte()
    {
        return m_at < m_data.size() ? m_data[m_at++] : 0;
    }
    std::uint16_t u16()
    {
        const std::uint16_t high = byte();
        return std::uint16_t((high << 8) | byte());
    }
    std::span<const std::uint8_t> take(std::size_t n)
    {
        n = std::min(n, m_data.size() - m_at);
        const auto out = m_data.subspan(m_at, n);
        m_at += n;
        return out;
    }
    std::span<const std::uint8_t> rest() { return take(m_data.size() - m_at); }
    bool atEnd() const { return m_at >= m_data.size(); }

private:
    std::span<const std::uint8_t> m_data;
    std::size_t m_at = 0;
};

// Stops the run with a message when an invariant of the code under test does not hold.
inline void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

} // namespace fuzz
