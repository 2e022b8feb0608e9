#include "platform/xml/Xml.h"

#include "platform/core/Error.h"

#include <gtest/gtest.h>

#include <xercesc/dom/DOM.hpp>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace platform::xml;

namespace {

XmlDocument parse(const std::string &text, const XmlLimits &limits = {})
{
    return XmlDocument::parse(text, limits);
}

bool hasWarning(const XmlDocument &doc, const std::string &part)
{
    for (const XmlMessage &m : doc.messages())
        if (m.level == XmlMessage::Level::Warning && m.text.find(part) != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST(XmlDocument, FindsTheRootElementBehindDeclarationsInstructionsDoctypeAndComments)
{
    const std::string cases[] = {
        "<SCL a='1'/>",
        "<?xml version='1.0'?><!-- c --><SCL a='1'/>",
        "<?xml version='1.0'?><?tool run?><SCL a='1'/>",
        "<?xml version='1.0'?><!DOCTYPE SCL><!-- c --><?pi?><SCL a='1'/>",
        "<!DOCTYPE SCL [<!ELEMENT SCL ANY>]><SCL a='1'/>",
    };
    for (const std::string &text : cases) {
        XmlDocument doc = parse(text);
        ASSERT_TRUE(doc.ok()) << text << ": " << doc.firstError();
        EXPECT_EQ(nodeName(doc.root()), "SCL") << text;
        EXPECT_EQ(attribute(doc.root(), u"a"), "1") << text;
    }
}

TEST(XmlDocument, NeverLoadsExternalEntitiesOrDtds)
{
    // A file entity and an external DTD on a closed local port: both read as empty.
    XmlDocument doc = parse("<!DOCTYPE SCL SYSTEM 'http://127.0.0.1:9/x.dtd' ["
                            "<!ENTITY secret SYSTEM 'file:///etc/hostname'>]>"
                            "<SCL>[&secret;]</SCL>");
    ASSERT_TRUE(doc.ok()) << doc.firstError();
    EXPECT_EQ(textContent(doc.root()), "[]");
    EXPECT_TRUE(hasWarning(doc, "file:///etc/hostname"));

    XmlDocument param = parse("<!DOCTYPE SCL [<!ENTITY % ext SYSTEM 'file:///etc/hostname'> %ext;]><SCL/>");
    ASSERT_TRUE(param.ok()) << param.firstError();
    EXPECT_TRUE(hasWarning(param, "file:///etc/hostname"));
}

TEST(XmlDocument, ExpandsInternalEntitiesWithinTheBound)
{
    XmlDocument doc = parse("<!DOCTYPE SCL [<!ENTITY n 'name'>]><SCL a='&n;'>&n;&amp;</SCL>");
    ASSERT_TRUE(doc.ok()) << doc.firstError();
    EXPECT_EQ(attribute(doc.root(), u"a"), "name");
    EXPECT_EQ(textContent(doc.root()), "name&");

    // Ten levels of ten references each: 10^10 expansions unless bounded.
    std::string bomb = "<!DOCTYPE SCL [<!ENTITY a0 'xxxxxxxxxx'>";
    for (int i = 1; i < 10; ++i) {
        std::string refs;
        for (int k = 0; k < 10; ++k)
            refs += "&a" + std::to_string(i - 1) + ";";
        bomb += "<!ENTITY a" + std::to_string(i) + " '" + refs + "'>";
    }
    bomb += "]><SCL>&a9;</SCL>";
    XmlDocument refused = parse(bomb);
    EXPECT_FALSE(refused.ok());
    EXPECT_FALSE(refused.firstError().empty());
}

TEST(XmlDocument, RefusesWhatIsNotWellFormedTooLargeOrTooDeep)
{
    XmlDocument broken = parse("<SCL>\n  <IED name='a'>\n</SCL>");
    EXPECT_FALSE(broken.ok());
    EXPECT_EQ(broken.root(), nullptr);
    EXPECT_NE(broken.firstError().find("line 3"), std::string::npos) << broken.firstError();

    EXPECT_FALSE(parse("").ok());
    EXPECT_FALSE(parse("<!-- only a comment -->").ok());

    XmlLimits small;
    small.maxBytes = 12;
    EXPECT_FALSE(parse("<SCL>123</SCL>", small).ok());
    EXPECT_TRUE(parse("<SCL>1</SCL>", small).ok());

    auto nested = [](int depth) {
        std::string s;
        for (int i = 0; i < depth; ++i)
            s += "<a>";
        for (int i = 0; i < depth; ++i)
            s += "</a>";
        return s;
    };
    XmlLimits shallow;
    shallow.maxDepth = 50;
    EXPECT_TRUE(parse(nested(51), shallow).ok());   // root plus 50 levels below it
    EXPECT_FALSE(parse(nested(52), shallow).ok());
    EXPECT_FALSE(parse(nested(100000)).ok());
}

namespace {

// What an event read reports, as text: elements with their "a" attribute, then text.
class Recorder : public XmlEventHandler
{
public:
    std::string seen;
    void startElement(const char16_t *name, const XmlAttributeList &attributes) override
    {
        seen += "<" + toUtf8(name);
        if (const std::string a = attributes.value(u"a"); !a.empty())
            seen += " a=" + a;
        seen += ">";
    }
    void endElement(const char16_t *name) override { seen += "</" + toUtf8(name) + ">"; }
    void characters(const char16_t *text, std::size_t length) override
    {
        seen += toUtf8(text, length);
    }
};

std::string nested(int depth)
{
    std::string s;
    for (int i = 0; i < depth; ++i)
        s += "<a>";
    for (int i = 0; i < depth; ++i)
        s += "</a>";
    return s;
}

} // namespace

TEST(XmlEvents, ReportElementsAttributesAndTextInDocumentOrder)
{
    const std::string text =
        "<?xml version='1.0'?><!DOCTYPE SCL [<!ENTITY n 'name'>]><!-- c --><?pi?>"
        "<p:SCL xmlns:p='urn:x' a='&n;'>x<![CDATA[<y>]]><b a='2'/><!-- no -->&n;&amp;</p:SCL>";
    Recorder r;
    const XmlEventResult result = readEvents(text.data(), text.size(), r);
    ASSERT_TRUE(result.ok) << result.firstError();
    EXPECT_EQ(r.seen, "<p:SCL a=name>x<y><b a=2></b>name&</p:SCL>");
}

// The event road takes the same settings and bounds as the document road: each input is
// refused or read alike on both, as the table says.
TEST(XmlEvents, RefuseAndBoundWhatTheDocumentRoadDoes)
{
    std::string bomb = "<!DOCTYPE SCL [<!ENTITY a0 'xxxxxxxxxx'>";
    for (int i = 1; i < 10; ++i) {
        std::string refs;
        for (int k = 0; k < 10; ++k)
            refs += "&a" + std::to_string(i - 1) + ";";
        bomb += "<!ENTITY a" + std::to_string(i) + " '" + refs + "'>";
    }
    bomb += "]><SCL>&a9;</SCL>";
    XmlLimits small, shallow;
    small.maxBytes = 12;
    shallow.maxDepth = 50;
    // A 10 kB entity, or a 10 kB attribute default, used n times: within the expansion count,
    // but 100 uses add 1 MB of text, more than these limits let entities add.
    XmlLimits entityText;
    entityText.maxEntityText = 500000;
    const std::string big(10000, 'x');
    const auto uses = [](const std::string &use, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += use;
        return out;
    };
    const std::string entity = "<!DOCTYPE SCL [<!ENTITY e '" + big + "'>]>";
    const std::string inContent = entity + "<SCL>" + uses("&e;", 100) + "</SCL>";
    const std::string inOneAttribute = entity + "<SCL a='" + uses("&e;", 100) + "'/>";
    const std::string inAttributes = entity + "<SCL>" + uses("<b a='&e;'/>", 100) + "</SCL>";
    const std::string defaults =
        "<!DOCTYPE SCL [<!ATTLIST b a CDATA '" + big + "'>]><SCL>" + uses("<b/>", 100) + "</SCL>";
    const std::string fewUses = entity + "<SCL>" + uses("&e;", 40) + "</SCL>";
    const char *tooMuch = "add more than 500000 characters";
    struct Case
    {
        std::string text;
        XmlLimits limits;
        bool ok;
        const char *seen;    // what the handler saw, when read
        const char *message; // part of the first error, or of a warning when read
    };
    const Case cases[] = {
        {"<!DOCTYPE SCL SYSTEM 'http://127.0.0.1:9/x.dtd' [<!ENTITY secret SYSTEM "
         "'file:///etc/hostname'>]><SCL>[&secret;]</SCL>",
         {}, true, "<SCL>[]</SCL>", "file:///etc/hostname"},
        {"<!DOCTYPE SCL [<!ENTITY % ext SYSTEM 'file:///etc/hostname'> %ext;]><SCL/>", {}, true,
         "<SCL></SCL>", "file:///etc/hostname"},
        {bomb, {}, false, "", ""},
        {"<SCL>\n  <IED name='a'>\n</SCL>", {}, false, "", "line 3"},
        {"", {}, false, "", ""},
        {"<!-- only a comment -->", {}, false, "", ""},
        {"<p:SCL/>", {}, false, "", "prefix"},
        {"<SCL>123</SCL>", small, false, "", "larger than 12 bytes"},
        {"<SCL>1</SCL>", small, true, "<SCL>1</SCL>", ""},
        {nested(51), shallow, true, "", ""}, // root plus 50 levels below it
        {nested(52), shallow, false, "", "nested deeper than 50"},
        {nested(100000), {}, false, "", "nested deeper than 256"},
        {inContent, entityText, false, "", tooMuch},
        {inOneAttribute, entityText, false, "", tooMuch},
        {inAttributes, entityText, false, "", tooMuch},
        {defaults, entityText, false, "", tooMuch},
        {fewUses, entityText, true, "", ""},
        {inContent, {}, true, "", ""},
    };
    for (const Case &c : cases) {
        const std::string shown = c.text.substr(0, 60);
        Recorder r;
        const XmlEventResult events = readEvents(c.text.data(), c.text.size(), r, c.limits);
        const XmlDocument doc = XmlDocument::parse(c.text, c.limits);
        EXPECT_EQ(events.ok, c.ok) << shown << ": " << events.firstError();
        EXPECT_EQ(doc.ok(), c.ok) << shown;
        if (!c.ok) {
            EXPECT_NE(events.firstError().find(c.message), std::string::npos)
                << shown << ": " << events.firstError();
            EXPECT_NE(doc.firstError().find(c.message), std::string::npos)
                << shown << ": " << doc.firstError();
            continue;
        }
        if (*c.seen) {
            EXPECT_EQ(r.seen, c.seen) << shown;
        }
        bool warned = !*c.message;
        for (const XmlMessage &m : events.messages)
            warned = warned || (m.level == XmlMessage::Level::Warning &&
                                m.text.find(c.message) != std::string::npos);
        EXPECT_TRUE(warned) << shown;
    }
    Recorder none;
    const XmlEventResult missing = readFileEvents("/nonexistent/file.xml", none);
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.firstError().find("cannot open"), std::string::npos);
}

// Entities and declared attribute defaults may add at most maxEntityText characters to what
// the document itself holds, on both roads; a document without them never spends any of it,
// whatever its character references, CDATA, blanks and line ends.
TEST(XmlEvents, BoundWhatEntitiesAndDefaultsAddToTheText)
{
    const std::string big(50000, 'e');
    std::string manyUses = "<!DOCTYPE SCL [<!ENTITY big '" + big + "'>]><SCL>";
    for (int i = 0; i < 400; ++i)
        manyUses += "<P>&big;</P>"; // 400 expansions, 20 MB of text
    manyUses += "</SCL>";
    std::string defaults = "<!DOCTYPE SCL [<!ATTLIST P v CDATA '" + big + "'>]><SCL>";
    for (int i = 0; i < 400; ++i)
        defaults += "<P/>";
    defaults += "</SCL>";
    std::string inAttributes = "<!DOCTYPE SCL [<!ENTITY big '" + big + "'>]><SCL>";
    for (int i = 0; i < 400; ++i)
        inAttributes += "<P v='&big;'/>";
    inAttributes += "</SCL>";
    const std::string plain =
        "<?xml version='1.0'?>\r\n<SCL a='x&#x41;&amp;y' b=\"\">\r\n  text "
        "&#65;&#x10000;&lt;<![CDATA[<raw>]]>\r\n\t<P v='  spaced  '/></SCL>\r\n";
    XmlLimits none, some;
    none.maxEntityText = 0;
    some.maxEntityText = 99999; // lets one use of the 50000-character entity through, not two
    struct Case
    {
        const char *name;
        std::string text;
        XmlLimits limits;
        bool ok;
    } cases[] = {
        {"ManyUsesOfOneEntity", manyUses, {}, false},
        {"DeclaredDefaults", defaults, {}, false},
        {"EntityInAttributes", inAttributes, {}, false},
        {"OneUseWithinWhatMayBeAdded",
         "<!DOCTYPE SCL [<!ENTITY big '" + big + "'>]><SCL>&big;</SCL>", some, true},
        {"TwoUsesPastIt", "<!DOCTYPE SCL [<!ENTITY big '" + big + "'>]><SCL>&big;&big;</SCL>", some,
         false},
        {"PlainDocumentAddsNothing", plain, none, true},
    };
    for (const Case &c : cases) {
        Recorder r;
        const XmlEventResult events = readEvents(c.text.data(), c.text.size(), r, c.limits);
        const XmlDocument doc = XmlDocument::parse(c.text, c.limits);
        EXPECT_EQ(events.ok, c.ok) << c.name << ": " << events.firstError();
        EXPECT_EQ(doc.ok(), c.ok) << c.name << ": " << doc.firstError();
        if (!c.ok) {
            EXPECT_NE(events.firstError().find("attribute defaults add more than"), std::string::npos)
                << c.name << ": " << events.firstError();
            EXPECT_NE(doc.firstError().find("attribute defaults add more than"), std::string::npos)
                << c.name << ": " << doc.firstError();
        }
    }
}

// At the default bound of 4194304 characters: what entities add up to the bound is read, one
// character more is refused with the bound in the message, on both roads, in text and in
// attribute values alike. Where expansions differ in what they add (entities of several lengths,
// one inside another) the count that keeps memory bounded may refuse less text: the message
// then says what the count stands for and claims no more.
TEST(XmlEvents, EntitiesMayAddUpToTheDefaultBoundAndNotOneCharacterMore)
{
    const std::size_t bound = XmlLimits{}.maxEntityText;
    ASSERT_EQ(bound, 4194304u);
    const auto entity = [](const char *name, std::size_t length) {
        return std::string("<!ENTITY ") + name + " '" + std::string(length, 'x') + "'>";
    };
    const auto declare = [&](std::size_t length) {
        return "<!DOCTYPE SCL [" + entity("e", length) + "]>";
    };
    const auto uses = [](const char *use, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += use;
        return out;
    };
    const char *adds = "the document's entities and attribute defaults add more than 4194304 "
                       "characters to its text";
    const char *mayAdd = "may add more than 4194304 characters to its text";
    struct Case
    {
        const char *name;
        std::string text;
        const char *refusal; // null: read
    } cases[] = {
        {"FourMillionInOneUse", declare(4000000) + "<SCL>&e;</SCL>", nullptr},
        {"TheBoundInOneUse", declare(bound) + "<SCL>&e;</SCL>", nullptr},
        {"OneMoreInOneUse", declare(bound + 1) + "<SCL>&e;</SCL>", adds},
        {"DeclaredButNeverUsed", declare(bound + 1) + "<SCL/>", nullptr},
        {"TheBoundInTwoUses", declare(bound / 2) + "<SCL>&e;&e;</SCL>", nullptr},
        {"TheBoundAndTextOfItsOwn", declare(bound / 2) + "<SCL>&e;x&#120;&e;&#x78;</SCL>", nullptr},
        {"TwoUsesOfHalfPlusOne", declare(bound / 2 + 1) + "<SCL>&e;&e;</SCL>", adds},
        {"TheBoundInFourAttributes",
         declare(bound / 4) + "<SCL>" + uses("<P v='&e;'/>", 4) + "</SCL>", nullptr},
        {"OneMoreInFourAttributes",
         declare(bound / 4 + 1) + "<SCL>" + uses("<P v='&e;'/>", 4) + "</SCL>", adds},
        {"TheBoundInOneAttribute", declare(bound / 4) + "<SCL v='" + uses("&e;", 4) + "'/>",
         nullptr},
        {"OneMoreInOneAttribute", declare(bound / 4 + 1) + "<SCL v='" + uses("&e;", 4) + "'/>",
         adds},
        // 4,000,000 characters in 150 expansions, 3,000,000 in 1,003.
        {"OneEntityInsideAnother",
         "<!DOCTYPE SCL [" + entity("b", 40000) + "<!ENTITY a '&b;&b;'>]><SCL>" +
             uses("&a;", 50) + "</SCL>",
         mayAdd},
        {"EntitiesOfTwoLengths",
         "<!DOCTYPE SCL [" + entity("b", 1000000) + entity("s", 1) + "]><SCL>&b;&b;&b;" +
             uses("&s;", 1000) + "</SCL>",
         mayAdd},
    };
    for (const Case &c : cases) {
        Recorder r;
        const XmlEventResult events = readEvents(c.text.data(), c.text.size(), r);
        const XmlDocument doc = XmlDocument::parse(c.text);
        EXPECT_EQ(events.ok, !c.refusal) << c.name << ": " << events.firstError();
        EXPECT_EQ(doc.ok(), !c.refusal) << c.name << ": " << doc.firstError();
        if (c.refusal) {
            EXPECT_NE(events.firstError().find(c.refusal), std::string::npos)
                << c.name << ": " << events.firstError();
            EXPECT_NE(doc.firstError().find(c.refusal), std::string::npos)
                << c.name << ": " << doc.firstError();
        }
    }
}

TEST(XmlText, ConvertsBetweenUtf16AndUtf8)
{
    const std::string texts[] = {"", "plain", "Distacco carico àèé", "€ 100", "clef \xF0\x9D\x84\x9E"};
    for (const std::string &t : texts)
        EXPECT_EQ(toUtf8(fromUtf8(t).c_str()), t);
    EXPECT_EQ(fromUtf8("\xE2\x82\xAC"), u"\u20AC");
    EXPECT_EQ(fromUtf8("\xF0\x9D\x84\x9E"), u"\U0001D11E");
    // Bad bytes: a lone continuation, a cut sequence, an overlong form, a surrogate.
    EXPECT_EQ(fromUtf8("a\x80" "b"), u"a\uFFFDb");
    EXPECT_EQ(fromUtf8("a\xE2\x82"), u"a\uFFFD\uFFFD");
    EXPECT_EQ(fromUtf8("\xC0\xAF"), u"\uFFFD\uFFFD");
    EXPECT_EQ(fromUtf8("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");
    const char16_t lone[] = {u'x', 0xD800, u'y', 0};
    EXPECT_EQ(toUtf8(lone), "x\xEF\xBF\xBDy");
    EXPECT_EQ(toUtf8(static_cast<const char16_t *>(nullptr)), "");
}

TEST(XmlNavigation, MatchesNamesExactlyAndTreatsNullAsEmpty)
{
    XmlDocument doc = parse("<SCL xmlns:x='urn:x'><!-- c --><x:IED name='p'/><IED name='a' e=''/>"
                            "text<IED name='b'/><Other/></SCL>");
    ASSERT_TRUE(doc.ok());
    DOMElement *first = firstChildElement(doc.root(), u"IED");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(attribute(first, u"name"), "a");
    EXPECT_EQ(nodeName(firstChildElement(doc.root())), "x:IED");
    DOMElement *second = nextSiblingElement(first, u"IED");
    EXPECT_EQ(attribute(second, u"name"), "b");
    EXPECT_EQ(nextSiblingElement(second, u"IED"), nullptr);
    EXPECT_EQ(nodeName(nextSiblingElement(second)), "Other");
    EXPECT_EQ(firstChildElement(doc.root(), u"ied"), nullptr);

    EXPECT_EQ(attribute(first, u"missing"), "");
    EXPECT_FALSE(hasAttribute(first, u"missing"));
    EXPECT_EQ(attribute(first, u"e"), "");
    EXPECT_TRUE(hasAttribute(first, u"e"));
    EXPECT_FALSE(setExistingAttribute(first, u"missing", "v"));
    EXPECT_FALSE(hasAttribute(first, u"missing"));
    EXPECT_TRUE(setExistingAttribute(first, u"e", "\xC3\xA8"));
    EXPECT_EQ(attribute(first, u"e"), "\xC3\xA8");

    EXPECT_EQ(firstChildElement(nullptr, u"IED"), nullptr);
    EXPECT_EQ(nextSiblingElement(nullptr), nullptr);
    EXPECT_EQ(attribute(nullptr, u"name"), "");
    EXPECT_EQ(nodeName(nullptr), "");
}

TEST(XmlWriter, WritesAnEditedDocumentIndentedAndReadableAgain)
{
    XmlDocument doc = parse("<?xml version='1.0'?><SCL><IED name='a' desc='x'><AccessPoint name='P1'/></IED></SCL>");
    ASSERT_TRUE(doc.ok());
    ASSERT_TRUE(setExistingAttribute(firstChildElement(doc.root(), u"IED"), u"desc", "caf\xC3\xA8 <&>"));
    const auto dir = std::filesystem::temp_directory_path() / ("xmlwriter_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "out.cid").string();
    writeDocumentToFile(doc, path);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\n  <IED"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("UTF-8"), std::string::npos);
    XmlDocument back = XmlDocument::parseFile(path);
    ASSERT_TRUE(back.ok()) << back.firstError();
    EXPECT_EQ(attribute(firstChildElement(back.root(), u"IED"), u"desc"), "caf\xC3\xA8 <&>");
    EXPECT_THROW(writeDocumentToFile(doc, (dir / "missing" / "out.cid").string()), platform::IoError);
    std::filesystem::remove_all(dir);
}

TEST(XmlBuilder, ANewDocumentDeclaresEachNamespaceOnceAndReadsBack)
{
    XmlDocument doc = XmlDocument::create("urn:a", "Root");
    ASSERT_TRUE(doc.ok());
    setAttribute(doc.root(), "xmlns:p", "urn:p");
    setAttribute(doc.root(), "name", "caf\xC3\xA8 <&>");
    DOMElement *plain = appendElementNS(doc.root(), "urn:a", "Child");
    DOMElement *prefixed = appendElementNS(plain, "urn:p", "p:Leaf");
    setAttribute(prefixed, "v", "1");
    const std::string text = serializeDocument(doc);
    // Declared on the root only: no xmlns="" or second xmlns:p further down.
    EXPECT_EQ(text.find("xmlns=\"\""), std::string::npos) << text;
    EXPECT_EQ(text.find("xmlns:p", text.find("<Child")), std::string::npos) << text;
    XmlDocument back = parse(text);
    ASSERT_TRUE(back.ok()) << back.firstError();
    EXPECT_EQ(attribute(back.root(), u"name"), "caf\xC3\xA8 <&>");
    const DOMElement *leaf = firstChildElement(firstChildElement(back.root(), u"Child"), u"p:Leaf");
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(toUtf8(leaf->getNamespaceURI()), "urn:p");
    EXPECT_EQ(attribute(leaf, u"v"), "1");
}
