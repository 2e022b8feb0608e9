#include "platform/xml/Xml.h"

#include "platform/core/Error.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/LocalFileFormatTarget.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLAttr.hpp>
#include <xercesc/framework/XMLElementDecl.hpp>
#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLEntityResolver.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLResourceIdentifier.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace platform::xml {

using namespace xercesc;

XmlPlatform::XmlPlatform()
{
    try {
        XMLPlatformUtils::Initialize();
    } catch (const XMLException &e) {
        throw Error("the XML parser cannot start: " + toUtf8(e.getMessage()));
    }
}

XmlPlatform::~XmlPlatform()
{
    XMLPlatformUtils::Terminate();
}

std::string XmlMessage::describe() const
{
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + text;
}

namespace {

class Collector : public ErrorHandler
{
public:
    explicit Collector(std::vector<XmlMessage> &out) : m_out(out) {}
    void warning(const SAXParseException &e) override { add(XmlMessage::Level::Warning, e); }
    void error(const SAXParseException &e) override { add(XmlMessage::Level::Error, e); }
    void fatalError(const SAXParseException &e) override { add(XmlMessage::Level::Fatal, e); }
    void resetErrors() override {}

private:
    void add(XmlMessage::Level level, const SAXParseException &e)
    {
        // A hostile file can raise one error per element; a hundred tell enough.
        if (m_out.size() >= 100 && level != XmlMessage::Level::Fatal)
            return;
        m_out.push_back({level, e.getLineNumber(), e.getColumnNumber(), toUtf8(e.getMessage())});
    }
    std::vector<XmlMessage> &m_out;
};

// Every external DTD, entity or schema is read as empty: outside input never makes the parser
// open a file or a connection.
class EmptyResolver : public XMLEntityResolver
{
public:
    explicit EmptyResolver(std::vector<XmlMessage> &out) : m_out(out) {}
    InputSource *resolveEntity(XMLResourceIdentifier *id) override
    {
        const XMLCh *system = id ? id->getSystemId() : nullptr;
        if (m_out.size() < 100)
            m_out.push_back({XmlMessage::Level::Warning, 0, 0,
                             "external resource not loaded: " + toUtf8(system ? system : u"")});
        static const XMLByte nothing[1] = {0};
        return new MemBufInputSource(nothing, 0, system ? system : u"", false);
    }

private:
    std::vector<XmlMessage> &m_out;
};

struct TooDeep
{
};

struct TooMuchText
{
};

// The text a document hands over (character data and attribute values) may be its own size
// plus what entities and attribute defaults add, within the limit.
class TextBudget
{
public:
    TextBudget(std::size_t documentSize, std::size_t maxEntityText)
        : m_left(documentSize + maxEntityText)
    {
    }
    void take(std::size_t characters)
    {
        if (characters > m_left)
            throw TooMuchText{};
        m_left -= characters;
    }
    void takeAttributes(const RefVectorOf<XMLAttr> &attributes, XMLSize_t count)
    {
        for (XMLSize_t i = 0; i < count; ++i)
            take(XMLString::stringLen(attributes.elementAt(i)->getValue()));
    }
    void takeAttributes(const Attributes &attributes)
    {
        for (XMLSize_t i = 0; i < attributes.getLength(); ++i)
            take(XMLString::stringLen(attributes.getValue(i)));
    }

private:
    std::size_t m_left;
};

std::string tooMuchTextMessage(const XmlLimits &limits)
{
    return "the document's entities and attribute defaults add more than " +
           std::to_string(limits.maxEntityText) + " characters to its text";
}

struct PrologRead
{
};

// Reads a document up to its root element for the longest replacement text its internal subset
// declares (general and parameter entities), and whether every expansion would add exactly that
// many characters of text: entities all of one length, holding no reference, markup or blank
// (blanks may be collapsed in an attribute), no external entity and no declared default (an
// expansion in a default the document never takes adds nothing).
class EntitySurvey : public DefaultHandler
{
public:
    std::size_t longest = 0;
    bool uniform = true;
    void internalEntityDecl(const XMLCh *const, const XMLCh *const value) override
    {
        const std::size_t length = XMLString::stringLen(value);
        if (m_seen && length != longest)
            uniform = false;
        for (const XMLCh *c = value; *c; ++c)
            if (*c == u'&' || *c == u'<' || *c == u'%' || *c == u' ' || *c == u'\t' ||
                *c == u'\n' || *c == u'\r')
                uniform = false;
        longest = std::max(longest, length);
        m_seen = true;
    }
    void externalEntityDecl(const XMLCh *const, const XMLCh *const, const XMLCh *const) override
    {
        uniform = false;
    }
    void attributeDecl(const XMLCh *const, const XMLCh *const, const XMLCh *const,
                       const XMLCh *const, const XMLCh *const) override
    {
        uniform = false;
    }
    void startElement(const XMLCh *const, const XMLCh *const, const XMLCh *const,
                      const Attributes &) override
    {
        throw PrologRead{};
    }

private:
    bool m_seen = false;
};

void configure(SAX2XMLReaderImpl &reader, XMLEntityResolver &resolver, SecurityManager &security,
               ErrorHandler &errors)
{
    reader.setFeature(XMLUni::fgSAX2CoreValidation, false);
    reader.setFeature(XMLUni::fgXercesDynamic, false);
    reader.setFeature(XMLUni::fgSAX2CoreNameSpaces, true);
    reader.setFeature(XMLUni::fgXercesSchema, false);
    reader.setFeature(XMLUni::fgXercesLoadSchema, false);
    reader.setFeature(XMLUni::fgXercesLoadExternalDTD, false);
    reader.setFeature(XMLUni::fgXercesSkipDTDValidation, true);
    reader.setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
    reader.setXMLEntityResolver(&resolver);
    reader.setProperty(XMLUni::fgXercesSecurityManager, &security);
    reader.setErrorHandler(&errors);
    reader.setExitOnFirstFatalError(true);
}

// The expansion count the parse proper runs with, and what going past it says.
struct ExpansionBound
{
    unsigned limit = 0;
    std::size_t longest = 0; // the longest replacement text
    bool exact = false;      // every expansion adds exactly `longest` characters
};

// Each expansion adds at most the longest replacement text: with that known beforehand, the
// count of expansions bounds the text they add too, before any of it is built (an attribute
// value is put together whole before anyone sees it). The parser allows exactly as many
// expansions as its limit, so n uses of the longest entity pass while n times its length is
// within the bound.
ExpansionBound expansionLimit(const char *data, std::size_t size, const XmlLimits &limits)
{
    std::vector<XmlMessage> ignored; // the parse proper reports what is wrong
    Collector collector{ignored};
    EmptyResolver resolver{ignored};
    SecurityManager security;
    security.setEntityExpansionLimit(limits.maxEntityExpansions);
    EntitySurvey survey;
    {
        auto reader = std::make_unique<SAX2XMLReaderImpl>();
        configure(*reader, resolver, security, collector);
        reader->setContentHandler(&survey);
        reader->setDeclarationHandler(&survey);
        MemBufInputSource source(reinterpret_cast<const XMLByte *>(data), size, u"buffer",
                                 false);
        try {
            reader->parse(source);
        } catch (const PrologRead &) {
        } catch (const XMLException &) {
        } catch (const SAXException &) {
        } catch (const std::bad_alloc &) {
        }
    }
    if (survey.longest == 0)
        return {limits.maxEntityExpansions, 0, false};
    return {unsigned(std::min<std::size_t>(limits.maxEntityExpansions,
                                           limits.maxEntityText / survey.longest)),
            survey.longest, survey.uniform};
}

// The parser's refusal of one expansion too many, told as the text bound when the count was
// lowered for it: as a fact when every expansion adds the same text, else as what the count
// stands for.
void tellLoweredExpansionLimit(std::vector<XmlMessage> &messages, const ExpansionBound &bound,
                               const XmlLimits &limits)
{
    if (bound.limit >= limits.maxEntityExpansions)
        return;
    for (XmlMessage &m : messages)
        if (m.level == XmlMessage::Level::Fatal &&
            m.text.find("entity expansions") != std::string::npos)
            m.text = bound.exact
                         ? tooMuchTextMessage(limits)
                         : "the document uses its entities more than " +
                               std::to_string(bound.limit) + " times; entities of up to " +
                               std::to_string(bound.longest) +
                               " characters used that often may add more than " +
                               std::to_string(limits.maxEntityText) + " characters to its text";
}

// Counts open elements while the document is read and stops the parse as soon as they nest
// deeper than the bound, before a hostile file has cost anything.
class BoundedParser : public XercesDOMParser
{
public:
    BoundedParser(unsigned maxDepth, TextBudget budget)
        : m_limit(std::size_t(maxDepth) + 1), m_text(budget)
    {
    }

