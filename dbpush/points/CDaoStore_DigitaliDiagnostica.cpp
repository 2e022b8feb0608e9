#include "dbpush/points/CDaoStore_DigitaliDiagnostica.h"

#include "dbpush/compiler/CardPosition.h"
#include "dbpush/points/MonitorRestore.h"
#include "dbpush/points/SinglePointRecord.h"
#include "dbpush/tables/PlantTable.h"
#include "platform/bytes/ByteReader.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/RowInsert.h"
#include "platform/db/Statement.h"

#include <string>
#include <vector>

namespace dbpush {
namespace {

constexpr const char *kQuery = "QueryDigitaleDiagnostica";
constexpr int kFirstCpu = 218, kSecondCpu = 219;

struct FaultRow
{
    int cardType;
    int faultType;
    const char *table;
    const char *atFirstCpu; // the column at position 218
    const char *elsewhere;  // the column at any other position; null: none
};

constexpr const char *kIlvar = "ParametriScheda_GruppoIlvar";
constexpr const char *kVelmar = "ParametriScheda_GruppoVelmar";

// clang-format off
const FaultRow kFaultRows[] = {
    {1,  5, kIlvar, "StatoMS_CPU_A",     "StatoMS_CPU_B"},
    {1,  6, kIlvar, "Anomalia_CPU_A",    "Anomalia_CPU_B"},
    {1,  7, kIlvar, "Anomalia_US",       nullptr},
    {1,  8, kIlvar, "Anomalia_GPS",      nullptr},
    {1,  9, kIlvar, "StatoStampanteLoc", "StatoStampanteLoc"},
    {3,  0, "ParametriScheda_GruppoHaspel",   "GuastoGenerico", "GuastoGenerico"},
    {4,  0, "ParametriScheda_GruppoFirket",   "GuastoGenerico", "GuastoGenerico"},
    {5,  0, "ParametriScheda_GruppoElkanC",   "GuastoGenerico", "GuastoGenerico"},
    {6,  0, "ParametriScheda_GruppoRostig",   "GuastoGenerico", "GuastoGenerico"},
    {6,  4, "ParametriScheda_GruppoRostig",   "GuastoCircConversione", "GuastoCircConversione"},
    {7,  0, "ParametriScheda_GruppoPirsal",   "GuastoGenerico", "GuastoGenerico"},
    {7,  4, "ParametriScheda_GruppoPirsal",   "GuastoCircConversione", "GuastoCircConversione"},
    {8,  0, kVelmar, "GuastoGenerico",  "GuastoGenerico"},
    {8,  2, kVelmar, "Guasto1n",        "Guasto1n"},
    {8,  3, kVelmar, "GuastoImpCarico", "GuastoImpCarico"},
    {15, 0, kVelmar, "GuastoGenerico",  "GuastoGenerico"},
    {15, 2, kVelmar, "Guasto1n",        "Guasto1n"},
    {15, 3, kVelmar, "GuastoImpCarico", "GuastoImpCarico"},
    {16, 0, kVelmar, "GuastoGenerico",  "GuastoGenerico"},
    {16, 2, kVelmar, "Guasto1n",        "Guasto1n"},
    {16, 3, kVelmar, "GuastoImpCarico", "GuastoImpCarico"},
    {10, 0, "ParametriScheda_GruppoDunsel",   "GuastoGenerico", "GuastoGenerico"},
    {11, 0, "ParametriScheda_GruppoSallem",   "GuastoGenerico", "GuastoGenerico"},
    {11, 4, "ParametriScheda_GruppoSallem",   "GuastoCircConversione", "GuastoCircConversione"},
    {12, 0, "ParametriScheda_GruppoQuiben",   "GuastoGenerico", "GuastoGenerico"},
    {12, 4, "ParametriScheda_GruppoQuiben",   "GuastoCircConversione", "GuastoCircConversione"},
    {14, 0, "ParametriScheda_GruppoGoltan",   "GuastoGenerico", "GuastoGenerico"},
    {22, 0, "ParametriScheda_GruppoFrennETH", "GuastoGenerico", "GuastoGenerico"},
};
// clang-format on

struct Card
{
    long long id = 0;
    int type = 0;
};

Card cardAt(platform::db::Connection &db, int cell, int position)
{
    const int subrack = SubrackOfPosition(position);
    platform::db::Statement q =
        db.prepare("SELECT Id_scheda, idTipoScheda FROM Equipaggiamento WHERE IndiceCella = ? "
                   "AND IndiceSubtelaio = ? AND PostoCarta = ? ORDER BY rowid LIMIT 1");
    q.bind(1, cell);
    q.bind(2, subrack);
    q.bind(3, SlotOfPosition(subrack, position));
    if (!q.step())
        return {};
    return {q.column(0).toInt(), static_cast<int>(q.column(1).toInt())};
}

} // namespace

int CDaoStore_DigitaliDiagnostica::StoredFaultType(int faultType, int position)
{
    if (position != kSecondCpu)
        return faultType;
    switch (faultType) {
    case 5:
        return 11;
    case 6:
        return 12;
    case 7:
        return 13;
    case 12:
        return 14;
    case 13:
        return 15;
    default:
        return faultType;
    }
}

std::optional<CDaoStore_DigitaliDiagnostica::FaultColumn>
CDaoStore_DigitaliDiagnostica::FaultColumnOf(int cardType, int faultType, int position)
{
    for (const FaultRow &r : kFaultRows) {
        if (r.cardType != cardType || r.faultType != faultType)
            continue;
        const char *column = position == kFirstCpu ? r.atFirstCpu : r.elsewhere;
        if (!column)
            return std::nullopt;
        return FaultColumn{r.table, column, r.table == kIlvar};
    }
    return std::nullopt;
}

bool CDaoStore_DigitaliDiagnostica::StoreRecord(std::span<const std::uint8_t> record,
                                                std::uint8_t wtt)
{
    if (!m_db.hasView(kQuery) && !m_db.hasTable(kQuery)) {
        ReportDaoError(platform::DbError(std::string("no such table: ") + kQuery, kQuery));
        return false;
    }
    const SinglePointRecord rec = SinglePointRecord::read(record);
    platform::ByteReader f(rec.head.specific);
    const int position = f.u16be("CardPosition");
    const int faultType = StoredFaultType(f.u8("FaultCode"), position);
    const Card card = cardAt(m_db, rec.head.cell, position);

    ColumnValues row = PointRowColumns("IndiceSPI", rec.head, wtt != 0, &rec.datasetId);
    row.insert(row.end(), {{"TipoPunto", 1}, {"Id_Scheda", card.id}, {"TipoGuasto", faultType}});
    platform::db::insertRow(m_db, kQuery, row);

    // A card that is not found has no type, and so no fault column.
    MarkFaultColumn(m_db, card.id, card.type, faultType, position, rec.head.word(0));
    return true;
}

void CDaoStore_DigitaliDiagnostica::MarkFaultColumn(platform::db::Connection &db,
                                                    long long cardId, int cardType, int faultType,
                                                    int position, std::uint32_t flags)
{
    const auto fault = FaultColumnOf(cardType, faultType, position);
    if (!fault)
        return;
    struct Setting
    {
        const char *column;
        std::uint32_t bit;
        bool centreC;
    };
    const Setting kSettings[] = {{"CentroA", 0x08, false},      {"CentroB", 0x04, false},
                                 {"CentroC", 0x01, true},       {"EventoCentroA", 0x20, false},
                                 {"EventoCentroB", 0x10, false}, {"EventoCentroC", 0x02, true},
                                 {"TrattStampaLocale", 0x80, false},
                                 {"TrattLogLocale", 0x40, false}};
    // Names are this table's constants; only the values are bound.
    std::string sql = std::string("UPDATE [") + fault->table + "] SET [" + fault->column + "] = ?";
    std::vector<platform::db::Value> values = {true};
    for (const Setting &s : kSettings) {
        if (s.centreC && !fault->centreC)
            continue;
        sql += std::string(", [") + s.column + "] = ?";
        values.emplace_back((flags & s.bit) != 0);
    }
    sql += " WHERE Id_scheda = ?";
    values.emplace_back(cardId);
    db.execute(sql, values);
}

} // namespace dbpush
