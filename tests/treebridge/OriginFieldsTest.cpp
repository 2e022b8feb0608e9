// A monitor point's local fields go from XML into the image at the place dbpush's rebuild reads
// them by name, and come back as the attribute they were: the XML conversion writes a point,
// the rebuild reads its record (the older layout, then the current one) and takes the field of
// the set its origin says, and the image conversion gives the element's attribute again.
#include "ConversionFixture.h"

#include "support/Xml2BinWithoutIdent.h"
#include "treebridge/Exports.h"

#include "dbpush/compiler/PointIndexRegistry.h"
#include "image/OriginLayout.h"
#include "dbpush/points/DoublePointRecord.h"
#include "dbpush/points/MeasuredValueRecord.h"
#include "dbpush/points/PointKinds.h"
#include "dbpush/points/PointRecordLayout.h"
#include "dbpush/points/SinglePointRecord.h"
#include "dbpush/rebuild/ImageReadBack.h"

#include <algorithm>
#include <array>
#include <utility>

namespace origin_fields_test {
namespace {

using namespace treebridge_test;

const std::string kCards = "<Ident Plant=\"P\"/>"
                           "<Card xsi:type=\"CardHaspel\" CardID=\"5\" Subrack=\"1\" Slot=\"5\"/>"
                           "<Card xsi:type=\"CardElkan_101_Double\" CardID=\"50\" Slot=\"5\"/>";

// The origin byte and the origin-specific bytes of a record as the rebuild reads them.
struct OriginPart
{
    std::uint8_t origin = 0;
    std::vector<std::uint8_t> specific;
};

OriginPart originOf(int table, std::span<const std::uint8_t> record)
{
    switch (table) {
    case 1:
    case 7: {
        const dbpush::PointRecordHead h = dbpush::SinglePointRecord::read(record).head;
        return {h.origin, h.specific};
    }
    case 2:
    case 8: {
        const dbpush::PointRecordHead h = dbpush::DoublePointRecord::read(record).head;
        return {h.origin, h.specific};
    }
    case 3:
    case 9: {
        const dbpush::MeasuredValueRecord m = dbpush::MeasuredValueRecord::read(record);
        return {m.origin, m.specific};
    }
    case 4:
    case 10:
        return {dbpush::LayoutPointRecord::read(record, dbpush::kStepPositionLayout).head.origin,
                dbpush::LayoutPointRecord::read(record, dbpush::kStepPositionLayout).head.specific};
    case 5:
    case 11:
        return {dbpush::LayoutPointRecord::read(record, dbpush::kBitStringLayout).head.origin,
                dbpush::LayoutPointRecord::read(record, dbpush::kBitStringLayout).head.specific};
    default:
        return {
            dbpush::LayoutPointRecord::read(record, dbpush::kIntegratedTotalLayout).head.origin,
            dbpush::LayoutPointRecord::read(record, dbpush::kIntegratedTotalLayout).head.specific};
    }
}

// The value of attribute in the first element of that name ("" for none).
std::string attributeOf(const std::string &xml, const std::string &element,
                        const std::string &attribute)
{
    const std::size_t open = xml.find("<" + element + " ");
    if (open == std::string::npos)
        return "";
    const std::string tag = xml.substr(open, xml.find('>', open) - open);
    const std::size_t at = tag.find(" " + attribute + "=\"");
    if (at == std::string::npos)
        return "";
    const std::size_t from = at + attribute.size() + 3;
    return tag.substr(from, tag.find('"', from) - from);
}

struct Case
{
    const char *type;
    const char *wtt;
    std::string body;
    int table;
    int kind; // the plain image code the origin-field table keys the kind by
    std::vector<std::pair<const char *, long long>> fields;
    std::vector<std::array<const char *, 3>> back; // element, attribute, value
};

class OriginFieldsTest : public ConversionFixture
{
protected:
    dbpush::ImageReadResult read;
    std::string xml;