    void startElement(const XMLElementDecl &decl, const unsigned int urlId, const XMLCh *const prefix,
                      const RefVectorOf<XMLAttr> &attributes, const XMLSize_t count,
                      const bool isEmpty, const bool isRoot) override
    {
        if (m_open + 1 > m_limit)
            throw TooDeep{};
        m_text.takeAttributes(attributes, count);
        if (!isEmpty)
            ++m_open;
        XercesDOMParser::startElement(decl, urlId, prefix, attributes, count, isEmpty, isRoot);
    }

    void docCharacters(const XMLCh *const chars, const XMLSize_t length,
                       const bool cdataSection) override
    {
        m_text.take(length);
        XercesDOMParser::docCharacters(chars, length, cdataSection);
    }

    void ignorableWhitespace(const XMLCh *const chars, const XMLSize_t length,
                             const bool cdataSection) override
    {
        m_text.take(length);
        XercesDOMParser::ignorableWhitespace(chars, length, cdataSection);
    }

    void endElement(const XMLElementDecl &decl, const unsigned int urlId, const bool isRoot,
                    const XMLCh *const prefix) override
    {
        if (m_open > 0)
            --m_open;
        XercesDOMParser::endElement(decl, urlId, isRoot, prefix);
    }

private:
    std::size_t m_limit;
    std::size_t m_open = 0;
    TextBudget m_text;
};

} // namespace

