// A plant rebuilt by dbpush from the older image treebridge writes: the board blobs come back as
// rows, through the rebuild the recover command runs.
#include "ConversionFixture.h"

#include "support/Xml2BinWithoutIdent.h"
#include "treebridge/Exports.h"

#include "dbpush/rebuild/PlantRebuild.h"
#include "support/RowTexts.h"
#include "support/TemplateCopy.h"
#include "support/WithoutIdent.h"

namespace {

using namespace treebridge_test;

const char *kElkanNs = "xmlns:skElkan=\"urn:vrno:rtu-configuration:skElkan\"";

class OlderImageRebuildTest : public ConversionFixture
{
protected:
    // Converts the body into provaupl.bin and rebuilds the fresh plant from it; the log's lines
    // in `log`. The body without the Ident element converts and rebuilds alike, into the same
    // rows but for the identification.
    int convertAndRebuild(const std::string &body)
    {
        std::string xml = rtu("<Ident Serial=\"SN-0043\"/>" + body);
        xml.replace(xml.find("<Rtu ") + 5, 0, std::string(kElkanNs) + " ");
        const auto rebuild = [this](const std::string &text, platform::db::Connection &db,
                                    std::string &lines) {
            if (support::xml2BinAlsoWithoutIdent(writeXml(text).c_str()) != 1)
                return -1;
            return dbpush::RebuildPlantFromImage(
                db, (folder / "provaupl.bin").string(), {},
                [&lines](const std::string &l) { lines += l + '\n'; });
        };
        const int result = rebuild(xml, plant.db(), log);
        support::TemplateCopy twin;
        std::string twinLog;
        EXPECT_EQ(rebuild(support::withoutIdent(xml), twin.db(), twinLog), result);
        EXPECT_EQ(twinLog, log);
        for (const std::string &table : support::rowTexts(
                 plant.db(), "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> "
                             "'ParametriGenerali_Identificazione' ORDER BY name")) {
            const std::string all = "SELECT * FROM \"" + table + "\"";
            EXPECT_EQ(support::rowTexts(twin.db(), all), support::rowTexts(plant.db(), all))
                << table;
        }
        return result;
    }
    std::vector<std::string> rows(const std::string &sql) { return support::rowTexts(plant.db(), sql); }

    support::TemplateCopy plant;
    std::string log;
};

std::string dcsCard(const std::string &remotes)
{
    return "<Card xsi:type=\"CardElkan_ModbusDCS_Double\" CardID=\"10\" Subrack=\"0\" Slot=\"1\">"
           "<skElkan:LineConfiguration>"
           "<skElkan:Protocol LineID=\"4\" xsi:type=\"skElkan:MODBUS_DCS\" Port=\"A\" Baud=\"19200\" "
           "StopBits=\"1\" Parity=\"Odd\" ComInterface=\"RS485\">"
           "<skElkan:ModbusParms SendSeqTout=\"40\" StatusWordAddress=\"1000\" "
           "SP_EventBufferAddr=\"2000\" PollingCycle=\"5\" TelmeasPollCycle=\"7\"/>"
           "<skElkan:ModemParms Re_Tx_Tout=\"60\" Rx_Tx_Delay=\"2\" Tx_Rx_Delay=\"3\" "
           "NumOfRetry=\"4\"/><skElkan:Remotes>" +
           remotes +
           "</skElkan:Remotes></skElkan:Protocol></skElkan:LineConfiguration></Card>" + kOneSourcedPoint;
}

// A double Modbus DCS card of one and of two remotes on its line: the older blob puts the slave
// count after the slave records and carries no point sections. The slaves come back with their
// addresses and ranges (SLAVES_MODBUS: line, NUM_SLV, SLV_ADDR, then low and high of MSP, MDP,
// MME, CSE, CBO), the line with its settings.
TEST_F(OlderImageRebuildTest, ModbusDcsCardComesBackWithItsLineAndSlaves)
{
    const std::string first = "<skElkan:Remote LinkAddress=\"17\"><SinglePointRange RangeLow=\"1\" "
                              "RangeHi=\"64\"/><SetpointRange RangeLow=\"100\" RangeHi=\"199\"/>"
                              "</skElkan:Remote>";
    const std::string second = "<skElkan:Remote LinkAddress=\"18\"><DoublePointRange RangeLow=\"3\" "
                               "RangeHi=\"9\"/><MeasurePointRange RangeLow=\"200\" RangeHi=\"260\"/>"
                               "<BitstringOutRange RangeLow=\"7\" RangeHi=\"8\"/></skElkan:Remote>";
    const std::string firstRow = " 0 17 1 64 null null null null 100 199 null null";
    const std::string secondRow = " 1 18 null null 3 9 200 260 null null 7 8";
    const struct
    {
        std::string remotes;
        std::vector<std::string> slaves; // after the line's ID
    } cases[] = {{first, {firstRow}}, {first + second, {firstRow, secondRow}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.slaves.size());
        plant.fresh();
        log.clear();
        ASSERT_EQ(convertAndRebuild(dcsCard(c.remotes)), 0) << log;
        EXPECT_EQ(log.find("damaged"), std::string::npos) << log;

        const std::vector<std::string> card = rows(
            "SELECT Id_scheda FROM Equipaggiamento WHERE IndiceSubtelaio = 0 AND PostoCarta = 1");
        ASSERT_EQ(card.size(), 1u);
        const std::vector<std::string> line = rows("SELECT ID FROM PROTOCOLS WHERE TYPE = 10");
        ASSERT_EQ(line.size(), 1u) << log;
        EXPECT_EQ(rows("SELECT ID_SK, LINE_Elkan, BAUD, PARITY, STOP, SER_TYPE FROM "
                       "PARMS_BIND_Elkan WHERE ID_PROT = " + line[0]),
                  std::vector<std::string>{card[0] + " 0 19200 1 1 3"});
        EXPECT_EQ(rows("SELECT RTS_TX, TX_RTS, RETRY, POLL, STATUS_WORD, SP_EV_BUFFER, TMO_SEND, "
                       "POLL_MIS FROM PARMS_MODBUS WHERE ID_PROT = " + line[0]),
                  std::vector<std::string>{"2 3 4 5 1000 2000 60 7"});
        std::vector<std::string> slaves;
        for (const std::string &s : c.slaves)
            slaves.push_back(line[0] + s);
        EXPECT_EQ(rows("SELECT ID_PROT, NUM_SLV, SLV_ADDR, RANGE_MSP_LW, RANGE_MSP_HI, "
                       "RANGE_MDP_LW, RANGE_MDP_HI, RANGE_MME_LW, RANGE_MME_HI, RANGE_CSE_LW, "
                       "RANGE_CSE_HI, RANGE_CBO_LW, RANGE_CBO_HI FROM SLAVES_MODBUS ORDER BY "
                       "NUM_SLV"),
                  slaves);
    }
}

} // namespace

