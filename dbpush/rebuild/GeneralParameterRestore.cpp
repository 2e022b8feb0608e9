// Fields of the one PARAMETRI_GENERALI row from the general block: SNTP, PTP, the three
// operator accounts and the address-structure lengths.
#include "dbpush/rebuild/PlantTableRestore.h"

#include "dbpush/compiler/GeneralBlock.h"
#include "dbpush/compiler/GeneralBlockData.h"
#include "dbpush/rebuild/ImageReadBack.h"
#include "dbpush/rebuild/RestoreTransaction.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"

#include <string>
#include <vector>

namespace dbpush {
namespace {

// Sets columns of the general-parameter row; the row must be there (the general-parameter store
// of the rebuild leaves it).
void updateGeneralRow(platform::db::Connection &db, const std::vector<std::string> &columns,
                      const std::vector<platform::db::Value> &values)
{
    std::string sql = "UPDATE PARAMETRI_GENERALI SET ";
    for (std::size_t i = 0; i < columns.size(); ++i)
        sql += (i ? ", " : "") + columns[i] + " = ?";
    if (db.execute(sql, values) == 0)
        throw platform::Error("the plant has no general-parameter row to restore into");
}

} // namespace

void PlantTableRestore::RestoreSntpParameters()
{
    const GeneralBlockFields g = m_image.general.fields();
    RunRestore(m_db, [&] {
        updateGeneralRow(m_db, {"SNPT_PER", "SNPT_ADDR", "NO_LOCAL_SNTP"},
                         {std::int64_t(g.sntpPeriod), dottedIpv4(g.sntpServer),
                          (g.sntpFlags & 0x02) ? 1 : 0});
    });
}

void PlantTableRestore::RestorePtpParameters()
{
    const GeneralBlockFields g = m_image.general.fields();
    if (g.ptpReceiveTimeout == 0)
        return; // PTP not configured: the template's values stay
    const int eth1 = g.ptpEth1 == 1 ? 1 : 0;
    const int eth2 = g.ptpEth2 == 1 ? 1 : 0;
    RunRestore(m_db, [&] {
        updateGeneralRow(m_db,
                         {"PTPV2_TMORX", "PTPV2_MAXPPS", "PTPV2_POLLTMO", "PTPV2_ETH1",
                          "PTPV2_VLAN1", "PTPV2_ETH2", "PTPV2_VLAN2"},
                         {std::int64_t(g.ptpReceiveTimeout), std::int64_t(g.ptpMaxPps),
                          std::int64_t(g.ptpPollTimeout), eth1, int(g.ptpVlan1), eth2,
                          int(g.ptpVlan2)});
    });
}

void PlantTableRestore::RestoreUserAccounts()
{
    const GeneralBlockFields g = m_image.general.fields();
    std::vector<std::string> columns;
    std::vector<platform::db::Value> values;
    for (std::size_t u = 0; u < g.users.size(); ++u) {
        const GeneralBlockFields::User &user = g.users[u];
        const std::string n = std::to_string(u + 1);
        columns.push_back("USER" + n);
        values.emplace_back(user.name);
        columns.push_back("PWD_USER" + n);
        values.emplace_back(user.password);
        columns.push_back("PRIV_NORM_USER" + n);
        values.emplace_back(user.privilege == 0 ? 1 : 0);
    }
    RunRestore(m_db, [&] { updateGeneralRow(m_db, columns, values); });
}

void PlantTableRestore::RestoreAddressStructure()
{
    const GeneralBlockFields g = m_image.general.fields();
    std::vector<std::string> columns;
    std::vector<platform::db::Value> values;
    for (std::size_t i = 0; i < kStructAddrColumns.size(); ++i) {
        columns.emplace_back(kStructAddrColumns[i]);
        values.emplace_back(int(g.structAddr[i]));
    }
    RunRestore(m_db, [&] { updateGeneralRow(m_db, columns, values); });
}

} // namespace dbpush
