// Each field of a command record as the three programs meet on it: the XML conversion writes
// the attribute, dbpush's reader of the older image reads the record into its current form (and
// its restore reads the origin bytes by the origin-field table), and the image conversion gives
// the attribute back. A field written at one place and read at another fails its case.
#include "ConversionFixture.h"

#include "support/Xml2BinWithoutIdent.h"
#include "treebridge/Exports.h"

#include "dbpush/compiler/PointIndexRegistry.h"
#include "dbpush/points/BitStringCommandRecord.h"
#include "dbpush/points/DoubleCommandRecord.h"
#include "dbpush/points/OriginFields.h"
#include "dbpush/points/PointKinds.h"
#include "dbpush/points/SetPointRecord.h"
#include "dbpush/points/SingleCommandRecord.h"
#include "dbpush/rebuild/ImageReadBack.h"
#include "platform/xml/Xml.h"

#include <xercesc/dom/DOM.hpp>

#include <functional>
#include <sstream>

namespace command_fields_test {
namespace {

using namespace treebridge_test;

// What the rebuild takes out of any current command record.
struct CurrentCommand
{
    int kind = 0; // plain image code
    dbpush::CommandRecordHead head;
    std::uint32_t zone = 0;
    std::uint8_t modalita = 0;
    dbpush::EndingBlock on, off;
    std::array<std::uint16_t, 8> validity{};
    float upperFullScale = 0;

