// The saved queries the board builders share, each narrowed to the card being built. A query
// that cannot be read is a plant problem (after the database's warning) and gives no rows, so
// the compile stops instead of sending a card without its lines.
#pragma once

#include "dbpush/tables/CDAOQry_ALL_IND_VOLPEN.h"
#include "dbpush/tables/CDAO_ConfLineElkanBRIX.h"
#include "dbpush/tables/CDaoQRY_LINES_VOLPEN.h"

#include <vector>

namespace dbpush {

struct BoardBuild;

class BoardSources
{
public:
    // The card's rows of COMP_LINES_ElkanBRIX, QRY_LINES_VOLPEN and QRY_ALL_IND_VOLPEN (same
    // IndiceSubtelaio and PostoCarta), in the query's order.
    static std::vector<CDAO_ConfLineElkanBRIX> ElkanLines(BoardBuild &b);
    static std::vector<CDaoQRY_LINES_VOLPEN> VolpenLines(BoardBuild &b);
    static std::vector<CDAOQry_ALL_IND_VOLPEN> VolpenAlarms(BoardBuild &b);
};

} // namespace dbpush
