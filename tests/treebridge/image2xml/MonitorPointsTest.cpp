// Monitor points: the block every one shares (identifier, centres, data sets, logging, source)
// and each kind's acquisition element, from hand-made records checked element by element.
#include "OlderImage.h"

#include <gtest/gtest.h>

using namespace image2xml_test;
using Strings = std::vector<std::string>;

namespace {

// Three centres without addresses, events or data sets.
const std::string kNoCentres = "Treatment(Center=A CommonAddress=0 Event=false IECIndex=0 Spont=false )"
                               "Treatment(Center=B CommonAddress=0 Event=false IECIndex=0 Spont=false )"
                               "Treatment(Center=C CommonAddress=0 Event=false IECIndex=0 Spont=false )";
const std::string kNoCard = "Errore nell'associazione di un punto con la scheda";

// One record of the kind in an image with a digital input card (type 3) at position 1.
struct MonitorCase
{
    std::string what;
    std::uint8_t kind;
    std::uint16_t size;
    std::function<void(Bytes &)> edit;
    std::string subtree;   // the Point's children
    Strings attributes;    // the Point's own, but for xsi:type, ID, Descr and Wtt
    std::string wtt;
    Strings messages;
    std::string centres = kNoCentres; // the Treatment and LocalTreatment elements
};

Converted mpConvert(std::uint8_t kind, std::uint16_t size, const std::function<void(Bytes &)> &edit,
                    OlderImage img = {})
{
    img.card(0, 3, 1);
    img.pointTable(kind, size, 1, 9, [&](Bytes &r) {
        std::fill(r.begin(), r.end(), 0);
        edit(r);
    });
    return Convert(img.bytes());
}

Strings mpOwnAttributes(const platform::xml::DOMElement *point, std::string &wtt)
{
    Strings out;
    for (const std::string &a : Attributes(point)) {
        if (a.starts_with("Wtt="))
            wtt = a.substr(4);
        else if (!a.starts_with("xsi:type=") && !a.starts_with("ID=") && !a.starts_with("Descr="))
            out.push_back(a);
    }
    return out;
}

void mpRun(const MonitorCase &t)
{
    SCOPED_TRACE(t.what);
    const Converted c = mpConvert(t.kind, t.size, t.edit);
    ASSERT_TRUE(c.parsed);
    const auto *point = NthChild(c.root(), "Point");
    std::string wtt;
    EXPECT_EQ(mpOwnAttributes(point, wtt), Sorted(t.attributes));
    EXPECT_EQ(wtt, t.wtt);
    EXPECT_EQ(Subtree(point), SortedSubtree(t.centres + t.subtree));
    EXPECT_EQ(c.messages, t.messages);
}

} // namespace

TEST(CommonPointAttributes, IdentityCentresDataSetsAndLogging)
{
    OlderImage img;
    img.address(9, 1, 7, 1005);  // centre A
    img.address(9, 3, 2, -3);    // centre C
    img.address(9, 4, 0, 77);    // automation index
    // Data set: kind 2, index 4 -> key 14 (little-endian fields).
    img.dataSets = {2, 0, 0, 0, 4, 0, 0, 0, 9, 30, 0, 0, 0, 14, 0, 0, 0};
    const Converted c = mpConvert(1, 91, [](Bytes &r) {
        r[4] = 3;                                      // group
        put(r, 6, "Pump\r\n 1");
        r[42] = 30;                                    // automation
        r[52] = 0x20 | 0x02 | 0x40;                    // events A and C, local log
        r[54] = 0x40;                                  // spontaneous B
        be16(r, 59, 14), be16(r, 61, 99), be16(r, 63, 0);
    }, img);
    ASSERT_TRUE(c.parsed);
    const auto *point = NthChild(c.root(), "Point");
    EXPECT_EQ(Attributes(point),
              Sorted({"AutomIndex=77", "Descr=Pump 1", "Group=3", "ID=1", "Wtt=false",
                      "xsi:type=SinglePoint"}));
    EXPECT_EQ(Subtree(point),
              "Treatment(Center=A CommonAddress=7 DataSet=BufferedWithPriority DataSetIndex=4 "
              "Event=true IECIndex=1005 Spont=false )"
              "Treatment(Center=B CommonAddress=0 Event=false IECIndex=0 Spont=true )"
              "Treatment(Center=C CommonAddress=2 Event=true IECIndex=-3 Spont=false )"
              "LocalTreatment(LocalLog=true LocalPrint=false )"
              "Automation()");
    EXPECT_EQ(c.messages, Strings{"Errore nella compilazione dei DataSet"});
}

