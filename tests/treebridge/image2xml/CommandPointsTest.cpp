// Command points: the common part, the outputs of every kind, triggers and set-point outputs,
// from hand-made records checked element by element.
#include "OlderImage.h"

#include <gtest/gtest.h>

using namespace image2xml_test;
using Strings = std::vector<std::string>;

namespace {

const std::string kCommandCentres =
    "Treatment(Center=A CommonAddress=0 IECIndex=0 )Treatment(Center=B CommonAddress=0 IECIndex=0 )"
    "Treatment(Center=C CommonAddress=0 IECIndex=0 )";
const std::string kCardC = "CardID=1 Conn=A Pin=C ";

struct CommandCase
{
    std::string what;
    std::uint8_t kind;
    std::uint16_t size;
    std::function<void(Bytes &)> edit;
    std::string subtree; // after the three Treatment elements
    Strings messages;
    Strings pointAttributes = {}; // beyond ID, Descr, Wtt, xsi:type
};

// The command after a single point of number 50 (identifier 1, automation index 1234), on an
// image with a digital card (type 3) at position 1.
Converted cpConvert(std::uint8_t kind, std::uint16_t size, const std::function<void(Bytes &)> &edit)
{
    OlderImage img;
    img.card(0, 3, 1);
    img.pointTable(1, 91, 1, 50, [](Bytes &r) {
        std::fill(r.begin(), r.end(), 0);
        r[42] = 30;
    });
    img.address(50, 4, 0, 1234);
    img.pointTable(kind, size, 1, 60, [&](Bytes &r) {
        std::fill(r.begin(), r.end(), 0);
        edit(r);
    });
    return Convert(img.bytes());
}

void cpRun(const CommandCase &t)
{
    SCOPED_TRACE(t.what);
    const Converted c = cpConvert(t.kind, t.size, t.edit);
    ASSERT_TRUE(c.parsed);
    const auto *command = NthChild(c.root(), "Point", 1);
    Strings own;
    for (const std::string &a : Attributes(command))
        if (!a.starts_with("ID=") && !a.starts_with("Descr=") && !a.starts_with("Wtt=") &&
            !a.starts_with("xsi:type="))
            own.push_back(a);
    EXPECT_EQ(own, Sorted(t.pointAttributes));
    EXPECT_EQ(Subtree(command), SortedSubtree(kCommandCentres + t.subtree));
    EXPECT_EQ(c.messages, t.messages);
}

void cardOutput(Bytes &r, std::uint8_t code)
{
    r[41] = code;
    be16(r, 42, 1);
    be16(r, 44, 31);
}

} // namespace

TEST(CommandPoints, TheCommonPartOfEveryKind)
{
    struct Kind
    {
        std::uint8_t kind;
        std::uint16_t size;
        std::size_t flagsAt;
        const char *type, *wtt;
    };
    const Kind kinds[] = {
        {13, 86, 52, "SingleCommand", "false"},    {21, 92, 52, "SingleCommand", "true"},
        {14, 91, 51, "DoubleCommand", "false"},    {22, 97, 51, "DoubleCommand", "true"},
        {15, 91, 51, "StepCommand", "false"},      {23, 97, 51, "StepCommand", "true"},
        {16, 85, 57, "SetPointCommand", "false"},  {24, 93, 57, "SetPointCommandScaled", "false"},
        {25, 93, 57, "SetPointCommandFloat", "false"}, {17, 75, 51, "BitstringCommand", "false"},
        {26, 81, 51, "BitstringCommand", "true"},
    };
    for (const Kind &k : kinds) {
        SCOPED_TRACE(k.type + std::string(" ") + std::to_string(k.kind));
        OlderImage img;
        img.address(60, 1, 9, 4001);
        img.address(60, 2, 65535, -1);
        img.address(60, 4, 0, 88);
        img.pointTable(k.kind, k.size, 1, 60, [&](Bytes &r) {
            std::fill(r.begin(), r.end(), 0);
            put(r, 5, "Valve\n open");
            r[41] = 24;
            r[42] = 192, r[43] = 168, r[44] = 0, r[45] = 9;
            be32(r, 46, 7);
            r[k.flagsAt] = 0x40;
        });
        const Converted c = Convert(img.bytes());
        ASSERT_TRUE(c.parsed);
        const auto *p = NthChild(c.root(), "Point");
        EXPECT_EQ(Attributes(p), Sorted({"AutomIndex=88", "Descr=Valve open", "ID=1",
                                         std::string("Wtt=") + k.wtt,
                                         std::string("xsi:type=") + k.type}));
        EXPECT_EQ(Subtree(p), "Treatment(Center=A CommonAddress=9 IECIndex=4001 )"
                              "Treatment(Center=B CommonAddress=65535 IECIndex=-1 )"
                              "Treatment(Center=C CommonAddress=0 IECIndex=0 )"
                              "LocalTreatment(LocalLog=true LocalPrint=false )"
                              "Remote(RemoteIPAddress=192.168.0.9 RemotePointID=7 )");
        EXPECT_TRUE(c.messages.empty());
    }
}

