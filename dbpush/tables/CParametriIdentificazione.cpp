// The identification of the plant: the one row of the table ParametriGenerali_Identificazione.
#include "dbpush/tables/CParametriIdentificazione.h"


namespace dbpush {

CParametriIdentificazione::CParametriIdentificazione(platform::db::Connection &db)
    : CGenericTable(db, "[ParametriGenerali_Identificazione]")
{}

void CParametriIdentificazione::DoFieldExchange(FieldExchange &fx)
{
    fx.Text("MatricolaApp", m_MatricolaApp);
    fx.Text("Impianto", m_Impianto);
    fx.Text("Localita", m_Localita);
    fx.Text("Data_Creaz", m_Data_Creaz);
    fx.Text("Autore", m_Autore);
    fx.Text("Azienda_Dip", m_Azienda_Dip);
    fx.Text("Tensione", m_Tensione);
    fx.Text("Note_ParStaz", m_Note_ParStaz);
}

namespace {

// The identification texts and the widths they are padded to.
struct TextField
{
    std::string CParametriIdentificazione::*member;
    std::size_t width;
};

constexpr TextField kTexts[] = {
    {&CParametriIdentificazione::m_MatricolaApp, 10},
    {&CParametriIdentificazione::m_Impianto, 30},
    {&CParametriIdentificazione::m_Localita, 30},
    {&CParametriIdentificazione::m_Data_Creaz, 15},
    {&CParametriIdentificazione::m_Autore, 30},
    {&CParametriIdentificazione::m_Azienda_Dip, 30},
    {&CParametriIdentificazione::m_Tensione, 10},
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
    if (!OpenWholeTable())
        return false;
    for (const TextField &f : kTexts)
        padText(this->*f.member, f.width);
    return true;
}

bool CParametriIdentificazione::StoreRow(bool versionMatches, const std::function<void()> &fill)
{
    return ReplaceOnlyRow("Can't UPDATE record of identification parameter\n", fill,
                          versionMatches ? nullptr : "Version does not match\n");
}

} // namespace dbpush
