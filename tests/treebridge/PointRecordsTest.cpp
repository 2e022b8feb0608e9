// The records of the monitor and command kinds: bytes worked out by hand for each kind's
// elements, read from the image at the place its table directory gives, and read back by
// dbpush's reader of the older variant (which turns them into current records).
#include "ConversionFixture.h"

#include "support/Xml2BinWithoutIdent.h"
#include "treebridge/Exports.h"

#include "dbpush/compiler/PointIndexRegistry.h"
#include "dbpush/points/DoubleCommandRecord.h"
#include "dbpush/points/PointKinds.h"
#include "dbpush/points/SingleCommandRecord.h"
#include "dbpush/points/SinglePointRecord.h"
#include "dbpush/rebuild/ImageReadBack.h"

#include <map>

namespace {

using namespace treebridge_test;

std::size_t be16(const std::vector<std::uint8_t> &b, std::size_t at)
{
    return std::size_t(b[at]) << 8 | b[at + 1];
}
std::size_t be32(const std::vector<std::uint8_t> &b, std::size_t at)
{
    return be16(b, at) << 16 | be16(b, at + 2);
}

// The sections of an image, found by walking its table directory.
struct ImageMap
{
    struct Table
    {
        std::size_t first, size, count;
    };
    std::map<int, Table> tables;
    std::size_t addressTable = 0, rows = 0, dataSets = 0, program = 0;

