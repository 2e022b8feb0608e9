#include "dbpush/boards/ModbusLineRecord.h"

#include "dbpush/boards/BoardBuild.h"
#include "dbpush/boards/BoardRestoreContext.h"
#include "dbpush/boards/BoardSql.h"
#include "dbpush/boards/Ipv4Text.h"
#include "dbpush/compiler/PlantProblems.h"
#include "dbpush/tables/CDAO_ConfLineElkanBRIX.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <optional>
#include <string>

namespace dbpush {
namespace {

using platform::ByteWriter;
using platform::db::Recordset;
using platform::db::Value;

void padTo(ByteWriter &out, std::size_t base, std::size_t offset)
{
    out.zeros(base + offset - out.pos());
}

std::string lineRow(int id)
{
    return "line " + std::to_string(id);
}

std::optional<Recordset> paramsModbus(BoardBuild &b, int lineId)
{
    Recordset rs(b.db, "SELECT * FROM [PARMS_MODBUS] WHERE ID_PROT = ?", {lineId});
    if (rs.eof()) {
        b.problems.report("PARMS_MODBUS", lineRow(lineId), "the line has no parameter row");
        return std::nullopt;
    }
    return rs;
}

// The polling cycle travels in a 16-bit word; a value that does not fit is refused rather
// than cut.
std::uint16_t pollWord(BoardBuild &b, int lineId, const Recordset &p)
{
    const long long poll = p.field("POLL").toInt();
    if (poll < 0 || poll > 0xFFFF) {
        b.problems.report("PARMS_MODBUS", lineRow(lineId),
                          "POLL " + std::to_string(poll) +
                              " does not fit the 16-bit polling cycle field (0 to 65535)");
        return 0;
    }
    return static_cast<std::uint16_t>(poll);
}

void head(ByteWriter &out, int number, int kind)
{
    out.u16be(ModbusLineRecord::kSize);
    out.u16be(static_cast<std::uint16_t>(number));
    out.u16be(static_cast<std::uint16_t>(kind));
    out.u16be(ModbusLineRecord::kParams);
}

std::uint8_t byteOf(const Recordset &p, const char *column)
{
    return static_cast<std::uint8_t>(p.field(column).toInt() & 0xFF);
}

std::uint16_t wordOf(const Recordset &p, const char *column)
{
    return static_cast<std::uint16_t>(p.field(column).toInt() & 0xFFFF);
}

// A word that the builders write from -1 (not used) comes back as -1.
long long bufferWord(std::uint16_t v)
{
    return v == 0xFFFF ? -1 : v;
}

} // namespace

std::uint8_t ModbusLineRecord::InterfaceCode(int serType)
{
    return serType == 0 ? 1 : serType == 1 ? 3 : serType == 2 ? 5 : 0;
}

int ModbusLineRecord::SerTypeOf(std::uint8_t code)
{
    return code == 1 ? 0 : code == 3 ? 1 : code == 5 ? 2 : -1;
}

int ModbusLineRecord::WriteSerial(BoardBuild &b, ByteWriter &out, int number, int kind,
                                  const CDAO_ConfLineElkanBRIX &line, Serial form)
{
    head(out, number, kind);
    const std::size_t base = out.pos();
    const std::uint8_t iface = InterfaceCode(line.m_SER_TYPE);
    out.u8(static_cast<std::uint8_t>(line.m_LINE_Elkan));
    out.u8(0);
    out.u16be(static_cast<std::uint16_t>(line.m_BAUD));
    out.u8(static_cast<std::uint8_t>(line.m_DATA));
    out.u8(static_cast<std::uint8_t>(line.m_STOP));
    out.u8(static_cast<std::uint8_t>(line.m_PARITY));
    out.u8(iface);
    int switchTimeout = 0;
    if (const auto p = paramsModbus(b, line.m_ID)) {
        out.u8(byteOf(*p, "END_CH"));
        out.u8(byteOf(*p, "TMO_CH"));
        out.u8(iface == 3 || iface == 5 ? 1 : byteOf(*p, "PORTANTE"));
        out.u8(byteOf(*p, "PREAMBLE"));
        out.u16be(wordOf(*p, "RTS_TX"));
        out.u16be(wordOf(*p, "TX_RTS"));
        out.u8(byteOf(*p, "TMO_RX"));
        out.u8(byteOf(*p, "RETRY"));
        out.u8(byteOf(*p, "TMO_RETRY"));
        out.u8(form == Serial::Ethernet ? 0 : byteOf(*p, "TIPO_SLAVE"));
        out.u16be(pollWord(b, line.m_ID, *p));
        if (form != Serial::Ethernet) {
            for (const char *c : {"STATUS_WORD", "SP_EV_BUFFER", "DP_EV_BUFFER", "RCE_BUFFER",
                                  "TMO_SEND"})
                out.u16be(wordOf(*p, c));
            out.u8(byteOf(*p, "POLL_MIS"));
            out.u8(0);
            out.u8(static_cast<std::uint8_t>(line.m_BACKUP));
        }
        switchTimeout = BoardSql::Int(*p, "SWITCH_TMO");
    }
    padTo(out, base, kParams);
    return switchTimeout;
}

int ModbusLineRecord::WriteTcp(BoardBuild &b, ByteWriter &out, int number, int lineId,
                               bool doubleCard)
{
    head(out, number, 10);
    const std::size_t base = out.pos();
    Recordset card(b.db, "SELECT * FROM [ParametriScheda_GruppoFrennETH] WHERE ID_SCHEDA = ?",
                   {b.card.idScheda});
    if (card.eof())
        b.problems.report("ParametriScheda_GruppoFrennETH",
                          "ID_SCHEDA = " + std::to_string(b.card.idScheda),
                          "the Ethernet card has no parameter row for its Modbus TCP line");
    const auto address = [](const Recordset &rs, const char *column) {
        return rs.eof() ? 0u : Ipv4Text::Parse(BoardSql::Text(rs, column));
    };
    out.u32be(address(card, "IP_addr"));
    std::uint32_t companion = 0;
    if (doubleCard) {
        Recordset other(b.db,
                        "SELECT * FROM [ParametriScheda_GruppoFrennETH] WHERE ID_SCHEDA = "
                        "(SELECT ID_SCHEDA FROM Equipaggiamento WHERE PostoCarta = ? AND "
                        "IndiceSubtelaio = ?)",
                        {b.card.slot + 1, b.card.subrack});
        if (other.eof())
            b.problems.report("ParametriScheda_GruppoFrennETH",
                              "ID_SCHEDA = " + std::to_string(b.card.idScheda),
                              "the companion card of the double Ethernet card has no parameter "
                              "row");
        companion = address(other, "IP_addr");
    }
    out.u32be(companion);
    out.u32be(address(card, "NET_MASK"));
    out.u32be(address(card, "DEF_GTW"));
    int switchTimeout = 0;
    if (const auto p = paramsModbus(b, lineId)) {
        out.u8(byteOf(*p, "TMO_RX"));
        out.u8(byteOf(*p, "RETRY"));
        out.u8(byteOf(*p, "TMO_RETRY"));
        out.u8(0);
        out.u16be(pollWord(b, lineId, *p));
        switchTimeout = BoardSql::Int(*p, "SWITCH_TMO");
    }
    padTo(out, base, kParams);
    return switchTimeout;
}

long long ModbusLineRecord::RestoreSerial(BoardRestoreContext &ctx, platform::ByteReader &in,
                                          int cardId, int line, int type, Serial form)
{
    const int port = in.i8("LINE_Elkan");
    in.u8("spare");
    const int baud = in.u16be("BAUD");
    const int data = in.i8("DATA");
    const int stop = in.i8("STOP");
    const int parity = in.i8("PARITY");
    const int serType = SerTypeOf(in.u8("interface code"));
    const int endCh = in.i8("END_CH");
    const int tmoCh = in.i8("TMO_CH");
    const int portante = in.i8("PORTANTE");
    const int preamble = in.i8("PREAMBLE");
    const int rtsTx = in.u16be("RTS_TX");
    const int txRts = in.u16be("TX_RTS");
    const int tmoRx = in.i8("TMO_RX");
    const int retry = in.i8("RETRY");
    const int tmoRetry = in.i8("TMO_RETRY");
    const int tipoSlave = in.u8("TIPO_SLAVE");
    const int poll = in.u16be("POLL");
    std::uint16_t buffers[5] = {};
    for (std::uint16_t &w : buffers)
        w = in.u16be("event buffer word");
    const int pollMis = in.u8("POLL_MIS");
    in.u8("spare");
    const int backup = in.u8("BACKUP");

    if (type == 0)
        type = tipoSlave != 0 ? 12 : 11;
    const long long id = platform::db::insertRow(ctx.db, "PROTOCOLS", {{"TYPE", type}});
    ctx.lineIds[line] = static_cast<int>(id);

    // One binding row; a line that also uses the next port keeps BACKUP on that row, which is
    // how the builders read it back.
    BoardSql::Columns bind = {{"ID_PROT", id},       {"ID_SK", cardId}, {"LINE_Elkan", port},
                              {"BAUD", baud},        {"PARITY", parity}, {"STOP", stop},
                              {"DATA", data}};
    if (serType >= 0)
        bind.push_back({"SER_TYPE", serType});
    if (form != Serial::Ethernet)
        bind.push_back({"BACKUP", backup});
    platform::db::insertRow(ctx.db, "PARMS_BIND_Elkan", bind);

    BoardSql::Columns cols = {{"ID_PROT", id},        {"END_CH", endCh},   {"TMO_CH", tmoCh},
                              {"PORTANTE", portante}, {"PREAMBLE", preamble}, {"RTS_TX", rtsTx},
                              {"TX_RTS", txRts},      {"TMO_RX", tmoRx},   {"RETRY", retry},
                              {"TMO_RETRY", tmoRetry}, {"POLL", poll}};
    if (form != Serial::Pexolt)
        cols.push_back({"SWITCH_TMO", ctx.switchTimeout});
    if (form != Serial::Ethernet) {
        cols.push_back({"TIPO_SLAVE", tipoSlave});
        const char *names[5] = {"STATUS_WORD", "SP_EV_BUFFER", "DP_EV_BUFFER", "RCE_BUFFER",
                                "TMO_SEND"};
        for (int i = 0; i < 4; ++i)
            cols.push_back({names[i], bufferWord(buffers[i])});
        cols.push_back({names[4], static_cast<long long>(buffers[4])});
        cols.push_back({"POLL_MIS", pollMis});
    }
    platform::db::insertRow(ctx.db, "PARMS_MODBUS", cols);
    return id;
}

long long ModbusLineRecord::RestoreTcp(BoardRestoreContext &ctx, platform::ByteReader &in,
                                       int cardId, int line, bool doubleCard)
{
    const std::uint32_t own = in.u32be("card IP address");
    const std::uint32_t companion = in.u32be("companion IP address");
    const std::uint32_t mask = in.u32be("net mask");
    const std::uint32_t gateway = in.u32be("default gateway");
    const int tmoRx = in.i8("TMO_RX");
    const int retry = in.i8("RETRY");
    in.u8("TMO_RETRY"); // travels to the card; the line keeps its plant value unset
    in.u8("spare");
    const int poll = in.u16be("POLL");

    const long long id = platform::db::insertRow(ctx.db, "PROTOCOLS", {{"TYPE", 21}});
    ctx.lineIds[line] = static_cast<int>(id);
    platform::db::insertRow(ctx.db, "PARMS_BIND_Frenn_ETH",
                     {{"ID_PROT", id}, {"ID_SK", cardId}, {"LINE_Frenn", 0}});
    platform::db::insertRow(ctx.db, "PARMS_MODBUS",
                     {{"ID_PROT", id},
                      {"TMO_RX", tmoRx},
                      {"RETRY", retry},
                      {"POLL", poll},
                      {"SWITCH_TMO", ctx.switchTimeout}});
    if (ctx.db.execute("UPDATE [ParametriScheda_GruppoFrennETH] SET IP_addr = ?, NET_MASK = ?, "
                       "DEF_GTW = ? WHERE ID_SCHEDA = ?",
                       {Ipv4Text::Format(own), Ipv4Text::Format(mask), Ipv4Text::Format(gateway),
                        cardId}) == 0)
        ctx.messages.push_back("card " + std::to_string(cardId) +
                               " has no ParametriScheda_GruppoFrennETH row; the addresses of its "
                               "Modbus TCP line " +
                               std::to_string(line) + " were not restored");
    if (doubleCard) {
        const auto other = BoardSql::First(
            ctx.db,
            "SELECT B.Id_scheda AS ID FROM Equipaggiamento AS A, Equipaggiamento AS B WHERE "
            "A.Id_scheda = ? AND B.IndiceCella = A.IndiceCella AND B.IndiceSubtelaio = "
            "A.IndiceSubtelaio AND B.PostoCarta = A.PostoCarta + 1",
            "ID", {cardId});
        if (!other || !BoardSql::First(ctx.db,
                                       "SELECT ID_SCHEDA FROM [ParametriScheda_GruppoFrennETH] "
                                       "WHERE ID_SCHEDA = ?",
                                       "ID_SCHEDA", {*other}))
            ctx.messages.push_back("the companion card of card " + std::to_string(cardId) +
                                   " has no ParametriScheda_GruppoFrennETH row; its address was "
                                   "not restored");
        else
            ctx.db.execute(
                "UPDATE [ParametriScheda_GruppoFrennETH] SET IP_addr = ? WHERE ID_SCHEDA = ?",
                {Ipv4Text::Format(companion), *other});
    }
    return id;
}

} // namespace dbpush
