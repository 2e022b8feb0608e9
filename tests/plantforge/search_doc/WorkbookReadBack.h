// Reading written workbooks back without the writer's code: a small compound-file reader that
// follows the FAT, a BIFF record splitter, and the independent readers (python3 with olefile
// and xlrd) run as child processes.
#pragma once

#include <QProcess>
#include <QStringList>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace readback {

inline std::vector<std::uint8_t> fileBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::uint32_t u32(const std::vector<std::uint8_t> &b, std::size_t at)
{
    if (at + 4 > b.size())
        throw std::runtime_error("read past the end at " + std::to_string(at));
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

inline std::uint16_t u16(const std::vector<std::uint8_t> &b, std::size_t at)
{
    if (at + 2 > b.size())
        throw std::runtime_error("read past the end at " + std::to_string(at));
    return std::uint16_t(b[at] | b[at + 1] << 8);
}

// The FAT, gathered from the header's DIFAT and any DIFAT sectors.
inline std::vector<std::uint32_t> fat(const std::vector<std::uint8_t> &f)
{
    std::vector<std::uint32_t> fatSectors;
    const std::uint32_t count = u32(f, 0x2C);
    for (std::uint32_t i = 0; i < 109 && fatSectors.size() < count; ++i)
        fatSectors.push_back(u32(f, 0x4C + 4 * i));
    std::uint32_t difat = u32(f, 0x44);
    while (fatSectors.size() < count && difat < 0xFFFFFFFAu) {
        const std::size_t at = 512 * (std::size_t(difat) + 1);
        for (int i = 0; i < 127 && fatSectors.size() < count; ++i)
            fatSectors.push_back(u32(f, at + 4 * i));
        difat = u32(f, at + 508);
    }
    std::vector<std::uint32_t> out;
    for (const std::uint32_t s : fatSectors)
        for (int i = 0; i < 128; ++i)
            out.push_back(u32(f, 512 * (std::size_t(s) + 1) + 4 * i));
    return out;
}

inline std::vector<std::uint8_t> chain(const std::vector<std::uint8_t> &f,
                                       const std::vector<std::uint32_t> &table,
                                       std::uint32_t start)
{
    std::vector<std::uint8_t> out;
    std::size_t guard = 0;
    for (std::uint32_t s = start; s != 0xFFFFFFFEu; s = table.at(s)) {
        if (++guard > table.size())
            throw std::runtime_error("FAT chain loops");
        const std::size_t at = 512 * (std::size_t(s) + 1);
        if (at + 512 > f.size())
            throw std::runtime_error("sector past the end of the file");
        out.insert(out.end(), f.begin() + long(at), f.begin() + long(at + 512));
    }
    return out;
}

// The bytes of the stream of that (ASCII) name, cut to its size from the directory.
inline std::vector<std::uint8_t> stream(const std::string &path, const std::string &name)
{
    const std::vector<std::uint8_t> f = fileBytes(path);
    const std::vector<std::uint32_t> table = fat(f);
    const std::vector<std::uint8_t> dir = chain(f, table, u32(f, 0x30));
    for (std::size_t e = 0; e + 128 <= dir.size(); e += 128) {
        std::string entryName;
        for (std::size_t i = 0; i + 2 < u16(dir, e + 0x40); i += 2)
            entryName += char(dir[e + i]);
        if (dir[e + 0x42] == 2 && entryName == name) {
            std::vector<std::uint8_t> bytes = chain(f, table, u32(dir, e + 0x74));
            bytes.resize(u32(dir, e + 0x78));
            return bytes;
        }
    }
    throw std::runtime_error("no stream " + name);
}

struct Record
{
    std::size_t offset;
    std::uint16_t id;
    std::vector<std::uint8_t> body;
};

// Splits a BIFF stream into records up to the first EOF after `from`; stops at zero padding.
inline std::vector<Record> records(const std::vector<std::uint8_t> &s, std::size_t from = 0)
{
    std::vector<Record> out;
    std::size_t at = from;
    while (at + 4 <= s.size()) {
        const std::uint16_t id = u16(s, at);
        const std::uint16_t length = u16(s, at + 2);
        if (at + 4 + length > s.size())
            throw std::runtime_error("record past the end at " + std::to_string(at));
        out.push_back({at, id, {s.begin() + long(at + 4), s.begin() + long(at + 4 + length)}});
        at += 4 + length;
        if (id == 0x000A)
            break;
    }
    return out;
}

struct Run
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the system's python3 (where python3-xlrd and python3-olefile are installed) on a script
// with arguments.
inline Run python(const std::string &script, const QStringList &args = {})
{
    QProcess p;
    QStringList all{QStringLiteral("-c"), QString::fromStdString(script)};
    all += args;
    p.start(QStringLiteral("/usr/bin/python3"), all);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}

// A strict open of the compound file: olefile raising on every defect it can find; prints the
// streams with their sizes and a hash of their bytes.
inline const char *kStrictOle = R"PY(
import hashlib, sys, olefile
ole = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)
for entry in sorted(ole.listdir()):
    data = ole.openstream(entry).read()
    print('/'.join(entry), len(data), hashlib.sha256(data).hexdigest())
)PY";

} // namespace readback
