// A compiled blob cut short at several lengths: each restore ends with one message and leaves
// no row behind.
#pragma once

#include "RebuildFixture.h"

#include "image/BoardBlob.h"

namespace boards_test {

inline void expectCutBlobsRestoreCleanly(BoardFixture &f, const Bytes &blob, int cellKind,
                                         int position)
{
    const std::size_t n = blob.size();
    for (std::size_t cut : {std::size_t{4}, std::size_t{5}, n / 4, n / 2, 3 * n / 4, n - 1}) {
        SCOPED_TRACE(cut);
        Rebuilt r = rebuiltPlant(f, "cut" + std::to_string(cut) + ".mdb");
        platform::ByteWriter area;
        image::BoardBlob::WriteFramed(area, std::span<const std::uint8_t>(blob).first(cut));
        dbpush::BoardRestore::RestoreBoards(*r.ctx, cellRecord({{cellKind, position, 0}}),
                                            area.data());
        ASSERT_EQ(1u, r.ctx->messages.size());
        EXPECT_NE(std::string::npos, r.ctx->messages[0].find("is damaged")) << r.ctx->messages[0];
        for (const char *t : {"PROTOCOLS", "PARMS_BIND_Elkan", "SLAVES_MODBUS",
                              "TABELLA_ALLIND_BRIX", "DIGITALEDIAGNOSTICA", "BRIX_M_SP",
                              "MARLUX_M_SP"})
            EXPECT_EQ(0, count(*r.db, std::string("SELECT COUNT(*) FROM ") + t)) << t;
    }
}

} // namespace boards_test