TEST(CommandPoints, OutputsOfSingleDoubleStepAndBitstringCommands)
{
    const CommandCase cases[] = {
        {"single, two contacts, 250 and 99 hundredths", 13, 86,
         [](Bytes &r) { cardOutput(r, 17), r[46] = 1, be16(r, 47, 250), be16(r, 49, 99); },
         "Local(" + kCardC + "Contacts=2 LongPulseDur=0 ShortPulseDur=2 )", {}},
        {"single, contacts byte 2: no Contacts, no zero duration", 21, 92,
         [](Bytes &r) { cardOutput(r, 17), r[46] = 2, be16(r, 49, 300); },
         "Local(" + kCardC + "LongPulseDur=3 )", {}},
        {"continuous output mirroring a written point", 13, 86,
         [](Bytes &r) { cardOutput(r, 36), be32(r, 47, 50), r[51] = 1; },
         "Continous(" + kCardC + "MirrorIndex=1 MirrorWtt=true )", {}},
        {"continuous output mirroring a point not written yet", 13, 86,
         [](Bytes &r) { cardOutput(r, 36), be32(r, 47, 70); },
         "Continous(" + kCardC + "MirrorWtt=false )", {"Mirror del Continous non definito"}},
        {"single with another output code: nothing", 13, 86, [](Bytes &r) { cardOutput(r, 18); }, "",
         {}},
        {"double with output code 0 keeps its triggers; ending point by automation index", 14, 91,
         [](Bytes &r) {
             r[58] = 1, be16(r, 59, 50), r[62] = 1;                     // single point on
             r[64] = 9, be16(r, 65, 50), r[67] = 2, be16(r, 68, 300);   // normalized, minimum
         },
         "TriggerPointOn(SinglePoint(PointID=1234 TriggerLevel=On Wtt=false ))"
         "TriggerPointOff(NormalizedValue(PointID=1234 Trigger=Min TriggerLevel=300 Wtt=true ))",
         {}},
        {"double on contacts; trigger kinds 2, 5 and 10", 14, 91,
         [](Bytes &r) {
             cardOutput(r, 18), be16(r, 46, 250);
             r[58] = 8, be16(r, 59, 50), r[62] = 1;
             r[64] = 5;
         },
         "Local(" + kCardC + "ShortPulseDur=2 )TriggerPointOn(DoublePoint(PointID=1234 "
                             "TriggerLevel=Off Wtt=true ))TriggerPointOff()",
         {}},
        {"step on contacts: one decimal, step trigger", 15, 91,
         [](Bytes &r) {
             cardOutput(r, 19), be16(r, 46, 250), be16(r, 48, 99);
             r[64] = 4, be16(r, 65, 50), r[67] = 8;
         },
         "Local(" + kCardC + "LongPulseDur=0.0 ShortPulseDur=2.0 )"
                             "TriggerPointOff(StepPosition(PointID=1234 TriggerLevel=Lower Wtt=false ))",
         {}},
        {"step with another output code: no triggers either", 15, 91,
         [](Bytes &r) { cardOutput(r, 18), r[58] = 1; }, "", {}},
        {"step with time tag: the common part only", 23, 97, [](Bytes &r) { cardOutput(r, 19); }, "",
         {}},
        {"double and bitstring with time tag: card attributes only, whatever the code", 22, 97,
         [](Bytes &r) { be16(r, 42, 1), be16(r, 44, 31), r[58] = 1; }, "Local(" + kCardC + ")", {}},
        {"bitstring with a pulse criterion", 17, 75,
         [](Bytes &r) { cardOutput(r, 29), r[46] = 16, r[47] = 0x20 | 0x80, r[48] = 4, r[49] = 1; },
         "Local(" + kCardC + "NumBits=16 OneState=Close ValidationCriterion(Pulse(PulseDur=200 )))", {}},
        {"bitstring with a state criterion", 17, 75,
         [](Bytes &r) { cardOutput(r, 29), r[47] = 0x20; },
         "Local(" + kCardC + "NumBits=0 OneState=Open ValidationCriterion(State()))", {}},
        {"automation output", 17, 75, [](Bytes &r) { r[41] = 30; }, "Automation()", {}},
        {"serial output on no card", 14, 91, [](Bytes &r) { r[41] = 23, be16(r, 42, 6); }, "Serial()",
         {"Errore nell'associazione di un punto con la scheda"}},
        {"serial output without a link", 14, 91, [](Bytes &r) { r[41] = 23, be16(r, 42, 1); },
         "Serial(CardID=1 )", {"Errore punto Control 60; 0"}},
    };
    for (const CommandCase &t : cases)
        cpRun(t);
}

