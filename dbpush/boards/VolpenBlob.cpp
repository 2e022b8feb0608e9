#include "dbpush/boards/VolpenBlob.h"

#include "dbpush/boards/BoardBuild.h"
#include "dbpush/boards/BoardRestoreContext.h"
#include "dbpush/boards/BoardSql.h"
#include "dbpush/boards/BoardSources.h"
#include "dbpush/boards/SerialBoardParts.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"
#include "platform/db/RowInsert.h"

#include <string>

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

// Reads a section head written by section() and checks it against the code and entry size;
// gives the entry count, the entries following.
std::uint16_t sectionHead(platform::ByteReader &in, std::uint16_t code, std::uint16_t entrySize)
{
    const std::size_t at = in.offset();
    if (in.u16be("section code") != code)
        throw platform::FormatError(at, "section code", "is not " + std::to_string(code));
    const std::uint16_t length = in.u16be("section length");
    if (in.u16be("entry size") != entrySize)
        throw platform::FormatError(at + 4, "entry size", "is not " + std::to_string(entrySize));
    const std::uint16_t count = in.u16be("entry count");
    if (length != std::size_t{count} * entrySize)
        throw platform::FormatError(at + 2, "section length", "does not match the entry count");
    in.checkCount(count, entrySize, "section entries");
    return count;
}

struct VolpenLine
{
    int port, baud, parity, serType, address, sendTimeout, pollTimeout, sequenceTimeout;
};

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

void VolpenBlob::RestoreVolpenBoard(BoardRestoreContext &ctx, std::span<const std::uint8_t> body,
                                    std::size_t baseOffset, int cardId)
{
    platform::ByteReader in(body, baseOffset);
    in.u16le("version");
    std::vector<VolpenLine> lines(sectionHead(in, 100, 16));
    for (VolpenLine &l : lines)
        l = {in.u16be("LINE_Elkan"),  in.u16be("BAUD"),     in.u16be("PARITY"),
             in.u16be("SER_TYPE"),    in.u16be("VOLPEN_ADDR"), in.u16be("TMO_SEND"),
             in.u16be("TMO_POLL"),    in.u16be("SEND_SEQ_TOUT")};
    std::vector<std::pair<int, int>> points(sectionHead(in, 101, 4));
    for (auto &[line, point] : points) {
        line = in.u16be("point line");
        point = in.u16be("point number");
    }
    in.expectEnd("Volpen blob");

    for (const VolpenLine &l : lines) {
        // The build writes the line's port as its number, and the points name it so.
        const long long line = SerialBoardParts::NewLine(ctx, l.port, 6);
        SerialBoardParts::Bind(ctx, line, cardId, l.port, l.port, l.baud, l.parity, 0, 1,
                               l.serType);
        long long alarm = 0;
        for (const auto &[pointLine, point] : points) {
            if (pointLine != l.port || point == 0)
                continue;
            if (const auto id = SerialBoardParts::PointId(
                    ctx, "SELECT ID FROM SINGLEPOINTINFORMATION WHERE INDICESPI = ? AND WTT = FALSE",
                    point, "PARMS_VOLPEN"))
                alarm = *id;
        }
        platform::db::insertRow(ctx.db, "PARMS_VOLPEN",
                                {{"ID_PROT", line},
                                 {"ID_PT", alarm},
                                 {"TMO_POLL", l.pollTimeout},
                                 {"TMO_SEND", l.sendTimeout},
                                 {"VOLPEN_ADDR", l.address},
                                 {"SEND_SEQ_TOUT", l.sequenceTimeout}});
    }
}

} // namespace dbpush
