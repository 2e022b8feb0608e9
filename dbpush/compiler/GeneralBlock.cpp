#include "dbpush/compiler/GeneralBlock.h"

#include "dbpush/compiler/ImageFields.h"
#include "dbpush/tables/CComunications.h"
#include "dbpush/tables/CParametriGenerali.h"
#include "dbpush/tables/CParametriIdentificazione.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"
#include "platform/db/Value.h"

#include <algorithm>
#include <string>

namespace dbpush {
namespace {

void checkRange(std::size_t offset, std::size_t n)
{
    if (offset > GeneralBlock::kSize || n > GeneralBlock::kSize - offset)
        throw platform::Error("general block field at " + std::to_string(offset) + " (+" +
                              std::to_string(n) + ") passes the end of the block");
}

} // namespace

void GeneralBlock::put(std::size_t offset, const platform::ByteWriter &field, std::size_t width)
{
    if (field.pos() != width)
        throw platform::Error("general block field at " + std::to_string(offset) + " is " +
                              std::to_string(field.pos()) + " bytes, expected " +
                              std::to_string(width));
    checkRange(offset, width);
    std::copy(field.data().begin(), field.data().end(), m_bytes.begin() + offset);
}

void GeneralBlock::zero(std::size_t offset, std::size_t n)
{
    checkRange(offset, n);
    std::fill_n(m_bytes.begin() + offset, n, 0);
}

void GeneralBlock::putU8(std::size_t offset, std::uint8_t v)
{
    platform::ByteWriter w;
    w.u8(v);
    put(offset, w, 1);
}

void GeneralBlock::putBe16(std::size_t offset, std::uint16_t v)
{
    platform::ByteWriter w;
    w.u16be(v);
    put(offset, w, 2);
}

void GeneralBlock::putBe32(std::size_t offset, std::uint32_t v)
{
    platform::ByteWriter w;
    w.u32be(v);
    put(offset, w, 4);
}

void GeneralBlock::putIpv4(std::size_t offset, const std::array<std::uint8_t, 4> &ip)
{
    platform::ByteWriter w;
    w.bytes(ip);
    put(offset, w, 4);
}

void GeneralBlock::putText(std::size_t offset, std::string_view utf8, std::size_t width)
{
    platform::ByteWriter w;
    w.fixedText(utf8, width);
    put(offset, w, width);
}

std::uint8_t GeneralBlock::u8(std::size_t offset) const
{
    checkRange(offset, 1);
    return m_bytes[offset];
}

std::uint16_t GeneralBlock::be16(std::size_t offset) const
{
    checkRange(offset, 2);
    platform::ByteReader r(std::span<const std::uint8_t>(m_bytes).subspan(offset, 2), offset);
    return r.u16be("general block word");
}

std::uint32_t GeneralBlock::flagWord() const
{
    platform::ByteReader r(std::span<const std::uint8_t>(m_bytes).subspan(kFlagWord, 4), kFlagWord);
    return r.u32le("flag word");
}

GeneralBlock GeneralBlock::FromImage(std::span<const std::uint8_t> image)
{
    platform::ByteReader in(image);
    const std::vector<std::uint8_t> bytes = in.bytes(kSize, "general block");
    GeneralBlock block;
    std::copy(bytes.begin(), bytes.end(), block.m_bytes.begin());
    return block;
}

std::uint32_t GeneralBlock::be32(std::size_t offset) const
{
    checkRange(offset, 4);
    platform::ByteReader r(std::span<const std::uint8_t>(m_bytes).subspan(offset, 4), offset);
    return r.u32be("general block word");
}


// The reads of the rebuild, field by field the inverse of the compile's writes.
namespace {

using namespace image;

constexpr std::size_t kRtuKindText = 0;
constexpr std::size_t kVersionText = 212;
constexpr std::size_t kScadaLocale = 227;
constexpr std::size_t kTrendScada = 228;
constexpr std::size_t kCellServerIp = 4407;
constexpr std::size_t kPrintServerIp = 4412;
constexpr std::size_t kLanFlags = 4416;
constexpr std::size_t kCyclicTime = GeneralBlock::kCyclicMeasurands + 1;
constexpr std::size_t kLocalScadaPort = GeneralBlock::kComunicationsWords;
constexpr std::size_t kAutomationPort = GeneralBlock::kComunicationsWords + 2;
constexpr std::size_t kPrinterFlowControl = 4572;

// The image gives "no centre" as 8, the table as 6.
int centreOf(std::uint8_t code)
{
    return code == 8 ? 6 : code;
}

// The row a store writes (see AssignColumn).
class RowFill
{
public:
    template<class Member, class V>
    void set(Member &member, const char *column, const V &value)
    {
        AssignColumn(m_row, column, member, value);
    }

