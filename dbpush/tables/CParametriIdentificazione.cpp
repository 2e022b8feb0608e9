// The identification of the plant: the one row of the table ParametriGenerali_Identificazione.
#include "dbpush/tables/CParametriIdentificazione.h"

namespace dbpush {

namespace {

constexpr char kSelect[] = "SELECT [MatricolaApp], [Impianto], [Localita], [Data_Creaz], [Autore],"
                           " [Azienda_Dip], [Tensione], [Note_ParStaz]"
                           " FROM [ParametriGenerali_Identificazione] LIMIT 1";

// The identification texts, their columns and the widths they are padded to.
struct TextField
{
    std::string CParametriIdentificazione::*member;
    const char *column;
    std::size_t width;
};

constexpr TextField kTexts[] = {
    {&CParametriIdentificazione::m_MatricolaApp, "MatricolaApp", 10},
    {&CParametriIdentificazione::m_Impianto, "Impianto", 30},
    {&CParametriIdentificazione::m_Localita, "Localita", 30},
    {&CParametriIdentificazione::m_Data_Creaz, "Data_Creaz", 15},
    {&CParametriIdentificazione::m_Autore, "Autore", 30},
    {&CParametriIdentificazione::m_Azienda_Dip, "Azienda_Dip", 30},
    {&CParametriIdentificazione::m_Tensione, "Tensione", 10},
};

// Pads to width characters (not bytes: the texts are UTF-8 here).
void padText(std::string &text, std::size_t width)
{
    std::size_t characters = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80)
            ++characters;
    }
    if (characters < width)
        text.append(width - characters, ' ');
}

} // namespace

bool CParametriIdentificazione::OpenByKey(int, int)
{
    return ReadFirstRow(m_db, kSelect, {}, [&](const PlantRow &row) {
        for (const TextField &f : kTexts) {
            this->*f.member = row.text(f.column);
            padText(this->*f.member, f.width);
        }
        m_Note_ParStaz = row.text("Note_ParStaz");
    });
}

bool CParametriIdentificazione::StoreRow(bool versionMatches, const RestoreRow &row)
{
    return ReplaceOnlyRow(m_db, "ParametriGenerali_Identificazione", row,
                          "Can't UPDATE record of identification parameter\n",
                          versionMatches ? nullptr : "Version does not match\n");
}

} // namespace dbpush
