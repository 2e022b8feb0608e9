// The single commands that activate a sequence (saved query QuerySC_TCAttivazioneSequenza),
// and their sequence-activation records.
#pragma once

#include "dbpush/tables/AutomationKeyLookup.h"
#include "dbpush/tables/CGenericTable.h"
#include "dbpush/tables/SequenceActivationRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class ByteWriter;
}

namespace dbpush {

class CDAOQrySC_TCAttivazioneSequenza : public CGenericTable
{
public:
    explicit CDAOQrySC_TCAttivazioneSequenza(platform::db::Connection &db);

    bool m_CentroA = false;
    bool m_CentroB = false;
    bool m_CentroC = false;
    std::string m_Descrizione;
    bool m_DPI_WTT = false;
    float m_FollowUpTime = 0;
    std::int32_t m_IEC_SC = 0;
    std::int32_t m_IndiceCella = 0;
    std::int32_t m_IndiceDPI = 0;
    std::int32_t m_IndiceSC = 0;
    std::int32_t m_IndiceSPI = 0;
    bool m_SPI_WTT = false;
    float m_TimeoutAttesaFBeek = 0;
    std::int32_t m_TipoFeedback = 0;
    std::int32_t m_TipoPunto = 0;
    bool m_TrattLogLocale = false;
    bool m_TrattStampaLocale = false;
    bool m_WTT = false;
    std::int32_t m_Modalita = 0;

    // Cell -1 is refused. With all 0 the cell's commands, otherwise every cell's; read-only.
    // Counts the rows and pads the first row's description to 36 characters. True also when
    // there is no row.
    bool OpenByKey(int cell, int all) override;
    int CountRows();
    int GetRowCount() const { return m_rowCount; }
    // One record per row; false when the recordset is not open or has no row.
    bool BuildRecords(const AutomationKeyLookup &keyOf);
    const std::vector<SequenceActivationRecord> &records() const { return m_records; }
    void WriteRecords(platform::ByteWriter &out) const;

protected:
    void DoFieldExchange(FieldExchange &fx) override;

private:
    std::vector<SequenceActivationRecord> m_records;
    int m_rowCount = 0;
};

} // namespace dbpush
