// The time zone through both conversions: Xml2Bin stores whole hours and hundredths, each with
// the zone's sign (-3.5 gives 0xFD 0xCE); Bin2Xml writes a text that Xml2Bin stores as the same
// two bytes again.
#include "support/Xml2BinWithoutIdent.h"
#include "treebridge/Exports.h"
#include "treebridge/kinds/TimeZoneText.h"
#include "treebridge/xml2image/Readers.h"

#include "treebridge/ConversionFixture.h"

#include "platform/xml/Xml.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kTimeZoneAt = 1927;

class TimeZoneRoundTrip : public treebridge_test::ConversionFixture
{
protected:
    // The two time-zone bytes Xml2Bin stores for the attribute's text, as hex.
    std::string stored(const std::string &zone)
    {
        std::ofstream(folder / "zone.xml", std::ios::binary)
            << "<?xml version=\"1.0\"?><Rtu xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
               "<Ident Plant=\"Zona\"/><GeneralParms TimeZone=\""
            << zone
            << "\"/><Point xsi:type=\"SinglePoint\" Wtt=\"false\"><Automation/></Point></Rtu>";
        if (support::xml2BinAlsoWithoutIdent((folder / "zone.xml").string().c_str()) != 1)
            return "not converted";
        std::filesystem::rename(folder / "provaupl.bin", folder / "zone.bin");
        const std::vector<std::uint8_t> b = readFile(folder / "zone.bin");
        if (b.size() < kTimeZoneAt + 2)
            return "short image";
        return treebridge_test::hexAt(b, kTimeZoneAt, 2);
    }
    // The TimeZone text Bin2Xml writes of the image the last stored() left.
    std::string writtenBack()
    {
        if (Bin2Xml((folder / "zone.bin").string().c_str()) != 1)
            return "not written";
        const std::vector<std::uint8_t> b = readFile(folder / "zone.xml");
        platform::xml::XmlPlatform xml;
        const platform::xml::XmlDocument doc =
            platform::xml::XmlDocument::parse(std::string(b.begin(), b.end()));
        if (!doc.ok())
            return "not parsed";
        return platform::xml::attribute(
            platform::xml::firstChildElement(doc.root(), u"GeneralParms"), u"TimeZone");
    }
};

// A zone through Xml2Bin, Bin2Xml and Xml2Bin again: the bytes worked out by hand, the text
// written back, and the same bytes from that text.
TEST_F(TimeZoneRoundTrip, TheZoneComesBackToTheSameBytes)
{
    const struct
    {
        const char *zone, *bytes, *text;
    } cases[] = {
        {"0", "00 00", "0.0"},
        {"1.5", "01 32", "1.5"},
        {"12", "0C 00", "12.0"},
        {"-12", "F4 00", "-12.0"},
        {"-1", "FF 00", "-1.0"},
        {"-3.5", "FD CE", "-3.5"},
        {"-9.5", "F7 CE", "-9.5"},
        {"-0.5", "00 CE", "-0.5"},
        {"5.45", "05 2D", "5.45"},
        {"5.75", "05 4B", "5.75"},
        {"-5.45", "FB D3", "-5.45"},
        {"13.99", "0D 63", "13.99"},
        // 1.15 x 100 is 114.99... in a double: Xml2Bin stores 14 hundredths, and 1.14 would
        // read back as 13 (113.99...).
        {"1.15", "01 0E", "1.141"},
        // 1.151 is 115.1 hundredths: 15 (1.15 itself would read back as 14).
        {"1.151", "01 0F", "1.151"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.zone);
        ASSERT_EQ(stored(c.zone), c.bytes);
        const std::string text = writtenBack();
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(stored(text), c.bytes);
    }
    EXPECT_EQ(notices, std::vector<std::string>{});
}

// Every pair of bytes Xml2Bin can store (any whole byte; hundredths -99..99, each reached with
// either sign of the whole hours) comes back from its text through the XML conversion's reader
// of GeneralParms.
TEST(TimeZoneText, EveryStoredPairComesBackThroughTheReader)
{
    platform::xml::XmlPlatform xml;
    platform::xml::XmlDocument doc = platform::xml::XmlDocument::parse("<GeneralParms/>");
    ASSERT_TRUE(doc.ok());
    std::vector<std::uint8_t> first(3015), second(2194);
    int lost = 0;
    for (int hundredths = -99; hundredths <= 99 && lost < 5; ++hundredths)
        for (int whole = 0; whole < 256 && lost < 5; ++whole) {
            const treebridge::TimeZoneBytes bytes{std::uint8_t(whole), std::uint8_t(hundredths)};
            const std::string text = treebridge::TimeZoneText(bytes);
            platform::xml::setAttribute(doc.root(), "TimeZone", text);
            first[kTimeZoneAt] = first[kTimeZoneAt + 1] = 0x77;
            treebridge::ReadGeneralParms(doc.root(), first, second);
            if (first[kTimeZoneAt] != bytes.whole || first[kTimeZoneAt + 1] != bytes.hundredths) {
                ADD_FAILURE() << whole << "/" << hundredths << " written " << text
                              << " comes back as " << int(first[kTimeZoneAt]) << "/"
                              << int(std::int8_t(first[kTimeZoneAt + 1]));
                ++lost;
            }
        }
}

} // namespace
