// The single commands that activate a sequence (saved query QuerySC_TCAttivazioneSequenza),
// and their sequence-activation records.
#include "dbpush/tables/CDAOQrySC_TCAttivazioneSequenza.h"

#include <algorithm>

namespace dbpush {

CDAOQrySC_TCAttivazioneSequenza::CDAOQrySC_TCAttivazioneSequenza(platform::db::Connection &db)
    : CGenericTable(db, "[QuerySC_TCAttivazioneSequenza]")
{}

void CDAOQrySC_TCAttivazioneSequenza::DoFieldExchange(FieldExchange &fx)
{
    fx.Bool("CentroA", m_CentroA);
    fx.Bool("CentroB", m_CentroB);
    fx.Bool("CentroC", m_CentroC);
    fx.Text("Descrizione", m_Descrizione);
    fx.Bool("DPI_WTT", m_DPI_WTT);
    fx.Single("FollowUpTime", m_FollowUpTime);
    fx.Long("IEC_SC", m_IEC_SC);
    fx.Long("IndiceCella", m_IndiceCella);
    fx.Long("IndiceDPI", m_IndiceDPI);
    fx.Long("IndiceSC", m_IndiceSC);
    fx.Long("IndiceSPI", m_IndiceSPI);
    fx.Bool("SPI_WTT", m_SPI_WTT);
    fx.Single("TimeoutAttesaFBeek", m_TimeoutAttesaFBeek);
    fx.Long("TipoFeedback", m_TipoFeedback);
    fx.Long("TipoPunto", m_TipoPunto);
    fx.Bool("TrattLogLocale", m_TrattLogLocale);
    fx.Bool("TrattStampaLocale", m_TrattStampaLocale);
    fx.Bool("WTT", m_WTT);
    fx.Long("Modalita", m_Modalita);
}

namespace {

// Seconds as hundredths, cut to the record's 16 bits.
std::uint16_t hundredths(float seconds)
{
    return static_cast<std::uint16_t>(static_cast<long long>(static_cast<double>(seconds) * 100));
}

std::int32_t signExtended16(std::int32_t v)
{
    return static_cast<std::int16_t>(v);
}

} // namespace

bool CDAOQrySC_TCAttivazioneSequenza::OpenByKey(int cell, int all)
{
    if (cell == -1)
        return false;
    if (all == 0) {
        m_strFilter = "[IndiceCella] = ?";
        m_filterParams = {cell};
    } else {
        m_strFilter.clear();
        m_filterParams.clear();
    }
    if (!OpenOrReport(OpenType::Dynaset, "[QuerySC_TCAttivazioneSequenza]", kReadOnly))
        return false;
    CountRows();
    if (!IsEOF()) {
        const std::size_t characters = static_cast<std::size_t>(std::count_if(
            m_Descrizione.begin(), m_Descrizione.end(),
            [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
        if (characters < 36)
            m_Descrizione.append(36 - characters, ' ');
    }
    return true;
}

int CDAOQrySC_TCAttivazioneSequenza::CountRows()
{
    m_rowCount = 0;
    if (IsOpen() && !IsEOF()) {
        for (MoveFirst(); !IsEOF(); MoveNext())
            ++m_rowCount;
        MoveFirst();
    }
    return m_rowCount;
}

bool CDAOQrySC_TCAttivazioneSequenza::BuildRecords(const AutomationKeyLookup &keyOf)
{
    if (!IsOpen() || m_rowCount == 0)
        return false;
    m_records.clear();
    for (MoveFirst(); !IsEOF(); MoveNext()) {
        SequenceActivationRecord r;
        r.automationKey = keyOf(static_cast<std::uint32_t>(m_IndiceSC));
        r.cell = static_cast<std::uint8_t>(m_IndiceCella);
        r.command = static_cast<std::uint16_t>(m_IndiceSC);
        r.followUpTime = hundredths(m_FollowUpTime);
        r.feedbackTimeout = hundredths(m_TimeoutAttesaFBeek);
        r.iecAddress = signExtended16(m_IEC_SC);
        if (m_TipoFeedback == 0) {
            r.feedbackType = m_SPI_WTT ? 7 : 1;
            r.feedbackPoint = signExtended16(m_IndiceSPI);
        } else if (m_TipoFeedback == 1) {
            r.feedbackType = m_DPI_WTT ? 8 : 2;
            r.feedbackPoint = signExtended16(m_IndiceDPI);
        }
        m_records.push_back(r);
    }
    return true;
}

void CDAOQrySC_TCAttivazioneSequenza::WriteRecords(platform::ByteWriter &out) const
{
    for (const SequenceActivationRecord &r : m_records)
        r.write(out);
}

} // namespace dbpush