    const RestoreRow &row() const { return m_row; }

private:
    RestoreRow m_row;
};

void readGeneralParameters(CParametriGenerali &t, RowFill &f, Block block)
{
    const std::uint8_t configurationType =
        u8At(block, GeneralBlock::kDistributed, "TipoConfigurazione");
    f.set(t.m_TipoConfigurazione, "TipoConfigurazione", configurationType);
    if (configurationType == 1) {
        f.set(t.m_NumCelle, "NumCelle", u8At(block, GeneralBlock::kCellCount, "NumCelle"));
        f.set(t.m_IndirizzoIP_Server, "IndirizzoIP_Server",
              ipv4At(block, kCellServerIp, "IndirizzoIP_Server"));
    } else {
        f.set(t.m_NumCelle, "NumCelle", 1);
    }
    f.set(t.m_Scada_locale, "Scada_locale", centreOf(u8At(block, kScadaLocale, "Scada_locale")));
    f.set(t.m_TREND_SCADA, "TREND_SCADA", centreOf(u8At(block, kTrendScada, "TREND_SCADA")));
    f.set(t.m_Freq_rete, "Freq_rete", u8At(block, GeneralBlock::kMainsFrequency, "Freq_rete"));

    const std::uint8_t printer = u8At(block, GeneralBlock::kPrinterFlags, "stampante_presente");
    if (printer & 0x80) {
        f.set(t.m_stampante_presente, "stampante_presente", true);
        if (printer & 0x40) {
            f.set(t.m_Tipo_stampante, "Tipo_stampante", 1);
            f.set(t.m_IndirizzoIP_ServerStampa, "IndirizzoIP_ServerStampa",
                  ipv4At(block, kPrintServerIp, "IndirizzoIP_ServerStampa"));
        }
        f.set(t.m_Colonne_Stampa, "Colonne_Stampa", (printer & 0x20) ? 132 : 80);
    } else {
        f.set(t.m_stampante_presente, "stampante_presente", false);
    }
    f.set(t.m_Rid_LAN, "Rid_LAN", (u8At(block, kLanFlags, "Rid_LAN") & 0x80) != 0);

    const std::uint8_t sync = u8At(block, GeneralBlock::kTimeSync, "Sincr_orario");
    if (sync & 0x80) {
        f.set(t.m_Sincr_orario, "Sincr_orario", 1);
        if (sync & 0x04)
            f.set(t.m_GPS_TYPE, "GPS_TYPE", 1);
    } else {
        f.set(t.m_Sincr_orario, "Sincr_orario", 0);
    }
    // Inverse of the compiler's one-bit-per-source coding; the last bit set wins.
    if (sync & 0x40)
        f.set(t.m_Sincr_orario, "Sincr_orario", 2);
    if (sync & 0x20)
        f.set(t.m_Sincr_orario, "Sincr_orario", 3);
    if (sync & 0x10)
        f.set(t.m_Sincr_orario, "Sincr_orario", 4);
    if (sync & 0x08)
        f.set(t.m_Sincr_orario, "Sincr_orario", 5);

    if (u8At(block, GeneralBlock::kCyclicMeasurands, "InvioCiclicoMisure") & 0x80) {
        f.set(t.m_InvioCiclicoMisure, "InvioCiclicoMisure", true);
        f.set(t.m_TmCiclicoMisure, "TmCiclicoMisure",
              static_cast<std::int32_t>(u32beAt(block, kCyclicTime, "TmCiclicoMisure")));
    } else {
        f.set(t.m_InvioCiclicoMisure, "InvioCiclicoMisure", false);
        f.set(t.m_TmCiclicoMisure, "TmCiclicoMisure", 0);
    }

    const int hours = i8At(block, GeneralBlock::kTimeZone, "Fuso_Orario");
    const int minutes = u8At(block, GeneralBlock::kTimeZone + 1, "Fuso_Orario");
    const float fraction = static_cast<float>(minutes) / 100.0f;
    f.set(t.m_Fuso_Orario, "Fuso_Orario",
          static_cast<float>(hours) + (hours < 0 ? -fraction : fraction));

    t.m_smallRtuImage = textAt(block, kRtuKindText, 8, "Rtu_type") != "VRNOVOLQ";
    f.set(t.m_Rtu_type, "Rtu_type", t.m_smallRtuImage ? 2 : 1);
    f.set(t.m_Rtu_line_type, "Rtu_line_type", 2);
    f.set(t.m_TmoDeselect, "TmoDeselect", u16beAt(block, GeneralBlock::kDeselect, "TmoDeselect"));

    // The stamp: hour, minute, second, day, month, BE16 year.
    const std::size_t stamp = GeneralBlock::kStamp;
    int year = u16beAt(block, stamp + 5, "CSV_Anno");
    if (year >= 2000)
        year %= 100;
    f.set(t.m_CSV_Anno, "CSV_Anno", year);
    f.set(t.m_CSV_Mese, "CSV_Mese", u8At(block, stamp + 4, "CSV_Mese"));
    f.set(t.m_CSV_Giorno, "CSV_Giorno", u8At(block, stamp + 3, "CSV_Giorno"));
    f.set(t.m_CSV_Ora, "CSV_Ora", u8At(block, stamp, "CSV_Ora"));
    f.set(t.m_CSV_Minuti, "CSV_Minuti", u8At(block, stamp + 1, "CSV_Minuti"));
    f.set(t.m_CSV_Secondi, "CSV_Secondi", u8At(block, stamp + 2, "CSV_Secondi"));
}

// Where the identification texts stand in the block, and their widths there.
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

// Addresses, masks and gateways, four bytes in network order each.
struct AddressField
{
    std::string CComunications::*member;
    const char *column;
    std::size_t offset;
};

constexpr AddressField kAddresses[] = {
    {&CComunications::m_IP_ADDR_PORT_A1, "IP_ADDR_PORT_A1", 485},
    {&CComunications::m_IP_ADDR_PORT_A2, "IP_ADDR_PORT_A2", 509},
    {&CComunications::m_GTW_PORT_A1, "GTW_PORT_A1", 4648},
    {&CComunications::m_GTW_PORT_A2, "GTW_PORT_A2", 5056},
    {&CComunications::m_MASK_PORT_A1, "MASK_PORT_A1", 4644},
    {&CComunications::m_MASK_PORT_A2, "MASK_PORT_A2", 5052},
    {&CComunications::m_IP_ADDR_PORT_B1, "IP_ADDR_PORT_B1", 489},
    {&CComunications::m_IP_ADDR_PORT_B2, "IP_ADDR_PORT_B2", 513},
    {&CComunications::m_GTW_PORT_B1, "GTW_PORT_B1", 4716},
    {&CComunications::m_GTW_PORT_B2, "GTW_PORT_B2", 5124},
    {&CComunications::m_MASK_PORT_B1, "MASK_PORT_B1", 4712},
    {&CComunications::m_MASK_PORT_B2, "MASK_PORT_B2", 5120},
    {&CComunications::m_IP_ADDR_PORT_C1_ETH0, "IP_ADDR_PORT_C1_ETH0", 497},
    {&CComunications::m_IP_ADDR_PORT_C2_ETH0, "IP_ADDR_PORT_C2_ETH0", 521},
    {&CComunications::m_MASK_PORT_C1_ETH0, "MASK_PORT_C1_ETH0", 4848},
    {&CComunications::m_MASK_PORT_C2_ETH0, "MASK_PORT_C2_ETH0", 5256},
    {&CComunications::m_IP_ADDR_PORT_C1A, "IP_ADDR_PORT_C1A", 501},
    {&CComunications::m_IP_ADDR_PORT_C2A, "IP_ADDR_PORT_C2A", 525},
    {&CComunications::m_MASK_PORT_C1A, "MASK_PORT_C1A", 4916},
    {&CComunications::m_MASK_PORT_C2A, "MASK_PORT_C2A", 5324},
    {&CComunications::m_IP_ADDR_PORT_C1B, "IP_ADDR_PORT_C1B", 505},
    {&CComunications::m_IP_ADDR_PORT_C2B, "IP_ADDR_PORT_C2B", 529},
    {&CComunications::m_MASK_PORT_C1B, "MASK_PORT_C1B", 4984},
    {&CComunications::m_MASK_PORT_C2B, "MASK_PORT_C2B", 5392},
};

// 16-bit serial port settings of the GPS and printer lines, signed in the image.
struct SettingField
{
    std::int32_t CComunications::*member;
    const char *column;
    std::size_t offset;
};

constexpr SettingField kSerialSettings[] = {
    {&CComunications::m_VelocitaGPS, "Velocit\u00e0GPS", 4547},
    {&CComunications::m_BitDatiGPS, "BitDatiGPS", 4549},
    {&CComunications::m_ParitaGPS, "Parit\u00e0GPS", 4551},
    {&CComunications::m_BitStopGPS, "BitStopGPS", 4553},
    {&CComunications::m_VelocitaStp, "Velocit\u00e0Stp", 4561},
    {&CComunications::m_BitDatiStp, "BitDatiStp", 4563},
    {&CComunications::m_ParitaStp, "Parit\u00e0Stp", 4565},
    {&CComunications::m_BitStopStp, "BitStopStp", 4567},
};

// IPCP flag bytes: any non-zero value means the address is assigned by the peer.
struct FlagField
{
    bool CComunications::*member;
    const char *column;
    std::size_t offset;
};

constexpr FlagField kAssignedFlags[] = {
    {&CComunications::m_IP_PORT_A1_ASSIGNED, "IP_PORT_A1_ASSIGNED", 5459},
    {&CComunications::m_IP_PORT_B1_ASSIGNED, "IP_PORT_B1_ASSIGNED", 5460},
    {&CComunications::m_IP_PORT_A2_ASSIGNED, "IP_PORT_A2_ASSIGNED", 5465},
    {&CComunications::m_IP_PORT_B2_ASSIGNED, "IP_PORT_B2_ASSIGNED", 5466},
};

void readComunications(CComunications &t, RowFill &row, Block block)
{
    // The three fixed service ports are not carried by the image.
    row.set(t.m_Telecontrollo, "Telecontrollo", 6001);
    row.set(t.m_Stampante, "Stampante", 6002);
    row.set(t.m_ConfVisualEth, "ConfVisualEth", 6003);
    row.set(t.m_LocalScada, "LocalScada", u16beAt(block, kLocalScadaPort, "LocalScada"));
    row.set(t.m_Automazione, "Automazione", u16beAt(block, kAutomationPort, "Automazione"));
    for (const SettingField &f : kSerialSettings)
        row.set(t.*f.member, f.column, i16beAt(block, f.offset, f.column));
    row.set(t.m_ControlloFlussoStp, "ControlloFlussoStp",
            u8At(block, kPrinterFlowControl, "ControlloFlussoStp"));
    for (const AddressField &f : kAddresses)
        row.set(t.*f.member, f.column, std::string());
    for (const FlagField &f : kAssignedFlags) {
        if (u8At(block, f.offset, f.column) != 0)
            row.set(t.*f.member, f.column, true);
    }
    for (const AddressField &f : kAddresses) {
        if (u32beAt(block, f.offset, f.column) != 0)
            row.set(t.*f.member, f.column, ipv4At(block, f.offset, f.column));
    }
}

} // namespace

bool StoreFromImage(CParametriGenerali &table, std::span<const std::uint8_t> block)
{
    requireSize(block, GeneralBlock::kSize, "GeneralBlock");
    RowFill row;
    readGeneralParameters(table, row, block);
    return table.StoreRow(row.row());
}

bool StoreFromImage(CParametriIdentificazione &table, std::span<const std::uint8_t> block)
{
    requireSize(block, GeneralBlock::kSize, "GeneralBlock");
    const bool versionMatches = textAt(block, kVersionText, 5, "Version") == "24.01";
    RowFill row;
    for (const TextField &f : kTexts)
        row.set(table.*f.member, f.column, textAt(block, f.offset, f.width, f.column));
    return table.StoreRow(versionMatches, row.row());
}

bool StoreFromImage(CComunications &table, std::span<const std::uint8_t> block)
{
    requireSize(block, GeneralBlock::kSize, "GeneralBlock");
    RowFill row;
    readComunications(table, row, block);
    return table.StoreRow(row.row());
}

} // namespace dbpush
