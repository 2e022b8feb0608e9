// Parameters of the Wistan relay output cards with eight sections: one row of the table
// ParametriScheda_GruppoWistan per card.
#include "dbpush/tables/CDAOParametriScheda_GruppoWistan.h"

#include "platform/core/Error.h"

#include <string>


namespace dbpush {

CDAOParametriScheda_GruppoWistan::CDAOParametriScheda_GruppoWistan(platform::db::Connection &db)
    : CGenericTable(db, "[ParametriScheda_GruppoWistan]")
{}

void CDAOParametriScheda_GruppoWistan::DoFieldExchange(FieldExchange &fx)
{
    fx.Bool("AbilitaImpCaricoSez1", m_AbilitaImpCaricoSez1);
    fx.Bool("AbilitaImpCaricoSez2", m_AbilitaImpCaricoSez2);
    fx.Bool("AbilitaImpCaricoSez3", m_AbilitaImpCaricoSez3);
    fx.Bool("AbilitaImpCaricoSez4", m_AbilitaImpCaricoSez4);
    fx.Bool("AbilitaImpCaricoSez5", m_AbilitaImpCaricoSez5);
    fx.Bool("AbilitaImpCaricoSez6", m_AbilitaImpCaricoSez6);
    fx.Bool("AbilitaImpCaricoSez7", m_AbilitaImpCaricoSez7);
    fx.Bool("AbilitaImpCaricoSez8", m_AbilitaImpCaricoSez8);
    fx.Bool("CentroA", m_CentroA);
    fx.Bool("CentroB", m_CentroB);
    fx.Bool("EventoCentroA", m_EventoCentroA);
    fx.Bool("EventoCentroB", m_EventoCentroB);
    fx.Bool("Guasto1n", m_Guasto1n);
    fx.Bool("GuastoGenerico", m_GuastoGenerico);
    fx.Bool("GuastoImpCarico", m_GuastoImpCarico);
    fx.Long("Id_scheda", m_Id_scheda);
    fx.Long("ImpedenzaCaricoSez1", m_ImpedenzaCaricoSez1);
    fx.Long("ImpedenzaCaricoSez2", m_ImpedenzaCaricoSez2);
    fx.Long("ImpedenzaCaricoSez3", m_ImpedenzaCaricoSez3);
    fx.Long("ImpedenzaCaricoSez4", m_ImpedenzaCaricoSez4);
    fx.Long("ImpedenzaCaricoSez5", m_ImpedenzaCaricoSez5);
    fx.Long("ImpedenzaCaricoSez6", m_ImpedenzaCaricoSez6);
    fx.Long("ImpedenzaCaricoSez7", m_ImpedenzaCaricoSez7);
    fx.Long("ImpedenzaCaricoSez8", m_ImpedenzaCaricoSez8);
    fx.Long("TipoPilotaggioSez1", m_TipoPilotaggioSez1);
    fx.Long("TipoPilotaggioSez2", m_TipoPilotaggioSez2);
    fx.Long("TipoPilotaggioSez3", m_TipoPilotaggioSez3);
    fx.Long("TipoPilotaggioSez4", m_TipoPilotaggioSez4);
    fx.Long("TipoPilotaggioSez5", m_TipoPilotaggioSez5);
    fx.Long("TipoPilotaggioSez6", m_TipoPilotaggioSez6);
    fx.Long("TipoPilotaggioSez7", m_TipoPilotaggioSez7);
    fx.Long("TipoPilotaggioSez8", m_TipoPilotaggioSez8);
    fx.Bool("TrattLogLocale", m_TrattLogLocale);
    fx.Bool("TrattStampaLocale", m_TrattStampaLocale);
}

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

bool CDAOParametriScheda_GruppoWistan::OpenByKey(int card, int)
{
    return OpenByCard(card, "id_scheda");
}

bool CDAOParametriScheda_GruppoWistan::StoreRow(int card, const std::function<void()> &fill)
{
    return AddOneRow("Can't UPDATE record of ParametriScheda_GruppoWistan\n", [&] {
        Assign(m_Id_scheda, card);
        fill();
    });
}

} // namespace dbpush