TEST(CommonPointAttributes, DescriptionsGroupsAndRemoteSources)
{
    // 36 bytes without NUL are written whole; input 27 writes no group.
    const Converted full = mpConvert(27, 89, [](Bytes &r) {
        put(r, 5, std::string(36, 'x'));
        r[4] = 5;
        r[41] = 27;
    });
    ASSERT_TRUE(full.parsed);
    const auto *pe = NthChild(full.root(), "Point");
    EXPECT_EQ(platform::xml::attribute(pe, u"Descr"), std::string(36, 'x'));
    EXPECT_EQ(platform::xml::attribute(pe, u"Group"), "");
    EXPECT_EQ(platform::xml::attribute(pe, u"Wtt"), "false");

    const Converted remote = mpConvert(2, 90, [](Bytes &r) {
        r[42] = 24;
        r[43] = 10, r[44] = 0, r[45] = 0, r[46] = 1;
        be32(r, 47, 0xFFFFFFFE);
        r[52] = 0x80;
    });
    ASSERT_TRUE(remote.parsed);
    EXPECT_EQ(Subtree(NthChild(remote.root(), "Point")),
              kNoCentres + "LocalTreatment(LocalLog=false LocalPrint=true )"
                           "Remote(RemoteIPAddress=10.0.0.1 RemotePointID=-2 )");
}

