// A plant database made from the built template in a private temporary folder, with the
// template's missing columns and views patched, and a board compile over it.
#pragma once

#include "dbpush/boards/CConfElkan.h"
#include "dbpush/compiler/CompileMaps.h"
#include "dbpush/compiler/CompileMessageList.h"
#include "dbpush/compiler/GeneralBlock.h"
#include "dbpush/compiler/ImageSections.h"
#include "dbpush/compiler/PlantProblems.h"
#include "dbpush/compiler/PointIndexRegistry.h"

#include "platform/bytes/ByteWriter.h"
#include "platform/db/Connection.h"
#include "support/HexCompare.h"
#include "support/TemplateCopy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace boards_test {

using Bytes = std::vector<std::uint8_t>;

// "56 4F 4C" -> bytes; blanks and line breaks are ignored.
inline Bytes hex(const std::string &text)
{
    return support::fromHex(text);
}

inline Bytes zeros(std::size_t n)
{
    return Bytes(n, 0);
}

inline Bytes ascii(const std::string &s, std::size_t width)
{
    Bytes out(s.begin(), s.end());
    out.resize(width, 0);
    return out;
}

inline Bytes cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes &p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Compares byte for byte and names the first offset that differs.
inline void expectBytes(const Bytes &expected, const Bytes &actual)
{
    EXPECT_TRUE(support::sameBytes(support::toHex(expected), actual));
}

class BoardFixture
{
public:
    BoardFixture() : m_copy("plant.mdb"), m_dir(m_copy.dir()), m_plant(m_copy.path().string())
    {
        db = std::make_unique<platform::db::Connection>(platform::db::Connection::open(m_plant));
    }
    ~BoardFixture() { db.reset(); }

    // A fresh copy of the template.
    std::string newPlant(const std::string &name)
    {
        const std::filesystem::path path = m_dir / name;
        support::copyTemplate(path);
        return path.string();
    }

    void exec(const std::string &sql, const std::vector<platform::db::Value> &params = {})
    {
        db->execute(sql, params);
    }

    // The point index -> running point number of the compile.
    void mapPoint(int index, int number) { maps.IecAddrMap[index].pointNumber = number; }

    // Runs one board compile on db and returns the compiler.
    dbpush::CConfElkan compile() { return compileOn(*db); }
    dbpush::CConfElkan compileOn(platform::db::Connection &on)
    {
        dbpush::CompileContext ctx{on, maps, block, problems, registry, 1, nullptr, {}};
        dbpush::CConfElkan boards;
        boards.Build(ctx);
        return boards;
    }
    static Bytes framedBlobs(dbpush::CConfElkan &boards)
    {
        platform::ByteWriter out;
        boards.WriteBlobs(out);
        return out.take();
    }

    const std::filesystem::path &dir() const { return m_dir; }

    std::unique_ptr<platform::db::Connection> db;
    dbpush::CompileMaps maps;
    dbpush::GeneralBlock block;
    dbpush::CompileMessageList messages;
    dbpush::PlantProblems problems{messages};
    dbpush::PointIndexRegistry registry;

private:
    support::TemplateCopy m_copy;
    std::filesystem::path m_dir;
    std::string m_plant;
};

// A card row of Equipaggiamento.
inline void addCard(BoardFixture &f, int id, int subrack, int slot, int kind, int cell = 1)
{
    f.exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
           "idTipoScheda) VALUES (?, ?, ?, ?, ?)",
           {id, cell, subrack, slot, kind});
}

} // namespace boards_test
