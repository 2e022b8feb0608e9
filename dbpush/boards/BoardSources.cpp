#include "dbpush/boards/BoardSources.h"

#include "dbpush/boards/BoardBuild.h"
#include "dbpush/compiler/PlantProblems.h"

#include <string>

namespace dbpush {

namespace {

template <class Row>
std::vector<Row> cardRows(BoardBuild &b, const char *query,
                          bool (*load)(platform::db::Connection &, std::vector<Row> &))
{
    std::vector<Row> rows;
    if (!load(b.db, rows)) {
        b.problems.report(query, "card " + std::to_string(b.card.idScheda),
                          "the saved query cannot be read");
        return {};
    }
    std::erase_if(rows, [&b](const Row &r) {
        return r.m_IndiceSubtelaio != b.card.subrack || r.m_PostoCarta != b.card.slot;
    });
    return rows;
}

} // namespace

std::vector<CDAO_ConfLineElkanBRIX> BoardSources::ElkanLines(BoardBuild &b)
{
    return cardRows(b, "COMP_LINES_ElkanBRIX", &CDAO_ConfLineElkanBRIX::Load);
}

std::vector<CDaoQRY_LINES_VOLPEN> BoardSources::VolpenLines(BoardBuild &b)
{
    return cardRows(b, "QRY_LINES_VOLPEN", &CDaoQRY_LINES_VOLPEN::Load);
}

std::vector<CDAOQry_ALL_IND_VOLPEN> BoardSources::VolpenAlarms(BoardBuild &b)
{
    return cardRows(b, "QRY_ALL_IND_VOLPEN", &CDAOQry_ALL_IND_VOLPEN::Load);
}

} // namespace dbpush
