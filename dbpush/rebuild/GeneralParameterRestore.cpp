// Fields of the one PARAMETRI_GENERALI row from the general block: SNTP, PTP, the three
// operator accounts and the address-structure lengths.
#include "dbpush/rebuild/PlantTableRestore.h"

#include "dbpush/compiler/GeneralBlock.h"
#include "dbpush/compiler/GeneralBlockData.h"
#include "dbpush/rebuild/ImageReadBack.h"
#include "dbpush/rebuild/RestoreBytes.h"
#include "dbpush/rebuild/RestoreTransaction.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"

#include <string>
#include <vector>

namespace dbpush {
namespace {

constexpr std::size_t kUsers = GeneralBlock::kUsers, kUserSize = GeneralBlock::kUserSize;
constexpr std::size_t kUserName = 10, kUserPassword = 8;
constexpr std::size_t kStructAddr = GeneralBlock::kStructAddr;
constexpr std::size_t kSntp = GeneralBlock::kSntp;
constexpr std::size_t kPtp = GeneralBlock::kPtp;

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
    const auto b = m_image.general.bytes();
    const std::uint8_t flags = restore_bytes::u8(b, kSntp, "SNTP flags");
    const std::string address = restore_bytes::dotted(b, kSntp + 1, "SNTP server");
    const std::uint32_t period = restore_bytes::be32(b, kSntp + 5, "SNTP period");
    RunRestore(m_db, [&] {
        updateGeneralRow(m_db, {"SNPT_PER", "SNPT_ADDR", "NO_LOCAL_SNTP"},
                         {std::int64_t(period), address, (flags & 0x02) ? 1 : 0});
    });
}

void PlantTableRestore::RestorePtpParameters()
{
    const auto b = m_image.general.bytes();
    const std::uint32_t receive = restore_bytes::be32(b, kPtp + 6, "PTP receive time-out");
    if (receive == 0)
        return; // PTP not configured: the template's values stay
    const std::uint32_t maxPps = restore_bytes::be32(b, kPtp + 10, "PTP pulses");
    const std::uint32_t poll = restore_bytes::be32(b, kPtp + 14, "PTP polling time-out");
    const int eth1 = restore_bytes::u8(b, kPtp) == 1 ? 1 : 0;
    const int eth2 = restore_bytes::u8(b, kPtp + 1) == 1 ? 1 : 0;
    const int vlan1 = restore_bytes::be16(b, kPtp + 2), vlan2 = restore_bytes::be16(b, kPtp + 4);
    RunRestore(m_db, [&] {
        updateGeneralRow(m_db,
                         {"PTPV2_TMORX", "PTPV2_MAXPPS", "PTPV2_POLLTMO", "PTPV2_ETH1",
                          "PTPV2_VLAN1", "PTPV2_ETH2", "PTPV2_VLAN2"},
                         {std::int64_t(receive), std::int64_t(maxPps), std::int64_t(poll), eth1,
                          vlan1, eth2, vlan2});
    });
}

void PlantTableRestore::RestoreUserAccounts()
{
    const auto b = m_image.general.bytes();
    std::vector<std::string> columns;
    std::vector<platform::db::Value> values;
    for (int u = 0; u < 3; ++u) {
        const std::size_t at = kUsers + kUserSize * u;
        const std::string n = std::to_string(u + 1);
        columns.push_back("USER" + n);
        values.emplace_back(restore_bytes::fixedText(b, at, kUserName, "user name"));
        columns.push_back("PWD_USER" + n);
        values.emplace_back(
            restore_bytes::fixedText(b, at + kUserName, kUserPassword, "user password"));
        columns.push_back("PRIV_NORM_USER" + n);
        values.emplace_back(
            restore_bytes::u8(b, at + kUserName + kUserPassword, "user privilege") == 0 ? 1 : 0);
    }
    RunRestore(m_db, [&] { updateGeneralRow(m_db, columns, values); });
}

void PlantTableRestore::RestoreAddressStructure()
{
    const auto b = m_image.general.bytes();
    std::vector<std::string> columns;
    std::vector<platform::db::Value> values;
    for (std::size_t i = 0; i < kStructAddrColumns.size(); ++i) {
        columns.emplace_back(kStructAddrColumns[i]);
        values.emplace_back(int(restore_bytes::u8(b, kStructAddr + i, "address structure")));
    }
    RunRestore(m_db, [&] { updateGeneralRow(m_db, columns, values); });
}

} // namespace dbpush
