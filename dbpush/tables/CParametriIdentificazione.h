// The identification of the plant: the one row of the table ParametriGenerali_Identificazione.
#pragma once

#include "dbpush/tables/CGenericTable.h"

#include <cstdint>
#include <span>
#include <string>

namespace dbpush {

class CParametriIdentificazione : public CGenericTable
{
public:
    explicit CParametriIdentificazione(platform::db::Connection &db);

    std::string m_MatricolaApp;
    std::string m_Impianto;
    std::string m_Localita;
    std::string m_Data_Creaz;
    std::string m_Autore;
    std::string m_Azienda_Dip;
    std::string m_Tensione;
    std::string m_Note_ParStaz;

    // The whole one-row table, read-only, with the first seven texts padded with blanks to
    // their widths in the image; true when it holds its row.
    bool OpenByKey(int key, int option) override;
    // Replaces the table's row with the one fill assigns; an image of another format version
    // is refused.
    bool StoreRow(bool versionMatches, const std::function<void()> &fill);

protected:
    void DoFieldExchange(FieldExchange &fx) override;
};

} // namespace dbpush