    // An origin field as the kind's restore reads it.
    long long origin(const char *name) const
    {
        const image::OriginFieldSet &set = image::ReadSetOf(kind, image::OriginOf(head.origin));
        return dbpush::OriginValues::Read(set, head.specific)[name];
    }
};

CurrentCommand currentCommand(std::uint8_t table, std::span<const std::uint8_t> b)
{
    CurrentCommand c;
    c.kind = dbpush::PointKindOf(table).typeCode;
    const bool second = table != c.kind;
    switch (c.kind) {
    case 13: {
        const auto r = dbpush::SingleCommandRecord::read(b, second);
        c.head = r.head, c.zone = r.zone, c.modalita = r.modalita, c.on = r.ending;
        c.validity = r.validity;
        break;
    }
    case 14:
    case 15: {
        const auto r = dbpush::DoubleCommandRecord::read(b, second);
        c.head = r.head, c.zone = r.zone, c.modalita = r.modalita, c.on = r.on, c.off = r.off;
        c.validity = r.validity;
        break;
    }
    case 16: {
        const auto r = dbpush::SetPointRecord::read(b, second);
        c.head = r.head, c.zone = r.zone, c.modalita = r.modalita;
        c.upperFullScale = r.upperFullScale;
        break;
    }
    case 17: {
        const auto r = dbpush::BitStringCommandRecord::read(b, second);
        c.head = r.head, c.modalita = r.modalita;
        break;
    }
    default:
        ADD_FAILURE() << "no command table " << int(table);
    }
    return c;
}

using Reading = std::function<long long(const CurrentCommand &)>;

Reading origin(const char *name)
{
    return [name](const CurrentCommand &c) { return c.origin(name); };
}

struct FieldCase
{
    const char *what;
    const char *type; // the command's xsi:type
    std::string attributes, children;
    int table; // the current table dbpush reads it into
    Reading dbpush;
    long long value;
    // The element under the Point (path by '/', "" for the Point) and attribute ("" for the
    // element alone) the image conversion gives back, with its text; no path for a field it
    // does not write back from the record.
    const char *element;
    const char *attribute;
    std::string text;
};

// A 32-channel card (ID 5, position 12) and a serial card (ID 50, position 5); points the
// commands name: IDs 12, 4 and 6, automation indexes 12-14 for the triggers. The command is
// point 4. The image conversion numbers points and cards anew: these points come back as IDs
// 1-3, the cards as 1 and 2.
const std::string kCards = "<Card xsi:type=\"CardHaspel\" CardID=\"5\" Subrack=\"1\" Slot=\"5\"/>"
                           "<Card xsi:type=\"CardElkan_101_Double\" CardID=\"50\" Slot=\"5\"/>";
const std::string kNamedPoints =
    "<Point xsi:type=\"SinglePoint\" ID=\"12\" AutomIndex=\"12\" Wtt=\"true\"/>"
    "<Point xsi:type=\"DoublePoint\" ID=\"4\" AutomIndex=\"13\" Wtt=\"false\"/>"
    "<Point xsi:type=\"MeasureValue\" ID=\"6\" AutomIndex=\"14\" Wtt=\"false\"/>";
const std::string kCentres = "<Center Center=\"A\" TimeTagInterval=\"300\"/>";

class CommandFieldRoundTrip : public ConversionFixture
{
protected:
    // The document with and without its Ident element, whose attributes no field comes from.
    void check(const FieldCase &c)
    {
        SCOPED_TRACE(c.what);
        for (const char *ident : {"<Ident Plant=\"P\"/>", ""}) {
            SCOPED_TRACE(*ident ? "with Ident" : "without Ident");
            checkDocument(c, ident);
        }
    }
    void checkDocument(const FieldCase &c, const std::string &ident)
    {
        notices.clear();
        const std::string command = std::string("<Point xsi:type=\"") + c.type + "\" ID=\"40\" " +
                                    c.attributes + ">" + c.children + "</Point>";
        const std::string xml = writeXml(rtu(ident + kCards + kCentres + kNamedPoints + command));
        ASSERT_EQ(support::xml2BinAlsoWithoutIdent(xml.c_str()), 1)
            << ::testing::PrintToString(notices);

        dbpush::PointIndexRegistry registry;
        const std::string image = (folder / "provaupl.bin").string();
        const dbpush::ImageReadResult read =
            dbpush::ReadImageFile(image, dbpush::PointKinds(), registry);
        ASSERT_TRUE(read) << read.failure.detail;
        const auto &tables = read.image->pointTables;
        const auto table = std::find_if(tables.begin(), tables.end(),
                                        [&](const auto &t) { return t.typeCode == c.table; });
        ASSERT_NE(table, tables.end()) << "table " << c.table;
        EXPECT_EQ(c.dbpush(currentCommand(std::uint8_t(c.table), table->recordAt(0))), c.value);

        if (!c.element)
            return;
        ASSERT_EQ(Bin2Xml(image.c_str()), 1) << ::testing::PrintToString(notices);
        const platform::xml::XmlDocument back =
            platform::xml::XmlDocument::parseFile((folder / "provaupl.xml").string());
        const DOMElement *e = commandOf(back.root(), c.type);
        ASSERT_NE(e, nullptr) << "no " << c.type << " given back";
        std::istringstream path(c.element);
        for (std::string step; e && std::getline(path, step, '/');)
            e = platform::xml::firstChildElement(e, platform::xml::fromUtf8(step).c_str());
        ASSERT_NE(e, nullptr) << "no " << c.element << " given back";
        if (!*c.attribute)
            return; // the element alone stands for the field
        const platform::xml::XmlString name = platform::xml::fromUtf8(c.attribute);
        EXPECT_TRUE(platform::xml::hasAttribute(e, name.c_str())) << c.attribute;
        EXPECT_EQ(platform::xml::attribute(e, name.c_str()), c.text) << c.attribute;
    }

