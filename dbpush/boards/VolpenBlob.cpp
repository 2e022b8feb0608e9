#include "dbpush/boards/VolpenBlob.h"

#include "dbpush/boards/BoardBuild.h"
#include "dbpush/boards/BoardSources.h"

#include "platform/bytes/ByteWriter.h"

namespace dbpush {
namespace {

void section(platform::ByteWriter &out, std::uint16_t code, std::uint16_t entrySize,
             const platform::ByteWriter &entries, std::uint16_t count)
{
    out.u16be(code);
    out.u16be(static_cast<std::uint16_t>(entries.pos()));
    out.u16be(entrySize);
    out.u16be(count);
    out.bytes(entries.data());
}

} // namespace

std::vector<std::uint8_t> VolpenBlob::Build(BoardBuild &b)
{
    platform::ByteWriter out;
    out.fixedText("VOLP", 4);
    out.u16le(2);

    platform::ByteWriter lines;
    std::uint16_t lineCount = 0;
    for (const CDaoQRY_LINES_VOLPEN &ql : BoardSources::VolpenLines(b)) {
        for (std::int32_t v : {ql.m_LINE_Elkan, ql.m_BAUD, ql.m_PARITY, ql.m_SER_TYPE,
                               ql.m_VOLPEN_ADDR, ql.m_TMO_SEND, ql.m_TMO_POLL, ql.m_SEND_SEQ_TOUT})
            lines.u16be(static_cast<std::uint16_t>(v));
        ++lineCount;
    }
    section(out, 100, 16, lines, lineCount);

    platform::ByteWriter points;
    std::uint16_t pointCount = 0;
    for (const CDAOQry_ALL_IND_VOLPEN &qp : BoardSources::VolpenAlarms(b)) {
        points.u16be(static_cast<std::uint16_t>(qp.m_LINE_Elkan));
        points.u16be(b.point(qp.m_IndiceSPI));
        ++pointCount;
    }
    section(out, 101, 4, points, pointCount);
    return out.take();
}

} // namespace dbpush