struct XmlDocument::Private
{
    XmlPlatform platform;
    std::vector<XmlMessage> messages;
    Collector collector{messages};
    EmptyResolver resolver{messages};
    SecurityManager security;
    std::unique_ptr<BoundedParser> parser;
    DOMDocument *document = nullptr;
    bool created = false; // made by create(), released by us rather than by a parser

    void refuse(std::string text)
    {
        messages.push_back({XmlMessage::Level::Fatal, 0, 0, std::move(text)});
        document = nullptr;
        parser.reset();
    }
};

XmlDocument::XmlDocument() : d(std::make_unique<Private>()) {}
XmlDocument::XmlDocument(XmlDocument &&) noexcept = default;
XmlDocument &XmlDocument::operator=(XmlDocument &&) noexcept = default;
XmlDocument::~XmlDocument()
{
    if (d && d->created && d->document)
        d->document->release();
    if (d)
        d->parser.reset(); // the document goes with its parser, before the platform ends
}

XmlDocument XmlDocument::create(std::string_view namespaceUri, std::string_view rootName)
{
    XmlDocument doc;
    DOMImplementation *impl = DOMImplementationRegistry::getDOMImplementation(u"LS");
    if (!impl)
        throw Error("the XML DOM is not available");
    try {
        const XmlString ns = fromUtf8(namespaceUri), name = fromUtf8(rootName);
        doc.d->document =
            impl->createDocument(ns.empty() ? nullptr : ns.c_str(), name.c_str(), nullptr);
        doc.d->created = true;
    } catch (const DOMException &e) {
        throw Error("cannot make an XML document: " + toUtf8(e.getMessage()));
    }
    return doc;
}