// Only line ends leave a description; a tab stays, a character XML cannot carry becomes '?'.
TEST(CommonPointAttributes, DescriptionsLoseOnlyTheirLineEnds)
{
    const struct
    {
        const char *name, *bytes, *written;
    } cases[] = {
        {"CR LF removed", "Pump\r\n1", "Pump1"},
        {"lone LF and CR removed", "\nA\rB\n", "AB"},
        {"tab kept", "Pump\t1", "Pump\t1"},
        {"other control characters", "A\x01" "B\x1F", "A?B?"},
        {"code page text", "Portata \xB0" "C", "Portata \u00B0C"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Converted converted = mpConvert(27, 89, [&](Bytes &r) {
            r[41] = 27;
            put(r, 5, c.bytes);
        });
        ASSERT_TRUE(converted.parsed);
        EXPECT_EQ(platform::xml::attribute(NthChild(converted.root(), "Point"), u"Descr"),
                  c.written);
    }
}

TEST(MonitorPoints, SinglePointsByInputCode)
{
    const std::string card = "CardID=1 Conn=A Pin=C ";
    const MonitorCase cases[] = {
        {"time-tagged card input with oscillation suppression", 1, 91,
         [](Bytes &r) {
             r[42] = 9, be16(r, 43, 1), be16(r, 45, 31), r[47] = 1, r[48] = 3;
             be16(r, 49, 45), r[51] = 2;
         },
         "Local(" + card + "BumplessFilter=30 RestState=Close OscSuppr(NumbOfVar=2 StableStateDur=2 ))",
         {}, "true", {}},
        {"no oscillation suppression without variations; input 1 has no time tag", 1, 91,
         [](Bytes &r) { r[42] = 1, be16(r, 43, 1), be16(r, 45, 31), be16(r, 49, 45); },
         "Local(" + card + "BumplessFilter=0 RestState=Open )", {}, "false", {}},
        {"forced change: priority 2 wins, trigger bits as the reader sets them", 1, 91,
         [](Bytes &r) {
             r[42] = 35, be16(r, 43, 1), be16(r, 45, 31), r[48] = 2, be16(r, 49, 7);
             r[55] = 0x10 | 0x20 | 0x02 | 0x08;
         },
         "ForRce(" + card + "BumplessFilter=20 Priority=2 RestState=Open TransFilter=70 "
                            "TriggerClosed=false TriggerOpen=true )",
         {}, "false", {}},
        {"forced change without trigger states", 1, 91,
         [](Bytes &r) { r[42] = 35, be16(r, 43, 1), be16(r, 45, 31), r[55] = 0x04 | 0x10; },
         "ForRce(" + card + "BumplessFilter=0 Priority=1 RestState=Open TransFilter=0 )", {},
         "false", {}},
        {"diagnostic from the card map, card missing", 1, 91,
         [](Bytes &r) { r[42] = 25, be16(r, 43, 77), r[45] = 0; },
         "Diag(Type=Generic )", {}, "false", {kNoCard}},
        {"diagnostic from the card map", 1, 91, [](Bytes &r) { r[42] = 25, be16(r, 43, 1), r[45] = 3; },
         "Diag(CardID=1 Type=BadLoad )", {}, "false", {}},
        {"diagnostic by card code B", 1, 91, [](Bytes &r) { r[42] = 25, be16(r, 43, 219), r[45] = 5; },
         "Diag(CardID=1 Type=MasterSlaveB )", {}, "false", {}},
        {"diagnostic by card code, another code: empty", 1, 91,
         [](Bytes &r) { r[42] = 25, be16(r, 43, 220), r[45] = 5; }, "Diag()", {}, "false", {}},
        {"diagnostic of centre C", 1, 91, [](Bytes &r) { r[42] = 25, be16(r, 43, 222), r[45] = 16; },
         "Diag(CardID=0 Type=Buff100_C )", {}, "false", {}},
        {"diagnostic with a fixed card", 1, 91, [](Bytes &r) { r[42] = 25, r[45] = 33; },
         "Diag(CardID=0 Type=RTUActive )", {}, "false", {}},
        {"diagnostic kinds 31 and above: no type", 1, 91,
         [](Bytes &r) { r[42] = 25, be16(r, 43, 1), r[45] = 40; }, "Diag(CardID=1 )", {}, "false", {}},
        {"serial point on no card", 1, 91, [](Bytes &r) { r[42] = 23, be16(r, 43, 5); }, "Serial()",
         {}, "false", {kNoCard}},
    };
    for (const MonitorCase &t : cases)
        mpRun(t);
}

TEST(MonitorPoints, DoublePointsBitstringsAndIntegratedTotals)
{
    const std::string card = "CardID=1 Conn=A Pin=C ";
    const MonitorCase cases[] = {
        {"double point: transient filter 25 is 1.0", 2, 90,
         [](Bytes &r) {
             r[42] = 32, be16(r, 43, 1), be16(r, 45, 31), r[47] = 1, r[48] = 0, r[49] = 4;
             be16(r, 50, 25);
         },
         "Local(" + card + "BumplessFilter=40 RestState1=Close RestState2=Open TransSupFilt=1.0 "
                           "Contributor=0 )",
         {}, "true", {}},
        // Input codes 31 and 32 are the points the XML conversion stores for Contributor "0".
        {"double point of another contributor, no time tag", 2, 90,
         [](Bytes &r) { r[42] = 31, be16(r, 43, 1), be16(r, 45, 31); },
         "Local(" + card + "BumplessFilter=0 RestState1=Open RestState2=Open Contributor=0 )", {},
         "false", {}},
        {"double point of the first contributor", 2, 90,
         [](Bytes &r) { r[42] = 2, be16(r, 43, 1), be16(r, 45, 31); },
         "Local(" + card + "BumplessFilter=0 RestState1=Open RestState2=Open )", {}, "false", {}},
        {"double point of the automation in the time-tagged table", 8, 90,
         [](Bytes &r) { r[42] = 30; }, "Automation()", {}, "true", {}},
        {"single point of the automation in the time-tagged table", 7, 91,
         [](Bytes &r) { r[42] = 30; }, "Automation()", {}, "true", {}},
        {"bitstring with a pulse criterion", 5, 90,
         [](Bytes &r) {
             r[42] = 15, be16(r, 43, 1), r[45] = 8, be16(r, 46, 31), r[48] = 1;
             r[49] = 0x20 | 0x80 | 0x40, r[50] = 4, r[51] = 1;
         },
         "Local(" + card + "BumplessFilter=10 NumBits=8 OneInputState=Close TriggerCriterion("
                           "Pulse(MinPulseDuration=200 RestState=Close )))",
         {}, "true", {}},
        {"bitstring with an edge", 5, 90,
         [](Bytes &r) { r[42] = 1, be16(r, 43, 1), be16(r, 46, 31), r[49] = 0x20, r[50] = 4; },
         "Local(" + card + "BumplessFilter=0 NumBits=0 OneInputState=Open TriggerCriterion("
                           "Edge(RestState=Open )))",
         {}, "false", {}},
        {"bitstring with an idle time", 5, 90,
         [](Bytes &r) { r[42] = 1, be16(r, 43, 1), be16(r, 46, 31), r[50] = 3; },
         "Local(" + card + "BumplessFilter=0 NumBits=0 OneInputState=Open TriggerCriterion("
                           "TimeOut(IdleTime=150 )))",
         {}, "false", {}},
        {"integrated total: period, freeze with reset period and external freeze", 6, 80,
         [](Bytes &r) {
             r[42] = 16, be16(r, 43, 1), be16(r, 45, 31), r[56] = 2;
             r[47] = 0x08 | 0x10 | 0x80 | 0x20, r[48] = 3, r[49] = 15, be16(r, 50, 4);
         },
         "Local(" + card + "BumplessFilter=20 IntegrPer(Period=15 )AutomFreeze(Period=15 ResetPer=60 )"
                           "ExtFreezeCmd(MinPulseDur=150 RestState=Open WithReset=true ))",
         {}, "true", {}},
        {"integrated total: automatic freeze only", 6, 80,
         [](Bytes &r) { r[42] = 1, be16(r, 43, 1), be16(r, 45, 31), r[47] = 0x10, r[49] = 5; },
         "Local(" + card + "BumplessFilter=0 AutomFreeze(Period=5 ))", {}, "false", {}},
        {"measured float of 54 bytes: time tag, no data sets", 28, 54,
         [](Bytes &r) { r[41] = 30; }, "Automation()", {}, "true", {}},
        {"measured float of 89 bytes", 29, 89, [](Bytes &r) { r[41] = 30; }, "Automation()", {},
         "false", {}},
    };
    for (const MonitorCase &t : cases)
        mpRun(t);
}

TEST(MonitorPoints, MeasuredValuesAndStepPositions)
{
    const std::string card = "CardID=1 Conn=A Pin=C ";
    const auto floats = [](Bytes &r, std::uint32_t upper, std::uint32_t lower) {
        be32(r, 73, upper), be32(r, 77, lower);
    };
    const MonitorCase cases[] = {
        {"analog, scaled and unipolar: lower end is the middle", 3, 125,
         [&](Bytes &r) {
             r[42] = 11, be16(r, 43, 1), be16(r, 45, 31), be16(r, 47, 135);
             r[86] = 0x20 | 0x80, floats(r, 0x42C80000, 0); // 100.0, 0.0
             put(r, 67, "kV"), r[81] = 3, r[82] = 1;
             r[54] = 0x7F;                 // hysteresis 127 -> 100 %, in tenths 1000.0
             be16(r, 57, 65535);           // zero suppression 100 % -> at most 12.7
             r[49] = 0x40 | 0x10, r[51] = 0x7F, r[53] = 0x80; // high 100.0, low-low 0.0
             be16(r, 55, 25500), be16(r, 59, 65535);
             r[83] = 0x08 | 0x20 | 0x40, r[84] = 0x04 | 0x01 | 0x20 | 0x80;
             r[64] = 2, r[66] = 5;
         },
         "Analog(" + card + "AlarmFilter=255.0 DataRed=100.0 EventGenCentA=Both EventGenCentB=Center "
                            "EventGenCentC=Center FondoScala=4-20mA GruppoDataRed=5 GruppoSogliaH=2 "
                            "Isteresi=1000.0 LocalLog=BackToNormal LocalPrint=Alarm SogliaH=100.0 "
                            "SogliaLL=0.0 SupZeroVal=12.7 )",
         {"Bipolar=false", "FsInf=50.0", "FsSup=100.0", "NumCifreDec=1", "NumCifreInt=3",
          "Scaled=true", "TechUnitDescr=kV"},
         "true", {},
         // The alarm side is the event flags byte: centre A's event and the local log.
         "Treatment(Center=A CommonAddress=0 Event=true IECIndex=0 Spont=false )"
         "Treatment(Center=B CommonAddress=0 Event=false IECIndex=0 Spont=false )"
         "Treatment(Center=C CommonAddress=0 Event=false IECIndex=0 Spont=false )"
         "LocalTreatment(LocalLog=true LocalPrint=false )"},
        {"digital BCD with an idle time", 3, 125,
         [&](Bytes &r) {
             r[42] = 4, be16(r, 43, 1), be16(r, 45, 31), r[47] = 0, r[48] = 4, r[49] = 2;
             r[50] = 0, r[51] = 4, r[52] = 1, floats(r, 0x41200000, 0xC1200000); // 10, -10
         },
         "Digital(" + card + "BumplessFilter=20 LocalLog=None LocalPrint=None OneInputState=Close "
                             "BCD(NumDigits=4 )MovingDevCrit(TimeOut(IdleTime=200 )))",
         {"Bipolar=true", "FsInf=-10.0", "FsSup=10.0", "NumCifreDec=0", "NumCifreInt=0",
          "Scaled=false", "TechUnitDescr="},
         "false", {}},
        {"digital Gray with a state criterion, no duration", 3, 125,
         [&](Bytes &r) {
             r[42] = 12, be16(r, 43, 1), be16(r, 45, 31), r[47] = 1, r[48] = 9, r[50] = 0x20 | 0x40;
         },
         "Digital(" + card + "BumplessFilter=0 LocalLog=None LocalPrint=None OneInputState=Open "
                             "Gray(NumBits=9 )MovingDevCrit(State(RestState=Close )))",
         {"Bipolar=true", "FsInf=0.0", "FsSup=0.0", "NumCifreDec=0", "NumCifreInt=0",
          "Scaled=false", "TechUnitDescr="},
         "true", {}},
        {"neither digital nor analog: the point's attributes only", 3, 125,
         [](Bytes &r) { r[42] = 25, r[86] = 0x80; }, "",
         {"Bipolar=false", "FsInf=0.0", "FsSup=0.0", "NumCifreDec=0", "NumCifreInt=0",
          "Scaled=false", "TechUnitDescr="},
         "false", {}},
        {"serial measured value: Bipolar only", 3, 125, [](Bytes &r) { r[42] = 23, be16(r, 43, 5); },
         "Serial()", {"Bipolar=true"}, "false", {kNoCard}},
        {"digital step position, Gray is no step coding, empty error criterion", 4, 92,
         [](Bytes &r) { r[42] = 14, be16(r, 43, 1), be16(r, 45, 31), r[47] = 1, r[53] = 1; },
         "Digital(" + card + "OneInputState=Close ErrorCriterion())", {}, "true", {}},
        {"digital step position, one of n, moving device idle time", 4, 92,
         [](Bytes &r) {
             r[42] = 6, be16(r, 43, 1), be16(r, 45, 31), r[47] = 3, r[48] = 12, r[49] = 1;
             r[50] = 0x80, r[52] = 2;
         },
         "Digital(" + card + "BumplessFilter=10 OneInputState=Open OneOfN(NumBits=12 )"
                             "MovingDeviceCriterion(TimeOut(IdleTime=100 )))",
         {}, "false", {}},
        {"digital step position with a pulse", 4, 92,
         [](Bytes &r) {
             r[42] = 6, be16(r, 43, 1), be16(r, 45, 31), r[47] = 2, r[48] = 5;
             r[51] = 0x20 | 0x80, r[52] = 3;
         },
         "Digital(" + card + "OneInputState=Open Binary(NumBits=5 )ErrorCriterion("
                             "Pulse(MinPulseDuration=150 RestState=Open )))",
         {}, "false", {}},
        {"analog step position: range 7 is 4-20mA", 4, 92,
         [](Bytes &r) {
             r[42] = 13, be16(r, 43, 1), be16(r, 45, 31), be16(r, 47, 7), be16(r, 49, 3277);
             be16(r, 51, 40);
         },
         // 5.0 % would be stored as 3276: three decimals give 3277 back.
         "Analog(" + card + "FondoScala=4-20mA MaxCountRange=40 SupZeroVal=5.001 )", {}, "true",
         {}},
    };
    for (const MonitorCase &t : cases)
        mpRun(t);
}
