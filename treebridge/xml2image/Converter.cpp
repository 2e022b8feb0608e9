#include "treebridge/xml2image/Converter.h"

#include "treebridge/xml2image/CConvContext.h"
#include "treebridge/xml2image/ImageWriter.h"
#include "treebridge/xml2image/Readers.h"

#include "platform/core/Error.h"
#include "platform/xml/Xml.h"

#include <cstdio>
#include <new>
#include <optional>

namespace treebridge {
namespace {

const char *typeText(platform::xml::XmlMessage::Level level)
{
    switch (level) {
    case platform::xml::XmlMessage::Level::Warning: return "Warning";
    case platform::xml::XmlMessage::Level::Error: return "Error";
    case platform::xml::XmlMessage::Level::Fatal: return "Fatal Error";
    }
    return "Error";
}

// Every diagnostic of the parser, warnings too, fails the conversion.
void reportDiagnostic(CConvContext &ctx, const platform::xml::XmlMessage &m)
{
    char place[96];
    std::snprintf(place, sizeof place, "\n\tLine:%llu\t  Column:%llu\t", m.line, m.column);
    ctx.WriteLog(ctx.GetXmlPath() + place + "\n   " + m.text + "\n" + typeText(m.level) + "\n");
    Report(m.text);
    ctx.SetError();
}

void reportException(CConvContext &ctx, const std::string &text)
{
    ctx.WriteLog(text);
    Report(text);
}

} // namespace

void WalkDocument(const platform::xml::XmlDocument &doc, int mode)
{
    CConvContext &ctx = CConvContext::Instance();
    for (const platform::xml::XmlMessage &m : doc.messages())
        reportDiagnostic(ctx, m);
    if (!doc.ok() || !doc.document()) {
        ctx.SetError();
        return;
    }
    if (mode == 1)
        ReadCsvParms(doc.document());
    else if (ReadRtuDocument(doc.document()) == 0)
        ctx.SetError();
}

int ParseAndWalk(int mode)
{
    CConvContext &ctx = CConvContext::Instance();
    try {
        platform::xml::XmlPlatform xml;
        WalkDocument(platform::xml::XmlDocument::parseFile(ctx.GetXmlPath()), mode);
        return 1;
    } catch (const platform::Error &e) {
        reportException(ctx, e.what());
    } catch (...) {
        // Not logged: the log keeps what the parser said.
        Report("Errore inaspettato durante il parsing");
    }
    return 0;
}

int ConvertXmlToImage(const std::string &xmlPath)
{
    CConvContext &ctx = CConvContext::Instance();
    ctx.ClearError();
    ctx.SetXmlPath(xmlPath);
    ctx.OpenLog();
    ctx.WriteStamp();
    if (ParseAndWalk(0) == 0)
        ctx.SetError();
    const std::string image = ctx.GetImageName();
    try {
        if (ctx.GetError() >= 0) {
            FillHeader();
            WriteImage(image);
        }
    } catch (const std::bad_alloc &) {
        reportException(ctx, "Out of memory while writing the image");
        ctx.SetError();
    } catch (const platform::Error &e) {
        reportException(ctx, e.what());
        ctx.SetError();
    }
    // No image of an earlier run may pass for this one's.
    if (ctx.GetError() < 0)
        std::remove(image.c_str());
    ctx.CloseLog();
    Tables().kindDirectory.fill(0);
    ctx.FreeExpressionBuffer();
    const int result = ctx.GetError() >= 0 ? 1 : -1;
    if (result == 1)
        ctx.DeleteLog();
    CConvContext::Release();
    return result;
}

std::string ReadCsvName(const std::string &xmlPath)
{
    CConvContext &ctx = CConvContext::Instance();
    ctx.ClearError();
    ctx.SetXmlPath(xmlPath);
    ctx.OpenLog();
    ctx.WriteStamp();
    ParseAndWalk(1);
    ctx.CloseLog();
    const std::string name = ctx.GetCsvName();
    CConvContext::Release();
    return name;
}

std::optional<int> PointIdOfIndex(int index)
{
    // The point ID map keeps the last point of each ID; an index it lost has no ID to give.
    for (const auto &[id, stored] : Tables().pointIdMap)
        if (stored == index)
            return id;
    return std::nullopt;
}

} // namespace treebridge