TEST(CommandPoints, SetPointOutputs)
{
    const std::string noAlarm = "Errore assegnazione Allarm Index a SetPoint";
    const std::string noExecution = "Errore assegnazione Execution Index a SetPoint";
    const CommandCase cases[] = {
        {"scale limits, upper end only", 16, 85,
         [](Bytes &r) { r[41] = 25, be32(r, 65, 0x42C80000); }, "", {}, {"FsSup=100.0"}},
        {"scale limits, both ends 0", 16, 85, [](Bytes &r) { r[41] = 25; }, "", {}},
        {"up/down: alarm point written, execution point not", 16, 85,
         [](Bytes &r) {
             cardOutput(r, 20), be16(r, 46, 150), be32(r, 48, 50), be32(r, 52, 61), r[56] = 0x02;
         },
         "UpDown(" + kCardC + "AllarmIndex=1 AllarmWtt=false ExecutionIndex=9999999 "
                              "ExecutionWtt=true PulseDur=1.0 )",
         {noExecution}},
        {"up/down without either point", 16, 85, [](Bytes &r) { cardOutput(r, 20), r[56] = 0x01; },
         "UpDown(" + kCardC + "AllarmIndex=9999999 AllarmWtt=true ExecutionIndex=9999999 "
                              "ExecutionWtt=false )",
         {noAlarm, noExecution}},
        {"digital BCD with an alarm criterion and a pulse", 16, 85,
         [](Bytes &r) {
             cardOutput(r, 21), r[46] = 0, r[47] = 3, r[48] = 1, r[49] = 1, r[50] = 5, r[51] = 10;
             r[52] = 0x20 | 0x80, r[53] = 4;
         },
         "Digital(" + kCardC + "OneState=Close BCD(NumDigits=3 )AlarmCriterion(DataTxFailureTmo=5 "
                               "MaxVarPerc=10 Pulse(PulseDur=200 )))",
         {}},
        {"digital binary with a validation criterion lacking 0x20", 16, 85,
         [](Bytes &r) { cardOutput(r, 21), r[46] = 2, r[47] = 12, r[49] = 2, r[52] = 0x80; },
         "Digital(" + kCardC + "OneState=Open Binary(NumBits=12 )ValidationCriterion())", {}},
        {"digital encoding 1: no coding element", 16, 85,
         [](Bytes &r) { cardOutput(r, 21), r[46] = 1, r[47] = 12; },
         "Digital(" + kCardC + "OneState=Open )", {}},
        {"analog 4-20mA with a validation state", 16, 85,
         [](Bytes &r) { cardOutput(r, 22), be16(r, 46, 135), r[48] = 2, r[51] = 0x20; },
         "Analog(" + kCardC + "Range=4-20mA ValidationCriterion(State()))", {}},
        {"analog range 6 is empty", 16, 85,
         [](Bytes &r) { cardOutput(r, 22), be16(r, 46, 6), r[48] = 1, r[49] = 7; },
         "Analog(" + kCardC + "Range= AlarmCriterion(DataTxFailureTmo=7 ))", {}},
        {"remote set point: no scale limits", 16, 85,
         [](Bytes &r) { r[41] = 24, be32(r, 65, 0x42C80000); },
         "Remote(RemoteIPAddress=0.0.0.0 RemotePointID=0 )", {}},
        {"scaled set point: no output element", 24, 93,
         [](Bytes &r) { cardOutput(r, 22), be16(r, 46, 3); }, "", {}},
    };
    for (const CommandCase &t : cases)
        cpRun(t);
}