XmlDocument XmlDocument::parse(const char *data, std::size_t size, const XmlLimits &limits)
{
    XmlDocument doc;
    Private &p = *doc.d;
    if (size > limits.maxBytes) {
        p.refuse("the document is larger than " + std::to_string(limits.maxBytes) + " bytes");
        return doc;
    }
    const ExpansionBound expansions = expansionLimit(data, size, limits);
    p.parser = std::make_unique<BoundedParser>(limits.maxDepth,
                                               TextBudget(size, limits.maxEntityText));
    XercesDOMParser &parser = *p.parser;
    parser.setValidationScheme(XercesDOMParser::Val_Never);
    parser.setDoNamespaces(true);
    parser.setDoSchema(false);
    parser.setLoadSchema(false);
    parser.setLoadExternalDTD(false);
    parser.setSkipDTDValidation(true);
    parser.setDisableDefaultEntityResolution(true);
    parser.setXMLEntityResolver(&p.resolver);
    parser.setCreateEntityReferenceNodes(false);
    parser.setCreateCommentNodes(true);
    p.security.setEntityExpansionLimit(expansions.limit);
    parser.setSecurityManager(&p.security);
    parser.setErrorHandler(&p.collector);
    parser.setExitOnFirstFatalError(true);

    MemBufInputSource source(reinterpret_cast<const XMLByte *>(data), size, u"buffer", false);
    try {
        parser.parse(source);
    } catch (const XMLException &e) {
        p.refuse(toUtf8(e.getMessage()));
        return doc;
    } catch (const DOMException &e) {
        p.refuse(toUtf8(e.getMessage()));
        return doc;
    } catch (const TooDeep &) {
        p.refuse("elements are nested deeper than " + std::to_string(limits.maxDepth) + " levels");
        return doc;
    } catch (const TooMuchText &) {
        p.refuse(tooMuchTextMessage(limits));
        return doc;
    } catch (const std::bad_alloc &) {
        p.refuse("out of memory while reading the document");
        return doc;
    }
    tellLoweredExpansionLimit(p.messages, expansions, limits);
    for (const XmlMessage &m : p.messages)
        if (m.level == XmlMessage::Level::Fatal) {
            p.document = nullptr;
            p.parser.reset();
            return doc;
        }
    p.document = parser.getDocument();
    if (!p.document || !p.document->getDocumentElement()) {
        p.refuse("the document has no root element");
        return doc;
    }
    return doc;
}

namespace {

// The whole file within the size bound; the reason in error when it cannot be had.
bool readWholeFile(const std::string &path, const XmlLimits &limits, std::string &bytes,
                   std::string &error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    if (length < 0 || std::uint64_t(length) > limits.maxBytes) {
        error = length < 0 ? "cannot read " + path
                           : "the document is larger than " + std::to_string(limits.maxBytes) +
                                 " bytes";
        return false;
    }
    in.seekg(0);
    bytes.assign(std::size_t(length), '\0');
    if (!in.read(bytes.data(), length)) {
        error = "cannot read " + path;
        return false;
    }
    return true;
}

} // namespace

XmlDocument XmlDocument::parseFile(const std::string &path, const XmlLimits &limits)
{
    std::string bytes, error;
    if (!readWholeFile(path, limits, bytes, error)) {
        XmlDocument doc;
        doc.d->refuse(error);
        return doc;
    }
    return parse(bytes.data(), bytes.size(), limits);
}

bool XmlDocument::ok() const { return d && d->document; }
DOMDocument *XmlDocument::document() const { return d ? d->document : nullptr; }
DOMElement *XmlDocument::root() const { return d && d->document ? d->document->getDocumentElement() : nullptr; }
const std::vector<XmlMessage> &XmlDocument::messages() const { return d->messages; }

std::string XmlDocument::firstError() const
{
    for (const XmlMessage &m : d->messages)
        if (m.level != XmlMessage::Level::Warning)
            return m.describe();
    return {};
}

// ---- events ----

std::string XmlAttributeList::value(const char16_t *name) const
{
    const XMLCh *v = m_attributes.getValue(name);
    return v ? toUtf8(v) : std::string();
}

std::string XmlEventResult::firstError() const
{
    for (const XmlMessage &m : messages)
        if (m.level != XmlMessage::Level::Warning)
            return m.describe();
    return {};
}

