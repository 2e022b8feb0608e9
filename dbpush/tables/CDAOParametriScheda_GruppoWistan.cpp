// Parameters of the Wistan relay output cards with eight sections: one row of the table
// ParametriScheda_GruppoWistan per card.
#include "dbpush/tables/CDAOParametriScheda_GruppoWistan.h"

#include "platform/core/Error.h"

#include <string>

namespace dbpush {

namespace {

constexpr int kSections = 8;

using Self = CDAOParametriScheda_GruppoWistan;

constexpr bool Self::*kEnabled[kSections] = {
    &Self::m_AbilitaImpCaricoSez1, &Self::m_AbilitaImpCaricoSez2, &Self::m_AbilitaImpCaricoSez3,
    &Self::m_AbilitaImpCaricoSez4, &Self::m_AbilitaImpCaricoSez5, &Self::m_AbilitaImpCaricoSez6,
    &Self::m_AbilitaImpCaricoSez7, &Self::m_AbilitaImpCaricoSez8,
};
constexpr std::int32_t Self::*kImpedance[kSections] = {
    &Self::m_ImpedenzaCaricoSez1, &Self::m_ImpedenzaCaricoSez2, &Self::m_ImpedenzaCaricoSez3,
    &Self::m_ImpedenzaCaricoSez4, &Self::m_ImpedenzaCaricoSez5, &Self::m_ImpedenzaCaricoSez6,
    &Self::m_ImpedenzaCaricoSez7, &Self::m_ImpedenzaCaricoSez8,
};
constexpr std::int32_t Self::*kLoadType[kSections] = {
    &Self::m_TipoPilotaggioSez1, &Self::m_TipoPilotaggioSez2, &Self::m_TipoPilotaggioSez3,
    &Self::m_TipoPilotaggioSez4, &Self::m_TipoPilotaggioSez5, &Self::m_TipoPilotaggioSez6,
    &Self::m_TipoPilotaggioSez7, &Self::m_TipoPilotaggioSez8,
};

bool validSection(int section)
{
    return section >= 0 && section < kSections;
}

std::size_t checkedSection(int section)
{
    if (!validSection(section))
        throw platform::Error("Wistan section " + std::to_string(section) + " out of range");
    return static_cast<std::size_t>(section);
}

} // namespace

bool Self::GetAbilitaImpCarico(int section) const
{
    return validSection(section) && this->*kEnabled[section];
}

std::uint16_t Self::GetImpedenzaCarico(int section) const
{
    return validSection(section) ? static_cast<std::uint16_t>(this->*kImpedance[section]) : 0;
}

std::int32_t Self::GetTipoPilotaggio(int section) const
{
    return validSection(section) ? this->*kLoadType[section] : 0;
}

bool &Self::AbilitaImpCaricoOf(int section)
{
    return this->*kEnabled[checkedSection(section)];
}

std::int32_t &Self::ImpedenzaCaricoOf(int section)
{
    return this->*kImpedance[checkedSection(section)];
}

std::int32_t &Self::TipoPilotaggioOf(int section)
{
    return this->*kLoadType[checkedSection(section)];
}

bool Self::OpenByKey(platform::db::Connection &db, int card)
{
    if (card == -1)
        return false;
    return ReadFirstRow(
        db,
        "SELECT [AbilitaImpCaricoSez1], [AbilitaImpCaricoSez2], [AbilitaImpCaricoSez3], "
        "[AbilitaImpCaricoSez4], [AbilitaImpCaricoSez5], [AbilitaImpCaricoSez6], "
        "[AbilitaImpCaricoSez7], [AbilitaImpCaricoSez8], [CentroA], [CentroB], "
        "[EventoCentroA], [EventoCentroB], [Guasto1n], [GuastoGenerico], [GuastoImpCarico], "
        "[Id_scheda], [ImpedenzaCaricoSez1], [ImpedenzaCaricoSez2], [ImpedenzaCaricoSez3], "
        "[ImpedenzaCaricoSez4], [ImpedenzaCaricoSez5], [ImpedenzaCaricoSez6], "
        "[ImpedenzaCaricoSez7], [ImpedenzaCaricoSez8], [TipoPilotaggioSez1], "
        "[TipoPilotaggioSez2], [TipoPilotaggioSez3], [TipoPilotaggioSez4], "
        "[TipoPilotaggioSez5], [TipoPilotaggioSez6], [TipoPilotaggioSez7], "
        "[TipoPilotaggioSez8], [TrattLogLocale], [TrattStampaLocale] "
        "FROM [ParametriScheda_GruppoWistan] WHERE [Id_scheda] = ? ORDER BY rowid LIMIT 1",
        {card}, [&](const PlantRow &row) {
            for (int i = 0; i < kSections; ++i) {
                const std::string n = std::to_string(i + 1);
                this->*kEnabled[i] = row.flag("AbilitaImpCaricoSez" + n);
                this->*kImpedance[i] = row.integer("ImpedenzaCaricoSez" + n);
                this->*kLoadType[i] = row.integer("TipoPilotaggioSez" + n);
            }
            m_CentroA = row.flag("CentroA");
            m_CentroB = row.flag("CentroB");
            m_EventoCentroA = row.flag("EventoCentroA");
            m_EventoCentroB = row.flag("EventoCentroB");
            m_Guasto1n = row.flag("Guasto1n");
            m_GuastoGenerico = row.flag("GuastoGenerico");
            m_GuastoImpCarico = row.flag("GuastoImpCarico");
            m_Id_scheda = row.integer("Id_scheda");
            m_TrattLogLocale = row.flag("TrattLogLocale");
            m_TrattStampaLocale = row.flag("TrattStampaLocale");
        });
}

bool Self::StoreRow(platform::db::Connection &db, int card, RestoreRow row)
{
    RestoreRow written;
    AssignColumn(written, "Id_scheda", m_Id_scheda, card);
    written.insert(written.end(), row.begin(), row.end());
    return AddOneRow(db, "ParametriScheda_GruppoWistan", written,
                     "Can't UPDATE record of ParametriScheda_GruppoWistan\n");
}

} // namespace dbpush
