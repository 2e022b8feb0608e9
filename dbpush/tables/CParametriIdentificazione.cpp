// The identification of the plant: the one row of the table ParametriGenerali_Identificazione.
#include "dbpush/tables/CParametriIdentificazione.h"

#include "dbpush/tables/ImageFields.h"
#include "platform/db/Transaction.h"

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

constexpr std::size_t kGeneralBlockSize = 7395;
constexpr std::size_t kVersionText = 212;

// Where the identification texts stand in the general block, and their widths there.
struct TextField
{
    std::string CParametriIdentificazione::*member;
    const char *column;
    std::size_t offset;
    std::size_t width;
};

constexpr TextField kTexts[] = {
    {&CParametriIdentificazione::m_MatricolaApp, "MatricolaApp", 8, 10},
    {&CParametriIdentificazione::m_Impianto, "Impianto", 18, 30},
    {&CParametriIdentificazione::m_Localita, "Localita", 48, 30},
    {&CParametriIdentificazione::m_Data_Creaz, "Data_Creaz", 78, 15},
    {&CParametriIdentificazione::m_Autore, "Autore", 93, 30},
    {&CParametriIdentificazione::m_Azienda_Dip, "Azienda_Dip", 123, 30},
    {&CParametriIdentificazione::m_Tensione, "Tensione", 153, 10},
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

bool CParametriIdentificazione::StoreFromImage(std::span<const std::uint8_t> block)
{
    using namespace image;
    requireSize(block, kGeneralBlockSize, "GeneralBlock");
    if (!OpenOrReport(OpenType::Table, {}, kNoOptions))
        return false;
    if (textAt(block, kVersionText, 5, "Version") != "24.01") {
        ShowBindingMessage("Version does not match\n");
        Close();
        return false;
    }
    if (!CanUpdate()) {
        ShowBindingMessage("Can't UPDATE record of identification parameter\n");
        Close();
        return false;
    }
    platform::db::Transaction transaction(GetDatabase());
    if (!IsEOF())
        DeleteAll();
    AddNew();
    for (const TextField &f : kTexts)
        Assign(this->*f.member, textAt(block, f.offset, f.width, f.column));
    Update();
    transaction.commit();
    Close();
    return true;
}

} // namespace dbpush