namespace {

// Hands the parser's events on, bounding the depth as BoundedParser does.
class EventRelay : public DefaultHandler
{
public:
    EventRelay(XmlEventHandler &handler, unsigned maxDepth, TextBudget budget)
        : m_handler(handler), m_limit(std::size_t(maxDepth) + 1), m_text(budget)
    {
    }
    bool sawRoot() const { return m_sawRoot; }

    void startElement(const XMLCh *const, const XMLCh *const, const XMLCh *const qname,
                      const Attributes &attributes) override
    {
        if (m_open + 1 > m_limit)
            throw TooDeep{};
        m_text.takeAttributes(attributes);
        ++m_open;
        m_sawRoot = true;
        m_handler.startElement(qname, XmlAttributeList(attributes));
    }
    void endElement(const XMLCh *const, const XMLCh *const, const XMLCh *const qname) override
    {
        if (m_open > 0)
            --m_open;
        m_handler.endElement(qname);
    }
    void characters(const XMLCh *const text, const XMLSize_t length) override
    {
        m_text.take(length);
        m_handler.characters(text, length);
    }
    void ignorableWhitespace(const XMLCh *const text, const XMLSize_t length) override
    {
        m_text.take(length);
        m_handler.characters(text, length);
    }

private:
    XmlEventHandler &m_handler;
    std::size_t m_limit;
    std::size_t m_open = 0;
    bool m_sawRoot = false;
    TextBudget m_text;
};

} // namespace

XmlEventResult readEvents(const char *data, std::size_t size, XmlEventHandler &handler,
                          const XmlLimits &limits)
{
    XmlEventResult result;
    const auto refuse = [&result](std::string text) {
        result.messages.push_back({XmlMessage::Level::Fatal, 0, 0, std::move(text)});
        result.ok = false;
        return result;
    };
    if (size > limits.maxBytes)
        return refuse("the document is larger than " + std::to_string(limits.maxBytes) + " bytes");
    XmlPlatform platform; // outlives the reader below
    Collector collector{result.messages};
    EmptyResolver resolver{result.messages};
    SecurityManager security;
    const ExpansionBound expansions = expansionLimit(data, size, limits);
    security.setEntityExpansionLimit(expansions.limit);
    EventRelay relay(handler, limits.maxDepth, TextBudget(size, limits.maxEntityText));
    auto reader = std::make_unique<SAX2XMLReaderImpl>();
    configure(*reader, resolver, security, collector);
    reader->setContentHandler(&relay);

    MemBufInputSource source(reinterpret_cast<const XMLByte *>(data), size, u"buffer", false);
    try {
        reader->parse(source);
    } catch (const XMLException &e) {
        return refuse(toUtf8(e.getMessage()));
    } catch (const SAXException &e) {
        return refuse(toUtf8(e.getMessage()));
    } catch (const TooDeep &) {
        return refuse("elements are nested deeper than " + std::to_string(limits.maxDepth) +
                      " levels");
    } catch (const TooMuchText &) {
        return refuse(tooMuchTextMessage(limits));
    } catch (const std::bad_alloc &) {
        return refuse("out of memory while reading the document");
    }
    tellLoweredExpansionLimit(result.messages, expansions, limits);
    for (const XmlMessage &m : result.messages)
        if (m.level == XmlMessage::Level::Fatal)
            return result;
    if (!relay.sawRoot())
        return refuse("the document has no root element");
    result.ok = true;
    return result;
}

XmlEventResult readFileEvents(const std::string &path, XmlEventHandler &handler,
                              const XmlLimits &limits)
{
    std::string bytes, error;
    if (!readWholeFile(path, limits, bytes, error)) {
        XmlEventResult result;
        result.messages.push_back({XmlMessage::Level::Fatal, 0, 0, std::move(error)});
        return result;
    }
    return readEvents(bytes.data(), bytes.size(), handler, limits);
}

