// A fresh plant from the template and a read-back image whose sections a test fills by hand.
#pragma once

#include "HandImage.h"

#include "dbpush/rebuild/ImageReadBack.h"
#include "dbpush/rebuild/PlantTableRestore.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "support/TemplateCopy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rebuild_test {

struct RestoreFixture
{
    support::TemplateCopy plant{"plant.mdb"};
    platform::db::Connection &db = plant.db();
    dbpush::ImageReadBack image;
    dbpush::RebuildMaps maps;

    dbpush::PlantTableRestore restore() { return dbpush::PlantTableRestore(db, image, maps); }

    void u8(std::size_t at, std::uint8_t v) { image.general.putU8(at, v); }
    void be16(std::size_t at, std::uint16_t v) { image.general.putBe16(at, v); }
    void be32(std::size_t at, std::uint32_t v) { image.general.putBe32(at, v); }
    void text(std::size_t at, const std::string &s, std::size_t width)
    {
        image.general.putText(at, s, width);
    }
    void ip(std::size_t at, std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d)
    {
        image.general.putIpv4(at, {a, b, c, d});
    }

    // Rows of a query as text, "|" between the columns, in the query's order.
    std::vector<std::string> rows(const std::string &sql,
                                  const std::vector<platform::db::Value> &params = {})
    {
        platform::db::Statement q = db.prepare(sql);
        q.bindAll(params);
        std::vector<std::string> out;
        while (q.step()) {
            std::string line;
            for (int c = 0; c < q.columnCount(); ++c) {
                const platform::db::Value v = q.column(c);
                line += (c ? "|" : "") + (v.isNull() ? std::string("NULL") : v.toText());
            }
            out.push_back(line);
        }
        return out;
    }
    long long count(const std::string &table)
    {
        return db.scalar("SELECT COUNT(*) FROM " + table).toInt();
    }
};

} // namespace rebuild_test
