// One XML-to-image conversion: its outcome, file names, log, the two fixed image blocks, the
// expression program, and the process-wide tables the readers fill. One conversion at a time.
#pragma once

#include "image/OlderDataSetLayout.h"
#include "image/OlderFileTransferLayout.h"
#include "image/OlderImageLayout.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace treebridge {

// Data-set entry, little-endian as the image's data-set area carries it:
//   0 4 buffering (1 Buffered, 2 BufferedWithPriority, 3 UnBuffered)
//   4 4 DataSetIndex   8 1 Priority   9 4 BackScanTime / CyclicInterval   13 4 key
using CDataSetRec = image::OlderDataSetFields;

struct IecAddressEntry
{
    std::uint16_t commonAddress = 0;
    std::uint32_t value = 0; // IEC index, or automation index in the fourth column
};

// A file-transfer record of a remote device; its key is the layout's.
using FileTransferRecord = image::FileTransferRecordFields;

// One point's expressions (up to 10, free ones -1).
struct PointUsageNode
{
    std::uint8_t kind = 0; // of the token that made the node
    std::int32_t pointIndex = 0;
    std::array<std::int16_t, 10> expressions{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

using PointTable = std::map<std::int32_t, std::vector<std::uint8_t>>;

// Process-wide tables of one conversion, each emptied where the conversion says.
struct ConversionTables
{
    std::map<std::int32_t, PointTable> pointTables;    // kind code -> records by point index
    std::array<std::uint8_t, 30 * 5> kindDirectory{}; // 5-byte entry per kind code
    std::map<std::int32_t, std::int32_t> pointIdMap;   // point ID -> point index
    std::map<std::int32_t, IecAddressEntry> iecAddressMap; // 4 x index + column - 4
    std::map<std::int32_t, CDataSetRec> dataSetMap;
    std::map<std::int32_t, std::uint8_t> cardMap;      // CardID -> position
    std::map<std::int32_t, std::uint8_t> cardTypeMap;  // CardID -> card type code
    std::set<int> occupiedPositions;
    std::map<std::int32_t, std::vector<std::uint8_t>> cardBlobMap; // blob number -> data
    std::vector<FileTransferRecord> remoteFileTransferList;
    std::map<int, std::uint16_t> timeTagIntervalMap;   // centre -> interval (low 16 bits)
    std::set<std::int32_t> freeAutomIndexes;
    std::set<std::int32_t> endingAutomIndexes;
    std::vector<PointUsageNode> pointUsage;
};

ConversionTables &Tables();

class CConvContext
{
public:
    using Block1 = std::array<std::uint8_t, image::older::kBlock1Size>;
    using Block2 = std::array<std::uint8_t, image::older::kBlock2Size>;
    static constexpr std::size_t kProgramBufferSize = 512000;
    static constexpr const char *kImageName = "provaupl.bin";

    static CConvContext &Instance();
    static void Release();

    void ClearError() { m_error = 0; }
    void SetError() { m_error = -1; }
    int GetError() const { return m_error; }

    void SetXmlPath(const std::string &path);
    std::string GetXmlPath() const { return m_xmlPath; }
    std::string GetImageName() const { return m_imageName; }
    std::string GetLogName() const { return m_logName; }
    void SetCsvName(const std::string &name) { m_csvName = name; }
    std::string GetCsvName() const { return m_csvName; }

    Block1 &block1() { return m_block1; }
    Block2 &block2() { return m_block2; }

    // Zeroes both blocks and empties the maps a conversion starts without.
    void ResetImage();
    // N of the address table, at block-1 offset 2629.
    void SetPointCount(std::int32_t n);

    void AllocExpressionBuffer();
    void FreeExpressionBuffer();
    std::vector<std::uint8_t> &program() { return m_program; }
    std::int32_t programLength() const { return m_programLength; }
    std::int32_t expressionCount() const { return m_expressionCount; }
    void setProgram(std::int32_t length, std::int32_t count)
    {
        m_programLength = length;
        m_expressionCount = count;
    }

    bool OpenLog();
    void CloseLog();
    void DeleteLog();
    void WriteStamp();
    // Appends the text as it is; a line feed becomes CR LF, unless a CR already precedes it.
    void WriteLog(const std::string &text);

private:
    CConvContext() = default;

    int m_error = 0;
    std::string m_xmlPath;
    std::string m_imageName;
    std::string m_logName;
    std::string m_csvName;
    std::ofstream m_log;
    char m_lastLogged = 0; // the last character written, so a CR LF split over two writes stays
    Block1 m_block1{};
    Block2 m_block2{};
    std::vector<std::uint8_t> m_program;
    std::int32_t m_programLength = 0;
    std::int32_t m_expressionCount = 0;
};

// The log name of an XML path: its base name (no folder, no extension) and ".log".
std::string LogNameOf(const std::string &xmlPath);

} // namespace treebridge
