#include "dbpush/boards/ModbusLineRecord.h"

#include "dbpush/boards/BoardBuild.h"
#include "dbpush/boards/BoardRestoreContext.h"
#include "dbpush/boards/BoardSql.h"
#include "dbpush/boards/Ipv4Text.h"
#include "dbpush/compiler/PlantProblems.h"
#include "image/ModbusLineRecordLayout.h"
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

image::ModbusSerialLineFields ModbusLineRecord::SerialFields(BoardBuild &b,
                                                      const CDAO_ConfLineElkanBRIX &line,
                                                      Serial form, int &switchTimeout)
{
    image::ModbusSerialLineFields f;
    f.port = BoardSql::SignedByte(line.m_LINE_Elkan);
    f.baud = static_cast<std::uint16_t>(line.m_BAUD);
    f.data = BoardSql::SignedByte(line.m_DATA);
    f.stop = BoardSql::SignedByte(line.m_STOP);
    f.parity = BoardSql::SignedByte(line.m_PARITY);
    f.interfaceCode = InterfaceCode(line.m_SER_TYPE);
    switchTimeout = 0;
    if (const auto p = paramsModbus(b, line.m_ID)) {
        f.endCh = BoardSql::SignedByte(*p, "END_CH");
        f.tmoCh = BoardSql::SignedByte(*p, "TMO_CH");
        f.portante =
            f.interfaceCode == 3 || f.interfaceCode == 5 ? 1 : BoardSql::SignedByte(*p, "PORTANTE");
        f.preamble = BoardSql::SignedByte(*p, "PREAMBLE");
        f.rtsTx = wordOf(*p, "RTS_TX");
        f.txRts = wordOf(*p, "TX_RTS");
        f.tmoRx = BoardSql::SignedByte(*p, "TMO_RX");
        f.retry = BoardSql::SignedByte(*p, "RETRY");
        f.tmoRetry = BoardSql::SignedByte(*p, "TMO_RETRY");
        f.tipoSlave = form == Serial::Ethernet ? 0 : BoardSql::Byte(*p, "TIPO_SLAVE");
        f.poll = pollWord(b, line.m_ID, *p);
        if (form != Serial::Ethernet) {
            const char *words[] = {"STATUS_WORD", "SP_EV_BUFFER", "DP_EV_BUFFER", "RCE_BUFFER",
                                   "TMO_SEND"};
            for (std::size_t i = 0; i < f.words.size(); ++i)
                f.words[i] = wordOf(*p, words[i]);
            f.pollMis = BoardSql::Byte(*p, "POLL_MIS");
            f.backup = static_cast<std::uint8_t>(line.m_BACKUP);
        }
        switchTimeout = BoardSql::Int(*p, "SWITCH_TMO");
    }
    return f;
}

int ModbusLineRecord::WriteSerial(BoardBuild &b, ByteWriter &out, int number, int kind,
                                  const CDAO_ConfLineElkanBRIX &line, Serial form)
{
    int switchTimeout = 0;
    const image::ModbusSerialLineFields f = SerialFields(b, line, form, switchTimeout);
    image::ModbusLineRecordLayout::WriteSerial(out, static_cast<std::uint16_t>(number),
                                        static_cast<std::uint16_t>(kind), f);
    return switchTimeout;
}

image::ModbusTcpLineFields ModbusLineRecord::TcpFields(BoardBuild &b, int lineId, bool doubleCard,
                                                int &switchTimeout)
{
    image::ModbusTcpLineFields f;
    Recordset card(b.db, "SELECT * FROM [ParametriScheda_GruppoFrennETH] WHERE ID_SCHEDA = ?",
                   {b.card.idScheda});
    if (card.eof())
        b.problems.report("ParametriScheda_GruppoFrennETH",
                          "ID_SCHEDA = " + std::to_string(b.card.idScheda),
                          "the Ethernet card has no parameter row for its Modbus TCP line");
    const auto address = [](const Recordset &rs, const char *column) {
        return rs.eof() ? 0u : Ipv4Text::Parse(BoardSql::Text(rs, column));
    };
    f.cardIp = address(card, "IP_addr");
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
        f.companionIp = address(other, "IP_addr");
    }
    f.netMask = address(card, "NET_MASK");
    f.gateway = address(card, "DEF_GTW");
    switchTimeout = 0;
    if (const auto p = paramsModbus(b, lineId)) {
        f.tmoRx = BoardSql::SignedByte(*p, "TMO_RX");
        f.retry = BoardSql::SignedByte(*p, "RETRY");
        f.tmoRetry = BoardSql::Byte(*p, "TMO_RETRY");
        f.poll = pollWord(b, lineId, *p);
        switchTimeout = BoardSql::Int(*p, "SWITCH_TMO");
    }
    return f;
}

int ModbusLineRecord::WriteTcp(BoardBuild &b, ByteWriter &out, int number, int lineId,
                               bool doubleCard)
{
    int switchTimeout = 0;
    const image::ModbusTcpLineFields f = TcpFields(b, lineId, doubleCard, switchTimeout);
    image::ModbusLineRecordLayout::WriteTcp(out, static_cast<std::uint16_t>(number), f);
    return switchTimeout;
}

