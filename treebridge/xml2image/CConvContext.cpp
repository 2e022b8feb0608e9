#include "treebridge/xml2image/CConvContext.h"

#include "platform/bytes/ByteWriter.h"

#include <cstdio>
#include <ctime>
#include <memory>

namespace treebridge {
namespace {

std::unique_ptr<CConvContext> &current()
{
    static std::unique_ptr<CConvContext> context;
    return context;
}

} // namespace

ConversionTables &Tables()
{
    static ConversionTables tables;
    return tables;
}

CConvContext &CConvContext::Instance()
{
    std::unique_ptr<CConvContext> &c = current();
    if (!c)
        c.reset(new CConvContext);
    return *c;
}

void CConvContext::Release()
{
    current().reset();
}

std::string LogNameOf(const std::string &xmlPath)
{
    // Both separators: the paths of the configurations come from Windows too.
    const std::size_t slash = xmlPath.find_last_of("/\\");
    std::string base = slash == std::string::npos ? xmlPath : xmlPath.substr(slash + 1);
    const std::size_t dot = base.find_last_of('.');
    if (dot != std::string::npos)
        base.erase(dot);
    return base + ".log";
}

void CConvContext::SetXmlPath(const std::string &path)
{
    m_xmlPath = path;
    m_imageName = kImageName;
    m_logName = LogNameOf(path);
}

void CConvContext::ResetImage()
{
    m_block1.fill(0);
    m_block2.fill(0);
    ConversionTables &t = Tables();
    t.pointIdMap.clear();
    t.cardBlobMap.clear();
    t.iecAddressMap.clear();
    t.dataSetMap.clear();
    t.timeTagIntervalMap.clear();
    t.freeAutomIndexes.clear();
    t.endingAutomIndexes.clear();
}

void CConvContext::SetPointCount(std::int32_t n)
{
    platform::patchU32be(m_block1, image::older::kPointCount, static_cast<std::uint32_t>(n));
}

void CConvContext::AllocExpressionBuffer()
{
    m_program.assign(kProgramBufferSize, 0);
    m_programLength = 0;
    m_expressionCount = 0;
}

void CConvContext::FreeExpressionBuffer()
{
    m_program.clear();
    m_program.shrink_to_fit();
    Tables().pointUsage.clear();
}

bool CConvContext::OpenLog()
{
    m_log.close();
    m_log.clear();
    m_log.open(m_logName, std::ios::binary | std::ios::trunc);
    m_lastLogged = 0;
    return m_log.is_open();
}

void CConvContext::CloseLog()
{
    m_log.close();
}

void CConvContext::DeleteLog()
{
    m_log.close();
    std::remove(m_logName.c_str());
}

void CConvContext::WriteLog(const std::string &text)
{
    if (!m_log.is_open())
        return;
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        if (c == '\n' && m_lastLogged != '\r')
            out += '\r';
        out += c;
        m_lastLogged = c;
    }
    m_log << out;
    m_log.flush();
}

void CConvContext::WriteStamp()
{
    static const char *const days[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                       "Thursday", "Friday", "Saturday"};
    static const char *const months[] = {"January", "February", "March",     "April",
                                         "May",     "June",     "July",      "August",
                                         "September", "October", "November", "December"};
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char line[96];
    std::snprintf(line, sizeof line, "%02d:%02d:%02d %s, %s %02d, %04d\n", tm.tm_hour, tm.tm_min,
                  tm.tm_sec, days[tm.tm_wday % 7], months[tm.tm_mon % 12], tm.tm_mday,
                  tm.tm_year + 1900);
    WriteLog(line);
    WriteLog("Loaded configuration XML database =\n\t " + m_xmlPath + "\n");
}

} // namespace treebridge