namespace {

// Pretty-printed UTF-8 onto target.
void serializeTo(const XmlDocument &document, XMLFormatTarget &target, const std::string &what)
{
    if (!document.ok())
        throw IoError("no document to write to " + what);
    DOMImplementation *impl = DOMImplementationRegistry::getDOMImplementation(u"LS");
    if (!impl)
        throw IoError("the XML writer is not available");
    std::unique_ptr<DOMLSSerializer, void (*)(DOMLSSerializer *)> writer(
        impl->createLSSerializer(), [](DOMLSSerializer *w) { w->release(); });
    std::unique_ptr<DOMLSOutput, void (*)(DOMLSOutput *)> output(impl->createLSOutput(),
                                                                 [](DOMLSOutput *o) { o->release(); });
    if (writer->getDomConfig()->canSetParameter(XMLUni::fgDOMWRTFormatPrettyPrint, true))
        writer->getDomConfig()->setParameter(XMLUni::fgDOMWRTFormatPrettyPrint, true);
    output->setEncoding(u"UTF-8");
    try {
        output->setByteStream(&target);
        if (!writer->write(document.document(), output.get()))
            throw IoError("cannot write " + what);
        target.flush();
    } catch (const XMLException &e) {
        throw IoError("cannot write " + what + ": " + toUtf8(e.getMessage()));
    } catch (const DOMException &e) {
        throw IoError("cannot write " + what + ": " + toUtf8(e.getMessage()));
    }
}

} // namespace

void writeDocumentToFile(const XmlDocument &document, const std::string &path)
{
    if (!document.ok())
        throw IoError("no document to write to " + path);
    try {
        const XmlString name = fromUtf8(path);
        LocalFileFormatTarget target(name.c_str());
        serializeTo(document, target, path);
    } catch (const XMLException &e) {
        throw IoError("cannot write " + path + ": " + toUtf8(e.getMessage()));
    }
}

std::string serializeDocument(const XmlDocument &document)
{
    MemBufFormatTarget target;
    serializeTo(document, target, "memory");
    return std::string(reinterpret_cast<const char *>(target.getRawBuffer()), target.getLen());
}

// ---- text ----

std::string toUtf8(const char16_t *text, std::size_t length)
{
    std::string out;
    out.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        char32_t c = text[i];
        if (c < 0x80) {
            out.push_back(char(c));
            continue;
        }
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x800) {
            out.push_back(char(0xC0 | (c >> 6)));
        } else if (c < 0x10000) {
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (c >> 18)));
            out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        }
        out.push_back(char(0x80 | (c & 0x3F)));
    }
    return out;
}

std::string toUtf8(const char16_t *text)
{
    if (!text)
        return {};
    std::size_t n = 0;
    while (text[n])
        ++n;
    return toUtf8(text, n);
}

XmlString fromUtf8(std::string_view text)
{
    XmlString out;
    out.reserve(text.size());
    const auto *s = reinterpret_cast<const unsigned char *>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char b = s[i];
        char32_t c = 0xFFFD;
        std::size_t len = 1;
        if (b < 0x80) {
            c = b;
        } else {
            std::size_t need = 0;
            char32_t min = 0;
            if ((b & 0xE0) == 0xC0) { need = 1; c = b & 0x1F; min = 0x80; }
            else if ((b & 0xF0) == 0xE0) { need = 2; c = b & 0x0F; min = 0x800; }
            else if ((b & 0xF8) == 0xF0) { need = 3; c = b & 0x07; min = 0x10000; }
            bool good = need > 0 && i + need < n + 1;
            for (std::size_t k = 1; good && k <= need; ++k) {
                if (i + k >= n || (s[i + k] & 0xC0) != 0x80)
                    good = false;
                else
                    c = (c << 6) | (s[i + k] & 0x3F);
            }
            if (good && c >= min && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF))
                len = need + 1;
            else
                c = 0xFFFD;
        }
        i += len;
        if (c >= 0x10000) {
            c -= 0x10000;
            out.push_back(char16_t(0xD800 + (c >> 10)));
            out.push_back(char16_t(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(char16_t(c));
        }
    }
    return out;
}

// ---- navigation ----