namespace {

// An IEC 1107 card of the XML has its own kind byte (34) in the cell record: its board blob is
// the one its entry names, and it comes back on that card, not on a card of its own in the
// main rack's CPU slots.
TEST_F(OlderImageRebuildTest, Iec1107CardGetsItsBoardBackOnItsOwnSlot)
{
    const std::string card =
        "<Card xsi:type=\"CardElkan_1107\" CardID=\"9\" Subrack=\"0\" Slot=\"5\">"
        "<skElkan:LineConfiguration>"
        "<skElkan:Protocol LineID=\"7\" xsi:type=\"skElkan:IEC_1107\" Port=\"B\" Baud=\"9600\" "
        "StopBits=\"2\" Parity=\"Odd\" ComInterface=\"RS232\">"
        "<skElkan:Remotes><skElkan:Remote LinkAddress=\"42\"/></skElkan:Remotes>"
        "</skElkan:Protocol></skElkan:LineConfiguration></Card>" +
        std::string(kOneSourcedPoint);
    ASSERT_EQ(convertAndRebuild(card), 0) << log;
    EXPECT_EQ(log.find("board blob"), std::string::npos) << log;
    EXPECT_EQ(rows("SELECT IndiceSubtelaio, PostoCarta, idTipoScheda FROM Equipaggiamento "
                   "WHERE idTipoScheda <> 1 ORDER BY IndiceSubtelaio, PostoCarta"),
              std::vector<std::string>{"0 5 34"});
    EXPECT_EQ(rows("SELECT E.PostoCarta, B.LINE_Elkan, B.BAUD FROM PARMS_BIND_Elkan AS B "
                   "JOIN Equipaggiamento AS E ON E.Id_scheda = B.ID_SK"),
              std::vector<std::string>{"5 1 9600"});
    EXPECT_EQ(rows("SELECT SLV_ADDR_107 FROM SLAVES_MODBUS"), std::vector<std::string>{"42"});
}

} // namespace

namespace {

// IEC 101 master lines whose second remote routes for others ("Proxy"): the older image lists
// every remote's common address by the remote's number on the card, from 1. Only the router's
// address comes back as a route, on the router; the other remotes keep theirs as their own.
TEST_F(OlderImageRebuildTest, OnlyTheRoutersAddressComesBackAsARoute)
{
    const std::string card =
        "<Card xsi:type=\"CardElkan_101\" CardID=\"4\" Subrack=\"0\" Slot=\"4\">"
        "<skElkan:LineConfiguration>"
        "<skElkan:Protocol LineID=\"1\" xsi:type=\"skElkan:IEC870_5_101_MASTER\" Baud=\"9600\" "
        "Port=\"A\"><skElkan:IEC10XParms LinkAddrLen=\"1\" CommAddrLen=\"2\" ObjAddrLen=\"2\"/>"
        "<skElkan:Remotes><skElkan:Remote LinkAddress=\"3\" CommAddr=\"5\"/>"
        "<skElkan:Remote LinkAddress=\"4\" CommAddr=\"21\" Routing=\"Proxy\"/>"
        "</skElkan:Remotes></skElkan:Protocol>"
        "<skElkan:Protocol LineID=\"2\" xsi:type=\"skElkan:IEC870_5_101_MASTER\" Baud=\"9600\" "
        "Port=\"B\"><skElkan:IEC10XParms LinkAddrLen=\"1\" CommAddrLen=\"2\" ObjAddrLen=\"2\"/>"
        "<skElkan:Remotes><skElkan:Remote LinkAddress=\"5\" CommAddr=\"22\"/></skElkan:Remotes>"
        "</skElkan:Protocol></skElkan:LineConfiguration></Card>" +
        std::string(kOneSourcedPoint);
    ASSERT_EQ(convertAndRebuild(card), 0) << log;
    EXPECT_EQ(rows("SELECT LINK_ADDR, COMM_ADDR, ROUTER FROM FRONTEND_101_MST ORDER BY 1"),
              (std::vector<std::string>{"3 5 0", "4 21 -1", "5 22 0"}));
    EXPECT_EQ(rows("SELECT F.LINK_ADDR, R.COMM_ADDR, R.LINE_ID = F.LINE_ID FROM "
                   "ROUTING_Elkan_Frenn_ETH R JOIN FRONTEND_101_MST F ON F.ID = R.FRONTEND_ID"),
              std::vector<std::string>{"4 21 1"});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM ROUTING_Elkan_Frenn_ETH"), std::vector<std::string>{"1"});
}

} // namespace
