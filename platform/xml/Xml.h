// The project's one door to Xerces-C: parsers made with the settings outside input needs, texts
// between the parser's UTF-16 and our UTF-8, and the parser's diagnostics as plain messages.
#pragma once

#include <xercesc/util/XercesDefs.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

XERCES_CPP_NAMESPACE_BEGIN
class Attributes;
class DOMDocument;
class DOMElement;
class DOMNode;
XERCES_CPP_NAMESPACE_END

namespace platform::xml {

using xercesc::DOMDocument;
using xercesc::DOMElement;
using xercesc::DOMNode;
using XmlString = std::u16string;

// Keeps the Xerces platform initialised while it lives; nests (Xerces counts the calls).
// Throws platform::Error when the platform cannot start.
class XmlPlatform
{
public:
    XmlPlatform();
    ~XmlPlatform();
    XmlPlatform(const XmlPlatform &) = delete;
    XmlPlatform &operator=(const XmlPlatform &) = delete;
};

struct XmlMessage
{
    enum class Level { Warning, Error, Fatal };
    Level level = Level::Warning;
    unsigned long long line = 0;
    unsigned long long column = 0;
    std::string text;
    // "line 3, column 7: <text>"
    std::string describe() const;
};

// Bounds on what one document may cost. The defaults are far above any real SCL or XML
// configuration file.
struct XmlLimits
{
    std::size_t maxBytes = std::size_t(256) << 20;
    unsigned maxDepth = 256;
    unsigned maxEntityExpansions = 10000;
    // What entity expansions and declared attribute defaults may add to the document's own
    // bytes, in characters of text and attribute values: a few uses of one large entity stay
    // within the expansion count and still grow the document without bound.
    std::size_t maxExpandedText = std::size_t(16) << 20;
};

// One parsed document. Parsing never loads anything from outside the given bytes: no external
// DTD or entity (each is read as empty and reported as a warning), no schema, no network; the
// internal subset is read but its entity expansions are bounded. Validation is off.
class XmlDocument
{
public:
    // A document that is not well-formed, too big or too deep gives ok() false with the reason
    // in messages(); nothing of it is kept.
    static XmlDocument parse(const char *data, std::size_t size, const XmlLimits &limits = {});
    static XmlDocument parse(std::string_view bytes, const XmlLimits &limits = {})
    {
        return parse(bytes.data(), bytes.size(), limits);
    }
    // Reads the file first; a file that cannot be read gives ok() false with a message.
    static XmlDocument parseFile(const std::string &path, const XmlLimits &limits = {});
    // A new document holding only its root element, in the namespace when one is given.
    // Throws platform::Error when the DOM cannot make it.
    static XmlDocument create(std::string_view namespaceUri, std::string_view rootName);

    XmlDocument(XmlDocument &&) noexcept;
    XmlDocument &operator=(XmlDocument &&) noexcept;
    ~XmlDocument();

    bool ok() const;
    // The root element, whatever comes before it (declaration, processing instructions,
    // DOCTYPE, comments); null when there is no document.
    DOMElement *root() const;
    DOMDocument *document() const;
    const std::vector<XmlMessage> &messages() const;
    // The first message of level Error or Fatal, empty when there is none.
    std::string firstError() const;

private:
    XmlDocument();
    struct Private;
    std::unique_ptr<Private> d;
};

// The attributes of one element while its start is reported.
class XmlAttributeList
{
public:
    explicit XmlAttributeList(const xercesc::Attributes &attributes) : m_attributes(attributes) {}
    // The value of the attribute of that (qualified) name, empty when the element has none.
    std::string value(const char16_t *name) const;

private:
    const xercesc::Attributes &m_attributes;
};

// What an event read reports, in document order. Names are qualified names as the document
// spells them; text comes in pieces (character data, CDATA, expanded entities).
class XmlEventHandler
{
public:
    virtual ~XmlEventHandler() = default;
    virtual void startElement(const char16_t *name, const XmlAttributeList &attributes) = 0;
    virtual void endElement(const char16_t *name) = 0;
    virtual void characters(const char16_t *text, std::size_t length) = 0;
};

struct XmlEventResult
{
    // False when the bytes are not a well-formed document within the limits; what the handler
    // was told up to then is not to be used.
    bool ok = false;
    std::vector<XmlMessage> messages;
    // The first message of level Error or Fatal, empty when there is none.
    std::string firstError() const;
};

// Reads a document as events, without building it: the same settings and limits as
// XmlDocument::parse, so outside input is safe on either road.
XmlEventResult readEvents(const char *data, std::size_t size, XmlEventHandler &handler,
                          const XmlLimits &limits = {});
XmlEventResult readFileEvents(const std::string &path, XmlEventHandler &handler,
                              const XmlLimits &limits = {});

// Writes the document, pretty printed, in UTF-8 to a file (replaced when it exists). Throws
// platform::IoError when the file cannot be written.
void writeDocumentToFile(const XmlDocument &document, const std::string &path);
// The same document as UTF-8 bytes, for callers that place the file themselves.
std::string serializeDocument(const XmlDocument &document);

// Text conversion. Invalid UTF-8 bytes become U+FFFD; lone surrogates likewise.
std::string toUtf8(const char16_t *text);
std::string toUtf8(const char16_t *text, std::size_t length);
XmlString fromUtf8(std::string_view text);

// Navigation over elements; a null node behaves as one without children, siblings or
// attributes. Names compare exactly as the parser reports them (a prefix is part of the name).
std::string nodeName(const DOMNode *node);
DOMElement *firstChildElement(const DOMNode *node);
DOMElement *firstChildElement(const DOMNode *node, const char16_t *name);
DOMElement *nextSiblingElement(const DOMNode *node);
DOMElement *nextSiblingElement(const DOMNode *node, const char16_t *name);
bool hasName(const DOMNode *node, const char16_t *name);
// The attribute's value, empty when the element has none.
std::string attribute(const DOMElement *element, const char16_t *name);
bool hasAttribute(const DOMElement *element, const char16_t *name);
// Sets an attribute only when the element already has it; returns whether it did.
bool setExistingAttribute(DOMElement *element, const char16_t *name, std::string_view value);
std::string textContent(const DOMNode *node);

// Building: a new element of that (qualified) name, without namespace, appended to parent; an
// attribute set by its plain name, replacing an earlier value (an "xmlns" or "xmlns:p" one is a
// namespace declaration).
DOMElement *appendElement(DOMNode *parent, std::string_view name);
// The same in a namespace (the name's prefix, if any, is the one declared for it).
DOMElement *appendElementNS(DOMNode *parent, std::string_view namespaceUri,
                            std::string_view qualifiedName);
void setAttribute(DOMElement *element, std::string_view name, std::string_view value);

} // namespace platform::xml