namespace {
bool sameName(const DOMNode *node, const char16_t *name)
{
    const XMLCh *n = node->getNodeName();
    if (!n)
        return false;
    while (*n && *n == *name) {
        ++n;
        ++name;
    }
    return *n == *name;
}
} // namespace

std::string nodeName(const DOMNode *node)
{
    return node ? toUtf8(node->getNodeName()) : std::string();
}

bool hasName(const DOMNode *node, const char16_t *name)
{
    return node && sameName(node, name);
}

DOMElement *firstChildElement(const DOMNode *node)
{
    if (!node)
        return nullptr;
    for (DOMNode *c = node->getFirstChild(); c; c = c->getNextSibling())
        if (c->getNodeType() == DOMNode::ELEMENT_NODE)
            return static_cast<DOMElement *>(c);
    return nullptr;
}

DOMElement *firstChildElement(const DOMNode *node, const char16_t *name)
{
    if (!node)
        return nullptr;
    for (DOMNode *c = node->getFirstChild(); c; c = c->getNextSibling())
        if (c->getNodeType() == DOMNode::ELEMENT_NODE && sameName(c, name))
            return static_cast<DOMElement *>(c);
    return nullptr;
}

DOMElement *nextSiblingElement(const DOMNode *node)
{
    if (!node)
        return nullptr;
    for (DOMNode *c = node->getNextSibling(); c; c = c->getNextSibling())
        if (c->getNodeType() == DOMNode::ELEMENT_NODE)
            return static_cast<DOMElement *>(c);
    return nullptr;
}

DOMElement *nextSiblingElement(const DOMNode *node, const char16_t *name)
{
    if (!node)
        return nullptr;
    for (DOMNode *c = node->getNextSibling(); c; c = c->getNextSibling())
        if (c->getNodeType() == DOMNode::ELEMENT_NODE && sameName(c, name))
            return static_cast<DOMElement *>(c);
    return nullptr;
}

std::string attribute(const DOMElement *element, const char16_t *name)
{
    if (!element)
        return {};
    const DOMAttr *a = element->getAttributeNode(name);
    return a ? toUtf8(a->getValue()) : std::string();
}

bool hasAttribute(const DOMElement *element, const char16_t *name)
{
    return element && element->getAttributeNode(name);
}

bool setExistingAttribute(DOMElement *element, const char16_t *name, std::string_view value)
{
    if (!element)
        return false;
    DOMAttr *a = element->getAttributeNode(name);
    if (!a)
        return false;
    a->setValue(fromUtf8(value).c_str());
    return true;
}

std::string textContent(const DOMNode *node)
{
    return node ? toUtf8(node->getTextContent()) : std::string();
}

DOMElement *appendElement(DOMNode *parent, std::string_view name)
{
    DOMDocument *doc = parent->getNodeType() == DOMNode::DOCUMENT_NODE
                           ? static_cast<DOMDocument *>(parent)
                           : parent->getOwnerDocument();
    DOMElement *e = doc->createElement(fromUtf8(name).c_str());
    parent->appendChild(e);
    return e;
}

DOMElement *appendElementNS(DOMNode *parent, std::string_view namespaceUri,
                            std::string_view qualifiedName)
{
    DOMDocument *doc = parent->getNodeType() == DOMNode::DOCUMENT_NODE
                           ? static_cast<DOMDocument *>(parent)
                           : parent->getOwnerDocument();
    DOMElement *e =
        doc->createElementNS(fromUtf8(namespaceUri).c_str(), fromUtf8(qualifiedName).c_str());
    parent->appendChild(e);
    return e;
}

void setAttribute(DOMElement *element, std::string_view name, std::string_view value)
{
    // A namespace declaration is one for the writer too, so it declares nothing twice.
    if (name == "xmlns" || name.starts_with("xmlns:"))
        element->setAttributeNS(XMLUni::fgXMLNSURIName, fromUtf8(name).c_str(),
                                fromUtf8(value).c_str());
    else
        element->setAttribute(fromUtf8(name).c_str(), fromUtf8(value).c_str());
}

} // namespace platform::xml