    using DOMElement = platform::xml::DOMElement;
    static const DOMElement *commandOf(const DOMElement *root, const char *type)
    {
        for (const DOMElement *p = platform::xml::firstChildElement(root, u"Point"); p;
             p = platform::xml::nextSiblingElement(p, u"Point"))
            if (platform::xml::attribute(p, u"xsi:type") == type)
                return p;
        return nullptr;
    }
};

TEST_F(CommandFieldRoundTrip, EveryCommandFieldMeetsAtOnePlace)
{
    using C = CurrentCommand;
    const std::string sb = "Wtt=\"false\"";
    const FieldCase cases[] = {
        // The parts every command shares.
        {"zone", "SingleCommand", sb + " Zone=\"5\"", "", 13, [](const C &c) { return c.zone; }, 5,
         nullptr, nullptr, ""},
        {"double zone", "DoubleCommand", sb + " Zone=\"7\"", "", 14,
         [](const C &c) { return c.zone; }, 7, nullptr, nullptr, ""},
        {"modality", "SingleCommand", sb + " Modality=\"SelectBeforeOperate\"", "", 13,
         [](const C &c) { return c.modalita; }, 2, nullptr, nullptr, ""},
        {"bitstring modality", "BitstringCommand", sb + " Modality=\"DirectOperate\"", "", 17,
         [](const C &c) { return c.modalita; }, 1, nullptr, nullptr, ""},
        {"set-point modality", "SetPointCommand", sb + " Modality=\"DirectOperate\"", "", 16,
         [](const C &c) { return c.modalita; }, 1, nullptr, nullptr, ""},
        {"log flag", "StepCommand", sb, "<LocalTreatment LocalLog=\"true\"/>", 15,
         [](const C &c) { return c.head.word(0) & 0x40; }, 0x40, "LocalTreatment", "LocalLog",
         "true"},
        {"print flag", "SetPointCommand", sb, "<LocalTreatment LocalPrint=\"true\"/>", 16,
         [](const C &c) { return c.head.word(0) & 0x80; }, 0x80, "LocalTreatment", "LocalPrint",
         "true"},
        {"interval of centre A", "SingleCommand", "Wtt=\"true\"", "<Local/>", 21,
         [](const C &c) { return c.validity[0]; }, 300, "", "Wtt", "true"},
        {"double interval", "DoubleCommand", "Wtt=\"true\"", "<Local/>", 22,
         [](const C &c) { return c.validity[0]; }, 300, "", "Wtt", "true"},
        {"on ending", "DoubleCommand", sb,
         "<TriggerPointOn><DoublePoint PointID=\"13\" TriggerLevel=\"On\"/></TriggerPointOn>", 14,
         [](const C &c) { return c.on.point; }, 2, "TriggerPointOn/DoublePoint", "PointID", "13"},
        {"off ending level", "StepCommand", sb,
         "<Local/><TriggerPointOff><NormalizedValue PointID=\"14\" TriggerLevel=\"1000\" "
         "Trigger=\"Max\"/></TriggerPointOff>",
         15, [](const C &c) { return c.off.value; }, 1000, "TriggerPointOff/NormalizedValue",
         "TriggerLevel", "1000"},
        {"single ending", "SingleCommand", sb,
         "<TriggerPoint><SinglePoint PointID=\"12\" TriggerLevel=\"On\" "
         "Wtt=\"true\"/></TriggerPoint>",
         13, [](const C &c) { return c.on.kind; }, 7, nullptr, nullptr, ""},
        {"upper full scale", "SetPointCommandScaled", sb + " FsSup=\"100\"", "", 24,
         [](const C &c) { return (long long)c.upperFullScale; }, 100, nullptr, nullptr, ""},
        {"remote point", "DoubleCommand", sb,
         "<Remote RemoteIPAddress=\"10.1.2.3\" RemotePointID=\"7\"/>", 14, origin("POINT_ADDR"), 7,
         "Remote", "RemotePointID", "7"},
        {"remote address", "SingleCommand", sb, "<Remote RemoteIPAddress=\"10.1.2.3\"/>", 13,
         origin("IP_ADDR"), 0x0A010203, "Remote", "RemoteIPAddress", "10.1.2.3"},
        // The image conversion takes a serial point's line from its card's point lists.
        {"serial line", "BitstringCommand", sb, "<Serial LineID=\"2\" RemoteID=\"4\"/>", 17,
         origin("ID_LINEA"), 2, nullptr, nullptr, ""},
        {"serial remote", "SetPointCommand", sb, "<Serial LineID=\"2\" RemoteID=\"4\"/>", 16,
         origin("SLAVE_ADDR"), 4, nullptr, nullptr, ""},
        {"serial card", "DoubleCommand", sb, "<Serial CardID=\"50\"/>", 14, origin("CardPosition"),
         5, "Serial", "CardID", "2"},
        {"card output", "SingleCommand", sb, "<Local CardID=\"5\" Conn=\"B\" Pin=\"LL\"/>", 13,
         origin("CardPosition"), 12, "Local", "CardID", "1"},
        {"card output channel", "BitstringCommand", sb,
         "<Local CardID=\"5\" Conn=\"B\" Pin=\"LL\"/>", 17, origin("Posizione"), 0x21, "Local",
         "Pin", "LL"},

        // Each kind's output: pulses come to dbpush in tenths, the raise/lower duration in
        // 50 ms steps, criterion pulses in 50 ms.
        {"contacts", "SingleCommand", sb, "<Local Contacts=\"2\"/>", 13, origin("Contacts"), 1,
         "Local", "Contacts", "2"},
        {"short pulse", "SingleCommand", sb, "<Local ShortPulseDur=\"2\"/>", 13,
         origin("ShortPulse"), 20, "Local", "ShortPulseDur", "2"},
        {"long pulse", "SingleCommand", sb, "<Local LongPulseDur=\"3\"/>", 13, origin("LongPulse"),
         30, "Local", "LongPulseDur", "3"},
        {"mirror point", "SingleCommand", sb, "<Continous MirrorIndex=\"12\"/>", 13,
         origin("FeedbackPoint"), 1, "Continous", "MirrorIndex", "1"},
        {"mirror time tag", "SingleCommand", sb,
         "<Continous MirrorIndex=\"12\" MirrorWtt=\"true\"/>", 13, origin("FeedbackWtt"), 1,
         "Continous", "MirrorWtt", "true"},
        {"double short pulse", "DoubleCommand", sb, "<Local ShortPulseDur=\"2\"/>", 14,
         origin("ShortPulse"), 20, "Local", "ShortPulseDur", "2"},
        {"double long pulse", "DoubleCommand", sb, "<Local LongPulseDur=\"3\"/>", 14,
         origin("LongPulse"), 30, "Local", "LongPulseDur", "3"},
        {"step long pulse", "StepCommand", sb, "<Local LongPulseDur=\"4\"/>", 15,
         origin("LongPulse"), 40, "Local", "LongPulseDur", "4.0"},
        {"raise/lower duration", "SetPointCommand", sb, "<UpDown PulseDur=\"1.5\"/>", 16,
         origin("DurataMaxSetPoint"), 30, "UpDown", "PulseDur", "1.0"},
        {"alarm point", "SetPointCommand", sb, "<UpDown AllarmIndex=\"4\"/>", 16, origin("IDSPAL"),
         2, "UpDown", "AllarmIndex", "2"},
        {"execution point", "SetPointCommand", sb, "<UpDown ExecutionIndex=\"6\"/>", 16,
         origin("IDSPES"), 3, "UpDown", "ExecutionIndex", "3"},
        {"alarm time tag", "SetPointCommand", sb, "<UpDown AllarmWtt=\"true\"/>", 16, origin("WTT"),
         1, "UpDown", "AllarmWtt", "true"},
        {"execution time tag", "SetPointCommand", sb, "<UpDown ExecutionWtt=\"true\"/>", 16,
         origin("WTT"), 2, "UpDown", "ExecutionWtt", "true"},
        {"digital one state", "SetPointCommand", sb, "<Digital OneState=\"Close\"/>", 16,
         origin("SPD_StatoUscite"), 1, "Digital", "OneState", "Close"},
        {"binary bits", "SetPointCommand", sb, "<Digital><Binary NumBits=\"12\"/></Digital>", 16,
         origin("Digits"), 12, "Digital/Binary", "NumBits", "12"},
        {"binary format", "SetPointCommand", sb, "<Digital><Binary NumBits=\"12\"/></Digital>", 16,
         origin("SPD_Tipo"), 2, "Digital/Binary", "NumBits", "12"},
        {"bcd digits", "SetPointCommand", sb, "<Digital><BCD NumDigits=\"4\"/></Digital>", 16,
         origin("Digits"), 4, "Digital/BCD", "NumDigits", "4"},
        {"digital alarm time-out", "SetPointCommand", sb,
         "<Digital><AlarmCriterion DataTxFailureTmo=\"30\"/></Digital>", 16,
         origin("SPD_TimeoutAggLinea"), 30, "Digital/AlarmCriterion", "DataTxFailureTmo", "30"},
        {"digital alarm variation", "SetPointCommand", sb,
         "<Digital><AlarmCriterion MaxVarPerc=\"20\"/></Digital>", 16, origin("SPD_VarMaxAcc"), 20,
         "Digital/AlarmCriterion", "MaxVarPerc", "20"},
        {"digital validation", "SetPointCommand", sb,
         "<Digital><ValidationCriterion><Pulse PulseDur=\"500\"/></ValidationCriterion></Digital>",
         16, origin("SPD_CriterioConvalida"), 2, "Digital/ValidationCriterion/Pulse", "PulseDur",
         "500"},
        {"digital criterion pulse", "SetPointCommand", sb,
         "<Digital><ValidationCriterion><Pulse PulseDur=\"500\"/></ValidationCriterion></Digital>",
         16, origin("SPD_DurMinImpulsoDato"), 10, "Digital/ValidationCriterion/Pulse", "PulseDur",
         "500"},
        {"analog range", "SetPointCommand", sb, "<Analog Range=\"4-20mA\"/>", 16, origin("Range"),
         135, "Analog", "Range", "4-20mA"},
        {"analog alarm time-out", "SetPointCommand", sb,
         "<Analog><AlarmCriterion DataTxFailureTmo=\"9\"/></Analog>", 16,
         origin("SPA_TimeoutAggLinea"), 9, "Analog/AlarmCriterion", "DataTxFailureTmo", "9"},
        {"analog alarm variation", "SetPointCommand", sb,
         "<Analog><AlarmCriterion MaxVarPerc=\"20\"/></Analog>", 16, origin("SPA_VarMaxAcc"), 20,
         "Analog/AlarmCriterion", "MaxVarPerc", "20"},
        {"analog criterion flags", "SetPointCommand", sb,
         "<Analog><ValidationCriterion><State/></ValidationCriterion></Analog>", 16,
         origin("Flags"), 0x20, "Analog/ValidationCriterion/State", "", ""},
        {"analog criterion pulse", "SetPointCommand", sb,
         "<Analog><ValidationCriterion><Pulse PulseDur=\"250\"/></ValidationCriterion></Analog>",
         16, origin("SPA_DurMinImpulsoDato"), 5, "Analog/ValidationCriterion/Pulse", "PulseDur",
         "250"},
        {"bitstring bits", "BitstringCommand", sb, "<Local NumBits=\"16\"/>", 17,
         origin("SU_NumBit"), 16, "Local", "NumBits", "16"},
        {"bitstring one state", "BitstringCommand", sb, "<Local OneState=\"Close\"/>", 17,
         origin("SU_StatoUscite"), 1, "Local", "OneState", "Close"},
        {"bitstring criterion pulse", "BitstringCommand", sb,
         "<Local><ValidationCriterion><Pulse PulseDur=\"250\"/></ValidationCriterion></Local>", 17,
         origin("SU_DurMinImpulsoDato"), 5, "Local/ValidationCriterion/Pulse", "PulseDur", "250"},
        {"bitstring criterion flags", "BitstringCommand", sb,
         "<Local><ValidationCriterion><State/></ValidationCriterion></Local>", 17, origin("Flags"),
         0x20, "Local/ValidationCriterion/State", "", ""},
    };
    for (const FieldCase &c : cases)
        check(c);
}

} // namespace
} // namespace command_fields_test