long long ModbusLineRecord::RestoreSerial(BoardRestoreContext &ctx, platform::ByteReader &in,
                                          int cardId, int line, int type, Serial form)
{
    return RestoreSerial(ctx, image::ModbusLineRecordLayout::ReadSerial(in), cardId, line, type,
                         form);
}

long long ModbusLineRecord::RestoreSerial(BoardRestoreContext &ctx,
                                          const image::ModbusSerialLineFields &f, int cardId,
                                          int line, int type, Serial form)
{
    const int serType = SerTypeOf(f.interfaceCode);
    const int tipoSlave = f.tipoSlave;

    if (type == 0)
        type = tipoSlave != 0 ? 12 : 11;
    const long long id = platform::db::insertRow(ctx.db, "PROTOCOLS", {{"TYPE", type}});
    ctx.lineIds[line] = static_cast<int>(id);

    // One binding row; a line that also uses the next port keeps BACKUP on that row, which is
    // how the builders read it back.
    BoardSql::Columns bind = {{"ID_PROT", id},  {"ID_SK", cardId},    {"LINE_Elkan", f.port},
                              {"BAUD", f.baud}, {"PARITY", f.parity}, {"STOP", f.stop},
                              {"DATA", f.data}};
    if (serType >= 0)
        bind.push_back({"SER_TYPE", serType});
    if (form != Serial::Ethernet)
        bind.push_back({"BACKUP", f.backup});
    platform::db::insertRow(ctx.db, "PARMS_BIND_Elkan", bind);

    BoardSql::Columns cols = {
        {"ID_PROT", id},           {"END_CH", f.endCh},      {"TMO_CH", f.tmoCh},
        {"PORTANTE", f.portante},  {"PREAMBLE", f.preamble}, {"RTS_TX", f.rtsTx},
        {"TX_RTS", f.txRts},       {"TMO_RX", f.tmoRx},      {"RETRY", f.retry},
        {"TMO_RETRY", f.tmoRetry}, {"POLL", f.poll}};
    if (form != Serial::Pexolt)
        cols.push_back({"SWITCH_TMO", ctx.switchTimeout});
    if (form != Serial::Ethernet) {
        cols.push_back({"TIPO_SLAVE", tipoSlave});
        const char *names[5] = {"STATUS_WORD", "SP_EV_BUFFER", "DP_EV_BUFFER", "RCE_BUFFER",
                                "TMO_SEND"};
        for (int i = 0; i < 4; ++i)
            cols.push_back({names[i], bufferWord(f.words[i])});
        cols.push_back({names[4], static_cast<long long>(f.words[4])});
        cols.push_back({"POLL_MIS", f.pollMis});
    }
    platform::db::insertRow(ctx.db, "PARMS_MODBUS", cols);
    return id;
}

long long ModbusLineRecord::RestoreTcp(BoardRestoreContext &ctx, platform::ByteReader &in,
                                       int cardId, int line, bool doubleCard)
{
    return RestoreTcp(ctx, image::ModbusLineRecordLayout::ReadTcp(in), cardId, line, doubleCard);
}

long long ModbusLineRecord::RestoreTcp(BoardRestoreContext &ctx,
                                       const image::ModbusTcpLineFields &f, int cardId, int line,
                                       bool doubleCard)
{
    // TMO_RETRY travels to the card; the line keeps its plant value unset.

    const long long id = platform::db::insertRow(ctx.db, "PROTOCOLS", {{"TYPE", 21}});
    ctx.lineIds[line] = static_cast<int>(id);
    platform::db::insertRow(ctx.db, "PARMS_BIND_Frenn_ETH",
                            {{"ID_PROT", id}, {"ID_SK", cardId}, {"LINE_Frenn", 0}});
    platform::db::insertRow(ctx.db, "PARMS_MODBUS",
                            {{"ID_PROT", id},
                             {"TMO_RX", f.tmoRx},
                             {"RETRY", f.retry},
                             {"POLL", f.poll},
                             {"SWITCH_TMO", ctx.switchTimeout}});
    if (ctx.db.execute("UPDATE [ParametriScheda_GruppoFrennETH] SET IP_addr = ?, NET_MASK = ?, "
                       "DEF_GTW = ? WHERE ID_SCHEDA = ?",
                       {Ipv4Text::Format(f.cardIp), Ipv4Text::Format(f.netMask),
                        Ipv4Text::Format(f.gateway), cardId}) == 0)
        ctx.notRestored("card " + std::to_string(cardId) +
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
            ctx.notRestored("the companion card of card " + std::to_string(cardId) +
                            " has no ParametriScheda_GruppoFrennETH row; its address was "
                            "not restored");
        else
            ctx.db.execute(
                "UPDATE [ParametriScheda_GruppoFrennETH] SET IP_addr = ? WHERE ID_SCHEDA = ?",
                {Ipv4Text::Format(f.companionIp), *other});
    }
    return id;
}

} // namespace dbpush