    explicit ImageMap(const std::vector<std::uint8_t> &b)
    {
        std::size_t at = 3015 + 2194;
        for (std::size_t n = be16(b, 221); n > 0; --n) {
            const Table t{at + 5, be16(b, at + 1), be16(b, at + 3)};
            tables[b[at]] = t;
            at = t.first + t.size * t.count;
        }
        addressTable = at + 2 + be16(b, at);
        rows = be32(b, 2629);
        dataSets = addressTable + 4 * 6 * rows;
        program = dataSets + be32(b, 2686);
    }
    std::size_t record(int code, std::size_t n = 0) const
    {
        return tables.at(code).first + n * tables.at(code).size;
    }
    // Row of a point in one of the four columns (1-3 centres A-C, 4 automation).
    std::size_t address(std::size_t index, std::size_t column) const
    {
        return addressTable + 6 * ((column - 1) * rows + index - 1);
    }
};

std::string zeroHex(std::size_t n)
{
    return hexAt(std::vector<std::uint8_t>(n), 0, n);
}

std::string textHex(const std::string &text, std::size_t width)
{
    std::vector<std::uint8_t> b(text.begin(), text.end());
    b.resize(width, 0);
    return hexAt(b, 0, width);
}

// The plant (its version text), cards at positions 12 (32 inputs a connector), 9 and 5 (a
// serial card), a data set and the time-tag intervals of centres A and B.
const std::string kCards =
    "<Ident Plant=\"P\"/>"
    "<Card xsi:type=\"CardHaspel\" CardID=\"5\" Subrack=\"1\" Slot=\"5\"/>"
    "<Card xsi:type=\"CardDunsel\" CardID=\"9\" Subrack=\"1\" Slot=\"2\"/>"
    "<Card xsi:type=\"CardElkan_101_Double\" CardID=\"50\" Slot=\"5\"/>"
    "<DataSet><BufferedWithPriority DataSetIndex=\"4\" Priority=\"3\" BackScanTime=\"700\"/></DataSet>"
    "<Center Center=\"A\" TimeTagInterval=\"300\"/><Center Center=\"B\" TimeTagInterval=\"2\"/>";

struct RecordCase
{
    const char *what;
    std::string points;
    int table;
    std::size_t offset;
    std::string hex;
};

class PointRecordsTest : public ConversionFixture
{
protected:
    std::vector<std::uint8_t> convert(const std::string &points)
    {
        notices.clear();
        const std::string xml = writeXml(rtu(kCards + points));
        EXPECT_EQ(support::xml2BinAlsoWithoutIdent(xml.c_str()), 1)
            << ::testing::PrintToString(notices);
        return image();
    }
    // Each case's bytes in the first record of its table.
    void expectRecords(const std::vector<RecordCase> &cases)
    {
        for (const RecordCase &c : cases) {
            SCOPED_TRACE(c.what);
            const std::vector<std::uint8_t> b = convert(c.points);
            const ImageMap m(b);
            ASSERT_TRUE(m.tables.count(c.table)) << c.table;
            const std::size_t n = (c.hex.size() + 1) / 3;
            EXPECT_EQ(hexAt(b, m.record(c.table) + c.offset, n), c.hex) << "at " << c.offset;
        }
    }
};

std::string sp(const std::string &attrs, const std::string &children)
{
    return "<Point xsi:type=\"SinglePoint\" Wtt=\"false\" " + attrs + ">" + children + "</Point>";
}
std::string point(const std::string &type, const std::string &attrs, const std::string &children)
{
    return "<Point xsi:type=\"" + type + "\" " + attrs + ">" + children + "</Point>";
}

TEST_F(PointRecordsTest, TheMonitorHeadTakesIndexTextSourceTreatmentsAndDataSets)
{
    const std::string forty(40, 'x');
    const std::vector<std::uint8_t> b = convert(
        sp("ID=\"100\" AutomIndex=\"12\" Descr=\"Pump one\"",
           "<LocalTreatment LocalLog=\"true\"/><Treatment Center=\"B\" IECIndex=\"100\" "
           "CommonAddress=\"3\" Event=\"true\" Spont=\"true\" DataSet=\"BufferedWithPriority\" "
           "DataSetIndex=\"4\"/><LocalTreatment LocalPrint=\"true\"/>") +
        point("SinglePoint", "Descr=\"" + forty + "\"",
              "<Remote RemoteIPAddress=\"10.1.2.3\" RemotePointID=\"513\"/>") +
        sp("", "<Remote RemoteIPAddress=\"10.1.2.3\"/><Serial xsi:type=\"AddressAlarmIP\" "
               "CardID=\"50\" LineID=\"2\" LinkAddress=\"3\" RemoteID=\"4\"/>") +
        sp("", "<Serial xsi:type=\"Other\" CardID=\"50\"/>") +
        sp("", "<Treatment Center=\"A\" IECIndex=\"7\" CommonAddress=\"1\"/>"
               "<Treatment IECIndex=\"9\"/>") +
        sp("", "<Treatment Center=\"C\"/>") +
        point("ProtectionEquipment", "Wtt=\"false\" Descr=\"Relay\"", "") +
        point("ProtectionEquipment", "", "") +
        point("MeasureFloat", "Wtt=\"true\"", "<Automation/>") + point("MeasureFloat", "", ""));
    const ImageMap m(b);
    ASSERT_EQ(m.rows, 10u);
    const std::size_t p1 = m.record(1), p2 = m.record(1, 1), p3 = m.record(1, 2),
                      p4 = m.record(1, 3), p5 = m.record(1, 4), p6 = m.record(1, 5);
    EXPECT_EQ(hexAt(b, p1, 6), "00 00 00 01 00 01");
    EXPECT_EQ(hexAt(b, p1 + 6, 36), textHex("Pump one", 36));
    EXPECT_EQ(hexAt(b, p1 + 42, 1), "01");
    // LocalLog before the treatment in both flag bytes, LocalPrint after it in the first only.
    EXPECT_EQ(hexAt(b, p1 + 52, 3), "D4 54 40");
    // Data set of centre B: priority 3, key 14, scan time 700; A and C key 0.
    EXPECT_EQ(hexAt(b, p1 + 56, 15), "00 03 00 00 00 00 0E 00 00 00 00 02 BC 00 00");
    EXPECT_EQ(hexAt(b, m.address(1, 2), 6), "00 03 00 00 00 64");
    EXPECT_EQ(hexAt(b, m.address(1, 4), 6), "00 00 00 00 00 0C");
    EXPECT_EQ(hexAt(b, m.address(2, 4), 6), zeroHex(6)); // no AutomIndex: slot written with 0
    // A missing Wtt is "false"; a 40-character text keeps 36 without terminator.
    EXPECT_EQ(hexAt(b, p2 + 6, 36), textHex(std::string(36, 'x'), 36));
    EXPECT_EQ(hexAt(b, p2 + 42, 9), "18 0A 01 02 03 00 00 02 01");
    EXPECT_EQ(hexAt(b, p3 + 42, 10), "17 00 05 02 00 02 00 03 00 04");
    EXPECT_EQ(hexAt(b, p4 + 42, 4), "17 00 05 00");
    // The second treatment names no centre: it writes over A's entry and sets no flag.
    EXPECT_EQ(hexAt(b, p5 + 52, 3), "08 08 00");
    EXPECT_EQ(hexAt(b, m.address(5, 1), 6), "00 00 00 00 00 09");
    EXPECT_EQ(hexAt(b, p6 + 52, 3), "00 00 00"); // no address, no flag
    EXPECT_EQ(hexAt(b, m.record(27), 6), "00 00 00 07 01 52");
    EXPECT_EQ(hexAt(b, m.record(27) + 41, 1), "1B");
    EXPECT_EQ(hexAt(b, m.record(27, 1) + 41, 1), "1B");
    EXPECT_EQ(hexAt(b, m.record(28) + 41, 1), "1E");
    EXPECT_EQ(hexAt(b, m.record(29) + 41, 1), "1D");
    // Data sets: the all-zero key 0, then key 14.
    EXPECT_EQ(hexAt(b, m.dataSets, 17), zeroHex(17));
    EXPECT_EQ(hexAt(b, m.dataSets + 17, 17), "02 00 00 00 04 00 00 00 03 BC 02 00 00 0E 00 00 00");

    dbpush::PointIndexRegistry registry;
    const dbpush::ImageReadResult read =
        dbpush::ReadImageFile((folder / "provaupl.bin").string(), dbpush::PointKinds(), registry);
    ASSERT_TRUE(read) << read.failure.detail;
    const auto &tables = read.image->pointTables;
    const auto single = std::find_if(tables.begin(), tables.end(),
                                     [](const auto &t) { return t.typeCode == 1; });
    ASSERT_NE(single, tables.end());
    const dbpush::SinglePointRecord r = dbpush::SinglePointRecord::read(single->recordAt(0));
    EXPECT_EQ(r.head.pointNumber, 1u);
    EXPECT_EQ(r.head.description, "Pump one");
    EXPECT_EQ(r.head.origin, 1);
    EXPECT_EQ(r.head.word(0), 0xD4u);
    EXPECT_EQ(r.head.word(2), 0x40u);
    EXPECT_EQ(r.datasetPriority[1], 3);
    EXPECT_EQ(r.datasetId[1], 14);
    EXPECT_EQ(r.datasetTime[1], 700);
    EXPECT_EQ(r.equations[0], 0xFFFF);
}

TEST_F(PointRecordsTest, SingleAndDoublePointsTakeTheirSourceElements)
{
    expectRecords({
        {"local input", sp("", "<Local CardID=\"5\" Conn=\"B\" Pin=\"NN\"/>"), 1, 42, "01 00 0C 00 20"},
        {"pin in no list", sp("", "<Local CardID=\"5\" Pin=\"QQ\" RestState=\"Close\"/>"), 1, 45, "FF FF 01"},
        {"bumpless 25", sp("", "<Local BumplessFilter=\"25\"/>"), 1, 48, "02"},
        {"bumpless -15", sp("", "<Local BumplessFilter=\"-15\"/>"), 1, 48, "FF"},
        {"oscillation", sp("", "<Local><OscSuppr StableStateDur=\"150\" NumbOfVar=\"4\"/></Local>"), 1, 49, "0B B8 04"},
        {"event recording", sp("", "<ForRce TriggerOpen=\"true\" Priority=\"2\" TransFilter=\"125\"/>"), 1, 42,
         "23 00 00 FF FF 00 00 00 0C"},
        {"event recording flags", sp("", "<ForRce TriggerOpen=\"true\" Priority=\"2\"/>"), 1, 55, "2A"},
        {"closing trigger", sp("", "<ForRce TriggerClosed=\"true\" Priority=\"1\"/>"), 1, 55, "16"},
        {"centre diagnostic", sp("", "<Diag Type=\"NoComm_B\"/>"), 1, 42, "19 00 DD 0E"},
        {"card diagnostic", sp("", "<Diag CardID=\"9\" Type=\"Generic\"/>"), 1, 42, "19 00 09 00"},
        {"serial card line B", sp("", "<Diag Type=\"Elkan_LineDiagnostic_B\" CardID=\"50\"/>"), 1, 42, "17 00 06 00"},
        {"serial row, unknown card", sp("", "<Diag Type=\"Elkan_MasterSlave_A\" CardID=\"77\"/>"), 1, 42, "17 00 00 00"},
        {"mirror", sp("", "<Mirror CardID=\"5\"/>"), 1, 42, "1E 00 00 00 00"},
        {"without Wtt", point("SinglePoint", "", "<Local CardID=\"9\"/>"), 1, 42, "01 00 09"},
        {"double point filter", point("DoublePoint", "Wtt=\"false\"",
                                      "<Local CardID=\"5\" Pin=\"LL\" TransSupFilt=\"1.5\" RestState2=\"Close\" "
                                      "BumplessFilter=\"30\"/>"),
         2, 42, "02 00 0C 00 01 00 01 03 00 1E"},
        {"contributor 0, time tag", point("DoublePoint", "Wtt=\"true\"", "<Local Contributor=\"0\"/>"), 8, 42, "20"},
        {"contributor 1, time tag", point("DoublePoint", "Wtt=\"true\"", "<Local Contributor=\"1\"/>"), 8, 42, "0A"},
        {"contributor 0", point("DoublePoint", "", "<Local Contributor=\"0\"/>"), 2, 42, "1F"},
    });
}

std::string mv(const std::string &attrs, const std::string &children)
{
    return point("MeasureValue", attrs, children);
}

TEST_F(PointRecordsTest, MeasuredValuesScaleTheirLimitsAndRanges)
{
    expectRecords({
        {"range", mv("", "<Analog CardID=\"5\" Pin=\"JJ\" FondoScala=\"4-20mA\"/>"), 3, 42, "03 00 0C 00 02 00 87"},
        {"range, time tag", mv("Wtt=\"true\"", "<Analog FondoScala=\"4-20mA\"/>"), 9, 42, "0B"},
        {"analog hysteresis", mv("", "<Analog Isteresi=\"20\"/>"), 3, 54, "86"},
        {"digital hysteresis", mv("", "<Digital Isteresi=\"20\"/>"), 3, 42, "04"},
        {"digital hysteresis word", mv("", "<Digital Isteresi=\"20\"/>"), 3, 58, "FF B3"},
        {"very high threshold", mv("", "<Digital SogliaHH=\"90\"/>"), 3, 53, "80 65"},
        {"very low threshold", mv("", "<Analog SogliaLL=\"0\"/>"), 3, 49, "10 00 00 00 80"},
        {"alarm filter, data reduction", mv("", "<Digital AlarmFilter=\"1\" DataRed=\"50\"/>"), 3, 60, "00 5A 7F FF"},
        {"zero suppression", mv("", "<Analog SupZeroVal=\"1\"/>"), 3, 57, "02 8F"},
        {"scaled unipolar", mv("Scaled=\"true\" Bipolar=\"false\" FsSup=\"100\" FsInf=\"0\"", ""), 3, 73,
         "42 C8 00 00 C2 C8 00 00"},
        {"scaled bipolar", mv("Scaled=\"true\" Bipolar=\"true\" FsSup=\"100\" FsInf=\"0\"", ""), 3, 73,
         "42 C8 00 00 00 00 00 00"},
        {"unit and digits", mv("TechUnitDescr=\"kVolts\" NumCifreInt=\"3\" NumCifreDec=\"2\"", ""), 3, 67,
         textHex("kVolts", 6)},
        {"events", mv("", "<Analog EventGenCentB=\"Alarm\" LocalLog=\"Alarm\"/>"), 3, 83, "14 40 00"},
        {"both events", mv("", "<Digital EventGenCentA=\"Both\" LocalPrint=\"BackToNormal\"/>"), 3, 83, "A8 28"},
        {"card point drops spont", mv("", "<Treatment Center=\"A\" IECIndex=\"1\" Spont=\"true\"/><Analog/>"), 3,
         83, "00 00 00"},
        {"remote keeps the flags", mv("", "<Treatment Center=\"A\" IECIndex=\"1\" Spont=\"true\"/><Remote/>"), 3,
         83, "08 08 80"},
        {"unbuffered centres", "<DataSet><BufferedWithPriority DataSetIndex=\"0\"/><UnBuffered "
                               "DataSetIndex=\"0\"/></DataSet>" + mv("", "<Treatment Center=\"A\" DataSet=\"BufferedWithPriority\"/>"
                                      "<Treatment Center=\"C\" DataSet=\"UnBuffered\"/>"),
         3, 86, "06"},
        {"remote source", mv("", "<Remote RemotePointID=\"1\"/>"), 3, 42, "18 00 00 00 00 00 00 00 01 " + zeroHex(16)},
        {"gray code, pulse", mv("", "<Digital><Gray NumBits=\"12\"/><MovingDevCrit><Pulse MinPulseDuration=\"200\" "
                                    "RestState=\"Close\"/></MovingDevCrit></Digital>"),
         3, 47, "01 0C 00 E0 04"},
    });
}

TEST_F(PointRecordsTest, BitstringsStepPositionsAndTotalsTakeTheirLocalFields)
{
    const std::string bs = "Bitstring", st = "StepPosition", it = "IntegratedTotal";
    expectRecords({
        {"bitstring defaults", point(bs, "", "<Local CardID=\"5\" NumBits=\"16\"/>"), 5, 42, "07 00 0C 10 FF FF 01 00 01"},
        {"bitstring pulse", point(bs, "", "<Local><TriggerCriterion><Pulse MinPulseDuration=\"250\" "
                                          "RestState=\"Close\"/></TriggerCriterion></Local>"),
         5, 49, "E0 05"},
        {"bitstring time tag", point(bs, "Wtt=\"true\"", ""), 11, 42, "0F"},
        {"remote bitstring", point(bs, "", "<Remote RemotePointID=\"513\"/>"), 5, 47, "00 00 02 01"},
        {"automation bitstring", point(bs, "", "<Automation/>"), 5, 42, "1E 00 00 00 00 00 01 00 01"},
        {"step analog", point(st, "", "<Analog FondoScala=\"20mA\" SupZeroVal=\"2\" MaxCountRange=\"33\"/>"), 4, 47,
         "00 86 05 1E 00 21"},
        {"step analog code", point(st, "", "<Analog/>"), 4, 42, "05"},
        {"step one of n", point(st, "", "<Digital><OneOfN NumBits=\"19\"/><MovingDeviceCriterion><State "
                                        "RestState=\"Close\"/></MovingDeviceCriterion></Digital>"),
         4, 42, "06 00 00 FF FF 03 13 00 80 60"},
        {"step one of n, time tag", point(st, "Wtt=\"true\"", "<Digital/>"), 10, 42, "0E"},
        {"step error criterion", point(st, "", "<Digital><ErrorCriterion><Pulse MinPulseDuration=\"100\"/>"
                                               "<TimeOut IdleTime=\"500\"/></ErrorCriterion></Digital>"),
         4, 50, "00 A0 02"},
        {"freeze", point(it, "", "<Local><AutomFreeze Period=\"15\" ResetPer=\"60\"/><ExtFreezeCmd "
                                 "WithReset=\"true\" MinPulseDur=\"100\"/></Local>"),
         6, 42, "08 00 00 FF FF B8 02 0F 00 04 00 01 00 01"},
        {"freeze, other order", point(it, "", "<Local><AutomFreeze ResetPer=\"60\" Period=\"15\"/></Local>"), 6, 49,
         "0F 00 04"},
        {"integration period", point(it, "", "<Local BumplessFilter=\"40\"><IntegrPer Period=\"10\"/></Local>"), 6,
         47, "08 00 0A 00 01 00 01 00 01 04"},
        {"remote total", point(it, "Wtt=\"true\"", "<Remote RemotePointID=\"2\"/>"), 12, 42,
         "18 00 00 00 00 00 00 00 02 00 00 01 00 01"},
    });
}

TEST_F(PointRecordsTest, AFreezePeriodOfZeroIsReportedAndDividesNothing)
{
    const std::vector<std::uint8_t> b =
        convert(point("IntegratedTotal", "", "<Local><AutomFreeze Period=\"0\" ResetPer=\"60\"/></Local>"));
    EXPECT_EQ(notices, std::vector<std::string>{
                           "AutomFreeze with Period 0 on point 1: its reset count is not computed"});
    EXPECT_EQ(hexAt(b, ImageMap(b).record(6) + 47, 5), "18 00 00 00 00");
}

std::string cmd(const std::string &type, const std::string &attrs, const std::string &children)
{
    return point(type, attrs, children);
}

TEST_F(PointRecordsTest, CommandsTakeTheCommonFieldsAtTheirKindsPlaces)
{
    const std::string forty(40, 'y');
    expectRecords({
        {"single zone", cmd("SingleCommand", "Zone=\"5\"", ""), 13, 55, "00 00 00 05"},
        {"double zone", cmd("DoubleCommand", "Zone=\"5\"", ""), 14, 54, "00 00 00 05"},
        {"bitstring command: no zone", cmd("BitstringCommand", "Zone=\"5\"", ""), 17, 41, "1D " + zeroHex(13)},
        {"modality both", cmd("SingleCommand", "Modality=\"Both\"", ""), 13, 65, "00"},
        {"select before operate", cmd("SingleCommand", "Modality=\"SelectBeforeOperate\"", ""), 13, 65, "02"},
        {"direct operate", cmd("BitstringCommand", "Modality=\"DirectOperate\"", ""), 17, 54, "01"},
        {"set point place", cmd("SetPointCommand", "Zone=\"1\" Modality=\"DirectOperate\"", ""), 16, 60,
         "00 00 00 01 01"},
        {"treatment B", cmd("SingleCommand", "", "<Treatment Center=\"B\" IECIndex=\"100\" CommonAddress=\"3\"/>"),
         13, 52, "04 04"},
        {"treatment without address", cmd("SingleCommand", "", "<Treatment Center=\"B\"/>"), 13, 52, "00 00"},
        {"log before", cmd("DoubleCommand", "", "<LocalTreatment LocalLog=\"true\"/><Treatment Center=\"A\" "
                                                "IECIndex=\"1\"/>"),
         14, 51, "48 48"},
        {"print after", cmd("SetPointCommand", "", "<Treatment Center=\"A\" IECIndex=\"1\"/><LocalTreatment "
                                                   "LocalPrint=\"true\"/>"),
         16, 57, "88 08"},
        {"remote then serial", cmd("SingleCommand", "", "<Remote RemoteIPAddress=\"10.1.2.3\"/><Serial "
                                                        "CardID=\"50\" LineID=\"2\" LinkAddress=\"3\" RemoteID=\"4\"/>"),
         13, 41, "17 00 05 00 00 02 00 03 00 04"},
        {"remote", cmd("DoubleCommand", "", "<Remote RemoteIPAddress=\"10.1.2.3\" RemotePointID=\"7\"/>"), 14, 41,
         "18 0A 01 02 03 00 00 00 07"},
        {"without Wtt", cmd("SingleCommand", "", ""), 13, 41, "11"},
        {"description", cmd("StepCommand", "Descr=\"" + forty + "\"", ""), 15, 4,
         "01 " + textHex(std::string(36, 'y'), 36) + " 13"},
        {"automation", cmd("StepCommand", "", "<Automation/>"), 15, 41, "1E"},
    });
}

TEST_F(PointRecordsTest, TheCommandAddressesGoToTheirCentresAndTheAutomationSlot)
{
    const std::vector<std::uint8_t> b = convert(
        sp("AutomIndex=\"3\"", "") +
        cmd("SingleCommand", "AutomIndex=\"9\"",
            "<Treatment Center=\"B\" IECIndex=\"100\" CommonAddress=\"3\"/>") +
        cmd("DoubleCommand", "AutomIndex=\"7\"", "<Treatment IECIndex=\"5\" CommonAddress=\"2\"/>"));
    const ImageMap m(b);
    EXPECT_EQ(hexAt(b, m.address(2, 2), 6), "00 03 00 00 00 64");
    EXPECT_EQ(hexAt(b, m.address(2, 4), 6), "00 00 00 00 00 09");
    // A first treatment without centre replaces the automation index.
    EXPECT_EQ(hexAt(b, m.address(3, 4), 6), "00 02 00 00 00 05");
    EXPECT_EQ(hexAt(b, m.record(14) + 51, 2), "00 00");
}

TEST_F(PointRecordsTest, SingleDoubleAndStepCommandsDriveTheirOutputs)
{
    const std::string mirror = sp("ID=\"12\"", "");
    expectRecords({
        {"short pulse", cmd("SingleCommand", "Wtt=\"false\"", "<Local ShortPulseDur=\"0.5\" LongPulseDur=\"1.239\" "
                                                              "Contacts=\"2\"/>"),
         13, 46, "01 00 32 00 7B"},
        {"local output", cmd("SingleCommand", "", "<Local CardID=\"5\" Conn=\"B\" Pin=\"LL\"/>"), 13, 41,
         "11 00 0C 00 21"},
        {"time-tagged local", cmd("SingleCommand", "Wtt=\"true\"", "<Local/>"), 21, 66, "01 2C 00 02 00 00"},
        {"time-tagged local code", cmd("SingleCommand", "Wtt=\"true\"", "<Local/>"), 21, 41, "11"},
        {"time-tagged remote", cmd("SingleCommand", "Wtt=\"true\"", "<Remote/>"), 21, 66, zeroHex(6)},
        {"time-tagged step on a serial line", cmd("StepCommand", "Wtt=\"true\"", "<Serial/>"), 23, 71,
         "01 2C 00 02 00 00"},
        {"continuous", mirror + cmd("SingleCommand", "", "<Continous CardID=\"5\" Pin=\"NN\" MirrorIndex=\"12\" "
                                                         "MirrorWtt=\"true\"/>"),
         13, 41, "24 00 0C 00 00 00 00 00 00 01 01"},
        {"double pulses", cmd("DoubleCommand", "", "<Local CardID=\"9\" ShortPulseDur=\"2\" LongPulseDur=\"3\"/>"),
         14, 41, "12 00 09 FF FF 00 C8 01 2C"},
        {"step", cmd("StepCommand", "", "<Local/>"), 15, 41, "13"},
        {"connector kept", cmd("DoubleCommand", "", "<Local CardID=\"5\" Conn=\"B\" Pin=\"NN\"/><Local Pin=\"LL\"/>"),
         14, 42, "00 0C 00 21"},
        {"step without triggers", cmd("StepCommand", "", ""), 15, 58, zeroHex(12)},
    });
}

TEST_F(PointRecordsTest, AMirrorPointNoneDefinesIsReportedOnce)
{
    const std::vector<std::uint8_t> b = convert(
        cmd("SingleCommand", "",
            "<Local CardID=\"5\" Pin=\"LL\"/><Continous MirrorIndex=\"44\" MirrorWtt=\"true\"/>"));
    EXPECT_EQ(notices, std::vector<std::string>{"Error ControlPoint id:001"});
    // Nothing after the index is read (MirrorWtt comes after it in the parser's order); card
    // and channel, kept from the Local element, are still written.
    EXPECT_EQ(hexAt(b, ImageMap(b).record(13) + 41, 11), "24 00 0C 00 01 00 00 00 00 00 00");
}

std::string setPoint(const std::string &attrs, const std::string &children,
                     const std::string &type = "SetPointCommand")
{
    return point(type, attrs, children);
}

TEST_F(PointRecordsTest, SetPointsTakeTheirOutputAndFullScales)
{
    const std::string scaled = "SetPointCommandScaled", fs = "FsInf=\"-100\" FsSup=\"100\"";
    expectRecords({
        {"range", setPoint("", "<Analog CardID=\"5\" Pin=\"NN\" Range=\"4-20mA\"/>"), 16, 41, "16 00 0C 00 00 00 87 00 00 64"},
        {"no range", setPoint("", "<Analog/>"), 16, 46, "00 00"},
        {"full scales", setPoint("Wtt=\"false\" " + fs, "", scaled), 24, 65, "42 C8 00 00 C2 C8 00 00"},
        {"full scales, no Wtt", setPoint(fs, "", scaled), 24, 65, "42 C8 00 00 C2 C8 00 00"},
        {"float set point", setPoint(fs, "", "SetPointCommandFloat"), 25, 41, "19"},
        {"no full scales on a serial line", setPoint("Wtt=\"false\" " + fs, "<Serial/>", scaled), 24, 65, zeroHex(8)},
        {"binary", setPoint("", "<Digital OneState=\"Close\"><Binary NumBits=\"12\"/></Digital>"), 16, 41,
         "15 00 00 FF FF 02 0C 01 00 00 64"},
        {"bcd", setPoint("", "<Digital><BCD NumDigits=\"4\"/></Digital>"), 16, 46, "00 04"},
        {"digital validation pulse", setPoint("", "<Digital><ValidationCriterion><Pulse PulseDur=\"500\"/>"
                                                  "</ValidationCriterion></Digital>"),
         16, 49, "02 00 64 A0 0A"},
        {"analog validation pulse", setPoint("", "<Analog><ValidationCriterion><Pulse PulseDur=\"500\"/>"
                                                 "</ValidationCriterion></Analog>"),
         16, 48, "02 00 64 A0 0A"},
        {"analog validation state", setPoint("", "<Analog><ValidationCriterion><State/></ValidationCriterion></Analog>"),
         16, 51, "20"},
        {"alarm criterion", setPoint("", "<Digital><AlarmCriterion DataTxFailureTmo=\"30\"><State/></AlarmCriterion>"
                                         "</Digital>"),
         16, 49, "01 1E 64 20"},
        {"alarm, then validation", setPoint("", "<Digital><AlarmCriterion DataTxFailureTmo=\"30\" MaxVarPerc=\"20\"/>"
                                                "<ValidationCriterion/></Digital>"),
         16, 49, "02 1E 14 20"},
        {"raise/lower", point("SinglePoint", "ID=\"4\" Wtt=\"true\"", "") + sp("ID=\"6\"", "") +
                            setPoint("", "<UpDown PulseDur=\"1.5\" AllarmIndex=\"4\" AllarmWtt=\"true\" "
                                         "ExecutionIndex=\"6\"/>"),
         16, 41, "14 00 00 FF FF 00 96 00 00 00 02 00 00 00 01 01"},
    });
}

TEST_F(PointRecordsTest, AFeedbackPointNoneDefinesStopsTheRaiseLowerElement)
{
    const std::vector<std::uint8_t> b =
        convert(sp("ID=\"6\"", "") +
                setPoint("", "<UpDown AllarmIndex=\"5\" ExecutionIndex=\"6\"/>"));
    EXPECT_EQ(notices, std::vector<std::string>{"Error ControlPoint id:002"});
    // The execution point after it is not read.
    EXPECT_EQ(hexAt(b, ImageMap(b).record(16) + 41, 16), "14 00 00 FF FF 00 00 " + zeroHex(9));
    convert(setPoint("", "<UpDown ExecutionIndex=\"8\"/>"));
    EXPECT_EQ(notices, std::vector<std::string>{"Error ControlPoint id:003"});
}

TEST_F(PointRecordsTest, BitstringCommandsTakeTheirLocalOutput)
{
    const std::string bc = "BitstringCommand";
    expectRecords({
        {"local", cmd(bc, "", "<Local CardID=\"5\" Pin=\"LL\" NumBits=\"16\" OneState=\"Close\"/>"), 17, 41,
         "1D 00 0C 00 01 10 00 00 01"},
        {"pulse", cmd(bc, "", "<Local><ValidationCriterion><Pulse PulseDur=\"250\"/></ValidationCriterion></Local>"),
         17, 47, "A0 05"},
        {"state", cmd(bc, "", "<Local><ValidationCriterion><State/></ValidationCriterion></Local>"), 17, 47, "20 00"},
        {"short pulse", cmd(bc, "", "<Local><ValidationCriterion><Pulse PulseDur=\"49\"/></ValidationCriterion></Local>"),
         17, 47, "A0 00"},
        {"open", cmd(bc, "", "<Local OneState=\"Open\"/>"), 17, 49, "00"},
        {"time-tag intervals", cmd(bc, "Wtt=\"true\"", "<Local/>"), 26, 55, "01 2C 00 02 00 00 FF FF"},
        {"plain table: slots there", cmd(bc, "Wtt=\"false\"", "<Local/>"), 17, 55, "FF FF FF FF FF FF"},
    });
}

// Monitor points of every trigger kind with automation indexes 12, 13, 14, 15 (indexes 1-4).
const std::string kTriggerPoints = sp("AutomIndex=\"12\"", "") +
                                   point("DoublePoint", "AutomIndex=\"13\"", "") +
                                   point("MeasureValue", "AutomIndex=\"14\"", "") +
                                   point("StepPosition", "AutomIndex=\"15\"", "");

TEST_F(PointRecordsTest, TriggersNameThePointOfTheirAutomationIndex)
{
    expectRecords({
        {"single point", kTriggerPoints + cmd("SingleCommand", "AutomIndex=\"1\"",
                                              "<TriggerPoint><SinglePoint PointID=\"12\" TriggerLevel=\"On\" "
                                              "Wtt=\"true\"/></TriggerPoint>"),
         13, 59, "07 00 01 00 01 00"},
        {"double point", kTriggerPoints + cmd("DoubleCommand", "AutomIndex=\"1\"",
                                              "<TriggerPointOn><DoublePoint PointID=\"13\" TriggerLevel=\"Off\"/>"
                                              "</TriggerPointOn><TriggerPointOff><NormalizedValue PointID=\"14\" "
                                              "TriggerLevel=\"1000\" Trigger=\"Max\"/></TriggerPointOff>"),
         14, 58, "02 00 02 00 01 00 03 00 03 01 03 E8"},
        {"step position", kTriggerPoints + cmd("StepCommand", "AutomIndex=\"1\"",
                                               "<TriggerPointOff><StepPosition PointID=\"15\" TriggerLevel=\"Lower\" "
                                               "Wtt=\"true\"/></TriggerPointOff>"),
         15, 64, "0A 00 04 08 00 00"},
    });
    EXPECT_TRUE(notices.empty()) << ::testing::PrintToString(notices);
}

TEST_F(PointRecordsTest, ATakenOrUnknownAutomationIndexAsksTheEngineer)
{
    const std::string trigger = "<TriggerPoint><SinglePoint PointID=\"12\" TriggerLevel=\"On\"/></TriggerPoint>";
    std::vector<std::uint8_t> b = convert(kTriggerPoints +
                                          cmd("SingleCommand", "AutomIndex=\"1\"", trigger) +
                                          cmd("SingleCommand", "AutomIndex=\"2\"", trigger));
    EXPECT_EQ(notices, std::vector<std::string>{
                           "Automation Index 12 already defined for ending command. Continue anyway?"});
    ImageMap m(b);
    EXPECT_EQ(hexAt(b, m.record(13) + 59, 6), "01 00 01 00 01 00");
    EXPECT_EQ(hexAt(b, m.record(13, 1) + 59, 6), "01 00 01 00 01 00");

    const std::string unknown = "<TriggerPoint><SinglePoint PointID=\"99\" TriggerLevel=\"On\" "
                                "Wtt=\"true\"/></TriggerPoint>";
    // No: type and automation index kept, big-endian.
    b = convert(kTriggerPoints + cmd("SingleCommand", "AutomIndex=\"1\"", unknown));
    EXPECT_EQ(notices, std::vector<std::string>{
                           "Automation Index 99 not defined. Command ended by timeout?"});
    EXPECT_EQ(hexAt(b, ImageMap(b).record(13) + 59, 6), "07 00 63 00 01 00");
    // Yes: the command ends by its time-out.
    platform::NoticeEdge yes([this](const platform::Notice &n) {
        notices.push_back(n.text);
        return n.kind == platform::NoticeKind::Question;
    });
    b = convert(kTriggerPoints + cmd("SingleCommand", "AutomIndex=\"1\"", unknown));
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_EQ(hexAt(b, ImageMap(b).record(13) + 59, 6), "00 00 00 00 01 00");
}

TEST_F(PointRecordsTest, DbpushReadsTheCommandRecordsBack)
{
    convert(kTriggerPoints +
            cmd("SingleCommand", "Wtt=\"true\" Zone=\"5\" Modality=\"SelectBeforeOperate\" Descr=\"Open\"",
                "<Treatment Center=\"A\" IECIndex=\"4\"/><TriggerPoint><SinglePoint PointID=\"12\" "
                "TriggerLevel=\"On\"/></TriggerPoint><Local ShortPulseDur=\"1\"/>") +
            cmd("DoubleCommand", "Wtt=\"false\"",
                "<TriggerPointOn><DoublePoint PointID=\"13\" TriggerLevel=\"On\"/></TriggerPointOn>"));
    dbpush::PointIndexRegistry registry;
    const dbpush::ImageReadResult read =
        dbpush::ReadImageFile((folder / "provaupl.bin").string(), dbpush::PointKinds(), registry);
    ASSERT_TRUE(read) << read.failure.detail;
    const auto &tables = read.image->pointTables;
    const auto table = [&tables](int code) {
        return std::find_if(tables.begin(), tables.end(),
                            [code](const auto &t) { return t.typeCode == code; });
    };
    ASSERT_NE(table(21), tables.end());
    ASSERT_NE(table(14), tables.end());
    const dbpush::SingleCommandRecord s = dbpush::SingleCommandRecord::read(table(21)->recordAt(0), true);
    EXPECT_EQ(s.head.pointNumber, 6u); // table 21 is read after table 14
    EXPECT_EQ(s.head.description, "Open");
    EXPECT_EQ(s.head.origin, 17);
    EXPECT_EQ(s.head.word(0), 0x08u);
    EXPECT_EQ(s.zone, 5u);
    EXPECT_EQ(s.modalita, 2);
    EXPECT_EQ(s.ending, (dbpush::EndingBlock{1, 1, 0, 0x0100}));
    EXPECT_EQ(s.validity[0], 300);
    EXPECT_EQ(s.validity[1], 2);
    const dbpush::DoubleCommandRecord d = dbpush::DoubleCommandRecord::read(table(14)->recordAt(0), false);
    EXPECT_EQ(d.head.pointNumber, 5u);
    EXPECT_EQ(d.on, (dbpush::EndingBlock{2, 2, 0, 0x0200}));
}

std::string expressions(const std::vector<std::string> &texts)
{
    std::string out = "<BooleanExpressions>";
    for (const std::string &t : texts)
        out += "<Expression Expression=\"" + t + "\"/>";
    return out + "</BooleanExpressions>";
}

TEST_F(PointRecordsTest, TheExpressionProgramNamesPointsByIndexAndFillsTheirSlots)
{
    const std::vector<std::uint8_t> b =
        convert(sp("AutomIndex=\"12\"", "") + sp("AutomIndex=\"3\"", "") + sp("AutomIndex=\"4\"", "") +
                point("DoublePoint", "AutomIndex=\"5\"", "") + expressions({"12 := 3 + 4 * ~(5) ;"}));
    EXPECT_TRUE(notices.empty()) << ::testing::PrintToString(notices);
    const ImageMap m(b);
    EXPECT_EQ(hexAt(b, 2862, 8), "00 00 00 2D 00 00 00 01");
    EXPECT_EQ(hexAt(b, m.program, 45),
              "01 01 00 00 00 01 02 00 00 00 01 03 00 00 00 00 FE FF FF FF 02 04 00 00 00 "
              "00 FB FF FF FF 00 FD FF FF FF 00 FF FF FF FF 00 00 00 00 00");
    EXPECT_EQ(b.size(), m.program + 45 + 2);
    const std::string read = "00 00 " + hexAt(std::vector<std::uint8_t>(18, 0xFF), 0, 18);
    EXPECT_EQ(hexAt(b, m.record(1) + 71, 20), hexAt(std::vector<std::uint8_t>(20, 0xFF), 0, 20));
    EXPECT_EQ(hexAt(b, m.record(1, 1) + 71, 20), read);
    EXPECT_EQ(hexAt(b, m.record(1, 2) + 71, 20), read);
    EXPECT_EQ(hexAt(b, m.record(2) + 70, 20), read);
}

TEST_F(PointRecordsTest, AnExpressionThatDoesNotCompileIsShownAndLeftOut)
{
    const std::string points = sp("AutomIndex=\"1\"", "") + point("MeasureValue", "AutomIndex=\"3\"", "");
    const struct
    {
        std::vector<std::string> texts;
        const char *message;
    } cases[] = {
        {{"1 := ~1 ;"}, "parse error -- eq: 1"},
        {{"1 := 1 ;", "1 := 3 ;"}, "Index Not Found: 3 -- eq: 2"},
        {{"1 := 1 ;"}, "Cross Reference: eq:1 and eq:1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        const std::vector<std::uint8_t> b = convert(points + expressions(c.texts));
        EXPECT_EQ(notices, std::vector<std::string>{c.message});
        const ImageMap m(b);
        EXPECT_EQ(hexAt(b, 2862, 8), "FF FF FF FF 00 00 00 " + hexAt({std::uint8_t(c.texts.size())}, 0, 1));
        EXPECT_EQ(b.size(), m.program + 2); // no program section
        EXPECT_EQ(hexAt(b, m.record(1) + 71, 2), "FF FF");
    }
}

} // namespace