    // One point of the type with the attributes and body, through both conversions and the
    // rebuild's read.
    void convert(const std::string &type, const std::string &attributes, const std::string &body)
    {
        notices.clear();
        const std::string path =
            writeXml(rtu(kCards + "<Point xsi:type=\"" + type + "\" ID=\"1\" " + attributes + ">" +
                         body + "</Point>"));
        ASSERT_EQ(support::xml2BinAlsoWithoutIdent(path.c_str()), 1)
            << ::testing::PrintToString(notices);
        dbpush::PointIndexRegistry registry;
        read = dbpush::ReadImageFile((folder / "provaupl.bin").string(), dbpush::PointKinds(),
                                     registry);
        ASSERT_TRUE(read) << read.failure.detail;
        ASSERT_EQ(Bin2Xml((folder / "provaupl.bin").string().c_str()), 1);
        const std::vector<std::uint8_t> text = readFile(folder / "provaupl.xml");
        xml.assign(text.begin(), text.end());
    }
    std::span<const std::uint8_t> record(int table) const
    {
        const auto &tables = read.image->pointTables;
        const auto t = std::find_if(tables.begin(), tables.end(),
                                    [table](const auto &e) { return e.typeCode == table; });
        EXPECT_NE(t, tables.end()) << "table " << table;
        return t == tables.end() ? std::span<const std::uint8_t>() : t->recordAt(0);
    }
};

TEST_F(OriginFieldsTest, ALocalFieldIsReadByItsNameWhereItWasWrittenAndComesBack)
{
    // clang-format off
    const Case cases[] = {
        {"SinglePoint", "false", "<Local RestState=\"Close\" BumplessFilter=\"50\"><OscSuppr StableStateDur=\"3\" NumbOfVar=\"4\"/></Local>", 1, 1,
         {{"TSS_StatoRiposo", 1}, {"TSS_FiltroAntiR", 5}, {"TSS_DurStStabile", 60}, {"TSS_NumVariazioni", 4}, {"Posizione", 0xFFFF}},
         {{"Local", "RestState", "Close"}, {"Local", "BumplessFilter", "50"}, {"OscSuppr", "StableStateDur", "3"}, {"OscSuppr", "NumbOfVar", "4"}}},
        {"SinglePoint", "true", "<ForRce RestState=\"Close\" BumplessFilter=\"20\" TransFilter=\"120\"/>", 7, 1,
         {{"TSS_StatoRiposo", 1}, {"TSS_FiltroAntiR", 2}, {"TSS_TransSupp", 12}},
         {{"ForRce", "RestState", "Close"}, {"ForRce", "BumplessFilter", "20"}, {"ForRce", "TransFilter", "120"}}},
        {"SinglePoint", "false", "<Diag Type=\"PwSupply2\" CardID=\"0\"/>", 1, 1,
         {{"FaultCode", 13}, {"CardPosition", 218}},
         {{"Diag", "Type", "PwSupply2"}}},
        {"SinglePoint", "false", "<Remote RemoteIPAddress=\"10.1.2.3\" RemotePointID=\"513\"/>", 1, 1,
         {{"IP_ADDR", 0x0A010203}, {"POINT_ADDR", 513}},
         {{"Remote", "RemoteIPAddress", "10.1.2.3"}, {"Remote", "RemotePointID", "513"}}},
        {"SinglePoint", "false", "<Serial xsi:type=\"AddressAlarm\" CardID=\"50\" LineID=\"2\" RemoteID=\"4\"/>", 1, 1,
         {{"CardPosition", 5}, {"LineKind", 2}, {"ID_LINEA", 2}, {"SLAVE_ADDR", 4}},
         // The image conversion numbers the cards itself: the CPU, then the list in order.
         {{"Serial", "CardID", "2"}}},
        {"DoublePoint", "false", "<Local RestState2=\"Close\" BumplessFilter=\"70\" TransSupFilt=\"3\" Contributor=\"0\"/>", 2, 2,
         {{"TSD_C1_StatoRiposo", 0}, {"TSD_C2_StatoRiposo", 1}, {"TSD_FiltroAntiR", 7}, {"TSD_FiltroSopStInter", 60}},
         {{"Local", "RestState2", "Close"}, {"Local", "RestState1", "Open"}, {"Local", "BumplessFilter", "70"}, {"Local", "TransSupFilt", "3.0"},
          {"Local", "Contributor", "0"}}},
        {"MeasureValue", "false", "<Analog FondoScala=\"10mA\" SogliaH=\"100\" GruppoSogliaL=\"3\" GruppoSogliaH=\"5\" GruppoDataRed=\"4\" DataRed=\"100\" "
         "SupZeroVal=\"100\" Isteresi=\"1000\"/>", 3, 3,
         {{"Range", 0x85}, {"ThresholdFlags", 0x40}, {"TMA_PreAllarmeAltoValore", 127}, {"TMA_PreAllarmeBassoGrp", 3}, {"TMA_PreAllarmeAltoGrp", 5},
          {"TMA_DataReductionGrp", 4}, {"TMA_DataReduction", 65535}, {"TMA_Supervis0", 65535}, {"TMA_Isteresi", 127}},
         {{"Analog", "FondoScala", "10mA"}, {"Analog", "SogliaH", "100.0"}, {"Analog", "GruppoSogliaL", "3"}, {"Analog", "GruppoSogliaH", "5"},
          {"Analog", "GruppoDataRed", "4"}, {"Analog", "DataRed", "100.0"}, {"Analog", "SupZeroVal", "12.7"}, {"Analog", "Isteresi", "1000.0"}}},
        {"MeasureValue", "true", "<Digital OneInputState=\"Close\" BumplessFilter=\"30\" SogliaLL=\"0\" GruppoSogliaH=\"2\" Isteresi=\"0\"><Gray NumBits=\"12\"/>"
         "<MovingDevCrit><Pulse MinPulseDuration=\"250\"/></MovingDevCrit></Digital>", 9, 3,
         {{"TMD_StatoIngressi", 1}, {"TMD_FiltroAntiR", 3}, {"ThresholdFlags", 0x10}, {"TMD_AllarmeBassoValore", -128},
          {"TMD_PreAllarmeAltoGrp", 2}, {"TMD_Isteresi", -128}, {"TMD_Tipo", 1}, {"NumCifreOrBit", 12}, {"Acquisition", 0xA0}, {"AcquisitionTime", 5}},
         {{"Digital", "OneInputState", "Close"}, {"Digital", "SogliaLL", "0.0"}, {"Digital", "GruppoSogliaH", "2"}, {"Gray", "NumBits", "12"},
          {"Pulse", "MinPulseDuration", "250"}}},
        {"StepPosition", "false", "<Analog FondoScala=\"5V\" MaxCountRange=\"12\" SupZeroVal=\"100\"/>", 4, 4,
         {{"FullScale", 3}, {"Max_Count_Range", 12}, {"Supervision", 65535}},
         {{"Analog", "FondoScala", "5V"}, {"Analog", "MaxCountRange", "12"}, {"Analog", "SupZeroVal", "12.7"}}},
        {"StepPosition", "false", "<Digital OneInputState=\"Close\" BumplessFilter=\"60\"><OneOfN NumBits=\"6\"/><MovingDeviceCriterion><Pulse MinPulseDuration=\"200\"/>"
         "</MovingDeviceCriterion></Digital>", 4, 4,
         {{"StatoIngressi", 1}, {"FiltroAntiR", 6}, {"TCD_Tipo", 3}, {"NumCifreOrBit", 6}, {"FormatoCriterio", 0x80}, {"Criterio", 0xA0}, {"CriterioTempo", 4}},
         {{"Digital", "OneInputState", "Close"}, {"Digital", "BumplessFilter", "60"}, {"OneOfN", "NumBits", "6"}, {"Pulse", "MinPulseDuration", "200"}}},
        {"Bitstring", "false", "<Local NumBits=\"16\" OneInputState=\"Close\" BumplessFilter=\"90\"><TriggerCriterion><Edge RestState=\"Close\"/></TriggerCriterion></Local>", 5, 5,
         {{"TSM_NumBit", 16}, {"TSM_StatoIngressi", 1}, {"TSM_FiltroAntiR", 9}, {"Trigger", 0x60}, {"TriggerTime", 1}},
         {{"Local", "NumBits", "16"}, {"Local", "OneInputState", "Close"}, {"Local", "BumplessFilter", "90"}, {"Edge", "RestState", "Close"}}},
        {"IntegratedTotal", "false", "<Local BumplessFilter=\"40\"><IntegrPer Period=\"15\"/><ExtFreezeCmd MinPulseDur=\"150\" WithReset=\"true\"/></Local>", 6, 6,
         {{"FiltroAntiR", 4}, {"Period", 15}, {"Multiplier", 1}, {"CounterFlags", 0xA8}, {"DurMinImpulso", 3}, {"Numeratore", 1}, {"Denominatore", 1}},
         {{"Local", "BumplessFilter", "40"}, {"IntegrPer", "Period", "15"}, {"ExtFreezeCmd", "MinPulseDur", "150"}, {"ExtFreezeCmd", "WithReset", "true"}}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        convert(c.type, std::string("Wtt=\"") + c.wtt + "\"", c.body);
        if (HasFatalFailure())
            return;
        const OriginPart part = originOf(c.table, record(c.table));
        const image::OriginFieldSet &set =
            image::ReadSetOf(c.kind, image::OriginOf(part.origin));
        for (const auto &[name, value] : c.fields) {
            ASSERT_NE(set.field(name), nullptr)
                << name << " not in the set origin " << int(part.origin) << " is read with";
            EXPECT_EQ(image::GetOriginField(part.specific, set, name), value) << name;
        }
        for (const auto &[element, attribute, value] : c.back)
            EXPECT_EQ(attributeOf(xml, element, attribute), value) << element << " " << attribute;
    }
}

// The kinds' places outside the origin block, named by the older layout: read into the
// rebuild's fields and written back.
TEST_F(OriginFieldsTest, TheOlderPlacesOfForcedChangesAndMeasuresAreReadAndComeBack)
{
    convert("SinglePoint", "Wtt=\"false\"", "<ForRce Priority=\"2\" TriggerOpen=\"true\"/>");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(dbpush::SinglePointRecord::read(record(1)).rceFlags, 0x2A);
    EXPECT_EQ(attributeOf(xml, "ForRce", "Priority"), "2");
    EXPECT_EQ(attributeOf(xml, "ForRce", "TriggerOpen"), "true");
    EXPECT_EQ(attributeOf(xml, "ForRce", "TriggerClosed"), "false");

    convert("MeasureValue",
            "Wtt=\"false\" Scaled=\"true\" TechUnitDescr=\"kV\" FsSup=\"150\" FsInf=\"-20\" "
            "NumCifreInt=\"3\" NumCifreDec=\"2\"",
            "<Analog/>");
    ASSERT_FALSE(HasFatalFailure());
    const dbpush::MeasuredValueRecord m = dbpush::MeasuredValueRecord::read(record(3));
    EXPECT_EQ(m.unit, "kV");
    EXPECT_EQ(m.upper, 150.0f);
    EXPECT_EQ(m.lower, -20.0f);
    EXPECT_EQ(m.digitsBefore, 3);
    EXPECT_EQ(m.digitsAfter, 2);
    EXPECT_EQ(m.measureFlags & dbpush::MeasuredValueRecord::kScaled,
              dbpush::MeasuredValueRecord::kScaled);
    const std::array<std::array<const char *, 2>, 6> back = {{{"Scaled", "true"},
                                                              {"TechUnitDescr", "kV"},
                                                              {"FsSup", "150.0"},
                                                              {"FsInf", "-20.0"},
                                                              {"NumCifreInt", "3"},
                                                              {"NumCifreDec", "2"}}};
    for (const auto &[attribute, value] : back)
        EXPECT_EQ(attributeOf(xml, "Point", attribute), value) << attribute;
}

} // namespace
} // namespace origin_fields_test
