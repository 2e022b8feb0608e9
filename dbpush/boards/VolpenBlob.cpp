#include "dbpush/boards/VolpenBlob.h"

#include "dbpush/boards/BoardBuild.h"
#include "dbpush/boards/BoardRestoreContext.h"
#include "dbpush/boards/BoardSql.h"
#include "dbpush/boards/BoardSources.h"
#include "dbpush/boards/SerialBoardParts.h"

#include "image/VolpenBlobLayout.h"

#include "platform/db/RowInsert.h"

namespace dbpush {

using Fields = image::VolpenBlobFields;

std::vector<std::uint8_t> VolpenBlob::Build(BoardBuild &b)
{
    Fields f;
    for (const CDaoQRY_LINES_VOLPEN &ql : BoardSources::VolpenLines(b)) {
        Fields::Line &l = f.lines.emplace_back();
        l.port = static_cast<std::uint16_t>(ql.m_LINE_Elkan);
        l.baud = static_cast<std::uint16_t>(ql.m_BAUD);
        l.parity = static_cast<std::uint16_t>(ql.m_PARITY);
        l.serType = static_cast<std::uint16_t>(ql.m_SER_TYPE);
        l.address = static_cast<std::uint16_t>(ql.m_VOLPEN_ADDR);
        l.sendTimeout = static_cast<std::uint16_t>(ql.m_TMO_SEND);
        l.pollTimeout = static_cast<std::uint16_t>(ql.m_TMO_POLL);
        l.sequenceTimeout = static_cast<std::uint16_t>(ql.m_SEND_SEQ_TOUT);
    }
    for (const CDAOQry_ALL_IND_VOLPEN &qp : BoardSources::VolpenAlarms(b))
        f.points.push_back({static_cast<std::uint16_t>(qp.m_LINE_Elkan), b.point(qp.m_IndiceSPI)});
    return image::VolpenBlobLayout::Write(f);
}

void VolpenBlob::RestoreVolpenBoard(BoardRestoreContext &ctx, std::span<const std::uint8_t> body,
                                    std::size_t baseOffset, int cardId)
{
    const Fields f = image::VolpenBlobLayout::Read(body, baseOffset);
    for (const Fields::Line &l : f.lines) {
        // The build writes the line's port as its number, and the points name it so.
        const long long line = SerialBoardParts::NewLine(ctx, l.port, 6);
        SerialBoardParts::Bind(ctx, line, cardId, l.port, l.port, l.baud, l.parity, 0, 1,
                               l.serType);
        long long alarm = 0;
        for (const Fields::Point &p : f.points) {
            if (p.port != l.port || p.point == 0)
                continue;
            if (const auto id = ctx.lookups.idOf(
                    "SELECT ID FROM SINGLEPOINTINFORMATION WHERE INDICESPI = ? AND WTT = FALSE",
                    p.point))
                alarm = *id;
            else
                ctx.notRestored("alarm point " + std::to_string(p.point) + " of Volpen line " +
                                std::to_string(l.port) + " of card " + std::to_string(cardId) +
                                " is no single point without time tag");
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
