// The communication settings of the RTU: the one row of the table Comunications.
#include "dbpush/tables/CComunications.h"

#include "dbpush/tables/ImageFields.h"
#include "platform/db/Transaction.h"

namespace dbpush {

CComunications::CComunications(platform::db::Connection &db)
    : CGenericTable(db, "[Comunications]")
{}

void CComunications::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("Automazione", m_Automazione);
    fx.Long("BitDatiGPS", m_BitDatiGPS);
    fx.Long("BitDatiStp", m_BitDatiStp);
    fx.Long("BitStopGPS", m_BitStopGPS);
    fx.Long("BitStopStp", m_BitStopStp);
    fx.Long("ConfVisualEth", m_ConfVisualEth);
    fx.Long("ControlloFlussoStp", m_ControlloFlussoStp);
    fx.Bool("IP_PORT_A1_ASSIGNED", m_IP_PORT_A1_ASSIGNED);
    fx.Bool("IP_PORT_A2_ASSIGNED", m_IP_PORT_A2_ASSIGNED);
    fx.Bool("IP_PORT_B1_ASSIGNED", m_IP_PORT_B1_ASSIGNED);
    fx.Bool("IP_PORT_B2_ASSIGNED", m_IP_PORT_B2_ASSIGNED);
    fx.Text("IP_ADDR_PORT_A1", m_IP_ADDR_PORT_A1);
    fx.Text("IP_ADDR_PORT_A2", m_IP_ADDR_PORT_A2);
    fx.Text("IP_ADDR_PORT_B1", m_IP_ADDR_PORT_B1);
    fx.Text("IP_ADDR_PORT_B2", m_IP_ADDR_PORT_B2);
    fx.Text("IP_ADDR_PORT_C1_ETH0", m_IP_ADDR_PORT_C1_ETH0);
    fx.Text("IP_ADDR_PORT_C2_ETH0", m_IP_ADDR_PORT_C2_ETH0);
    fx.Text("IP_ADDR_PORT_C1A", m_IP_ADDR_PORT_C1A);
    fx.Text("IP_ADDR_PORT_C2A", m_IP_ADDR_PORT_C2A);
    fx.Text("IP_ADDR_PORT_C1B", m_IP_ADDR_PORT_C1B);
    fx.Text("IP_ADDR_PORT_C2B", m_IP_ADDR_PORT_C2B);
    fx.Long("LocalScada", m_LocalScada);
    fx.Long("Parit\u00e0GPS", m_ParitaGPS);
    fx.Long("Parit\u00e0Stp", m_ParitaStp);
    fx.Long("Stampante", m_Stampante);
    fx.Long("Telecontrollo", m_Telecontrollo);
    fx.Long("Velocit\u00e0GPS", m_VelocitaGPS);
    fx.Long("Velocit\u00e0Stp", m_VelocitaStp);
    fx.Long("BitDatiPC", m_BitDatiPC);
    fx.Long("BitStopPC", m_BitStopPC);
    fx.Text("GTW_PORT_A1", m_GTW_PORT_A1);
    fx.Text("GTW_PORT_A2", m_GTW_PORT_A2);
    fx.Text("GTW_PORT_B1", m_GTW_PORT_B1);
    fx.Text("GTW_PORT_B2", m_GTW_PORT_B2);
    fx.Text("MASK_PORT_A1", m_MASK_PORT_A1);
    fx.Text("MASK_PORT_A2", m_MASK_PORT_A2);
    fx.Text("MASK_PORT_B1", m_MASK_PORT_B1);
    fx.Text("MASK_PORT_B2", m_MASK_PORT_B2);
    fx.Text("MASK_PORT_C1_ETH0", m_MASK_PORT_C1_ETH0);
    fx.Text("MASK_PORT_C2_ETH0", m_MASK_PORT_C2_ETH0);
    fx.Text("MASK_PORT_C1A", m_MASK_PORT_C1A);
    fx.Text("MASK_PORT_C2A", m_MASK_PORT_C2A);
    fx.Text("MASK_PORT_C1B", m_MASK_PORT_C1B);
    fx.Text("MASK_PORT_C2B", m_MASK_PORT_C2B);
    fx.Long("Parit\u00e0PC", m_ParitaPC);
    fx.Long("Velocit\u00e0PC", m_VelocitaPC);
}

namespace {

constexpr std::size_t kGeneralBlockSize = 7395;

// Addresses, masks and gateways in the general block, four bytes in network order each.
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

// 16-bit serial port settings, signed in the image.
struct SettingField
{
    std::int32_t CComunications::*member;
    const char *column;
    std::size_t offset;
};

constexpr SettingField kSerialSettings[] = {
    {&CComunications::m_VelocitaGPS, "VelocitaGPS", 4547},
    {&CComunications::m_BitDatiGPS, "BitDatiGPS", 4549},
    {&CComunications::m_ParitaGPS, "ParitaGPS", 4551},
    {&CComunications::m_BitStopGPS, "BitStopGPS", 4553},
    {&CComunications::m_VelocitaStp, "VelocitaStp", 4561},
    {&CComunications::m_BitDatiStp, "BitDatiStp", 4563},
    {&CComunications::m_ParitaStp, "ParitaStp", 4565},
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

constexpr std::size_t kLocalScadaPort = 4431;
constexpr std::size_t kAutomationPort = 4433;
constexpr std::size_t kPrinterFlowControl = 4572;

} // namespace

bool CComunications::OpenByKey(int, int)
{
    return OpenWholeTable();
}

bool CComunications::StoreFromImage(std::span<const std::uint8_t> block)
{
    using namespace image;
    requireSize(block, kGeneralBlockSize, "GeneralBlock");
    if (!OpenOrReport(OpenType::Table, {}, kNoOptions))
        return false;
    if (!CanUpdate()) {
        ShowBindingMessage("Can't UPDATE record of communications paramater\n");
        Close();
        return false;
    }
    platform::db::Transaction transaction(GetDatabase());
    if (!IsEOF())
        DeleteAll();
    AddNew();
    // The three fixed service ports are not carried by the image.
    Assign(m_Telecontrollo, 6001);
    Assign(m_Stampante, 6002);
    Assign(m_ConfVisualEth, 6003);
    Assign(m_LocalScada, u16beAt(block, kLocalScadaPort, "LocalScada"));
    Assign(m_Automazione, u16beAt(block, kAutomationPort, "Automazione"));
    for (const SettingField &f : kSerialSettings)
        Assign(this->*f.member, i16beAt(block, f.offset, f.column));
    Assign(m_ControlloFlussoStp, u8At(block, kPrinterFlowControl, "ControlloFlussoStp"));
    for (const AddressField &f : kAddresses)
        Assign(this->*f.member, std::string());
    for (const FlagField &f : kAssignedFlags) {
        if (u8At(block, f.offset, f.column) != 0)
            Assign(this->*f.member, true);
    }
    for (const AddressField &f : kAddresses) {
        if (u32beAt(block, f.offset, f.column) != 0)
            Assign(this->*f.member, ipv4At(block, f.offset, f.column));
    }
    Update();
    transaction.commit();
    Close();
    return true;
}

} // namespace dbpush
