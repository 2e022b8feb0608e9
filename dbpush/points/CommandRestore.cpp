#include "dbpush/points/CommandRestore.h"

#include "dbpush/points/MonitorRestore.h"
#include "dbpush/points/RestoreLog.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

namespace dbpush {

using platform::db::Value;

ColumnValues CommandRowColumns(const std::string &keyColumn, const CommandRecordHead &head)
{
    const std::uint32_t w0 = head.word(0);
    const auto bit = [w0](std::uint32_t mask) { return Value((w0 & mask) != 0); };
    return {{keyColumn, static_cast<long long>(head.pointNumber)},
            {"Descrizione", head.description},
            {"CentroA", bit(0x08)},
            {"CentroB", bit(0x04)},
            {"CentroC", bit(0x01)},
            {"TrattStampaLocale", bit(0x80)},
            {"TrattLogLocale", bit(0x40)}};
}

EndingColumns EndingColumnsOf(const EndingBlock &b,
                              const std::function<std::int32_t(std::uint32_t)> &automIndexOf)
{
    std::optional<EndingColumns> e = ReadEndingBlock(b);
    if (!e)
        return EndingColumns{};
    e->automationIndex = automIndexOf(b.point);
    return *e;
}

void AddEndingColumns(ColumnValues &columns, const EndingColumns &e, const char *suffix)
{
    const std::string s = suffix;
    columns.insert(columns.end(), {{"AsduType" + s, e.asduType},
                                   {"AutomationIndex" + s, e.automationIndex},
                                   {"Trattamento" + s, e.trattamento},
                                   {"Trigger" + s, e.trigger}});
}

double PulseSeconds(std::uint16_t tenths)
{
    return tenths / 10.0;
}

std::optional<std::uint8_t> CardSettings(const CommandRestoreLinks &links, int position)
{
    // 84 entries of (card kind, card position) from offset 10, then their 24-byte blocks from
    // 178. The compile gives the blocks out by a running count of the cell's cards, so the
    // block of a position is the one of the entry that names it, not the position's number.
    constexpr std::size_t kEntries = 10, kBlocks = 178, kBlockSize = 24, kBlockCount = 84;
    if (links.cellRecord.size() < kBlocks + kBlockSize * kBlockCount)
        return std::nullopt;
    for (std::size_t n = 0; n < kBlockCount; ++n) {
        const std::uint8_t kind = links.cellRecord[kEntries + 2 * n];
        const std::uint8_t at = links.cellRecord[kEntries + 2 * n + 1];
        if (kind != 0 && at == position)
            return links.cellRecord[kBlocks + kBlockSize * n];
    }
    return std::nullopt;
}

std::int32_t AutomIndexOfPoint::operator()(std::uint32_t pointNumber)
{
    if (pointNumber == 0)
        return 0;
    if (!m_loaded) {
        m_loaded = true;
        platform::db::Statement s = m_db.prepare("SELECT ID_PT, AUTOM_INDX FROM IEC_ADDR_LIST");
        while (s.step()) {
            const Value id = s.column("ID_PT"), index = s.column("AUTOM_INDX");
            if (!id.isNull() && !index.isNull())
                m_map.emplace(id.toInt(), static_cast<std::int32_t>(index.toInt()));
        }
    }
    const auto it = m_map.find(pointNumber);
    return it == m_map.end() ? 0 : it->second;
}

void BookCardPosition(platform::db::Connection &db, const char *column, long long row, int card,
                      int position)
{
    if (row == 0)
        return;
    db.execute(std::string("UPDATE OCCUPAZIONEPOSIZIONEPUNTI SET ") + column +
                   " = ? WHERE ID_SCHEDA = ? AND POSIZIONE = ?",
               {row, card, position});
}

int CommandCard(const RestoreCards &cards, const CommandRecordHead &head, int position,
                RestoreLog &log, const std::string &what)
{
    return CardOfPoint(cards, head.cell, position, log, what + " " + std::to_string(head.pointNumber));
}

} // namespace dbpush
