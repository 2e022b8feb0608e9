// Parameters of the Rostig analog input cards: one row of the table
// ParametriScheda_GruppoRostig per card.
#include "dbpush/tables/CDAOParametriScheda_GruppoRostig.h"

#include "dbpush/tables/ImageFields.h"

namespace dbpush {

CDAOParametriScheda_GruppoRostig::CDAOParametriScheda_GruppoRostig(platform::db::Connection &db)
    : CGenericTable(db, "[ParametriScheda_GruppoRostig]")
{}

void CDAOParametriScheda_GruppoRostig::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("Espansione_16OAI_presente", m_Espansione_16OAI_presente);
    fx.Long("NumIngresso1", m_NumIngresso1);
    fx.Long("TipoStato1", m_TipoStato1);
    fx.Long("StatoRiposo_stato1", m_StatoRiposo_stato1);
    fx.Long("DurataMinimaImpulso1", m_DurataMinimaImpulso1);
    fx.Long("NumIngresso2", m_NumIngresso2);
    fx.Long("TipoStato2", m_TipoStato2);
    fx.Long("StatoRiposo_stato2", m_StatoRiposo_stato2);
    fx.Long("DurataMinimaImpulso2", m_DurataMinimaImpulso2);
    fx.Bool("GuastoGenerico", m_GuastoGenerico);
    fx.Bool("TrattStampaLocale", m_TrattStampaLocale);
    fx.Bool("TrattLogLocale", m_TrattLogLocale);
    fx.Long("Id_scheda", m_Id_scheda);
    fx.Long("StatoRiposo_impulso1", m_StatoRiposo_impulso1);
    fx.Long("StatoRiposo_impulso2", m_StatoRiposo_impulso2);
    fx.Bool("CentroA", m_CentroA);
    fx.Bool("CentroB", m_CentroB);
    fx.Bool("EventoCentroA", m_EventoCentroA);
    fx.Bool("EventoCentroB", m_EventoCentroB);
    fx.Bool("GuastoCircConversione", m_GuastoCircConversione);
    fx.Bool("CentroC", m_CentroC);
    fx.Bool("EnableFilter50Hz", m_EnableFilter50Hz);
    fx.Bool("EventoCentroC", m_EventoCentroC);
}

namespace {

constexpr std::size_t kBlockSize = 24;

using Self = CDAOParametriScheda_GruppoRostig;

} // namespace

bool CDAOParametriScheda_GruppoRostig::OpenByKey(int card, int)
{
    return OpenByCard(card, "Id_scheda");
}

bool CDAOParametriScheda_GruppoRostig::StoreFromImage(int card, int,
                                                      std::span<const std::uint8_t> block)
{
    using namespace image;
    requireSize(block, kBlockSize, "CardParameterBlock");
    if (!OpenOrReport(OpenType::Dynaset, {}, kNoOptions))
        return false;
    if (!CanUpdate()) {
        ShowBindingMessage("Can't UPDATE record of ParametriScheda_GruppoRostig\n");
        Close();
        return false;
    }
    AddNew();
    Assign(m_Id_scheda, card);
    const std::uint8_t options = u8At(block, 0, "CardOptions");
    if (options & 0x80)
        Assign(m_Espansione_16OAI_presente, 1);
    Assign(m_EnableFilter50Hz, (options & 0x40) == 0);

    // Two moving-device criteria: related input, kind and rest state, pulse duration / 50.
    struct Criterion
    {
        std::int32_t Self::*input;
        std::int32_t Self::*pulseKind;
        std::int32_t Self::*pulseRest;
        std::int32_t Self::*stateRest;
        std::int32_t Self::*duration;
        std::size_t offset;
    };
    static constexpr Criterion kCriteria[] = {
        {&Self::m_NumIngresso1, &Self::m_TipoStato1, &Self::m_StatoRiposo_impulso1,
         &Self::m_StatoRiposo_stato1, &Self::m_DurataMinimaImpulso1, 1},
        {&Self::m_NumIngresso2, &Self::m_TipoStato2, &Self::m_StatoRiposo_impulso2,
         &Self::m_StatoRiposo_stato2, &Self::m_DurataMinimaImpulso2, 4},
    };
    for (const Criterion &c : kCriteria) {
        Assign(this->*c.input, u8At(block, c.offset, "NumIngresso"));
        const std::uint8_t kind = u8At(block, c.offset + 1, "TipoStato");
        if (kind & 0x80) {
            Assign(this->*c.pulseKind, 1);
            if (kind & 0x40)
                Assign(this->*c.pulseRest, 1);
            Assign(this->*c.duration, u8At(block, c.offset + 2, "DurataMinimaImpulso") * 50);
        } else if (kind & 0x40) {
            Assign(this->*c.stateRest, 1);
        }
    }
    Update();
    Close();
    return true;
}

} // namespace dbpush
