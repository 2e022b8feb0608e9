// The identification of the plant: the one row of the table ParametriGenerali_Identificazione.
#pragma once

#include "dbpush/tables/PlantTable.h"

#include <string>

namespace platform::db {
class Connection;
}

namespace dbpush {

class CParametriIdentificazione
{
public:
    explicit CParametriIdentificazione(platform::db::Connection &db) : m_db(db) {}
    CParametriIdentificazione(const CParametriIdentificazione &) = delete;
    CParametriIdentificazione &operator=(const CParametriIdentificazione &) = delete;

    std::string m_MatricolaApp;
    std::string m_Impianto;
    std::string m_Localita;
    std::string m_Data_Creaz;
    std::string m_Autore;
    std::string m_Azienda_Dip;
    std::string m_Tensione;
    std::string m_Note_ParStaz;

    // Reads the table's first row (key and option play no part), with the first seven texts
    // padded with blanks to their widths in the image; true when there is one. A database
    // error, a missing column included, is a warning and false.
    bool OpenByKey(int key, int option);
    // Replaces the table's row with `row` (the columns not in it take their defaults); an image
    // of another format version is refused.
    bool StoreRow(bool versionMatches, const RestoreRow &row);

private:
    platform::db::Connection &m_db;
};

} // namespace dbpush
